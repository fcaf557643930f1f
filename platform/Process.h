// Child processes. Every command runs from an argument vector, never through a shell.
#ifndef FENNICK_PLATFORM_PROCESS_H
#define FENNICK_PLATFORM_PROCESS_H

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Splits a fixed command line into arguments: blanks separate, single and double
// quotes group, a backslash outside single quotes takes the next character literally.
// No other character is special: nothing is expanded or redirected.
std::vector<std::string> SplitCommandLine(const std::string& line);

// Starts argv[0] (looked up on PATH) with the arguments; the child's standard output
// comes back through a pipe, standard input is /dev/null and standard error is
// inherited. Returns false when the program cannot be started.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::vector<std::string>& argv);
    // Reads up to size-1 bytes of one line (up to and including a line feed) into
    // buffer, zero-terminated. Returns false at the end of the output.
    bool ReadLine(char* buffer, int size);
    // Waits for the child; returns its exit status (128 + signal when it was killed,
    // -1 when it never started).
    int Wait();

private:
    int m_pid = -1;
    FILE* m_out = nullptr;
};

// Runs a program to its end, collecting its output lines (line feeds removed).
// Returns the exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv, std::vector<std::string>* lines);

// Runs a command of the target system. Commands that do not exist here are answered by
// this layer's stand-ins in the same output format ("diskutil apfs list [disk]", from
// the disk table); any other program runs as RunProgram does.
int RunSystemCommand(const std::vector<std::string>& argv, std::vector<std::string>* lines);

}  // namespace platform

#endif
