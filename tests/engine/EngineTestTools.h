// Helpers that several engine test files share.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace enginetests {

// A folder or a symbolic link made for a test; failing to make it fails the test.
inline void MakeDir(const std::string& path) {
    ASSERT_EQ(0, mkdir(path.c_str(), 0755)) << path;
}

inline void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str())) << link;
}

}  // namespace enginetests
