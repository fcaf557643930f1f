// The engine's one text log. Every line goes through WARN_W.Log; lines are built in a
// buffer of the calling thread and written under a lock, so any thread may log.
//
// The file stays bounded however much is logged: a line identical to one of the last
// few written is counted instead of written again (the count follows as one line, when
// a new line comes, every kRepeatReport repeats and at close), and the file in use
// moves on to the next "_N" alternative as soon as it reaches kRotateSize, not only
// when the log is opened.
#ifndef TARNWELL_LOGGER_H
#define TARNWELL_LOGGER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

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
    static constexpr unsigned long long kRepeatReport = 1000;   // repeats per count line
    static constexpr int kRecentLines = 4;   // distinct lines a repeat is matched against

    // Constant-initialised, so WARN_W works even from other objects' static
    // initialisers: threshold NOTICE, no stream, append, empty path.
    constexpr ILogger()
        : m_level(LOG_LEVEL_NOTICE), m_stream(nullptr), m_flushEachLine(false),
          m_append(true), m_path{}, m_lock(), m_basePath{}, m_rotation(0), m_fileSize(0),
          m_recent{}, m_clock(0) {}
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
    // Moves from the file in use to the first alternative after it ("_1" to "_8", kept
    // and appended to) still below kRotateSize, or empties and uses "_9", when the file
    // in use is full. Stream, name and size become those of the new file: 1 moved, 0
    // nothing to do, -1 (and no stream) when one cannot be opened. Under the lock (or
    // before the log is shared).
    int RotateFrom(FILE*& fp, int from, std::string& inUse, long long& size);
    // Writes one finished line under the lock: a repeat of a recent line is counted,
    // anything else is written after the counts pending for the recent lines.
    void WriteLine(char* text, size_t prefix, size_t length, ENLogLevel level);
    // Writes the bytes to the open stream and counts them; a full file in use is first
    // rotated (as at open).
    bool WriteLocked(FILE* fp, const char* text, size_t length);
    // The count line for one recent line, when it has repeats not yet told; and those
    // of all of them, the oldest first.
    void ReportRepeats(int slot);
    void ReportAllRepeats();

    struct RecentLine {
        uint64_t hash;
        size_t length;
        int level;
        unsigned long long repeats;   // not yet told
        unsigned long long lastUse;
        char head[96];                // the line's start, for the count line
    };

    // Read by every logging thread; set by LogInit and LogClose.
    std::atomic<ENLogLevel> m_level;
    std::atomic<FILE*> m_stream;
    bool m_flushEachLine;
    bool m_append;
    char m_path[250];
    std::mutex m_lock;
    // Under m_lock: the path as given (rotation names are made from it), the
    // alternative in use (0 the file itself), its size, and the recent lines.
    char m_basePath[250];
    int m_rotation;
    long long m_fileSize;
    RecentLine m_recent[kRecentLines];
    unsigned long long m_clock;
};

extern ILogger WARN_W;

// Opens "<folder>/<name>.log" (creating the folder) and hands the folder to the login
// user. The engine's entry function calls it with DEBUG, "Tarnwell" and "./Log".
bool Log_Init(ENLogLevel level, const char* name, const char* folder);

// Every engine message starts with "[unit:line][function] ".
#define TW_LOG(level, unit, fmt, ...) \
    WARN_W.Log((level), "[%s:%d][%s] " fmt, (unit), __LINE__, __FUNCTION__, ##__VA_ARGS__)

#endif
