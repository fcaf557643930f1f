#include "FileSystem/HFSP/HfsVolume.h"

#include <algorithm>
#include <cstring>

#include "FileSystem/FAT/FileMethod.h"
#include "Logger.h"
#include "TarnwellInterface.h"

namespace {
const char kUnit[] = "HfsVolume";
constexpr uint32_t kMaxBlockSize = 64u << 20;
constexpr int32_t kWrappedShift = 40;
constexpr uint64_t kBitmapPiece = 64u << 10;
// A catalog node is 512 bytes to 32 KiB, a power of two.
bool PlausibleNodeSize(uint32_t n) { return n >= 512 && n <= 32768 && (n & (n - 1)) == 0; }
bool IsHfsSignature(uint16_t s) { return s == hfsp::kSignatureHfsPlus || s == hfsp::kSignatureHfsX; }
}  // namespace

int CHfsVolume::Open() {
    const int result = OpenPrimary();
    if (result == TW_OK || result == TW_ERR_HFS_BAD_HEADER) return result;
    // No header where it should be (sector 2 unreadable, or nothing there): the copy
    // the volume keeps 1,024 bytes before its end stands in; without one the primary
    // header's code stands.
    return OpenAlternate() ? TW_OK : result;
}

int CHfsVolume::OpenPrimary() {
    unsigned char buf[hfsp::kVolumeHeaderSize];
    m_pReader->SetSectorShift(0);
    m_bWrapped = false;
    long long got = m_pReader->ReadBuf(buf, 2, sizeof buf, 512);
    if (got < 0) return TW_ERR_VOLUME_READ;
    if (got == 0) return TW_ERR_HFS_HEADER;
    hfsp::DecodeVolumeHeader(buf, static_cast<size_t>(got), m_header);
    if (got != static_cast<long long>(sizeof buf) || !IsHfsSignature(m_header.signature)) {
        got = m_pReader->ReadBuf(buf, 42, sizeof buf, 512);
        if (got != static_cast<long long>(sizeof buf)) return TW_ERR_HFS_HEADER;
        hfsp::DecodeVolumeHeader(buf, sizeof buf, m_header);
        if (!IsHfsSignature(m_header.signature)) return TW_ERR_HFS_SIGNATURE;
        m_bWrapped = true;
        m_pReader->SetSectorShift(kWrappedShift);
    } else if (m_header.blockSize > 32768 && m_header.version > 5) {
        return TW_ERR_HFS_BAD_HEADER;
    }
    const uint32_t bs = m_header.blockSize;
    if (bs < 512 || bs > kMaxBlockSize || (bs & (bs - 1)) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "unusable block size %u\n", bs);
        return TW_ERR_HFS_BAD_HEADER;
    }
    return TW_OK;
}

bool CHfsVolume::OpenAlternate() {
    if (m_ullPartitionSize < 4 * 512) return false;
    unsigned char buf[hfsp::kVolumeHeaderSize];
    hfsp::VolumeHeader header;
    m_pReader->SetSectorShift(0);
    const unsigned long long sector = m_ullPartitionSize / 512 - 2;
    if (m_pReader->ReadBuf(buf, sector, sizeof buf, 512) != static_cast<long long>(sizeof buf)) return false;
    hfsp::DecodeVolumeHeader(buf, sizeof buf, header);
    const uint32_t bs = header.blockSize;
    // The copy must describe a volume that fits where it lies.
    if (!IsHfsSignature(header.signature) || bs < 512 || bs > kMaxBlockSize || (bs & (bs - 1)) != 0 ||
        header.totalBlocks == 0 || static_cast<uint64_t>(header.totalBlocks) * bs > m_ullPartitionSize)
        return false;
    TW_LOG(LOG_LEVEL_WARN, kUnit, "volume header unusable; the alternate header at sector %llu stands in\n", sector);
    m_header = header;
    m_bWrapped = false;
    return true;
}

bool CHfsVolume::ReadVolume(uint64_t offset, unsigned char* out, size_t length) const {
    if (length == 0) return true;
    const uint64_t first = offset / 512;
    const size_t lead = static_cast<size_t>(offset % 512);
    if (lead == 0 && length % 512 == 0)
        return m_pReader->ReadBuf(out, first, length, 512) == static_cast<long long>(length);
    const size_t span = (lead + length + 511) / 512 * 512;
    std::vector<unsigned char> tmp(span);
    if (m_pReader->ReadBuf(tmp.data(), first, span, 512) != static_cast<long long>(span)) return false;
    memcpy(out, tmp.data() + lead, length);
    return true;
}

bool CHfsVolume::ReadFork(const std::vector<hfsp::ExtentDescriptor>& extents, uint64_t offset, unsigned char* out,
                          size_t length) const {
    const uint64_t bs = m_header.blockSize;
    uint64_t extentStart = 0;   // file byte where the current extent begins
    for (const auto& e : extents) {
        if (length == 0) break;
        const uint64_t extentBytes = static_cast<uint64_t>(e.blockCount) * bs;
        if (offset < extentStart + extentBytes) {
            const uint64_t within = offset - extentStart;
            const uint64_t take = std::min<uint64_t>(length, extentBytes - within);
            const uint64_t volumeByte = static_cast<uint64_t>(e.startBlock) * bs + within;
            if (!ReadVolume(volumeByte, out, static_cast<size_t>(take))) return false;
            out += take;
            offset += take;
            length -= static_cast<size_t>(take);
        }
        extentStart += extentBytes;
    }
    return length == 0;
}

bool CHfsVolume::ReadCatalogNode(uint32_t node, std::vector<unsigned char>& out) const {
    const uint32_t size = m_catalogHeader.nodeSize;
    if (!PlausibleNodeSize(size)) return false;
    out.resize(size);
    return ReadFork(m_catalogExtents, static_cast<uint64_t>(node) * size, out.data(), size);
}

bool CHfsVolume::LoadCatalogHeader() {
    m_catalogExtents = m_extents.ForkExtents(m_header.catalogFile, kCatalogFileId);
    unsigned char buf[hfsp::kHeaderNodeBytes];
    if (!ReadFork(m_catalogExtents, 0, buf, sizeof buf)) return false;
    hfsp::NodeDescriptor d;
    hfsp::DecodeNodeDescriptor(buf, sizeof buf, d);
    hfsp::DecodeHeaderRecord(buf, sizeof buf, m_catalogHeader);
    if (d.kind != hfsp::kHeaderNode || !PlausibleNodeSize(m_catalogHeader.nodeSize)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "catalog header node unusable (kind %d, node size %u)\n", d.kind,
               m_catalogHeader.nodeSize);
        return false;
    }
    return true;
}

void CHfsVolume::LoadExtentsOverflow() {
    m_extents.FreeObject();
    std::vector<hfsp::ExtentDescriptor> fork;
    for (const auto& e : m_header.extentsFile.extents) {
        if (e.blockCount == 0) break;
        fork.push_back(e);
    }
    unsigned char head[hfsp::kHeaderNodeBytes];
    hfsp::HeaderRecord hr;
    if (fork.empty() || !ReadFork(fork, 0, head, sizeof head) || !hfsp::DecodeHeaderRecord(head, sizeof head, hr) ||
        !PlausibleNodeSize(hr.nodeSize))
        return;
    // Every node stored in the file is looked at, in use or not: a node the tree has
    // let go may still name extents, and the store keeps the first record per start.
    // Only what lies inside the volume can be read: a fork claiming far more (a damaged
    // or hostile header) would otherwise be walked node by node past the volume's end.
    uint64_t total = 0;
    for (const auto& e : fork) {
        const uint64_t start = static_cast<uint64_t>(e.startBlock) * m_header.blockSize;
        uint64_t bytes = static_cast<uint64_t>(e.blockCount) * m_header.blockSize;
        if (m_ullPartitionSize != 0) {
            if (start >= m_ullPartitionSize) break;
            if (bytes > m_ullPartitionSize - start) {
                total += m_ullPartitionSize - start;
                break;
            }
        }
        total += bytes;
    }
    std::vector<unsigned char> node(hr.nodeSize);
    std::vector<STExTentData> taken;
    for (uint64_t at = hr.nodeSize; at + hr.nodeSize <= total; at += hr.nodeSize) {
        // A node that cannot be read loses its own records only.
        if (!ReadFork(fork, at, node.data(), node.size())) continue;
        m_extents.ParseExtents(node.data(), node.size(), taken);
    }
}

bool CHfsVolume::LoadBitmap() {
    m_bitmap.clear();
    std::vector<hfsp::ExtentDescriptor> fork;
    for (const auto& e : m_header.allocationFile.extents) {
        if (e.blockCount == 0) break;
        fork.push_back(e);
    }
    const uint64_t need = (static_cast<uint64_t>(m_header.totalBlocks) + 7) / 8;
    uint64_t have = 0;
    for (const auto& e : fork) have += static_cast<uint64_t>(e.blockCount) * m_header.blockSize;
    const uint64_t length = std::min(need, have);
    if (length == 0 || length > kMaxBitmapBytes) return false;
    m_bitmap.resize(static_cast<size_t>(length));
    // Read in pieces: a piece that cannot be read reads as free blocks, as the reader's
    // zeros do where part of a piece was unreadable; the rest of the map stays good.
    bool whole = true;
    for (uint64_t at = 0; at < length; at += kBitmapPiece) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kBitmapPiece, length - at));
        if (!ReadFork(fork, at, m_bitmap.data() + at, n)) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "allocation bitmap unreadable at byte %llu\n",
                   static_cast<unsigned long long>(at));
            memset(m_bitmap.data() + at, 0, n);
            whole = false;
        }
    }
    return whole;
}

int CHfsVolume::BlockInUse(uint64_t block) const {
    const uint64_t byte = block / 8;
    if (byte >= m_bitmap.size()) return 2;
    return (m_bitmap[static_cast<size_t>(byte)] >> (7 - block % 8)) & 1;
}
