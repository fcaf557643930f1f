// Volumes on loop devices for the pane tests on the staged engine: whether this machine
// can make and attach them, and the controller's scan of one, found by its label.
#ifndef FENNICK_TESTS_RESULTPANES_ENGINEVOLUMESUPPORT_H
#define FENNICK_TESTS_RESULTPANES_ENGINEVOLUMESUPPORT_H

#include "CController.h"
#include "ControllerSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <string>

namespace enginetest {

// Why a volume cannot be made with `tools` and attached here; empty when it can.
inline std::string LoopVolumeUnusable(std::initializer_list<const char*> tools)
{
    if (geteuid() != 0)
        return "needs root for loop devices";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        return reason;
    for (const char* tool : tools)
        if (!testsupport::HaveTool(tool))
            return std::string(tool) + " is not installed";
    return std::string();
}

// Loads the disks and sets the volume labelled `label` (attached at `node`) up for a
// scan of deleted and existing files; `volume` is left null when the engine does not
// list it. Callers check HasFatalFailure().
inline void PrepareVolumeScan(CController& c, const std::string& label, const std::string& node,
                              IPartition*& volume)
{
    volume = nullptr;
    ASSERT_TRUE(c.LoadDisk());
    IPartition* found = nullptr;
    for (auto it = c.m_mapDiskPartitions.begin(); it != c.m_mapDiskPartitions.end(); ++it)
        for (IPartition* partition : it.value())
            if (label == partition->GetPartitionInfo()->szVolumeLabel)
                found = partition;
    ASSERT_NE(found, nullptr) << "the engine does not list " << label << " on " << node;
    IScanParam* param = nullptr;
    found->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_DELETED);
    param->SetScanExistFile(true);
    volume = found;
}

// Scans the volume labelled `label` through the controller to its end, deleted and
// existing files. Callers check HasFatalFailure().
inline void ScanVolumeToEnd(CController& c, const std::string& label, const std::string& node)
{
    IPartition* volume = nullptr;
    PrepareVolumeScan(c, label, node, volume);
    if (!volume)
        return;
    ASSERT_TRUE(c.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    controllertest::Finish(c.m_pScanDataThread);
}

}  // namespace enginetest

#endif
