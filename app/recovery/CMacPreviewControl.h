// The main program's end of the channel to the preview application: every notification
// that goes there is posted here, the four that come back are received here, and the
// small platform helpers the preview driver needs live beside them (the running test,
// file-type icons as PNG bytes, the synthetic click that has no meaning on this desktop).
//
// Notifications are D-Bus signals on the program's private bus (PreviewProtocol.h), which
// is started here unless a test hands over a bus of its own. Whatever goes out is
// addressed to the current owner of the preview's name only; a post that names a file
// (its path or its bytes) goes only to a preview process that this program started
// itself, running as the login user. What comes back is acted on only when it comes
// from such a process.
#ifndef FENNICK_RECOVERY_CMACPREVIEWCONTROL_H
#define FENNICK_RECOVERY_CMACPREVIEWCONTROL_H

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

#include <QDBusConnection>

class QDBusMessage;

namespace platform {
namespace app {
class PrivateBus;
}
}  // namespace platform

class CMacPreviewControl : public QObject {
    Q_OBJECT
public:
    CMacPreviewControl();
    ~CMacPreviewControl() override;

    // True when some process owns the preview application's bus name.
    bool isPreviewAppRunning();

    void sendFilePath(const QString& originPath, const QString& filePath);
    void sendFileData(const QString& originPath, const QString& suffix, const unsigned char* data, int length);
    void sendLargeFile(const QString& originPath);
    void sendPreviewNoSupportFile(const QString& token);
    void sendBadFile(const QString& originPath);
    void hidePreviewWindow();
    void quitPreviewProcess();
    void UpdateLanguage(const QString& language);
    void recoverFinishNotify();
    void forbiddenRecoverBtn();
    void sendWords();

    // Base64 of the bytes, without line breaks; empty for no bytes.
    static QString ChangeDataToString(const unsigned char* data, int length);

    // The desktop's document icon for files with the suffix, drawn into width x height
    // and encoded as PNG; null (and length 0) when there is none. The bytes stay valid
    // until the next call on this object.
    const char* GetImageDataFromFileSuffix(int& length, const QString& suffix, int width, int height);
    using IconSource = std::function<QImage(const QString& suffix, int width, int height)>;
    void SetIconSource(IconSource source) { m_iconSource = std::move(source); }

    // A synthetic click at a screen point: the desktop here takes none from a program,
    // so it is logged and nothing happens.
    void LeftClickCustomDate(unsigned x, unsigned y);

    // Folder choice with the desktop's folder dialog, starting in the user's home;
    // empty when cancelled.
    QString GetSelectSaveDir();

    // The processes this program started as the preview application, with the user
    // each runs as and the launch arguments it is still to be given; only they are told
    // about files, and only their notifications are acted on.
    void AddLaunchedProcess(qint64 pid, uid_t uid, const QStringList& arguments);
    void RemoveLaunchedProcess(qint64 pid);
    // Whether the bus connection (a unique name such as ":1.42") is the current owner of
    // the preview's name, belongs to a process this program started and runs as the
    // user that process was started as.
    bool IsTrustedPreview(const QString& uniqueName);
    // Sends a trusted preview its launch arguments, once.
    void SendLaunchArguments(const QString& uniqueName);

    // Connects to the bus at `address`, or, when it is empty, starts the private bus and
    // connects there; then claims the main program's bus name. False without a bus
    // (notifications are then dropped, as when the preview is not running).
    bool StartReceiving(const QString& address = QString());
    // Leaves the bus and ends the private bus when it was started here.
    void StopReceiving();
    // The connection in use (not connected before StartReceiving) and its address.
    QDBusConnection Bus() const;
    QString BusAddress() const { return m_address; }
    // Whether this program owns its bus name; no preview is started otherwise.
    bool OwnsMainName();

private:
    enum class Audience { Owner, StartedPreview };
    void Post(const char* name, const QString& object, const QMap<QString, QString>& info, Audience audience);
    QImage ThemeIcon(const QString& suffix, int width, int height) const;

    struct Launch {
        uid_t uid = 0;
        QStringList arguments;
        bool delivered = false;
    };

    IconSource m_iconSource;
    QByteArray m_png;
    QMutex m_launchedLock;
    QMap<qint64, Launch> m_launched;
    std::unique_ptr<platform::app::PrivateBus> m_privateBus;
    QString m_address;
    bool m_connected = false;
};

// Receives the preview application's notifications on the GUI thread and hands them to
// the preview driver, after checking that they come from the preview this program
// started.
class CPreviewNotifyReceiver : public QObject {
    Q_OBJECT
public:
    explicit CPreviewNotifyReceiver(CMacPreviewControl* poster);
    bool Register();
    // How many notifications were dropped because of their sender or their form.
    int IgnoredCount() const { return m_ignored; }

public slots:
    void OnNotification(const QDBusMessage& message);

private:
    CMacPreviewControl* m_poster;
    int m_ignored = 0;
};

#endif
