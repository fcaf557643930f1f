// The engine's one text log. Every line goes through WARN_W.Log; lines are built in a
// buffer of the calling thread and written under a lock, so any thread may log.
#ifndef TARNWELL_LOGGER_H
#define TARNWELL_LOGGER_H

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <mutex>

enum ENLogLevel : int {
    LOG_LEVEL_DEBUG = 1,
    LOG_LEVEL_TRACE = 2,
    LOG_LEVEL_NOTICE = 3,
    LOG_LEVEL_WARN = 4,
    LOG_LEVEL_ERROR = 5,
};

class ILogger {
public:
    static constexpr size_t kBufferSize = 1048576;   // per-thread line buffer
    static constexpr size_t kPathLimit = 249;        // longest accepted log path
    static constexpr long long kRotateSize = 0xA00000;   // a file this large is full

    // Constant-initialised, so WARN_W works even from other objects' static
    // initialisers: threshold NOTICE, no stream, append, empty path.
    constexpr ILogger()
        : m_level(LOG_LEVEL_NOTICE), m_stream(nullptr), m_flushEachLine(false),
          m_append(true), m_path{}, m_lock() {}
    ~ILogger();
    ILogger(const ILogger&) = delete;
    ILogger& operator=(const ILogger&) = delete;

    bool LogInit(ENLogLevel level, const char* path, bool append, bool flushEachLine);
    bool Log(ENLogLevel level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    bool LogClose();

    bool CheckLevel(ENLogLevel level) const;
    ENLogLevel GetLevel() const;
    const char* GetPath() const { return m_path; }
    static const char* LogLevelToString(ENLogLevel level);

    bool _Write(char* text, int length);
    int PreMakeStr(char* buffer, ENLogLevel level);

private:
    // The calling thread's line buffer (kBufferSize bytes, zero-filled), allocated on
    // the thread's first line; null when memory runs out.
    static char* ThreadBuffer();
    // Opens a log file for writing without following a symbolic link; refuses
    // anything but a plain file with one name. The file's size goes to *size.
    static FILE* OpenLogFile(const char* path, bool append, long long* size);

    // Read by every logging thread; set by LogInit and LogClose.
    std::atomic<ENLogLevel> m_level;
    std::atomic<FILE*> m_stream;
    bool m_flushEachLine;
    bool m_append;
    char m_path[250];
    std::mutex m_lock;
};

extern ILogger WARN_W;

// Opens "<folder>/<name>.log" (creating the folder) and hands the folder to the login
// user. The engine's entry function calls it with DEBUG, "Tarnwell" and "./Log".
bool Log_Init(ENLogLevel level, const char* name, const char* folder);

// Every engine message starts with "[unit:line][function] ".
#define TW_LOG(level, unit, fmt, ...) \
    WARN_W.Log((level), "[%s:%d][%s] " fmt, (unit), __LINE__, __FUNCTION__, ##__VA_ARGS__)

#endif
