// Disks and volumes arriving and leaving: kernel uevents (or, where the netlink socket is
// refused, a poll every second) trigger a fresh look at the machine's disks, and the
// kernel's mount-table signal on /proc/self/mountinfo a fresh look at its mounts. Each
// look is compared with the previous one and only the differences are reported.
//
// Looking at the disks probes every one of them (sysfs, libblkid), which takes tens of
// milliseconds on a machine with many devices; it must not hold the thread that
// registered, usually a GUI thread. The event sources and the looks therefore run on a
// thread of the monitor's own, with a GLib main context of its own; only the handler
// calls are handed to the registering thread's context, in the order the looks found
// the changes.
#include "HotPlug.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "Disks.h"

namespace platform {

namespace {

// Block uevents come in bursts (a disk, then each of its partitions, then changes as
// tools read them). The disks are looked at once the burst has been quiet for a while,
// or at the latest some time after its first event.
constexpr gint64 kSettleQuietUs = 300 * 1000;
constexpr gint64 kSettleLimitUs = 2 * 1000 * 1000;
constexpr guint kSettleTickMs = 100;
// Without uevents the disks are looked at this often.
constexpr guint kFallbackPollMs = 1000;
// A uevent is at most a few KiB; a larger datagram is cut and still counts as an event.
constexpr size_t kUeventBufferSize = 16 * 1024;
constexpr int kUeventReceiveBuffer = 1024 * 1024;

struct DiskState {
    std::string protocol;               // the interconnect reported with the disk
    std::string identity;               // what makes it the same device from look to look
    std::set<std::string> partitions;   // BSD names of its partitions
};

using DiskTable = std::map<std::string, DiskState>;                 // by BSD name
using MountTable = std::set<std::pair<std::string, std::string>>;   // (mount point, source)

// The machine's whole disks, with their partitions, as the disk layer sees them now. A
// disk that is listed but cannot be described at the moment keeps its previous state.
DiskTable ReadDisks(const DiskTable& previous)
{
    DiskTable table;
    // One look for the whole table: a look per question would probe every device three
    // times per disk, and could see a disk leave half-way through.
    OneDiskLook look;
    DiskProvider& disks = Disks();
    for (int unit : disks.WholeDiskUnits()) {
        std::string bsdName = "disk" + std::to_string(unit);
        DiskDescription description;
        if (!disks.Describe(bsdName, &description)) {
            auto known = previous.find(bsdName);
            if (known != previous.end())
                table.insert(*known);
            continue;
        }
        DiskState& state = table[bsdName];
        state.protocol = description.deviceProtocol;
        state.identity = disks.DeviceNode(bsdName) + '\n' + description.mediaPath + '\n' +
                         description.mediaImagePath + '\n' +
                         std::to_string(description.mediaSize);
        for (const DiskDescription& child : disks.Children(unit)) {
            if (!child.mediaBsdName.empty())
                state.partitions.insert(child.mediaBsdName);
        }
    }
    return table;
}

// Undoes the octal escapes (\040 for a space, \011, \012, \134) of a mountinfo field.
std::string UnescapeMountField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>(((a - '0') << 6) | ((b - '0') << 3) | (c - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The mounts of a mountinfo text whose source is a device node under /dev.
MountTable ParseMountInfo(const std::string& text)
{
    MountTable mounts;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        // Fields: id parent major:minor root mount-point options [optional...] - type source super-options
        std::vector<std::string> fields;
        size_t pos = lineStart;
        while (pos < lineEnd) {
            size_t space = text.find(' ', pos);
            if (space == std::string::npos || space > lineEnd)
                space = lineEnd;
            if (space > pos)
                fields.emplace_back(text, pos, space - pos);
            pos = space + 1;
        }
        lineStart = lineEnd + 1;
        if (fields.size() < 7)
            continue;
        size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-")
            ++separator;
        if (separator + 2 >= fields.size())
            continue;
        std::string source = UnescapeMountField(fields[separator + 2]);
        if (source.compare(0, 5, "/dev/") != 0)
            continue;
        mounts.emplace(UnescapeMountField(fields[4]), source);
    }
    return mounts;
}

// Hands handler calls to the registering thread's context, in order: the calls wait in a
// queue, and one idle source there runs all that are waiting.
class Delivery {
public:
    explicit Delivery(GMainContext* context) : m_context(context) {}

    template <typename Handler, typename... Args>
    void Post(const Handler& handler, const Args&... args)
    {
        if (!handler)
            return;
        std::function<void()> call = [handler, args...]() {
            // An exception must not unwind through the main loop.
            try {
                handler(args...);
            } catch (...) {
                g_warning("hot-plug handler failed with an exception");
            }
        };
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(std::move(call));
        if (m_scheduled)
            return;
        m_scheduled = true;
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(source, RunWaiting, this, nullptr);
        g_source_attach(source, m_context);
        g_source_unref(source);
    }

private:
    static gboolean RunWaiting(gpointer self)
    {
        Delivery* delivery = static_cast<Delivery*>(self);
        std::deque<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> guard(delivery->m_lock);
            calls.swap(delivery->m_calls);
            delivery->m_scheduled = false;
        }
        for (const std::function<void()>& call : calls)
            call();
        return G_SOURCE_REMOVE;
    }

    GMainContext* m_context;
    std::mutex m_lock;
    std::deque<std::function<void()>> m_calls;   // under m_lock
    bool m_scheduled = false;                    // an idle source is attached, under m_lock
};

class Monitor {
public:
    // Takes the calling thread's context, snapshots disks and mounts and attaches the
    // sources. False when neither disks nor mounts can be watched.
    bool Start(const HotPlugHandlers& handlers);

private:
    bool OpenUevents();
    void StartFallbackPoll();
    bool OpenMountInfo();
    bool ReadMountInfo(MountTable* mounts);
    void DrainUevents();
    void NoteBlockEvent();
    void CompareDisks();
    void CompareMounts();

    static gboolean OnUevent(gint fd, GIOCondition condition, gpointer self);
    static gboolean OnSettleTick(gpointer self);
    static gboolean OnFallbackPoll(gpointer self);
    static gboolean OnMountTable(gint fd, GIOCondition condition, gpointer self);

    HotPlugHandlers m_handlers;
    GMainContext* m_context = nullptr;   // the monitor thread's own
    Delivery* m_delivery = nullptr;      // to the registering thread's context
    std::thread m_thread;
    int m_ueventFd = -1;
    GSource* m_ueventSource = nullptr;
    GSource* m_settleSource = nullptr;
    gint64 m_firstPending = 0;
    gint64 m_lastPending = 0;
    int m_mountFd = -1;
    DiskTable m_disks;
    MountTable m_mounts;
};

bool Monitor::Start(const HotPlugHandlers& handlers)
{
    m_handlers = handlers;
    m_delivery = new Delivery(g_main_context_ref_thread_default());
    m_context = g_main_context_new();
    // The socket and the mount table are opened before the first look, so nothing
    // falls between the two; the sources are attached after it, and the monitor's
    // thread started last, so no callback sees a half-made state.
    const bool uevents = OpenUevents();
    bool mountTable = OpenMountInfo();
    m_disks = ReadDisks(DiskTable());
    if (mountTable && !ReadMountInfo(&m_mounts)) {
        close(m_mountFd);
        m_mountFd = -1;
        mountTable = false;
    }
    if (uevents) {
        m_ueventSource = g_unix_fd_source_new(m_ueventFd, GIOCondition(G_IO_IN | G_IO_ERR | G_IO_HUP));
        g_source_set_callback(m_ueventSource, G_SOURCE_FUNC(OnUevent), this, nullptr);
        g_source_attach(m_ueventSource, m_context);
    } else {
        StartFallbackPoll();
    }
    if (mountTable) {
        GSource* source = g_unix_fd_source_new(m_mountFd, GIOCondition(G_IO_PRI | G_IO_ERR));
        g_source_set_callback(source, G_SOURCE_FUNC(OnMountTable), this, nullptr);
        g_source_attach(source, m_context);
        g_source_unref(source);
    }
    m_thread = std::thread([context = m_context]() {
        g_main_context_push_thread_default(context);
        GMainLoop* loop = g_main_loop_new(context, FALSE);
        g_main_loop_run(loop);   // for the life of the process
        g_main_loop_unref(loop);
    });
    m_thread.detach();
    // The fallback poll always works, so disks are always watched.
    return true;
}

bool Monitor::OpenUevents()
{
    int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return false;
    int size = kUeventReceiveBuffer;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    struct sockaddr_nl address;
    std::memset(&address, 0, sizeof address);
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;   // the kernel's own uevents
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return false;
    }
    m_ueventFd = fd;
    return true;
}

void Monitor::StartFallbackPoll()
{
    GSource* source = g_timeout_source_new(kFallbackPollMs);
    g_source_set_callback(source, OnFallbackPoll, this, nullptr);
    g_source_attach(source, m_context);
    g_source_unref(source);
}

bool Monitor::OpenMountInfo()
{
    m_mountFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    return m_mountFd >= 0;
}

bool Monitor::ReadMountInfo(MountTable* mounts)
{
    if (lseek(m_mountFd, 0, SEEK_SET) < 0)
        return false;
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = read(m_mountFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    *mounts = ParseMountInfo(text);
    return true;
}

gboolean Monitor::OnUevent(gint, GIOCondition, gpointer self)
{
    static_cast<Monitor*>(self)->DrainUevents();
    return G_SOURCE_CONTINUE;
}

void Monitor::DrainUevents()
{
    std::vector<char> buffer(kUeventBufferSize);
    for (;;) {
        struct sockaddr_nl sender;
        std::memset(&sender, 0, sizeof sender);
        struct iovec io = {buffer.data(), buffer.size() - 1};
        struct msghdr message;
        std::memset(&message, 0, sizeof message);
        message.msg_name = &sender;
        message.msg_namelen = sizeof sender;
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        ssize_t n = recvmsg(m_ueventFd, &message, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            if (errno == ENOBUFS) {
                // Events were dropped: look at the disks anyway.
                NoteBlockEvent();
                continue;
            }
            // The socket is no longer usable; fall back to looking every second.
            g_source_destroy(m_ueventSource);
            g_source_unref(m_ueventSource);
            m_ueventSource = nullptr;
            close(m_ueventFd);
            m_ueventFd = -1;
            StartFallbackPoll();
            return;
        }
        if (sender.nl_pid != 0)
            continue;   // sent by a process, not by the kernel
        // "action@devpath" then KEY=VALUE entries, each ending in a zero byte.
        const size_t length = static_cast<size_t>(n);
        buffer[length] = '\0';
        for (size_t pos = 0; pos < length;) {
            const char* entry = buffer.data() + pos;
            if (std::strcmp(entry, "SUBSYSTEM=block") == 0) {
                NoteBlockEvent();
                break;
            }
            pos += std::strlen(entry) + 1;
        }
    }
}

void Monitor::NoteBlockEvent()
{
    const gint64 now = g_get_monotonic_time();
    m_lastPending = now;
    if (m_settleSource)
        return;
    m_firstPending = now;
    m_settleSource = g_timeout_source_new(kSettleTickMs);
    g_source_set_callback(m_settleSource, OnSettleTick, this, nullptr);
    g_source_attach(m_settleSource, m_context);
}

gboolean Monitor::OnSettleTick(gpointer self)
{
    Monitor* monitor = static_cast<Monitor*>(self);
    const gint64 now = g_get_monotonic_time();
    if (now - monitor->m_lastPending < kSettleQuietUs &&
        now - monitor->m_firstPending < kSettleLimitUs)
        return G_SOURCE_CONTINUE;
    g_source_unref(monitor->m_settleSource);
    monitor->m_settleSource = nullptr;
    monitor->CompareDisks();
    return G_SOURCE_REMOVE;
}

gboolean Monitor::OnFallbackPoll(gpointer self)
{
    static_cast<Monitor*>(self)->CompareDisks();
    return G_SOURCE_CONTINUE;
}

gboolean Monitor::OnMountTable(gint, GIOCondition, gpointer self)
{
    static_cast<Monitor*>(self)->CompareMounts();
    return G_SOURCE_CONTINUE;
}

void Monitor::CompareDisks()
{
    DiskTable now = ReadDisks(m_disks);
    // The new state is in place before any handler runs, so a handler that spins a
    // nested main loop sees no stale comparison.
    DiskTable before;
    before.swap(m_disks);
    m_disks = now;

    std::vector<std::string> detached;        // interconnects of disks that left
    bool partitionGone = false;
    std::vector<std::pair<std::string, std::string>> attached;   // (BSD name, interconnect)
    for (const auto& old : before) {
        auto found = now.find(old.first);
        if (found == now.end() || found->second.identity != old.second.identity) {
            detached.push_back(old.second.protocol);
            continue;
        }
        for (const std::string& partition : old.second.partitions) {
            if (!found->second.partitions.count(partition))
                partitionGone = true;
        }
    }
    for (const auto& current : now) {
        auto found = before.find(current.first);
        if (found == before.end() || found->second.identity != current.second.identity) {
            attached.emplace_back(current.first, current.second.protocol);
            continue;
        }
        // Partitions that turn up on a disk reported before (a loop device's table is
        // read by partx after the device is attached) report the disk again, so that
        // its partitions are listed.
        for (const std::string& partition : current.second.partitions) {
            if (!found->second.partitions.count(partition)) {
                attached.emplace_back(current.first, current.second.protocol);
                break;
            }
        }
    }

    for (const std::string& protocol : detached) {
        m_delivery->Post(m_handlers.deviceDetached, protocol);
        m_delivery->Post(m_handlers.diskDisappeared);
    }
    if (partitionGone)
        m_delivery->Post(m_handlers.diskDisappeared);
    for (const auto& disk : attached)
        m_delivery->Post(m_handlers.deviceAttached, disk.first, disk.second);
}

void Monitor::CompareMounts()
{
    MountTable now;
    if (!ReadMountInfo(&now))
        return;
    MountTable before;
    before.swap(m_mounts);
    m_mounts = now;
    for (const auto& mount : before) {
        if (!now.count(mount))
            m_delivery->Post(m_handlers.volumeUnmounted, mount.first);
    }
    for (const auto& mount : now) {
        if (!before.count(mount))
            m_delivery->Post(m_handlers.volumeMounted, mount.first);
    }
}

}  // namespace

bool StartHotPlugMonitor(const HotPlugHandlers& handlers)
{
    static std::mutex lock;
    static Monitor* monitor = nullptr;   // lives as long as the process
    std::lock_guard<std::mutex> guard(lock);
    if (monitor)
        return true;
    monitor = new Monitor();
    return monitor->Start(handlers);
}

}  // namespace platform
