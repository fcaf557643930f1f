// The engine log. Lines are formatted in a buffer of the calling thread and written
// under the logger's lock, one block per line. The file rotates over "_1" to "_9"
// alternatives once it reaches 10 MiB; no log file is ever moved or deleted.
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
    // The log folder belongs to the login user while the superuser writes in it: a
    // symbolic link planted as the log file is never followed, and a FIFO, device
    // or a second name of someone else's file is refused before anything is
    // truncated or written.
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
    size_t suffix = LastLogSuffix(inUse);
    if (size >= kRotateSize && suffix != std::string::npos) {
        const std::string head = inUse.substr(0, suffix);
        const std::string tail = inUse.substr(suffix);
        for (int i = 1; i <= 9 && size >= kRotateSize; ++i) {
            std::string name = head + "_" + std::to_string(i) + tail;
            fclose(fp);
            fp = nullptr;
            if (name.size() >= kPathLimit) {
                fprintf(stderr, "the path of log file is too long:%zu limit:%lu\n", name.size(),
                        static_cast<unsigned long>(kPathLimit));
                return false;
            }
            fp = OpenLogFile(name.c_str(), i < 9, &size);
            if (!fp) {
                fprintf(stderr, "cannot open log file,file location is %s\n", name.c_str());
                return false;
            }
            inUse = name;
        }
    }

    // Each run starts after an empty line, except in an empty file.
    if (size != 0)
        fwrite("\r\n", 1, 2, fp);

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
    _Write(buffer, static_cast<int>(prefix + body));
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
    if (fwrite(text, 1, static_cast<size_t>(length), fp) != static_cast<size_t>(length)) {
        int error = errno;
        fprintf(stderr, "Failed to write to logfile. errno:%s    message:%.*s", strerror(error),
                length, text);
        clearerr(fp);   // later lines are tried again
        return false;
    }
    if (m_flushEachLine)
        fflush(fp);
    text[0] = '\0';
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
    chownFile(folder);
    return WARN_W.LogInit(level, path, true, false);
}
