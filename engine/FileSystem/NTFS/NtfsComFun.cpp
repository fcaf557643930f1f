#include "FileSystem/NTFS/NtfsComFun.h"

#include "ByteOrder.h"
#include "ComFun.h"

namespace {

constexpr size_t kSector = 512;
constexpr unsigned kMinUpdateCount = 3;
constexpr unsigned kMaxUpdateCount = 16;

void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool NtfsCheckDataValid(const unsigned char* buffer, size_t length, unsigned sectors, uint16_t sequence) {
    if (buffer == nullptr || static_cast<uint64_t>(sectors) * kSector > length) return false;
    for (unsigned i = 0; i < sectors; ++i)
        if (LE16(buffer + (i + 1) * kSector - 2) != sequence) return false;
    return true;
}

bool NtfsCheckMftRecordSerial(const unsigned char* record, size_t available) {
    if (record == nullptr || available < 8) return false;
    const unsigned offset = LE16(record + 4);
    const unsigned count = LE16(record + 6);
    if (count < kMinUpdateCount || count > kMaxUpdateCount) return false;
    if (static_cast<size_t>(offset) + 2u * count > available) return false;
    if (static_cast<size_t>(count - 1) * kSector > available) return false;
    return NtfsCheckDataValid(record, available, count - 1, LE16(record + offset));
}

int NtfsFixupData(unsigned char* buffer, size_t length, const std::vector<uint16_t>& array, bool check) {
    if (buffer == nullptr || array.empty()) return -1;
    const size_t sectors = array.size() - 1;
    if (check && !NtfsCheckDataValid(buffer, length, static_cast<unsigned>(sectors), array[0])) return -1;
    for (size_t i = 0; i < sectors && (i + 1) * kSector <= length; ++i) {
        unsigned char* end = buffer + (i + 1) * kSector - 2;
        end[0] = static_cast<unsigned char>(array[i + 1] & 0xFF);
        end[1] = static_cast<unsigned char>(array[i + 1] >> 8);
    }
    return 0;
}

int NtfsFixupMftRecord(unsigned char* record, size_t size, bool check) {
    if (record == nullptr || size < 8) return -1;
    const unsigned offset = LE16(record + 4);
    const unsigned count = LE16(record + 6);
    if (count < kMinUpdateCount || count > kMaxUpdateCount) return -1;
    if (static_cast<size_t>(offset) + 2u * count > size || static_cast<size_t>(count - 1) * kSector > size)
        return -1;
    std::vector<uint16_t> array(count);
    for (unsigned i = 0; i < count; ++i) array[i] = LE16(record + offset + 2 * i);
    return NtfsFixupData(record, size, array, check);
}

int NtfsFixupBlock(unsigned char* buffer, size_t length) {
    if (buffer == nullptr || length < 8) return -1;
    const unsigned offset = LE16(buffer + 4);
    const unsigned count = LE16(buffer + 6);
    if (count < 2 || static_cast<size_t>(offset) + 2u * count > length) return -1;
    std::vector<uint16_t> array(count);
    for (unsigned i = 0; i < count; ++i) array[i] = LE16(buffer + offset + 2 * i);
    return NtfsFixupData(buffer, length, array, false);
}

size_t NtfsDecodeRuns(const unsigned char* data, size_t length, const STNtfsRunLimits& limits,
                      std::vector<STNtfsDataRun_>& runs, uint64_t& totalBytes) {
    size_t decoded = 0;
    size_t pos = 0;
    int64_t lcn = 0;
    while (data != nullptr && pos < length) {
        const unsigned header = data[pos];
        const unsigned lengthSize = header & 0x0F;
        const unsigned offsetSize = header >> 4;
        if (lengthSize == 0) break;
        if (lengthSize > 8 || offsetSize > 8) break;
        if (pos + 1 + lengthSize + offsetSize > length) break;
        const unsigned char* field = data + pos + 1;
        uint64_t count = 0;
        for (unsigned i = 0; i < lengthSize; ++i) count |= static_cast<uint64_t>(field[i]) << (8 * i);
        int64_t delta = 0;
        if (offsetSize > 0) {
            uint64_t raw = 0;
            for (unsigned i = 0; i < offsetSize; ++i)
                raw |= static_cast<uint64_t>(field[lengthSize + i]) << (8 * i);
            if (offsetSize < 8 && (field[lengthSize + offsetSize - 1] & 0x80) != 0)
                raw |= ~0ull << (8 * offsetSize);
            delta = static_cast<int64_t>(raw);
        }
        if (count == 0 || count > static_cast<uint64_t>(INT64_MAX)) break;
        uint64_t bytes = 0;
        if (__builtin_mul_overflow(count, static_cast<uint64_t>(limits.clusterSize), &bytes)) break;
        pos += 1 + lengthSize + offsetSize;
        STNtfsDataRun_ run;
        run.llClusterCount = static_cast<int64_t>(count);
        if (offsetSize == 0 && limits.sparse) {
            run.llStartCluster = kNtfsHoleCluster;
        } else {
            if (__builtin_add_overflow(lcn, delta, &lcn) || lcn < 0) break;
            if (limits.volumeClusters != 0 &&
                (static_cast<uint64_t>(lcn) >= limits.volumeClusters ||
                 count > limits.volumeClusters - static_cast<uint64_t>(lcn)))
                break;
            run.llStartCluster = lcn;
        }
        uint64_t total = 0;
        if (__builtin_add_overflow(totalBytes, bytes, &total)) break;
        totalBytes = total;
        runs.push_back(run);
        ++decoded;
    }
    return decoded;
}

std::string NtfsUtf16ToUtf8(const unsigned char* data, size_t available, size_t count) {
    std::string out;
    if (data == nullptr || count > available / 2) return out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t unit = LE16(data + 2 * i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const uint32_t low = LE16(data + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;   // a lone surrogate
        PutUtf8(out, unit);
    }
    return out;
}

long long NtfsFileTimeToUnix(uint64_t fileTime) {
    return FileTimeToTimeT(static_cast<long long>(fileTime));
}
