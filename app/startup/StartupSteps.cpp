#include "StartupSteps.h"

#include "AdminExecute.h"
#include "FennickDebug.h"
#include "ProgramStart.h"
#include "RootFiles.h"
#include "RootOwnedCheck.h"

#include <QCoreApplication>
#include <QDebug>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace FennickStartup {

namespace {

// The folder holding `path`, without the trailing separator ("" when there is none).
std::string FolderOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// What the dynamic loader reads at start and glibc leaves out for a set-uid program: it
// names libraries, folders of them, or modules loaded as code.
const char* const kLoaderVariables[] = {"LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT", "LD_ORIGIN_PATH",
                                        "LD_PROFILE", "LD_DEBUG_OUTPUT", "GCONV_PATH"};

std::vector<std::string> FoldersCodeIsLoadedFromContents(const std::string& contents)
{
    return {contents + "/Frameworks", contents + "/PlugIns", contents + "/PlugIns/platforms",
            contents + "/PlugIns/imageformats"};
}

}  // namespace

bool DropLoadPaths(int* argc, char** argv)
{
    bool loaderHadThem = false;
    for (const char* name : kLoaderVariables) {
        if (std::getenv(name) != nullptr) {
            loaderHadThem = true;
            unsetenv(name);
        }
    }
    // Read later, by Qt or by what its plugins load.
    ProgramStart::DropQtPluginPaths(argc, argv);
    return loaderHadThem;
}

std::vector<std::string> FoldersCodeIsLoadedFrom(const std::string& executable)
{
    return FoldersCodeIsLoadedFromContents(FolderOf(FolderOf(executable)));
}

std::string UnsafeInstallComplaint(const std::string& executable, const std::string& named)
{
    std::string complaint = platform::app::RootOwnedComplaint(executable);
    if (!complaint.empty())
        return complaint;
    // The executable path is the kernel's (no link, no ".."), so the bundle's Contents
    // folder around it is two steps up.
    const std::string contents = named.empty() ? FolderOf(FolderOf(executable)) : named;
    if (contents.empty())
        return "cannot tell where the bundle of " + executable + " lies";
    // A bundle the executable does not lie in is walked from the top: every folder
    // above its Contents must be root's alone too.
    complaint = named.empty() ? std::string() : platform::app::RootOwnedComplaint(contents);
    if (complaint.empty())
        complaint = platform::app::RootOwnedTreeComplaint(contents, {"MacOS/Log"});
    if (!complaint.empty())
        return complaint;
    // Walked above when present: one that is not would leave Qt or the engine to look
    // elsewhere.
    for (const std::string& folder : FoldersCodeIsLoadedFromContents(contents)) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return folder + " is missing";
    }
    return std::string();
}

bool StartAsRoot(const char* name, const std::string& executable, const std::string& contents, int* argc,
                 char** argv)
{
    // No folder named in the environment or on the command line adds code to this
    // process; the dynamic loader has read its own variables already, so without them
    // the process starts anew.
    if (DropLoadPaths(argc, argv)) {
        execv(executable.c_str(), argv);
        std::fprintf(stderr, "%s: cannot start again without the loader's variables: %s\n", name,
                     std::strerror(errno));
        return false;
    }
    const std::string complaint = UnsafeInstallComplaint(executable, contents);
    if (!complaint.empty()) {
        std::fprintf(stderr, "%s: not started as root, its files are not root's alone: %s\n", name,
                     complaint.c_str());
        return false;
    }
    // Qt's runtime folder, temporary files, caches and the file dialog's history stay
    // in tmpfs: nothing of the process's own goes onto a disk before the user chose where
    // to save.
    QString error;
    if (!RootFiles::KeepProcessFilesOffDisks(&error))
        std::fprintf(stderr, "%s: %s\n", name, error.toLocal8Bit().constData());
    return true;
}

ScaleChoice ChooseScale(int width)
{
    ScaleChoice choice;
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
