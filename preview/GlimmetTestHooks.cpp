/*
 * Works the preview's buttons and reads its state for callers on the bus. The slots reach the
 * window through the delegate, and the clicking ones share Click, which sends events straight to
 * the chosen button. The window has to exist before a click or grab, because its pointer is used
 * directly.
 */
#include "GlimmetTestHooks.h"

#include "AppDelegate.h"
#include "NSWindowExtend.h"
#include "PreviewButtons.h"

#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QMouseEvent>
#include <QPixmap>

bool GlimmetTestHooks::Export()
{
    return m_delegate->Bus().registerObject(QStringLiteral("/com/ostrel/Glimmet/TestHooks"), this,
                                            QDBusConnection::ExportScriptableSlots);
}

void GlimmetTestHooks::Click(NSButtonMini* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

void GlimmetTestHooks::ClickRecover()
{
    NSWindowExtend* window = m_delegate->Window();
    // isVisibleTo asks whether the button would show if the window did, so the choice between the
    // two holds even while the window is hidden.
    Click(window->btnRecover->isVisibleTo(window) ? window->btnRecover : window->btn_recover);
}

void GlimmetTestHooks::ClickOk()
{
    NSWindowExtend* window = m_delegate->Window();
    Click(window->btn_ok->isVisibleTo(window) ? window->btn_ok : window->closeBtn);
}

void GlimmetTestHooks::ClickClose() { Click(m_delegate->Window()->closeBtn); }

QString GlimmetTestHooks::Shown() { return m_delegate->Shown(); }

QByteArray GlimmetTestHooks::Grab()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    m_delegate->Window()->grab().save(&buffer, "PNG");
    return png;
}
