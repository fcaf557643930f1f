// The stand-in preview application: what it shows, the origin path or token it keeps for
// its Recover button, and both directions of the notifications.
#ifndef FENNICK_PREVIEW_GLIMMETSTANDIN_H
#define FENNICK_PREVIEW_GLIMMETSTANDIN_H

#include <QByteArray>
#include <QDBusConnection>
#include <QLabel>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QDBusMessage;

class GlimmetStandIn : public QObject {
    Q_OBJECT
public:
    GlimmetStandIn();
    // Takes the command line (the mode word and the language, without the program) and
    // asks the main program for the rest of the launch arguments. False when the bus
    // cannot be used, the preview's name is taken or the main program's name belongs to
    // anybody but the parent process (then the program ends at once).
    bool Start(const QStringList& arguments);
    // The connection to the main program's bus.
    QDBusConnection Bus() const;

public slots:
    // The window's buttons.
    void ClickRecover();
    void ClickOk();

public:
    // What the window shows, as "key=value" lines.
    QString Shown();

private slots:
    void OnNotification(const QDBusMessage& message);
    void Watchdog();

private:
    enum class Kind { Nothing, File, Bytes, LargeFile, BadFile, NoSupport };
    void ShowFile(const QString& file, const QString& origin);
    void ShowBytes(const QByteArray& bytes, const QString& suffix, const QString& origin);
    void ShowMessage(Kind kind, const QString& originOrToken);
    void Present(const QString& text, const QPixmap* picture);
    void Dismiss();
    void Post(const char* name, const QString& object);
    void TakeLaunchArguments(const QString& mode, const QStringList& rest);
    // Whether the connection owns the main program's name, is this process's parent and
    // runs as root or as this process's user.
    bool IsMainProgram(const QString& uniqueName) const;

    QWidget m_window;
    QLabel* m_label;
    QPushButton* m_recover;
    QPushButton* m_ok;
    QTimer m_watchdog;
    Kind m_kind = Kind::Nothing;
    QString m_origin;
    QString m_token;
    QString m_shownFile;
    QString m_suffix;
    QByteArray m_bytes;
    QString m_language;
    QString m_mainProgram;
    QStringList m_commandLine;
    bool m_launched = false;
};

#endif
