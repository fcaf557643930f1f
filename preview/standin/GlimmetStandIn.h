// The stand-in preview application: what it shows, the origin path or token it keeps for
// its Recover button, and both directions of the notifications.
#ifndef FENNICK_PREVIEW_GLIMMETSTANDIN_H
#define FENNICK_PREVIEW_GLIMMETSTANDIN_H

#include <QByteArray>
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
    Q_CLASSINFO("D-Bus Interface", "com.ostrel.GlimmetStandIn")
public:
    GlimmetStandIn();
    // Takes the launch arguments (without the program); false when the bus cannot be
    // used or the preview's name is taken (then the program ends at once).
    bool Start(const QStringList& arguments);

public slots:
    // The window's buttons, also reachable over the bus for tests.
    Q_SCRIPTABLE void ClickRecover();
    Q_SCRIPTABLE void ClickOk();
    // What the window shows, as "key=value" lines.
    Q_SCRIPTABLE QString Shown();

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
    bool FromMainProgram(const QDBusMessage& message) const;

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
};

#endif
