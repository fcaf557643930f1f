// NTFS volumes made by the fixture scripts (tests/fixtures/make_ntfs_*volume.sh) for the
// NTFS tool tests, and the file lines that twscan prints for them.
#ifndef FENNICK_NTFS_VOLUME_SUPPORT_H
#define FENNICK_NTFS_VOLUME_SUPPORT_H

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace ntfstest {

// A file line: of twscan scan (path, name, size, attributes, MD5), or of a manifest
// (path, name, size, L|D in attributes, MD5).
struct Line {
    std::string path, name, size, attributes, md5;
    // For twscan's lines only: the deleted bit of the attributes.
    bool deleted() const { return (std::stoi(attributes) & 64) != 0; }
};

inline std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(s);
    while (std::getline(in, field, sep)) out.push_back(field);
    return out;
}

// The file lines of twscan scan output: the lines of five tab-separated fields.
inline std::vector<Line> FileLines(const std::string& out) {
    std::vector<Line> lines;
    for (const std::string& l : Split(out, '\n')) {
        std::vector<std::string> f = Split(l, '\t');
        if (f.size() == 5) lines.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    return lines;
}

// Empty when a volume can be made here (root, the tools, a loop device, FUSE); otherwise
// the reason, for GTEST_SKIP.
inline std::string SkipReason(const std::vector<std::string>& tools) {
    if (geteuid() != 0) return "needs root for loop devices and mounts";
    for (const std::string& tool : tools)
        if (!testsupport::HaveTool(tool)) return tool + " is not installed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty()) reason = testsupport::FuseUnusableReason();
    return reason;
}

// A volume made once for a whole suite (filling one takes a while), in a folder of its
// own that goes with it.
struct MadeVolume {
    // Runs the fixture script with the image, the manifest and args; skip says why not
    // when the volume cannot be made.
    void Make(const std::string& script, const std::vector<std::string>& args, const std::vector<std::string>& tools) {
        skip = SkipReason(tools);
        if (!skip.empty()) return;
        dir.reset(new testsupport::TempDir());
        image = dir->file("ntfs.img");
        const std::string manifestPath = dir->file("manifest.txt");
        std::vector<std::string> argv{"bash", std::string(FENNICK_SOURCE_DIR) + "/tests/fixtures/" + script, image,
                                      manifestPath};
        argv.insert(argv.end(), args.begin(), args.end());
        int status = -1;
        std::string errors;
        testsupport::Run(argv, &status, std::string(), &errors);
        if (status != 0) {
            skip = "the volume could not be made: " + errors;
            return;
        }
        std::ifstream in(manifestPath);
        for (std::string l; std::getline(in, l);) {
            std::vector<std::string> f = Split(l, '\t');
            if (f.size() == 5) manifest.push_back({f[1], f[2], f[3], f[0], f[4]});
        }
    }
    void Remove() {
        dir.reset();
        manifest.clear();
    }

    std::string skip;
    std::unique_ptr<testsupport::TempDir> dir;
    std::string image;
    std::vector<Line> manifest;
};

}  // namespace ntfstest

#endif
