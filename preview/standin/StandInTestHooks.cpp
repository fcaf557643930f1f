#include "StandInTestHooks.h"

#include "GlimmetStandIn.h"

#include <QDBusConnection>

bool StandInTestHooks::Export()
{
    return m_standIn->Bus().registerObject(QStringLiteral("/com/ostrel/Glimmet/StandIn"), this,
                                           QDBusConnection::ExportScriptableSlots);
}

void StandInTestHooks::ClickRecover() { m_standIn->ClickRecover(); }

void StandInTestHooks::ClickOk() { m_standIn->ClickOk(); }

QString StandInTestHooks::Shown() { return m_standIn->Shown(); }
