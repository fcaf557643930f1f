/*
 * Turns hot-plug events into records for one registered callback. StartListener registers the
 * callback and starts the monitor once; its handlers all pass through OnDiskChanged. StopCallback
 * only silences delivery, and a later StartListener can register anew.
 */
#include "CDiskListener.h"

#include "DebugCategories.h"
#include "HotPlug.h"

#include <QDebug>

CDiskListener* CDiskListener::GetInstance()
{
    static CDiskListener listener;
    return &listener;
}

bool CDiskListener::StartListener(DiskChangeCallback callback, void* user)
{
    // The first callback stays until StopCallback removes it; a call in between does not replace
    // it.
    if (m_callback == nullptr) {
        m_callback = callback;
        m_user = user;
    }
    if (m_started)
        return true;

    auto isUsb = [](const std::string& interconnect) { return QString::fromStdString(interconnect).compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0; };
    platform::HotPlugHandlers handlers;
    handlers.deviceAttached = [this, isUsb](const std::string& bsdName, const std::string& interconnect) {
        if (isUsb(interconnect))
            OnDiskChanged(DiskEvent_Arrived, ("/dev/" + bsdName).c_str());
    };
    handlers.deviceDetached = [this, isUsb](const std::string& interconnect) {
        // A detach event carries no device name, so the fixed text "USB" stands in for the path.
        if (isUsb(interconnect))
            OnDiskChanged(DiskEvent_Removed, "USB");
    };
    handlers.diskDisappeared = [this]() { OnDiskChanged(DiskEvent_Removed, "USB"); };
    handlers.volumeMounted = [this](const std::string& path) { OnDiskChanged(DiskEvent_Arrived, path.c_str()); };
    handlers.volumeUnmounted = [this](const std::string& path) { OnDiskChanged(DiskEvent_Removed, path.c_str()); };
    if (!platform::StartHotPlugMonitor(handlers))
        qCDebug(wickmereDebug) << "CDiskListener: no disk events can be heard";
    m_started = true;
    return true;
}

void CDiskListener::StopCallback(void* user)
{
    // Only the user pointer that was registered can end the registration.
    if (m_user != user)
        return;
    m_callback = nullptr;
    m_user = nullptr;
}

void CDiskListener::OnDiskChanged(ENDiskEventType event, const char* path)
{
    if (path == nullptr || m_callback == nullptr)
        return;
    qCDebug(wickmereDebug) << QStringLiteral("OnDiskChanged:%1 devicePath:%2!").arg(int(event)).arg(QString::fromUtf8(path));
    // The record lives on the stack, so a callback must copy what it wants to keep.
    STDiskNotication record;
    record.devicePath = QString::fromUtf8(path);
    record.event = event;
    m_callback(&record, m_user);
}
