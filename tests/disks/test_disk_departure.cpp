// Devices that come and go while the engine lists the disks: one that leaves between
// the listing of the units and its own description must not be taken for a disk, nor
// stand for the device that gets its unit next.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DiskManager.h"
#include "Disks.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// A machine of whole disks without partitions. A unit marked as leaving is listed but
// has no description any more, as when its device is detached between the two reads.
class ChangingMachine : public platform::DiskProvider {
public:
    struct Unit {
        uint64_t size = 0;
        unsigned long long sequence = 0;
        bool leaving = false;
    };
    ChangingMachine(std::map<int, Unit>* units, std::string node) : m_units(units), m_node(std::move(node)) {}

    std::vector<int> WholeDiskUnits() override {
        std::vector<int> listed;
        for (const auto& unit : *m_units) listed.push_back(unit.first);
        return listed;
    }
    bool Describe(const std::string& bsdName, platform::DiskDescription* out) override {
        for (const auto& unit : *m_units) {
            if (bsdName != "disk" + std::to_string(unit.first) || unit.second.leaving) continue;
            *out = platform::DiskDescription();
            out->mediaBsdName = bsdName;
            out->mediaBsdUnit = unit.first;
            out->mediaWhole = true;
            out->mediaSize = unit.second.size;
            out->mediaBlockSize = 512;
            out->mediaSequence = unit.second.sequence;
            out->deviceProtocol = "USB";
            return true;
        }
        return false;
    }
    std::vector<platform::DiskDescription> Children(int) override { return {}; }
    std::string BsdNameForMountPoint(const std::string&) override { return std::string(); }
    std::string BsdNameForPath(const std::string&) override { return std::string(); }
    // Every unit's node opens (the device was there when it was probed).
    std::string DeviceNode(const std::string&) override { return m_node; }

private:
    std::map<int, Unit>* m_units;
    std::string m_node;
};

struct ProviderReset {
    ~ProviderReset() { platform::SetDiskProvider(nullptr); }
};

}  // namespace

TEST(DiskDeparture, ADeviceGoneBeforeItsDescriptionIsNoDiskAndItsUnitsNextDeviceIsListed) {
    TempDir dir;
    WriteFile(dir.file("node"), std::string(4096, '\0'));
    std::map<int, ChangingMachine::Unit> units;
    units[1] = {64ull << 20, 11, false};
    units[3] = {32ull << 20, 12, true};
    ProviderReset reset;
    platform::SetDiskProvider(std::make_unique<ChangingMachine>(&units, dir.file("node")));
    CDiskManager* manager = CDiskManager::GetInstance();

    struct Step {
        const char* what;
        bool refresh;          // else a fresh listing
        bool thirdLeaving;     // unit 3's device as the step sees it
        unsigned long long thirdSequence;
    };
    const Step steps[] = {
        {"listing while unit 3's device leaves", false, true, 12},
        {"a new device on unit 3", true, false, 13},
        {"refresh while unit 3's device leaves", true, true, 13},
        {"another new device on unit 3", true, false, 14},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        units[3].leaving = step.thirdLeaving;
        units[3].sequence = step.thirdSequence;
        ASSERT_EQ(step.refresh ? manager->RefreshDisk() : manager->LoadDisk(), 0);
        for (int i = 0; i < manager->GetDiskCount(); ++i)
            EXPECT_GT(manager->GetDisk(i)->GetDiskInfo()->GetDiskSize(), 0) << manager->GetDisk(i)->GetDiskInfo()->GetDiskName();
        IDisk* third = manager->GetDiskFromDiskNumber(3);
        if (step.thirdLeaving) {
            EXPECT_EQ(third, nullptr);
        } else {
            ASSERT_NE(third, nullptr);
            EXPECT_EQ(third->GetDiskInfo()->GetDiskSize(), 32ll << 20);
        }
        ASSERT_NE(manager->GetDiskFromDiskNumber(1), nullptr);
    }
}
