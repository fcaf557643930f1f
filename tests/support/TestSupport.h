// Helpers shared by the test binaries: temporary folders, running tools, reading files.
#ifndef FENNICK_TEST_SUPPORT_H
#define FENNICK_TEST_SUPPORT_H

#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Changes the working directory for the life of the object.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir);
    ~ScopedChdir();

private:
    std::string m_old;
};

// Sets (or, with null, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// Runs a program with arguments (no shell) and returns what it wrote to standard
// output; the exit status goes to *status when given. Standard input is fed from
// `input`.
std::string Run(const std::vector<std::string>& argv, int* status = nullptr,
                const std::string& input = std::string());

// Whether a program is found on PATH.
bool HaveTool(const std::string& name);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

// Deterministic pseudo-random bytes.
std::string RandomBytes(size_t length, unsigned seed);

}  // namespace testsupport

#endif
