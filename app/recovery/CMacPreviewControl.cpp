#include "CMacPreviewControl.h"

#include "CLogFennick.h"
#include "CMacPreviewObj.h"
#include "FennickDebug.h"
#include "PreviewProtocol.h"
#include "ReadOnlyChooser.h"

#include <QBuffer>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QPainter>

#include "PrivateBus.h"
#include "UserFolders.h"

using namespace previewprotocol;

namespace {

// The main program's one connection to its bus, by name.
const char kConnectionName[] = "fennick-preview-bus";

using UserInfo = QMap<QString, QString>;

void Note(const QString& text)
{
    g_FennickLog.LogExt(text);
    qCDebug(fennickDebug).noquote() << text;
}

void RegisterUserInfoType()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<UserInfo>();
        return true;
    }();
    Q_UNUSED(registered);
}

// Without a desktop session (offscreen, a bare X server) the platform names no icon
// theme and searches only the built-in icons; the freedesktop folders and theme then
// stand in.
void UseDesktopIconTheme()
{
    if (!QIcon::themeName().isEmpty())
        return;
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons) && QDir(icons).exists())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    for (const QString& dir : paths) {
        if (QFileInfo::exists(dir + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

}  // namespace

CMacPreviewControl::CMacPreviewControl() { RegisterUserInfoType(); }

CMacPreviewControl::~CMacPreviewControl() { StopReceiving(); }

QDBusConnection CMacPreviewControl::Bus() const { return QDBusConnection(QString::fromLatin1(kConnectionName)); }

bool CMacPreviewControl::OwnsMainName()
{
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    return bus.interface()->serviceOwner(QString::fromLatin1(kFennickName)).value() == bus.baseService();
}

bool CMacPreviewControl::isPreviewAppRunning()
{
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    return bus.interface()->isServiceRegistered(QString::fromLatin1(kGlimmetName)).value();
}

void CMacPreviewControl::Post(const char* name, const QString& object, const UserInfo& info, Audience audience)
{
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        Note(QStringLiteral("Preview: no bus, %1 dropped").arg(QLatin1String(name)));
        return;
    }
    const QString owner = bus.interface()->serviceOwner(QString::fromLatin1(kGlimmetName)).value();
    if (owner.isEmpty()) {
        Note(QStringLiteral("Preview: not running, %1 dropped").arg(QLatin1String(name)));
        return;
    }
    if (audience == Audience::StartedPreview && !IsTrustedPreview(owner)) {
        Note(QStringLiteral("Preview: the preview's name belongs to a process this program did not start, "
                            "%1 not sent")
                 .arg(QLatin1String(name)));
        return;
    }
    // Addressed to the owner's unique name, so that nobody else receives it and a name
    // that changes hands meanwhile does not redirect it.
    QDBusMessage message = QDBusMessage::createTargetedSignal(owner, QString::fromLatin1(kFennickPath),
                                                              QString::fromLatin1(kInterface),
                                                              QString::fromLatin1(name));
    message << object << QVariant::fromValue(info);
    if (!bus.send(message))
        Note(QStringLiteral("Preview: sending %1 failed: %2").arg(QLatin1String(name), bus.lastError().message()));
}

void CMacPreviewControl::sendFilePath(const QString& originPath, const QString& filePath)
{
    Post(kUserClickPreview, filePath, {{QString::fromLatin1(kKeyOriginPath), originPath}}, Audience::StartedPreview);
}

void CMacPreviewControl::sendFileData(const QString& originPath, const QString& suffix, const unsigned char* data,
                                      int length)
{
    Post(kPreviewFromData, ChangeDataToString(data, length),
         {{QString::fromLatin1(kKeySuffix), suffix}, {QString::fromLatin1(kKeyOriginPath), originPath}},
         Audience::StartedPreview);
}

void CMacPreviewControl::sendLargeFile(const QString& originPath)
{
    Post(kShowLargeFile, originPath, {}, Audience::StartedPreview);
}

void CMacPreviewControl::sendPreviewNoSupportFile(const QString& token)
{
    Post(kNoSupport, token, {}, Audience::StartedPreview);
}

void CMacPreviewControl::sendBadFile(const QString& originPath)
{
    Post(kBadData, originPath, {}, Audience::StartedPreview);
}

void CMacPreviewControl::hidePreviewWindow() { Post(kHiddenWindow, QString(), {}, Audience::Owner); }

void CMacPreviewControl::quitPreviewProcess() { Post(kFennickTerminated, QString(), {}, Audience::Owner); }

void CMacPreviewControl::UpdateLanguage(const QString& language)
{
    Post(kUpdateLanguage, QString(), {{QString::fromLatin1(kKeyLanguage), language}}, Audience::Owner);
}

void CMacPreviewControl::recoverFinishNotify() { Post(kRecoverFinish, QString(), {}, Audience::Owner); }

void CMacPreviewControl::forbiddenRecoverBtn()
{
    Post(kRecoverButtonEnable, QStringLiteral("NO"), {}, Audience::Owner);
}

void CMacPreviewControl::sendWords()
{
    Post(kUserClickPreview, QStringLiteral("This file type is not supported to preview."), {},
         Audience::Owner);
}

QString CMacPreviewControl::ChangeDataToString(const unsigned char* data, int length)
{
    if (data == nullptr || length <= 0)
        return QString();
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(data), length).toBase64());
}

QImage CMacPreviewControl::ThemeIcon(const QString& suffix, int width, int height) const
{
    UseDesktopIconTheme();
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + suffix, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (icon.isNull())
        return QImage();
    const QPixmap pixmap = icon.pixmap(width, height);
    if (pixmap.isNull())
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPixmap scaled = pixmap.size() == QSize(width, height)
                               ? pixmap
                               : pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
    painter.end();
    return image;
}

const char* CMacPreviewControl::GetImageDataFromFileSuffix(int& length, const QString& suffix, int width,
                                                           int height)
{
    length = 0;
    if (width <= 0 || height <= 0)
        return nullptr;
    const QImage image = m_iconSource ? m_iconSource(suffix, width, height) : ThemeIcon(suffix, width, height);
    if (image.isNull())
        return nullptr;
    m_png.clear();
    QBuffer buffer(&m_png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 85) || m_png.isEmpty())
        return nullptr;
    length = m_png.size();
    return m_png.constData();
}

void CMacPreviewControl::LeftClickCustomDate(unsigned x, unsigned y)
{
    Note(QStringLiteral("Preview: synthetic click at %1,%2 not made (no event tap on this desktop)").arg(x).arg(y));
}

QString CMacPreviewControl::GetSelectSaveDir()
{
    return readonlychooser::ExistingFolder(nullptr, QString(), platform::ConsoleHome(), QFileDialog::ShowDirsOnly);
}

void CMacPreviewControl::AddLaunchedProcess(qint64 pid, uid_t uid, const QStringList& arguments)
{
    if (pid <= 0)
        return;
    QMutexLocker lock(&m_launchedLock);
    Launch& launch = m_launched[pid];
    launch.uid = uid;
    launch.arguments = arguments;
    launch.delivered = false;
}

void CMacPreviewControl::RemoveLaunchedProcess(qint64 pid)
{
    QMutexLocker lock(&m_launchedLock);
    m_launched.remove(pid);
}

bool CMacPreviewControl::IsTrustedPreview(const QString& uniqueName)
{
    if (uniqueName.isEmpty())
        return false;
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    const QString owner = bus.interface()->serviceOwner(QString::fromLatin1(kGlimmetName)).value();
    if (owner != uniqueName)
        return false;
    const QDBusReply<uint> pid = bus.interface()->servicePid(uniqueName);
    const QDBusReply<uint> uid = bus.interface()->serviceUid(uniqueName);
    if (!pid.isValid() || !uid.isValid())
        return false;
    QMutexLocker lock(&m_launchedLock);
    const auto launch = m_launched.constFind(static_cast<qint64>(pid.value()));
    return launch != m_launched.constEnd() && launch->uid == static_cast<uid_t>(uid.value());
}

void CMacPreviewControl::SendLaunchArguments(const QString& uniqueName)
{
    QDBusConnection bus = Bus();
    if (!bus.isConnected() || bus.interface() == nullptr || !IsTrustedPreview(uniqueName))
        return;
    const qint64 pid = bus.interface()->servicePid(uniqueName).value();
    QStringList arguments;
    {
        QMutexLocker lock(&m_launchedLock);
        auto launch = m_launched.find(pid);
        if (launch == m_launched.end() || launch->delivered)
            return;
        launch->delivered = true;
        arguments = launch->arguments;
        launch->arguments.clear();
    }
    const QString mode = arguments.isEmpty() ? QString() : arguments.takeFirst();
    QDBusMessage message = QDBusMessage::createTargetedSignal(uniqueName, QString::fromLatin1(kFennickPath),
                                                              QString::fromLatin1(kInterface),
                                                              QString::fromLatin1(kLaunchArguments));
    message << mode << QVariant::fromValue(UserInfo()) << arguments;
    if (!bus.send(message))
        Note(QStringLiteral("Preview: the launch arguments could not be sent: %1").arg(bus.lastError().message()));
}

bool CMacPreviewControl::StartReceiving(const QString& address)
{
    if (m_connected)
        return true;
    QString busAddress = address;
    if (busAddress.isEmpty()) {
        m_privateBus = std::make_unique<platform::app::PrivateBus>();
        QString error;
        if (!m_privateBus->Start(&error)) {
            m_privateBus.reset();
            Note(QStringLiteral("Preview: no private bus (%1); the preview is not started and its notifications "
                                "are dropped")
                     .arg(error));
            return false;
        }
        busAddress = m_privateBus->Address();
    }
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, QString::fromLatin1(kConnectionName));
    if (!bus.isConnected() || bus.interface() == nullptr) {
        Note(QStringLiteral("Preview: the bus at %1 cannot be reached: %2").arg(busAddress, bus.lastError().message()));
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        m_privateBus.reset();
        return false;
    }
    m_address = busAddress;
    m_connected = true;
    if (!bus.registerService(QString::fromLatin1(kFennickName)))
        Note(QStringLiteral("Preview: the bus name %1 is taken (%2); no preview will be started")
                 .arg(QLatin1String(kFennickName), bus.lastError().message()));
    return true;
}

void CMacPreviewControl::StopReceiving()
{
    if (m_connected) {
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        m_connected = false;
        m_address.clear();
    }
    m_privateBus.reset();
    QMutexLocker lock(&m_launchedLock);
    m_launched.clear();
}

CPreviewNotifyReceiver::CPreviewNotifyReceiver(CMacPreviewControl* poster) : m_poster(poster) {}

bool CPreviewNotifyReceiver::Register()
{
    QDBusConnection bus = m_poster->Bus();
    if (!bus.isConnected())
        return false;
    bool all = true;
    for (const char* name : {kRecoverButtonClick, kByDataAfterStart, kByNoSupport, kGrayPreviewBtn,
                             kLaunchArgumentsRequest}) {
        // Any sender and any path: the sender is checked per notification, so that a
        // refused one leaves a trace in the log.
        all = bus.connect(QString(), QString(), QString::fromLatin1(kInterface), QString::fromLatin1(name), this,
                          SLOT(OnNotification(QDBusMessage))) &&
              all;
    }
    return all;
}

void CPreviewNotifyReceiver::OnNotification(const QDBusMessage& message)
{
    const QString name = message.member();
    if (!m_poster->IsTrustedPreview(message.service())) {
        ++m_ignored;
        Note(QStringLiteral("Preview: %1 from %2 ignored: not the preview this program started")
                 .arg(name, message.service()));
        return;
    }
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    if (name == QLatin1String(kLaunchArgumentsRequest)) {
        m_poster->SendLaunchArguments(message.service());
        return;
    }
    if (name == QLatin1String(kGrayPreviewBtn)) {
        driver->GrayPreviewBtn();
        return;
    }
    const QList<QVariant> arguments = message.arguments();
    if (arguments.isEmpty() || arguments.first().userType() != QMetaType::QString) {
        ++m_ignored;
        Note(QStringLiteral("Preview: %1 without a text object ignored").arg(name));
        return;
    }
    const QString object = arguments.first().toString();
    if (name == QLatin1String(kRecoverButtonClick))
        driver->RecoverOneFile(object, 1);
    else if (name == QLatin1String(kByDataAfterStart))
        driver->SendFileDataAfterPreviewStart(object);
    else if (name == QLatin1String(kByNoSupport))
        driver->RecoverOneFileByAddr(object);
}
