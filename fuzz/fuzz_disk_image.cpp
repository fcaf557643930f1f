// One disk-image reader over an image file made of the input: the header and block map
// are read as the image is opened and its partitions listed, then sectors are read back
// from places across the virtual disk. FUZZ_IMAGE_CLASS names the reader.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "FixedDisk.h"
#include "HddDisk.h"
#include "VdiDisk.h"
#include "VhdDisk.h"
#include "VhdxDisk.h"
#include "VmdkDisk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (8u << 20)) return 0;
    fuzz::MemFile& file = fuzz::Input();
    file.Set(data, size);
    fuzz::QuietCallback cb;
    FUZZ_IMAGE_CLASS disk(file.Path());
    disk.GetDiskImageHeader();
    disk.LoadPartition(&cb);
    if (disk.IsOpen()) {
        const long long length = disk.GetLength();
        std::vector<unsigned char> buffer(64 * 1024);
        const unsigned long long sectors = disk.GetSectorCount();
        // The first sectors, a span across the middle, the last sector and one past it.
        const long long offsets[] = {0, 4096, length / 2 - 2048, length - 512, length};
        for (long long at : offsets) {
            if (at < 0) continue;
            disk.ReadEx(at, buffer.data(), 8192, 512);
            disk.ReadDataEx(at, buffer.data(), 4096, 512);
        }
        disk.ReadSector(0, buffer.data(), 16, 512);
        if (sectors > 0) disk.ReadSector(sectors - 1, buffer.data(), 2, 512);
        disk.ReadData(static_cast<long long>(sectors / 3), buffer.data(), 65536, 512);
    }
    disk.Release();
    return 0;
}
