// A copy of the staged bundle for a test that starts the program. What earlier runs of
// the staged program left in it (its Log folder: the program's and the engine's logs)
// stays behind, so the copy starts as fresh as an installed bundle and its logs hold
// only what this start writes.
#ifndef FENNICK_TESTS_APP_STAGEDBUNDLE_H
#define FENNICK_TESTS_APP_STAGEDBUNDLE_H

#include "TestSupport.h"

#include <string>

namespace testsupport {

// The staged bundle's folder (…/Fennick.app).
inline std::string StagedBundle()
{
    const std::string program = FENNICK_MACOS_DIR "/Fennick";
    return program.substr(0, program.rfind("/Contents/MacOS/"));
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

}  // namespace testsupport

#endif
