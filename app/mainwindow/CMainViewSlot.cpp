#include "CMainViewSlot.h"

#include "AutoUpdate.h"
#include "CAbout.h"
#include "CLogFennick.h"
#include "CPublicFunction.h"
#include "DetachedLauncher.h"
#include "ExecutablePath.h"
#include "FennickDebug.h"
#include "KpMessageBox.h"
#include "PListParser.h"
#include "PListSerializer.h"
#include "ProductInfo.h"
#include "UserFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include "OpenForLoginUser.h"
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

CMainViewSlot* CMainViewSlot::s_pMainViewSlotObj = nullptr;

namespace {

QString SitePage(const char* path)
{
    return QLatin1String(ProductInfo::kSite) + QLatin1String(path);
}

void Log(const QString& text)
{
    qCDebug(fennickDebug).noquote() << text;
    g_FennickLog.LogExt(text);
}

}  // namespace

CMainViewSlot::CMainViewSlot(QObject* parent) : QObject(parent) {}

CMainViewSlot::~CMainViewSlot()
{
    delete m_pAutoUpdate;
    delete m_pAbout;
    if (s_pMainViewSlotObj == this)
        s_pMainViewSlotObj = nullptr;
}

CMainViewSlot* CMainViewSlot::GetInstence()
{
    if (s_pMainViewSlotObj == nullptr)
        s_pMainViewSlotObj = new CMainViewSlot(QCoreApplication::instance());
    return s_pMainViewSlotObj;
}

QString CMainViewSlot::ReportToken()
{
    const QString path =
        CPublicFunction::PathCombine(platform::ApplicationDir(), QLatin1String(ProductInfo::kReportSettingsFile));
    QSettings settings(path, QSettings::IniFormat);
    const QString token = settings.value(QStringLiteral("Report/Token")).toString();
    if (token.isEmpty())
        Log(QStringLiteral("No report token in %1").arg(path));
    return token;
}

QString CMainViewSlot::FirstRunMarkerPath()
{
    return platform::ApplicationDir() + QStringLiteral("/../info.plist");
}

bool CMainViewSlot::StartHelperApplication(const QString& bundle, const QStringList& arguments)
{
    // A bundle keeps its executable under Contents/MacOS, named like the bundle.
    QString name = bundle;
    name.chop(4);  // ".app"
    const QString program = CPublicFunction::PathCombine(platform::ApplicationDir(), bundle) +
                            QStringLiteral("/Contents/MacOS/") + name;
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        Log(QStringLiteral("Helper application not present, not started: %1").arg(program));
        return false;
    }
    std::vector<std::string> argv;
    for (const QString& argument : arguments)
        argv.push_back(argument.toStdString());
    // The arguments go over as a vector: quotes or blanks in the folder's path or in a
    // value cannot change what is started.
    if (!platform::app::CurrentDetachedLauncher().Start(program.toStdString(), argv)) {
        Log(QStringLiteral("Helper application could not be started: %1").arg(program));
        return false;
    }
    return true;
}

void CMainViewSlot::SlotFeedback()
{
    const QString executable = QString::fromStdString(platform::app::ExecutablePath());
    if (StartHelperApplication(QLatin1String(ProductInfo::kFeedbackBundle),
                               {QLatin1String(ProductInfo::kSupportMail), executable,
                                QLatin1String(ProductInfo::kFeedbackMail), ReportToken(), QStringLiteral("1")}))
        return;
    // The person asked for something: say that it cannot be done here rather than
    // leave the click without an answer.
    KpMessageBox box(QObject::tr("Feedback cannot be sent from here: the feedback program is not available on "
                                 "this computer."),
                     KpMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void CMainViewSlot::CreateCrashReport()
{
    const QString executable = QString::fromStdString(platform::app::ExecutablePath());
    // Runs unasked at every start: when the helper is missing there is nothing to tell
    // the person, only the log line.
    StartHelperApplication(QLatin1String(ProductInfo::kCrashReportBundle),
                           {QLatin1String(ProductInfo::kSupportMail), executable,
                            QLatin1String(ProductInfo::kFeedbackMail), ReportToken()});
}

void CMainViewSlot::OpenLink(const QString& key, const QString& builtIn)
{
    if (!CPublicFunction::OpenCustomURLPath(key, true))
        platform::app::OpenForLoginUser(QUrl(builtIn, QUrl::TolerantMode));
}

void CMainViewSlot::SlotTutorial() { OpenLink(QStringLiteral("User Guide"), SitePage(ProductInfo::kGuidePage)); }

void CMainViewSlot::SlotReview() { OpenLink(QStringLiteral("Review"), SitePage(ProductInfo::kReviewsPage)); }

void CMainViewSlot::SlotQuestion() { OpenLink(QStringLiteral("FAQ"), SitePage(ProductInfo::kFaqPage)); }

void CMainViewSlot::SlotContact()
{
    OpenLink(QStringLiteral("Technical Support"), SitePage(ProductInfo::kContactPage));
}

void CMainViewSlot::SlotFacebook()
{
    OpenLink(QStringLiteral("Facebook"), QLatin1String(ProductInfo::kFacebookPage));
}

void CMainViewSlot::SlotTwitter() { OpenLink(QStringLiteral("Twitter"), QLatin1String(ProductInfo::kTwitterPage)); }

void CMainViewSlot::SlotFirstEnter()
{
    if (!CPublicFunction::IsCustomURLPath(QStringLiteral("FirstEnter")))
        return;
    const QString path = FirstRunMarkerPath();
    QFile file(path);
    if (!file.exists())
        return;
    QVariantMap marker = PListParser::parsePList(&file).toMap();
    file.close();
    // Only the exact text "1" means the page is still due; whatever else the file holds
    // (or a file that does not parse) is left as it is.
    if (marker.value(QStringLiteral("FirstEnter")).toString() != QLatin1String("1"))
        return;
    marker.insert(QStringLiteral("FirstEnter"), QStringLiteral("0"));
    if (!PListSerializer::WriteRecordPList(marker, path))
        Log(QStringLiteral("First-run marker could not be written: %1").arg(path));
    if (!CPublicFunction::OpenCustomURLPath(QStringLiteral("FirstEnter"), true))
        platform::app::OpenForLoginUser(QUrl(SitePage(ProductInfo::kThankYouPage), QUrl::TolerantMode));
}

void CMainViewSlot::SlotAbout()
{
    if (m_pAbout == nullptr)
        m_pAbout = new CAbout(nullptr);
    m_pAbout->exec();
}

void CMainViewSlot::ShowUpdateDialog()
{
    if (m_pAutoUpdate == nullptr)
        m_pAutoUpdate = new AutoUpdate(nullptr);
    m_pAutoUpdate->exec();
}

void CMainViewSlot::SlotCheckUpdate(int, QString body)
{
    if (AutoUpdate::IsNewerVersion(body))
        ShowUpdateDialog();
}

void CMainViewSlot::SlotCheckUpdateDialog() { ShowUpdateDialog(); }
