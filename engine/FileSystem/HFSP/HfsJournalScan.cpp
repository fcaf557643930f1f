// The search of the journal area for copies of catalog leaf nodes.
#include <algorithm>
#include <vector>

#include "FileSystem/HFSP/HfsCatalogScan.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "Logger.h"
#include "TarnwellInterface.h"

namespace {
const char kUnit[] = "HfsJournalScan";
constexpr size_t kDefaultPiece = 8u << 20;
}  // namespace

int ScanJournalNodes(CHfsVolume& volume, const HfsRecordVisitor& visit, const HfsProgress& progress,
                     size_t pieceBytes) {
    const hfsp::VolumeHeader& vh = volume.Header();
    const uint64_t bs = vh.blockSize;
    unsigned char jibBuf[512];
    if (vh.journalInfoBlock == 0) return 1;
    if (!volume.ReadVolume(static_cast<uint64_t>(vh.journalInfoBlock) * bs, jibBuf, sizeof jibBuf)) {
        // Without it the area is not known: there is nothing to search, and the scan
        // goes on with what the catalog gives.
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "journal info block %u unreadable; the journal is not searched\n",
               vh.journalInfoBlock);
        return 0;
    }
    hfsp::JournalInfoBlock jib;
    hfsp::DecodeJournalInfoBlock(jibBuf, sizeof jibBuf, jib);
    if ((jib.flags & 1) == 0 || jib.offset == 0) {
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "no journal inside the volume (flags 0x%x)\n", jib.flags);
        return 1;
    }
    uint64_t size = jib.size;
    const uint64_t limit = volume.PartitionSize();
    if (limit != 0) {
        if (jib.offset >= limit) return 1;
        size = std::min<uint64_t>(size, limit - jib.offset);
    }
    const size_t nodeSize = volume.CatalogHeader().nodeSize;
    if (nodeSize < 512) return 0;
    if (pieceBytes == 0 || pieceBytes % 512 != 0) pieceBytes = kDefaultPiece;
    pieceBytes = std::max(pieceBytes, nodeSize);
    const uint16_t maxKey = volume.CatalogHeader().maxKeyLength;
    // Each piece is read with one node's worth of tail so that a node starting near its
    // end is seen whole; node copies start at 512-byte boundaries of the area.
    std::vector<unsigned char> buf;
    for (uint64_t at = 0; at < size; at += pieceBytes) {
        const uint64_t want = std::min<uint64_t>(size - at, pieceBytes + nodeSize);
        buf.resize(static_cast<size_t>(want));
        const size_t scanEnd = static_cast<size_t>(std::min<uint64_t>(pieceBytes, want));
        if (!volume.ReadVolume(jib.offset + at, buf.data(), buf.size())) {
            // A piece that cannot be read holds no node copies for us; the rest of the
            // area is searched all the same.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "journal area unreadable at %llu; passed over\n",
                   static_cast<unsigned long long>(jib.offset + at));
            const uint64_t last = at + (scanEnd >= 512 ? scanEnd - 512 : 0);
            if (progress && progress(std::min(last, size), size)) return TW_ERR_STOPPED;
            if (size < nodeSize + last) return 0;
            continue;
        }
        for (size_t pos = 0; pos < scanEnd; pos += 512) {
            const uint64_t position = at + pos;
            if (progress && progress(position, size)) return TW_ERR_STOPPED;
            // The last position looked at is the one where a whole node no longer fits.
            if (size < nodeSize + position) return 0;
            const unsigned char* node = buf.data() + pos;
            if (node[8] != 0xFF || node[9] == 0xFF) continue;
            if (ChfspNodeParse::VisitLeafRecords(node, nodeSize, maxKey, visit)) return TW_ERR_STOPPED;
        }
    }
    return 0;
}
