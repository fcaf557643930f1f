// A copy of the main program that a test starts as a process of its own, and what that
// copy makes outside the test's folders while it runs: its private bus (a folder and a
// configuration file beside the memory folder), its single-instance socket in the
// private runtime folder, and the processes it starts. The object ends the program and
// removes what it left when it goes, also when the test fails half-way or the program
// was killed: only what this copy made is touched (the bus folder its own daemon was
// given, the socket of its own name when nobody answers on it any more).
#ifndef FENNICK_TESTS_SUPPORT_STARTEDPROGRAM_H
#define FENNICK_TESTS_SUPPORT_STARTEDPROGRAM_H

#include "PrivateRuntimeFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

class StartedProgram {
public:
    StartedProgram() = default;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() { EndAndClean(); }

    // Starts `program` with the test's environment changed by `changes` ("NAME=value"
    // sets, "NAME" alone removes), its standard output and error into `console` (none
    // when empty). False when it could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& changes = {},
               const std::string& console = std::string())
    {
        m_program = program;
        std::vector<std::string> environment;
        for (const std::string& change : changes) {
            if (change.find('=') != std::string::npos)
                environment.push_back(change);
        }
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool changed = false;
            for (const std::string& change : changes)
                changed = changed || change.substr(0, change.find('=')) == name;
            if (!changed)
                environment.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!console.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        char* argv[] = {&m_program[0], nullptr};
        const int spawned = posix_spawn(&m_pid, m_program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            m_pid = -1;
        return spawned == 0;
    }

    pid_t pid() const { return m_pid; }
    bool running() const { return m_pid > 0 && !m_reaped; }

    // The single-instance socket of a copy under this program's name.
    std::string SocketPath() const
    {
        return platform::app::PrivateRuntimeFolder() + "/" + m_program.substr(m_program.rfind('/') + 1);
    }

    // Every process the program started that runs now, children's children too; each is
    // remembered, so that none outlives the object.
    std::vector<pid_t> Descendants()
    {
        std::vector<pid_t> found;
        if (!running())
            return found;
        std::set<pid_t> parents{m_pid};
        for (bool grown = true; grown;) {
            grown = false;
            DIR* proc = opendir("/proc");
            if (proc == nullptr)
                break;
            while (const dirent* entry = readdir(proc)) {
                const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
                if (pid <= 0 || parents.count(pid) != 0)
                    continue;
                if (parents.count(ParentOf(pid)) != 0) {
                    parents.insert(pid);
                    found.push_back(pid);
                    m_descendants.emplace(pid, StartTime(pid));
                    grown = true;
                }
            }
            closedir(proc);
        }
        return found;
    }

    // The folder of the program's private bus, read from its daemon's command line
    // ("--config-file=<folder>.conf"); "" while there is none. Remembered for the clean-up.
    std::string BusFolder()
    {
        for (const pid_t pid : Descendants()) {
            const std::string line = ProcessFile(pid, "cmdline");
            const std::string option = "--config-file=";
            for (size_t at = 0; at < line.size(); at = line.find('\0', at) + 1) {
                const std::string argument = line.c_str() + at;
                if (argument.compare(0, option.size(), option) == 0 && argument.size() > option.size() + 5 &&
                    argument.compare(argument.size() - 5, 5, ".conf") == 0) {
                    m_busFolder = argument.substr(option.size(), argument.size() - option.size() - 5);
                    return m_busFolder;
                }
                if (line.find('\0', at) == std::string::npos)
                    break;
            }
        }
        return std::string();
    }

    // Waits at most `seconds` for the program to end: its wait status, or -1 while it
    // still runs.
    int WaitEnded(int seconds)
    {
        for (int i = 0; i <= seconds * 20 && running(); ++i) {
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_reaped = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_reaped ? m_status : -1;
    }

    // Asks the program to end as a logout does and waits for it; killed when it does not
    // end in a while.
    void End()
    {
        if (!running())
            return;
        Descendants();
        kill(m_pid, SIGTERM);
        if (WaitEnded(60) == -1) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &m_status, 0);
            m_reaped = true;
        }
    }

    // What is left to read of `in`. A process's file under /proc answers a read with an
    // error once the process has ended, even when it was opened before; the stream's
    // buffer throws on that. Such a text ends there, as at its end.
    static std::string ReadRest(std::istream& in)
    {
        std::string text;
        try {
            for (std::istreambuf_iterator<char> at(in), end; at != end; ++at)
                text += *at;
        } catch (const std::ios_base::failure&) {
        }
        return text;
    }

    // Whether the process `pid` has ended (gone, or a zombie nobody reaped yet).
    static bool Ended(pid_t pid)
    {
        const std::string text = ProcessFile(pid, "stat");
        const size_t close = text.rfind(')');
        return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z' ||
               text[close + 2] == 'X';
    }

private:
    // The file `name` under /proc of process `pid`; "" when it has gone.
    static std::string ProcessFile(pid_t pid, const char* name)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
        return ReadRest(in);
    }

    static pid_t ParentOf(pid_t pid)
    {
        const std::string text = ProcessFile(pid, "stat");
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size())
            return -1;
        return static_cast<pid_t>(std::atoi(text.c_str() + close + 4));
    }

    // The process's start time in clock ticks since boot; "" when it is gone.
    static std::string StartTime(pid_t pid)
    {
        const std::string text = ProcessFile(pid, "stat");
        size_t at = text.rfind(')');
        // The start time is the 22nd field; the 3rd (the state) follows the name.
        for (int field = 2; field < 22 && at != std::string::npos; ++field)
            at = text.find(' ', at + 1);
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find(' ', at + 1) - at - 1);
    }

    // Whether a program answers on the socket at `path`.
    static bool Answers(const std::string& path)
    {
        sockaddr_un address;
        std::memset(&address, 0, sizeof address);
        if (path.size() >= sizeof address.sun_path)
            return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                              errno == EAGAIN || errno == EINPROGRESS;
        close(fd);
        return answered;
    }

    void EndAndClean()
    {
        if (m_pid <= 0)
            return;
        if (m_busFolder.empty())
            BusFolder();
        End();
        // What a killed program could not stop or remove. A remembered process is only
        // signalled while it is the one seen (its start time), not a later one that was
        // given the same number.
        for (const auto& seen : m_descendants) {
            if (!Ended(seen.first) && StartTime(seen.first) == seen.second)
                kill(seen.first, SIGKILL);
        }
        if (!m_busFolder.empty()) {
            unlink((m_busFolder + "/bus").c_str());
            rmdir(m_busFolder.c_str());
            unlink((m_busFolder + ".conf").c_str());
        }
        const std::string socketPath = SocketPath();
        struct stat st;
        if (lstat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && !Answers(socketPath))
            unlink(socketPath.c_str());
        m_pid = -1;
    }

    std::string m_program;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_reaped = false;
    std::map<pid_t, std::string> m_descendants;
    std::string m_busFolder;
};

}  // namespace testsupport

#endif
