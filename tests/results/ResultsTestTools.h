// What several of the result screen's tests share: a tool run that must succeed, and the
// texts of the saving boxes they look for.
#ifndef FENNICK_TESTS_RESULTS_RESULTSTESTTOOLS_H
#define FENNICK_TESTS_RESULTS_RESULTSTESTTOOLS_H

#include "Disks.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resultstest {

using testsupport::Tool;

inline const char* const kNoSpace = "Not enough space, please change another partition!";
inline const char* const kNtfs = "The data could not be recovered to the NTFS disk. Please select another partition.";
inline const char* const kDone = "Congratulations! Files recovery completed!";
inline const char* const kCannotTell =
    "Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files "
    "you want to recover. Are you sure to save the data there?";

// The engine's unit of a whole device node ("/dev/loop3"); empty when it is not listed.
inline std::string UnitOf(const std::string& node)
{
    for (int n = 0; n < 256; ++n)
        if (platform::Disks().DeviceNode("disk" + std::to_string(n)) == node)
            return std::to_string(n);
    return std::string();
}

}  // namespace resultstest

#endif
