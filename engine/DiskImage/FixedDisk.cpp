#include "FixedDisk.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "BadSectors.h"
#include "DiskInfo.h"
#include "Logger.h"
#include "PartitionTable.h"

namespace {
const char kUnit[] = "FixedDisk";
}  // namespace

CFixedDisk::CFixedDisk(std::string path) : CVirtualDisk(std::move(path)) {}

CFixedDisk::~CFixedDisk() = default;

int CFixedDisk::LoadPartition(ICallBack* cb) {
    int result = CVirtualDisk::LoadPartition(cb);
    if (result == TW_ERR_IMAGE_ENCRYPTED) GetDiskInfoObject()->SetIsEncryptedDisk(true);
    return result;
}

long long CFixedDisk::ReadData(long long sector, void* buffer, long long length,
                               unsigned sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen || !m_pFile) return 0;
    if (length <= 0 || length > INT_MAX || !buffer) return 0;
    const long long size = sectorSize ? sectorSize : 512;
    // The base offset in whole sectors moves the sector; the rest is skipped below.
    const long long baseSectors = m_llBaseOffset / size;
    const long long r = m_llBaseOffset % size;
    long long first = 0, at = 0;
    if (r < 0 || __builtin_add_overflow(sector, baseSectors, &first) || first < 0 ||
        __builtin_mul_overflow(first, size, &at)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "fseek:%lld failed\n", sector);
        return 0;
    }
    const long long fileSize = SourceStreamLength(m_pFile);
    if (fileSize < 0) return 0;
    // A span running past the end of the file cannot be delivered whole.
    if (at > fileSize || r + length > fileSize - at) return 0;
    // Unreadable sectors in the span (known, or met now): zeros for them, the rest read.
    const auto carefully = [&]() -> long long {
        return ReadFileCarefully(at + r, buffer, static_cast<size_t>(length)) == length;
    };
    if (m_bad && m_bad->NeedsCare(at, at + r + length)) return carefully();
    // Whole sectors straight into the buffer, a partial one at either edge through the
    // reader's scratch unit.
    const long long got =
        ReadSpan(at + r, static_cast<unsigned char*>(buffer), static_cast<size_t>(length), EdgeSector(static_cast<unsigned>(size)));
    if (got < 0) return m_bad ? carefully() : 0;
    return got == length;
}
