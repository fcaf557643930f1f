// Helpers of the rescue copier's tests: a fresh source-tree model, small folder trees,
// and real volumes (an ext4 source through fuse2fs, an exFAT destination through
// exfat-fuse) on loop devices.
#ifndef FENNICK_TESTS_RESCUE_SUPPORT_H
#define FENNICK_TESTS_RESCUE_SUPPORT_H

#include <QString>

#include <memory>
#include <string>

#include "TestSupport.h"

class CDirModel;

namespace rescuetest {

// Frees the single model so that the next GetInstence starts empty, and returns it.
CDirModel* FreshModel();

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Makes the folders leading to `path` and writes the file.
void Put(const std::string& path, const std::string& data);

// Why real volumes cannot be made here (root, loop devices, FUSE, the tools); empty when they can.
std::string RealVolumesUnusableReason();

// A file system of its own on a loop device, mounted for the life of the object.
class RealVolume {
public:
    // kind "ext4" (through fuse2fs) or "exfat" (through exfat-fuse); size in MiB.
    RealVolume(const std::string& folder, const std::string& kind, const std::string& label, int sizeMiB);
    ~RealVolume();
    bool ok() const { return m_mount && m_mount->ok(); }
    const std::string& mountPoint() const { return m_point; }
    const std::string& device() const { return m_loop->node(); }   // /dev/loopN
    std::string loopName() const { return device().substr(5); }     // loopN

private:
    std::string m_point;
    std::unique_ptr<testsupport::LoopDevice> m_loop;
    std::unique_ptr<testsupport::ScopedMount> m_mount;
};

}  // namespace rescuetest

#endif
