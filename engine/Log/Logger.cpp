// The engine log. Lines are formatted in a buffer of the calling thread and written
// under the logger's lock, one block per line. The file rotates over "_1" to "_9"
// alternatives once it reaches 10 MiB, at open and while writing; no log file is ever
// moved or deleted ("_9" is emptied when every other one is full).
#include "Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ComFun.h"

ILogger WARN_W;

namespace {

// Room for the line prefix "LEVEL: YYYY-MM-DD hh:mm:ss ".
const size_t kPrefixRoom = 64;
// Used when a thread's line buffer cannot be allocated.
const size_t kFallbackSize = 4096;

// The calling thread's line buffer. Plain pointers (no destructor of their own), so a
// line logged from a late destructor on this thread finds "gone" instead of a
// destroyed object.
thread_local char* t_line = nullptr;
thread_local bool t_lineGone = false;

struct LineBufferReleaser {
    ~LineBufferReleaser()
    {
        delete[] t_line;
        t_line = nullptr;
        t_lineGone = true;
    }
};

// Position of the last ".log" in the path, or npos.
size_t LastLogSuffix(const std::string& path)
{
    return path.rfind(".log");
}

uint64_t LineHash(const char* text, size_t length)
{
    uint64_t hash = 14695981039346656037ull;   // FNV-1a
    for (size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

char* ILogger::ThreadBuffer()
{
    if (t_line)
        return t_line;
    if (t_lineGone)
        return nullptr;
    thread_local LineBufferReleaser releaser;   // frees the buffer at thread exit
    (void)releaser;
    // Allocated on the thread's first line only, so idle threads carry no 1 MiB.
    t_line = new (std::nothrow) char[kBufferSize]();
    return t_line;
}

FILE* ILogger::OpenLogFile(const char* path, bool append, long long* size)
{
    // The log folder may be one that someone else can write to (a folder given as the
    // working directory's Log): a symbolic link planted as the log file is never
    // followed, and a FIFO, device or a second name of someone else's file is refused
    // before anything is truncated or written.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    if (append)
        flags |= O_APPEND;
    int fd = open(path, flags, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 ||
        (!append && ftruncate(fd, 0) != 0)) {
        close(fd);
        return nullptr;
    }
    FILE* fp = fdopen(fd, append ? "a" : "w");
    if (!fp) {
        close(fd);
        return nullptr;
    }
    setvbuf(fp, nullptr, _IOLBF, BUFSIZ);
    *size = append ? static_cast<long long>(st.st_size) : 0;
    return fp;
}

int ILogger::RotateFrom(FILE*& fp, int from, std::string& inUse, long long& size)
{
    const std::string base = m_basePath;
    const size_t suffix = LastLogSuffix(base);
    if (suffix == std::string::npos || size < kRotateSize)
        return 0;   // a name without ".log" has no alternatives
    const std::string head = base.substr(0, suffix);
    const std::string tail = base.substr(suffix);
    // From "_9" (all the others were full) the run empties "_9" once more.
    for (int i = std::min(from + 1, 9); i <= 9 && size >= kRotateSize; ++i) {
        std::string name = head + "_" + std::to_string(i) + tail;
        fclose(fp);
        fp = nullptr;
        if (name.size() >= kPathLimit) {
            fprintf(stderr, "the path of log file is too long:%zu limit:%lu\n", name.size(),
                    static_cast<unsigned long>(kPathLimit));
            return -1;
        }
        fp = OpenLogFile(name.c_str(), i < 9, &size);
        if (!fp) {
            fprintf(stderr, "cannot open log file,file location is %s\n", name.c_str());
            return -1;
        }
        inUse = name;
        m_rotation = i;
    }
    return 1;
}

ILogger::~ILogger()
{
    LogClose();
}

bool ILogger::LogInit(ENLogLevel level, const char* path, bool append, bool flushEachLine)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_stream.load())
        return false;   // the first successful call wins

    m_level.store(level);
    m_append = append;
    m_flushEachLine = flushEachLine;

    if (!path)
        path = "";
    size_t length = strlen(path);
    if (length >= kPathLimit) {
        fprintf(stderr, "the path of log file is too long:%zu limit:%lu\n", length,
                static_cast<unsigned long>(kPathLimit));
        return false;
    }
    memcpy(m_path, path, length + 1);

    long long size = 0;
    FILE* fp = OpenLogFile(m_path, append, &size);
    if (!fp) {
        fprintf(stderr, "cannot open log file,file location is %s\n", m_path);
        return false;
    }

    // A full file passes the run on to the first of the alternatives _1 to _8 that
    // still has room; when all are full, _9 is emptied and used.
    std::string inUse = m_path;
    memcpy(m_basePath, m_path, length + 1);
    m_rotation = 0;
    for (RecentLine& recent : m_recent)
        recent = RecentLine();
    m_clock = 0;
    if (RotateFrom(fp, 0, inUse, size) < 0)
        return false;

    // Each run starts after an empty line, except in an empty file. (The separator
    // goes with the first line: a file below the limit takes one line more.)
    if (size != 0)
        fwrite("\r\n", 1, 2, fp);
    m_fileSize = size;

    memcpy(m_path, inUse.c_str(), inUse.size() + 1);
    m_stream.store(fp);
    printf("now all the running-information are going to the file %s\n", m_path);
    return true;
}

bool ILogger::Log(ENLogLevel level, const char* fmt, ...)
{
    if (!CheckLevel(level))
        return false;

    char fallback[kFallbackSize];
    char* buffer = ThreadBuffer();
    size_t capacity = kBufferSize;
    if (!buffer) {
        buffer = fallback;
        capacity = sizeof(fallback);
    }

    size_t prefix = static_cast<size_t>(PreMakeStr(buffer, level));
    size_t room = capacity - prefix;   // one byte of it for the terminating zero
    size_t body = 0;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        int wanted = vsnprintf(buffer + prefix, room, fmt, args);
        va_end(args);
        if (wanted > 0)
            body = std::min(static_cast<size_t>(wanted), room - 1);
    }
    buffer[prefix + body] = '\0';

    if (!m_stream.load()) {
        fwrite(buffer + prefix, 1, body, stderr);
        buffer[0] = '\0';
        return true;
    }
    WriteLine(buffer, prefix, prefix + body, level);
    return true;
}

bool ILogger::_Write(char* text, int length)
{
    if (!text || length < 0)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    FILE* fp = m_stream.load();
    if (!fp) {
        // Closed meanwhile: the line is not lost, it goes to the error stream.
        fwrite(text, 1, static_cast<size_t>(length), stderr);
        return false;
    }
    if (!WriteLocked(fp, text, static_cast<size_t>(length)))
        return false;
    text[0] = '\0';
    return true;
}

void ILogger::WriteLine(char* text, size_t prefix, size_t length, ENLogLevel level)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_stream.load()) {
        fwrite(text, 1, length, stderr);
        return;
    }
    const char* body = text + prefix;
    const size_t bodyLength = length - prefix;
    const uint64_t hash = LineHash(body, bodyLength);
    const size_t compared = std::min(bodyLength, sizeof(RecentLine::head) - 1);
    ++m_clock;
    for (int i = 0; i < kRecentLines; ++i) {
        RecentLine& recent = m_recent[i];
        if (recent.lastUse == 0 || recent.hash != hash || recent.length != bodyLength ||
            recent.level != level || strncmp(recent.head, body, compared) != 0)
            continue;
        recent.lastUse = m_clock;
        if (++recent.repeats >= kRepeatReport)
            ReportRepeats(i);
        text[0] = '\0';
        return;
    }

    // A new line: what the recent lines repeated since they were told comes first.
    ReportAllRepeats();
    RecentLine* slot = &m_recent[0];
    for (RecentLine& recent : m_recent)
        if (recent.lastUse < slot->lastUse)
            slot = &recent;
    slot->hash = hash;
    slot->length = bodyLength;
    slot->level = level;
    slot->repeats = 0;
    slot->lastUse = m_clock;
    memcpy(slot->head, body, compared);
    slot->head[compared] = '\0';

    FILE* fp = m_stream.load();
    if (!fp) {
        fwrite(text, 1, length, stderr);
        return;
    }
    if (WriteLocked(fp, text, length))
        text[0] = '\0';
}

void ILogger::ReportRepeats(int slot)
{
    RecentLine& recent = m_recent[slot];
    if (recent.repeats == 0)
        return;
    char line[kPrefixRoom + sizeof(RecentLine::head) + 64];
    const size_t prefix = static_cast<size_t>(PreMakeStr(line, static_cast<ENLogLevel>(recent.level)));
    // The line's start up to its first line end.
    const int shown = static_cast<int>(strcspn(recent.head, "\r\n"));
    int body = snprintf(line + prefix, sizeof(line) - prefix, "[Logger] %llu more times: %.*s\n",
                        recent.repeats, shown, recent.head);
    recent.repeats = 0;
    if (body < 0)
        return;
    const size_t length = std::min(prefix + static_cast<size_t>(body), sizeof(line) - 1);
    FILE* fp = m_stream.load();
    if (fp)
        WriteLocked(fp, line, length);
    else
        fwrite(line, 1, length, stderr);
}

void ILogger::ReportAllRepeats()
{
    for (;;) {
        int oldest = -1;
        for (int i = 0; i < kRecentLines; ++i)
            if (m_recent[i].repeats != 0 && (oldest < 0 || m_recent[i].lastUse < m_recent[oldest].lastUse))
                oldest = i;
        if (oldest < 0)
            break;
        ReportRepeats(oldest);
    }
}

bool ILogger::WriteLocked(FILE* fp, const char* text, size_t length)
{
    if (m_fileSize >= kRotateSize) {
        // Full: the run goes on in the next alternative (a file below the limit takes
        // the line, as at open).
        std::string inUse = m_path;
        FILE* next = fp;
        const int moved = RotateFrom(next, m_rotation, inUse, m_fileSize);
        if (moved < 0) {
            m_stream.store(nullptr);   // later lines go to the error stream
            fwrite(text, 1, length, stderr);
            return false;
        }
        if (moved > 0) {
            memcpy(m_path, inUse.c_str(), inUse.size() + 1);
            if (m_fileSize != 0)
                fwrite("\r\n", 1, 2, next);
            m_stream.store(next);
            fp = next;
        }
    }
    if (fwrite(text, 1, length, fp) != length) {
        int error = errno;
        fprintf(stderr, "Failed to write to logfile. errno:%s    message:%.*s", strerror(error),
                static_cast<int>(length), text);
        clearerr(fp);   // later lines are tried again
        return false;
    }
    if (m_flushEachLine)
        fflush(fp);
    m_fileSize += static_cast<long long>(length);
    return true;
}

int ILogger::PreMakeStr(char* buffer, ENLogLevel level)
{
    time_t now = time(nullptr);
    struct tm local;
    memset(&local, 0, sizeof(local));
    localtime_r(&now, &local);
    int length = snprintf(buffer, kPrefixRoom, "%s: %02d-%02d-%02d %02d:%02d:%02d ",
                          LogLevelToString(level), local.tm_year + 1900, local.tm_mon + 1,
                          local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return std::min(length, static_cast<int>(kPrefixRoom) - 1);
}

const char* ILogger::LogLevelToString(ENLogLevel level)
{
    switch (level) {
    case LOG_LEVEL_DEBUG: return "DEBUG";
    case LOG_LEVEL_TRACE: return "TRACE";
    case LOG_LEVEL_NOTICE: return "NOTICE";
    case LOG_LEVEL_WARN: return "WARN";
    case LOG_LEVEL_ERROR: return "ERROR";
    }
    return "UNKNOWN";
}

bool ILogger::CheckLevel(ENLogLevel level) const
{
    return level >= m_level.load(std::memory_order_relaxed);
}

ENLogLevel ILogger::GetLevel() const
{
    return m_level.load(std::memory_order_relaxed);
}

bool ILogger::LogClose()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_stream.load())
        return false;
    ReportAllRepeats();
    for (RecentLine& recent : m_recent)
        recent = RecentLine();
    FILE* fp = m_stream.exchange(nullptr);
    if (!fp)
        return false;
    fflush(fp);
    fclose(fp);
    return true;
}

bool Log_Init(ENLogLevel level, const char* name, const char* folder)
{
    if (!name || !folder)
        return false;
    // Cut to 249 bytes; a path that long is refused by LogInit.
    char path[ILogger::kPathLimit + 1];
    snprintf(path, sizeof(path), "%s/%s.log", folder, name);

    struct stat st;
    if (stat(folder, &st) != 0 && mkdir(folder, 0775) != 0)
        fprintf(stderr, "create folder failed\n");
    // The folder stays its maker's: a folder handed to another user while this
    // process (root, for the main program) writes in it would let that user plant links.
    return WARN_W.LogInit(level, path, true, false);
}
