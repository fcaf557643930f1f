// What twscan prints and where. Results go to standard output and messages to standard
// error, each through a stream of twscan's own; the engine's own console output (start-up
// lines, debugging prints, log lines it cannot write to its file) goes to standard error
// with --verbose and nowhere without it, so it never mixes with the results.
#ifndef TWSCAN_CONSOLE_H
#define TWSCAN_CONSOLE_H

#include <cstdio>
#include <string>

namespace twscan {

// A text from a disk (or anywhere) made safe to print as one tab-separated field:
// backslash, TAB, newline and carriage return become \\ \t \n \r; every other control
// byte (C0, DEL, the C1 controls U+0080..U+009F) and every byte that is not part of a
// well-formed UTF-8 character becomes \xHH. The output is valid UTF-8, holds no control
// byte, and the original bytes can be recovered from it.
std::string Escape(const std::string& text);
std::string Escape(const char* text);

// Gives twscan its own copies of standard output and error, then points the process's
// standard output and error (which the engine writes to) at standard error when verbose
// and at /dev/null otherwise. Call once, before the engine is loaded.
bool SeparateEngineConsole(bool verbose);

// twscan's results and messages (standard output and error before the call above).
FILE* Out();
FILE* Err();

// "twscan: " + text + "\n" on Err(). The text is printed as given: escape the fields
// that came from outside.
void Message(const std::string& text);

}  // namespace twscan

#endif
