#include "FileSystem/FAT/exfat/ExFatRead.h"

#include "FileSystem/FAT/FileMethod.h"

namespace exfat {

namespace {

// The boot sector's NumberOfFats field.
constexpr size_t kNumberOfFats = 110;

}  // namespace

fatread::ReadFn SectorReader(CFileMethod* reader) {
    return [reader](uint64_t offset, unsigned char* out, size_t bytes) -> long long {
        return reader->ReadSector(offset / 512, out, bytes);
    };
}

std::vector<uint64_t> FatCopies(const Boot& boot, const unsigned char* bootSector, uint64_t volumeStart) {
    const uint64_t unit = boot.SectorSize();
    std::vector<uint64_t> copies{volumeStart + static_cast<uint64_t>(boot.fatOffset) * unit};
    // The second FAT follows the first and still ends before the heap.
    const uint64_t second = static_cast<uint64_t>(boot.fatOffset) + boot.fatLength;
    if (bootSector[kNumberOfFats] == 2 && boot.fatLength != 0 && second + boot.fatLength <= boot.heapOffset)
        copies.push_back(volumeStart + second * unit);
    return copies;
}

}  // namespace exfat
