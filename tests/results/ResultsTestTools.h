// What several of the result screen's tests share: a tool run that must succeed, and the
// texts of the saving boxes they look for.
#ifndef FENNICK_TESTS_RESULTS_RESULTSTESTTOOLS_H
#define FENNICK_TESTS_RESULTS_RESULTSTESTTOOLS_H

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

}  // namespace resultstest

#endif
