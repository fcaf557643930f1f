// Helpers that several disk test files share.
#pragma once

#include <string>
#include <vector>

#include "Disks.h"
#include "TestSupport.h"

namespace disktests {

// The password and the volume UUID of the encrypted sample volume,
// fixtures/apfs-encrypted.img.gz.
inline constexpr char kEncryptedPassword[] = "hunter2hunter2";
inline constexpr unsigned char kEncryptedVolumeUuid[16] = {0x1b, 0xec, 0x6f, 0xd3, 0x18, 0x71, 0x46, 0x97,
                                                           0xbf, 0x1f, 0x20, 0xc2, 0x62, 0x01, 0x46, 0xd8};

// Builds an HFS+ image, and the JSON that describes what it holds, with the fixture
// builder; `extra` goes to the builder as it is.
inline bool BuildHfsImage(const std::string& image, const std::vector<std::string>& extra) {
    std::vector<std::string> argv{"python3", std::string(FENNICK_SOURCE_DIR) + "/tests/fixtures/hfsplus_builder.py",
                                  image, image + ".json"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int status = -1;
    testsupport::Run(argv, &status);
    return status == 0;
}

// The whole-disk unit whose device node is `node`, or -1.
inline int UnitOf(const std::string& node) {
    for (int unit : platform::Disks().WholeDiskUnits())
        if (platform::Disks().DeviceNode("disk" + std::to_string(unit)) == node) return unit;
    return -1;
}

}  // namespace disktests
