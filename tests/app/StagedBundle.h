// A copy of the staged bundle for a test that starts the program. What earlier runs of
// the staged program left in it (its Log folder: the program's and the engine's logs)
// stays behind, so the copy starts as fresh as an installed bundle. Started as root,
// the program logs into a folder of its runtime folder, one per bundle; a test removes
// its copy's folder when done, so its logs hold only what its start wrote.
#ifndef FENNICK_TESTS_APP_STAGEDBUNDLE_H
#define FENNICK_TESTS_APP_STAGEDBUNDLE_H

#include "PrivateRuntimeFolder.h"
#include "TestSupport.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace testsupport {

// The staged bundle's folder (…/Fennick.app).
inline std::string StagedBundle()
{
    const std::string program = FENNICK_MACOS_DIR "/Fennick";
    return program.substr(0, program.rfind("/Contents/MacOS/"));
}

// A name for a copy of the program that no other start on the machine uses: its
// single-instance guard meets no other copy, and the run's check finds what it leaves.
inline std::string CopyName(const std::string& what)
{
    return "Fennick" + what + RunTag() + std::to_string(getpid());
}

// Copies it to `bundle` without what a run leaves; true when the copy is whole.
inline bool CopyStagedBundle(const std::string& bundle)
{
    int status = -1;
    Run({"cp", "-R", StagedBundle(), bundle}, &status);
    if (status != 0)
        return false;
    Run({"rm", "-rf", bundle + "/Contents/MacOS/Log"}, &status);
    return status == 0;
}

// Copies it to `bundle` with its program renamed `name` (a name of CopyName); the renamed
// program's path, empty when the copy or the renaming failed.
inline std::string CopyStagedProgram(const std::string& bundle, const std::string& name)
{
    if (!CopyStagedBundle(bundle))
        return std::string();
    const std::string folder = bundle + "/Contents/MacOS";
    const std::string program = folder + "/" + name;
    return std::rename((folder + "/Fennick").c_str(), program.c_str()) == 0 ? program : std::string();
}

// Whether a file in the folder whose name starts with the prefix holds the text.
inline bool FolderHolds(const std::string& folder, const std::string& prefix, const std::string& text)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) == 0 && ReadFile(folder + "/" + name).find(text) != std::string::npos)
            found = true;
    }
    closedir(dir);
    return found;
}

// The folder the program in `programFolder` (…/Contents/MacOS) logs into while it runs
// as root.
inline std::string RuntimeLogFolder(const std::string& programFolder)
{
    char real[PATH_MAX];
    const std::string folder = realpath(programFolder.c_str(), real) != nullptr ? real : programFolder;
    return platform::app::PrivateRuntimeFolder() + "/" + platform::app::RuntimeLogFolderName(folder);
}

// Removes that folder when it goes.
struct RuntimeLogsRemoved {
    std::string folder;
    explicit RuntimeLogsRemoved(const std::string& programFolder) : folder(RuntimeLogFolder(programFolder)) {}
    ~RuntimeLogsRemoved() { Run({"rm", "-rf", folder}); }
};

}  // namespace testsupport

#endif
