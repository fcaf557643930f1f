// The stand-in's buttons and what it shows, reachable over the bus. Only the test variant
// of the stand-in (not staged into the bundle) exports them; the staged program answers
// nobody but the main program.
#ifndef FENNICK_PREVIEW_STANDINTESTHOOKS_H
#define FENNICK_PREVIEW_STANDINTESTHOOKS_H

#include <QObject>
#include <QString>

class GlimmetStandIn;

class StandInTestHooks : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.ostrel.GlimmetStandIn")
public:
    explicit StandInTestHooks(GlimmetStandIn* standIn) : m_standIn(standIn) {}
    // Exports the hooks at /com/ostrel/Glimmet/StandIn on the stand-in's connection.
    bool Export();

public slots:
    Q_SCRIPTABLE void ClickRecover();
    Q_SCRIPTABLE void ClickOk();
    // What the window shows, as "key=value" lines.
    Q_SCRIPTABLE QString Shown();

private:
    GlimmetStandIn* m_standIn;
};

#endif
