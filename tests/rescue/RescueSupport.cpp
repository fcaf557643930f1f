/*
 * Builds a real volume in steps (image file, file system, loop device, mount), where a failed step
 * skips the later ones and leaves ok() false, and takes it down in reverse.
 */
#include "RescueSupport.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "CDirModel.h"

namespace rescuetest {

CDirModel* FreshModel()
{
    // Pointers and indexes into the earlier model dangle after this.
    delete CDirModel::Existing();
    return CDirModel::GetInstence();
}

void Put(const std::string& path, const std::string& data)
{
    QDir().mkpath(QFileInfo(Q(path)).absolutePath());
    testsupport::WriteFile(path, data);
}

std::string RealVolumesUnusableReason()
{
    std::string reason = testsupport::LoopDevicesUnusableReason();
    // The first reason found is kept; later checks run only while it is empty.
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    for (const char* tool : {"mkfs.ext4", "fuse2fs", "mkfs.exfat", "mount.exfat-fuse"}) {
        if (reason.empty() && !testsupport::HaveTool(tool))
            reason = std::string(tool) + " is not installed";
    }
    return reason;
}

RealVolume::RealVolume(const std::string& folder, const std::string& kind, const std::string& label, int sizeMiB)
{
    const std::string image = folder + "/" + label + ".img";
    m_point = folder + "/" + label;
    // truncate creates no file, so a missing image fails here and is written empty, while an old
    // one loses its contents.
    if (truncate(image.c_str(), 0) != 0) {
        testsupport::WriteFile(image, std::string());
    }
    // 64 MiB becomes 64 << 20 = 67108864 bytes; without the cast, 2048 would overflow an int.
    if (truncate(image.c_str(), static_cast<off_t>(sizeMiB) << 20) != 0) {
        ADD_FAILURE() << "cannot size " << image;
        return;
    }
    if (kind == "ext4") {
        if (!testsupport::MustRun({"mkfs.ext4", "-q", "-F", "-L", label, image}))
            return;
    } else if (!testsupport::MustRun({"mkfs.exfat", "-L", label, image})) {
        return;
    }
    m_loop.reset(new testsupport::LoopDevice(image));
    if (!m_loop->ok())
        return;
    if (kind == "ext4")
        m_mount.reset(new testsupport::ScopedMount({"fuse2fs", m_loop->node(), m_point, "-o", "fakeroot"}, m_point));
    else
        m_mount.reset(new testsupport::ScopedMount({"mount.exfat-fuse", m_loop->node(), m_point}, m_point));
}

RealVolume::~RealVolume()
{
    if (m_mount)
        m_mount->Unmount();
    // Members are destroyed only after this body, too late for the Detach below.
    m_mount.reset();
    if (m_loop)
        m_loop->Detach();
}

}  // namespace rescuetest
