// Debug output helpers. There is no alert service here, so an alert is written to the
// standard error stream (header, then message) and counts as dismissed at once.
#include "std_dbg.h"

#include <cstdarg>
#include <cstring>

#include "std_path.h"
#include "std_string.h"

namespace {

const char kAssertFormat[] = "Assert(%s);\n (in function %s,at line %d)\n is Debug?\n%s\n";

// Passing a null pointer to %s is undefined, so optional strings go through here first.
const char* OrEmpty(const char* text) {
    return text ? text : "";
}

}  // namespace

// The flush makes the text appear at once, even if the process dies soon after.
void DbgFinalPrintA(const char* text) {
    if (text) {
        fputs(text, stdout);
        fflush(stdout);
    }
}

void DbgFinalPrintW(const wchar_t*) {}

void DbgPrintAImp(const char* fmt, ...) {
    if (!fmt || !*fmt) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    // The formatted text is a heap array that this function owns and must release with delete[].
    char* text = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    DbgFinalPrintA(text);
    delete[] text;
}

void DbgPrintWImp(const wchar_t*, ...) {}

// Does not wait for an answer: owner and type are ignored and the result is -1 whatever was
// written.
int DbgMessageBoxA(void*, const char* text, const char* caption, unsigned) {
    fprintf(stderr, "%s\n%s\n", OrEmpty(text), OrEmpty(caption));
    fflush(stderr);
    return -1;
}

int DbgMessageBoxW(void*, const wchar_t*, const wchar_t*, unsigned) {
    return -1;
}

void DbgMsgBoxAImp(const char* fmt, ...) {
    if (!fmt) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    char* text = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    DbgMessageBoxA(nullptr, text, "info", 0);
    delete[] text;
}

void DbgMsgBoxWImp(const wchar_t*, ...) {}

// The caller's text is passed as an argument, never as the format, so a percent sign in it is
// printed as it stands.
void DbgShowAssertDlg(const char* expr, const char* func, int line, const char* text) {
    std::string message =
        STD_FormatA(kAssertFormat, OrEmpty(expr), OrEmpty(func), line, OrEmpty(text));
    DbgMessageBoxA(nullptr, message.c_str(), "AssertError!", 0);
}

void DbgAssertImp(bool ok, const char* expr, const char* func, int line) {
    if (!ok) {
        DbgShowAssertDlg(expr, func, line, "");
    }
}

// Formatting is done only when the condition fails, so a passing check costs little beyond
// evaluating its arguments.
void DbgAssertExImpA(bool ok, const char* expr, const char* func, int line, const char* fmt, ...) {
    if (ok) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    char* text = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    DbgShowAssertDlg(expr, func, line, text);
    delete[] text;
}

void DbgAssertExImpW(bool, const wchar_t*, const wchar_t*, int, const wchar_t*, ...) {}

void DbgInnerErrImp(const char* func, const char* file, int line, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    char* text = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    std::string message = STD_FormatA("%s\n  (in function %s,at line %d,file %s)\n ", text,
                                      OrEmpty(func), line, OrEmpty(file));
    // The message holds its own copy by now, so the buffer can go before the alert is written.
    delete[] text;
    DbgMessageBoxA(nullptr, message.c_str(), "std_lib inner err!", 0);
}

// ---------------------------------------------------------------------------------

CDbgSimpleLog::CDbgSimpleLog() : stream(nullptr) {}

CDbgSimpleLog::~CDbgSimpleLog() {
    Close();
}

// May be called again to switch files, as the earlier stream is closed first. Mode "w" empties an
// existing file. After a failed open the object stays usable, but FinaleWrite drops what is
// logged.
bool CDbgSimpleLog::Init(std::string path) {
    Close();
    name = path;
    stream = STD_FILE_OpenA(path, "w");
    return stream != nullptr;
}

void CDbgSimpleLog::LogA(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    char* text = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    FinaleWrite(text);
    delete[] text;
}

// Wide text is formatted first and then converted, so LogA and LogW share one narrow stream. The
// wide buffer must live until the conversion is done.
void CDbgSimpleLog::LogW(const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    wchar_t* text = STD_FormatArgBufferW(fmt, args);
    va_end(args);
    std::string utf8 = STD_CW2A(text);
    delete[] text;
    FinaleWrite(utf8.c_str());
}

void CDbgSimpleLog::FinaleWrite(const char* text) {
    if (!stream || !text) {
        return;
    }
    // No line break is added; callers put it in their format.
    fputs(text, stream);
    fflush(stream);
}

// Clearing the pointer makes repeated calls harmless, which matters because Init and the
// destructor both call this.
void CDbgSimpleLog::Close() {
    if (stream) {
        fclose(stream);
        stream = nullptr;
    }
}
