// Child processes started with posix_spawnp from an argument vector.
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Moves a descriptor above the standard three (so that the child's set-up of 0 and 1
// cannot clobber it) and marks it close-on-exec.
int AboveStdio(int fd)
{
    if (fd > 2)
        return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int saved = errno;
    close(fd);
    errno = saved;
    return moved;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> args;
    std::string current;
    bool inWord = false;   // an argument has begun (also an empty quoted one)
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (IsBlank(c)) {
            if (inWord) {
                args.push_back(current);
                current.clear();
                inWord = false;
            }
            ++i;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            size_t close = line.find('\'', i + 1);
            if (close == std::string::npos)
                close = line.size();
            current.append(line, i + 1, close - i - 1);
            i = close + 1;
        } else if (c == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                current += line[i++];
            }
            ++i;   // the closing quote (or past the end)
        } else if (c == '\\') {
            if (i + 1 < line.size())
                current += line[i + 1];
            i += 2;
        } else {
            current += c;
            ++i;
        }
    }
    if (inWord)
        args.push_back(current);
    return args;
}

ChildProcess::~ChildProcess()
{
    Wait();
}

bool ChildProcess::Start(const std::vector<std::string>& argv)
{
    if (m_pid > 0 || m_out != nullptr || argv.empty() || argv[0].empty())
        return false;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    int readEnd = AboveStdio(fds[0]);
    int writeEnd = AboveStdio(fds[1]);
    if (readEnd < 0 || writeEnd < 0) {
        if (readEnd >= 0) close(readEnd);
        if (writeEnd >= 0) close(writeEnd);
        return false;
    }

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);

    // Output into the pipe, input from /dev/null, nothing else of ours inherited.
    posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // The child starts with default signal handling and an empty mask, whatever this
    // process ignores or blocks.
    sigset_t empty;
    sigemptyset(&empty);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(writeEnd);
    if (rc != 0) {
        close(readEnd);
        return false;
    }

    m_pid = pid;
    m_out = fdopen(readEnd, "r");
    if (m_out == nullptr) {
        close(readEnd);   // the child sees a closed pipe; Wait still reaps it
    }
    return true;
}

bool ChildProcess::ReadLine(char* buffer, int size)
{
    if (m_out == nullptr || buffer == nullptr || size < 2)
        return false;
    for (;;) {
        buffer[0] = '\0';
        if (fgets(buffer, size, m_out) != nullptr)
            return true;
        if (ferror(m_out) && errno == EINTR) {
            clearerr(m_out);
            continue;
        }
        return false;
    }
}

int ChildProcess::Wait()
{
    if (m_out != nullptr) {
        fclose(m_out);
        m_out = nullptr;
    }
    if (m_pid <= 0)
        return -1;
    int status = 0;
    pid_t done;
    do {
        done = waitpid(m_pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    m_pid = -1;
    if (done < 0)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int RunProgram(const std::vector<std::string>& argv, std::vector<std::string>* lines)
{
    ChildProcess child;
    if (!child.Start(argv))
        return -1;
    char buffer[4096];
    std::string line;
    bool pending = false;
    while (child.ReadLine(buffer, sizeof(buffer))) {
        size_t n = strlen(buffer);
        pending = true;
        if (n > 0 && buffer[n - 1] == '\n') {
            line.append(buffer, n - 1);
            if (lines != nullptr)
                lines->push_back(line);
            line.clear();
            pending = false;
        } else {
            line.append(buffer, n);
        }
    }
    if (pending && lines != nullptr)
        lines->push_back(line);
    return child.Wait();
}

}  // namespace platform
