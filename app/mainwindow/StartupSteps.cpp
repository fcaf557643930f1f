/*
 * Settles how a process start may go on before there is a main window: which neighbouring code
 * must belong to root, how far the interface is scaled and whether this copy gives way to a
 * superuser start. It also builds the check-box style sheet. The functions keep no state of their
 * own and work from their arguments. Scaling takes two steps: the choice is a plain value that
 * changes nothing, and applying it alters Qt's settings and the process environment.
 */
#include "StartupSteps.h"

#include "AdminExecute.h"
#include "FennickDebug.h"
#include "ProductInfo.h"
#include "RootOwnedCheck.h"

#include <QCoreApplication>
#include <QDebug>

namespace FennickStartup {

namespace {

// A helper bundle beside the program keeps its executable under Contents/MacOS, named
// like the bundle.
std::string BundleExecutable(const std::string& folder, const std::string& bundle)
{
    // "Glimmet.app" has 11 characters, so the first 7 give "Glimmet" and the path ends in
    // Glimmet.app/Contents/MacOS/Glimmet. The bundle name must end in ".app", as the suffix is cut
    // by length and not compared.
    const std::string name = bundle.substr(0, bundle.size() - 4);  // without ".app"
    return folder + "/" + bundle + "/Contents/MacOS/" + name;
}

}  // namespace

std::vector<std::string> CodeBesideProgram(const std::string& executable)
{
    const size_t cut = executable.rfind('/');
    // The folder is kept without its last slash, because each entry below adds its own.
    const std::string folder = cut == std::string::npos ? std::string() : executable.substr(0, cut);
    return {executable,
            folder + "/../Frameworks/Tarnwell.dylib",
            folder + "/../PlugIns",
            BundleExecutable(folder, "Glimmet.app"),
            BundleExecutable(folder, ProductInfo::kFeedbackBundle),
            BundleExecutable(folder, ProductInfo::kCrashReportBundle),
            folder + "/Thumbnailer",
            folder + "/MacPE",
            folder + "/SystemTools/diskutil",
            folder + "/SystemTools/asr"};
}

std::string UnsafeInstallComplaint(const std::string& executable)
{
    return platform::app::RootOwnedComplaint(CodeBesideProgram(executable));
}

ScaleChoice ChooseScale(int width)
{
    ScaleChoice choice;
    // A width of 2560 gives "1.5" with Qt's own scaling on, and 3840 gives "2" with the attribute
    // left off. A width of 1440 or 0 keeps the defaults, which ApplyScale takes as nothing to do.
    if (width > 2500 && width < 3500) {
        choice.highDpiScaling = true;
        choice.factor = QStringLiteral("1.5");
    } else if (width > 3500) {
        choice.factor = QStringLiteral("2");
    }
    return choice;
}

void ApplyScale(const ScaleChoice& choice)
{
    // Qt takes in both settings while the application object is being constructed, so setting them
    // later would not scale the running program.
    if (choice.highDpiScaling)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (!choice.factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", choice.factor.toUtf8());
}

bool HandOffUnlessSuperuser(unsigned effectiveUid)
{
    if (effectiveUid == 0)
        return false;
    // The re-launch goes through pkexec with the executable as one argument; whether
    // the user allowed it is not known here, and this copy ends either way.
    const bool started = doAdminExecute();
    qCDebug(fennickDebug) << "Not running as the superuser; re-launch requested:" << started;
    return true;
}

QString CheckBoxStyleSheet(const QString& imageRoot)
{
    // Each pair is a rule and its picture. With the image root "/a" the first becomes
    // "QCheckBox::indicator:unchecked { image: url(/a/checkbox/checkbox_normal.png);}".
    static const char* const rules[][2] = {
        {"QCheckBox::indicator:unchecked { image: url(%1);}", "checkbox/checkbox_normal.png"},
        {"QCheckBox::indicator:unchecked:hover {image: url(%1);}", "checkbox/checkbox_hover.png"},
        {"QCheckBox::indicator:checked {image: url(%1);}", "checkbox/checkbox_selected.png"},
        {"QCheckBox::indicator:checked:hover {image: url(%1);}", "checkbox/checkbox_selected_hover.png"},
        {"QCheckBox::indicator:indeterminate {image: url(%1);}", "checkbox/checkbox_half_selected.png"},
        {"QCheckBox::indicator:indeterminate:hover {image: url(%1);}",
         "checkbox/checkbox_half_selected_hover.png"},
    };
    QString sheet;
    for (const auto& rule : rules)
        sheet += QString::fromLatin1(rule[0]).arg(imageRoot + QLatin1Char('/') + QLatin1String(rule[1]));
    return sheet;
}

}  // namespace FennickStartup
