// The preview's buttons, what it shows and a picture of its window, reachable over the
// bus. Only the test variant (never staged into the bundle) exports them; the staged
// program answers nobody but the main program.
#ifndef FENNICK_PREVIEW_GLIMMETTESTHOOKS_H
#define FENNICK_PREVIEW_GLIMMETTESTHOOKS_H

#include <QByteArray>
#include <QObject>
#include <QString>

class AppDelegate;
class NSButtonMini;

class GlimmetTestHooks : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.ostrel.GlimmetTestHooks")
public:
    explicit GlimmetTestHooks(AppDelegate* delegate) : m_delegate(delegate) {}
    // Exports the hooks at /com/ostrel/Glimmet/TestHooks on the preview's connection.
    bool Export();

public slots:
    // A click as the pointer makes it: in, press, release (the visible Recover button,
    // OK or the close button of the title strip).
    Q_SCRIPTABLE void ClickRecover();
    Q_SCRIPTABLE void ClickOk();
    Q_SCRIPTABLE void ClickClose();
    // What the window shows, as "key=value" lines.
    Q_SCRIPTABLE QString Shown();
    // The window as drawn, as PNG bytes.
    Q_SCRIPTABLE QByteArray Grab();

private:
    static void Click(NSButtonMini* button);
    AppDelegate* m_delegate;
};

#endif
