// Debug output helpers: printing, alerts and a simple flushed log file. The alerts are
// written to the standard error stream here, as there is no alert service to show them.
#ifndef TARNWELL_STD_DBG_H
#define TARNWELL_STD_DBG_H

#include <cstdio>
#include <string>

void DbgPrintAImp(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void DbgPrintWImp(const wchar_t* fmt, ...);
void DbgFinalPrintA(const char* text);
void DbgFinalPrintW(const wchar_t* text);
int DbgMessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
int DbgMessageBoxW(void* owner, const wchar_t* text, const wchar_t* caption, unsigned type);
void DbgMsgBoxAImp(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void DbgMsgBoxWImp(const wchar_t* fmt, ...);
void DbgAssertImp(bool ok, const char* expr, const char* func, int line);
void DbgAssertExImpA(bool ok, const char* expr, const char* func, int line, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
void DbgAssertExImpW(bool ok, const wchar_t* expr, const wchar_t* func, int line,
                     const wchar_t* fmt, ...);
void DbgShowAssertDlg(const char* expr, const char* func, int line, const char* text);
void DbgInnerErrImp(const char* func, const char* file, int line, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// A log file written line by line and flushed after every write.
class CDbgSimpleLog {
public:
    CDbgSimpleLog();
    ~CDbgSimpleLog();
    CDbgSimpleLog(const CDbgSimpleLog&) = delete;
    CDbgSimpleLog& operator=(const CDbgSimpleLog&) = delete;

    bool Init(std::string path);
    void LogA(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void LogW(const wchar_t* fmt, ...);
    void Close();

private:
    void FinaleWrite(const char* text);

    std::string name;
    FILE* stream;
};

#endif
