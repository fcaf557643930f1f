/*
 * Splits the process's output in two and makes text fit to print on it. SeparateEngineConsole
 * keeps private copies of the original stdout and stderr for Out, Err and Message, then points
 * descriptors 1 and 2 elsewhere, so whatever else writes there stays out of the tool's results.
 * Until it succeeds, Out and Err return the standard streams. Escape turns control bytes and
 * malformed UTF-8 into visible text, so a field cannot break a tab-separated line or drive the
 * terminal.
 */
#include "Console.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace twscan {

namespace {

FILE* g_out = nullptr;
FILE* g_err = nullptr;

void Hex(unsigned char c, std::string* out) {
    static const char kDigits[] = "0123456789abcdef";
    *out += "\\x";
    *out += kDigits[c >> 4];
    *out += kDigits[c & 15];
}

// Length of the well-formed UTF-8 character at text[i] (2 to 4 bytes, not a C1
// control), or 0.
size_t Utf8Length(const unsigned char* text, size_t i, size_t size) {
    const unsigned char lead = text[i];
    size_t length = 0;
    unsigned long code = 0;
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so neither
    // is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads text[i + 1] onwards.
    if (size - i < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (text[i + k] & 0x3F);
    }
    // Indexed by length: a smaller code is an overlong form. E2 82 AC gives 0x20AC, above 0x800,
    // and passes.
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code <= 0x9F) return 0;   // C1 controls: CSI (U+009B) starts escape sequences too
    return length;
}

}  // namespace

std::string Escape(const std::string& text) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size;) {
        const unsigned char c = bytes[i];
        if (c >= 0x80) {
            const size_t length = Utf8Length(bytes, i, size);
            if (length == 0) {
                // Only one byte is consumed, so decoding resumes at the next: C2 9B comes out as
                // \xc2\x9b.
                Hex(c, &out);
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        // Doubled so that a literal backslash cannot be mistaken for an escape.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7F)
                Hex(c, &out);
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

std::string Escape(const char* text) {
    return text ? Escape(std::string(text)) : std::string();
}

bool SeparateEngineConsole(bool verbose) {
    // Text still buffered must leave before descriptors 1 and 2 change their target.
    fflush(stdout);
    fflush(stderr);
    const int out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int err = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    FILE* outStream = out >= 0 ? fdopen(out, "w") : nullptr;
    FILE* errStream = err >= 0 ? fdopen(err, "w") : nullptr;
    if (!outStream || !errStream) {
        // fclose also closes the descriptor under the stream; a bare close is only for one fdopen
        // did not take over.
        if (outStream) fclose(outStream); else if (out >= 0) close(out);
        if (errStream) fclose(errStream); else if (err >= 0) close(err);
        return false;
    }
    setvbuf(errStream, nullptr, _IONBF, 0);
    if (verbose) {
        // Only descriptor 1 moves, so stray stdout text joins stderr and Out stays pure results.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        setvbuf(stdout, nullptr, _IOLBF, 0);
    } else {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
#ifdef __SANITIZE_ADDRESS__
    // Sanitizer reports must stay visible even when the engine's stderr is muted.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(err)));
#endif
    g_out = outStream;
    g_err = errStream;
    return true;
}

FILE* Out() {
    return g_out ? g_out : stdout;
}

FILE* Err() {
    return g_err ? g_err : stderr;
}

void Message(const std::string& text) {
    fprintf(Err(), "twscan: %s\n", text.c_str());
}

}  // namespace twscan
