/*
 * Turns one raw MFT record into a CNtfsFileInfo with its name, parent, times, size and data runs,
 * and can then list the record's named streams and a folder's index entries. Parse resets the
 * members and walks the attributes; an attribute list met on the way pulls in extension records,
 * which go through the same walk. Content is put together after the walk, because the pieces of
 * one stream may lie in several records. GetNamedStreams and GetIndexFileList work on what the
 * last Parse left behind, so they must follow it while its result is still alive.
 */
#include "FileSystem/NTFS/MFTItem.h"

#include <algorithm>
#include <exception>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Logger.h"
#include "std_path.h"

namespace {

const char* const kUnit = "CMFTItem.cpp";

constexpr uint32_t kAttrStandardInfo = 0x10;
constexpr uint32_t kAttrList = 0x20;
constexpr uint32_t kAttrFileName = 0x30;
constexpr uint32_t kAttrData = 0x80;
constexpr uint32_t kAttrIndexRoot = 0x90;
constexpr uint32_t kAttrIndexAlloc = 0xA0;
constexpr uint32_t kSparseBit = 0x200;
// Short 8.3 names carry this value in the name's namespace byte; ReadFileName passes over them so
// that they never replace the long name.
constexpr uint8_t kDosNamespace = 2;
// An attribute list longer than this is not read (a real one holds a few hundred
// entries at most).
constexpr uint64_t kMaxAttributeList = 256 * 1024;
// Extension records loaded for one base record.
constexpr size_t kMaxExtensions = 512;
// Index blocks are read this many at a time.
constexpr size_t kIndexBlocksPerRead = 64;

}  // namespace

// Without an owner the sizes keep their defaults and nothing is read from the device: resident
// data and runs inside the record still parse, but lists and index blocks outside it do not.
CMFTItem::CMFTItem(CNtfsFileSystem* owner) : m_pOwner(owner) {
    if (owner != nullptr) {
        m_nClusterSize = owner->GetClusterSize();
        m_ullVolumeSize = owner->GetVolumeSize();
        if (owner->GetMftRecordSize() != 0) m_nRecordSize = owner->GetMftRecordSize();
    }
}

// The file pointer is dropped, not freed, because a finished result has already been handed to the
// caller. The loaded extensions, index bytes and data pieces must go too, or they would mix into
// the next record's result.
void CMFTItem::ClearFileData() {
    m_pFileInfo = nullptr;
    m_bBuilding = false;
    m_ullBaseNumber = 0;
    m_nFileAttributes = 0;
    m_bNameFound = false;
    m_loadedExtensions.clear();
    m_indexRoot.clear();
    m_indexAllocRuns.clear();
    m_dataPieces.clear();
    m_contentStream.clear();
    m_nResidentValueOffset = 0;
    m_bWalkingBase = true;
}

// An exception in the middle of parsing is logged and becomes a null result. The half-made file is
// deleted only while m_bBuilding is set; after that the pointer has been given out and must not be
// freed here.
CNtfsFileInfo* CMFTItem::Parse(unsigned char* record) {
    try {
        return ParseImp(record);
    } catch (const std::exception& e) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "%s\n", e.what());
    }
    if (m_bBuilding) delete m_pFileInfo;
    m_pFileInfo = nullptr;
    m_bBuilding = false;
    return nullptr;
}

// Returns null for a record with no FILE or BAAD signature, for an extension record, and for a
// record in which no usable name turns up. The caller's buffer is changed in place when fixup is
// on.
CNtfsFileInfo* CMFTItem::ParseImp(unsigned char* record) {
    ClearFileData();
    if (record == nullptr || m_nRecordSize < 64) return nullptr;
    const uint32_t signature = LE32(record);
    if (signature != kNtfsSigFile && signature != kNtfsSigBaad) return nullptr;
    if (LE64(record + 0x20) != 0) return nullptr;   // an extension record is read with its base
    // The number comes from the record itself, not from where it was read. Extension records are
    // later matched against it.
    m_ullBaseNumber = LE32(record + 0x2C);
    m_pFileInfo = new CNtfsFileInfo(m_pOwner);
    m_bBuilding = true;
    if (m_pOwner != nullptr) m_pFileInfo->SetDiskIO(m_pOwner->GetDiskIo());
    m_pFileInfo->SetMftNum(m_ullBaseNumber);
    m_pFileInfo->SetClusterSize(m_nClusterSize);
    // Fixup has to come before the walk, since the update sequence replaces the last two bytes of
    // each sector and attributes may lie across them.
    if (m_bFixup) NtfsFixupMftRecord(record, m_nRecordSize, false);
    WalkAttributes(record, true);
    // The check waits for the end of the walk because the name may also come from an extension
    // record.
    if (!m_bNameFound) {
        delete m_pFileInfo;
        m_pFileInfo = nullptr;
        m_bBuilding = false;
        return nullptr;
    }
    AssembleData();
    const uint64_t sequence = LE16(record + 0x10);
    // Same layout as an NTFS file reference: sequence number in the top 16 bits, record number
    // below. Sequence 5 and record 40 give 0x0005000000000028.
    m_pFileInfo->SetFileID(static_cast<long long>((sequence << 48) | m_ullBaseNumber));
    // Bit 0 means in use and bit 1 means folder. So 3 is a live folder, 2 a deleted folder, 0 a
    // deleted file, and 1 a live file, which needs no attribute bits.
    const uint16_t flags = LE16(record + 0x16) & 3;
    int bits = 0;
    if (flags == 3)
        bits = FILE_ATTR_DIR;
    else if (flags == 2)
        bits = FILE_ATTR_DIR | FILE_ATTR_DELETED;
    else if (flags == 0)
        bits = FILE_ATTR_DELETED;
    m_pFileInfo->SetAttribute(bits);
    m_bBuilding = false;
    return m_pFileInfo;
}

// Compares the attribute's name with "$I30", the name of a folder's file name index: four UTF-16
// units, so eight bytes that must lie inside the attribute. Other indexes are left out this way.
bool CMFTItem::IsI30(const unsigned char* record, unsigned offset, unsigned length) const {
    const unsigned nameLength = record[offset + 9];
    const unsigned nameOffset = LE16(record + offset + 0x0A);
    if (nameLength != 4 || static_cast<size_t>(nameOffset) + 8 > length) return false;
    const unsigned char* n = record + offset + nameOffset;
    return LE16(n) == '$' && LE16(n + 2) == 'I' && LE16(n + 4) == '3' && LE16(n + 6) == '0';
}

// Walks the attributes in stored order and stops at the first one that does not look sound,
// keeping what was gathered before it. The handlers rely on the length checked here as the bound
// for their own offsets.
void CMFTItem::WalkAttributes(unsigned char* record, bool base) {
    m_bWalkingBase = base;
    const unsigned size = m_nRecordSize;
    unsigned offset = LE16(record + 0x14);
    while (static_cast<size_t>(offset) + 16 <= size) {
        const uint32_t type = LE32(record + offset);
        const uint32_t length = LE32(record + offset + 4);
        if (type == 0 || type == 0xFFFFFFFF || type > 0x100 || type % 0x10 != 0) break;
        // A zero length would loop forever, and one beyond the space left would let the handlers
        // read past the record. The subtraction cannot wrap, as the loop condition keeps offset
        // below size.
        if (length == 0 || length % 8 != 0 || length > size - offset) break;
        switch (type) {
        case kAttrStandardInfo:
            ReadStandardInformation(record, offset, length);
            break;
        case kAttrList:
            // Lists are followed from the base record only, so an extension record cannot lead to
            // further ones and the recursion stays one level deep.
            if (base) ReadAttributeList(record, offset, length);
            break;
        case kAttrFileName:
            ReadFileName(record, offset, length);
            break;
        case kAttrData:
            ReadData(record, offset, length);
            break;
        case kAttrIndexRoot:
            // An index root is always resident, so the header needed is 0x18 bytes, with the
            // value's length at 0x10 and its offset at 0x14. A value that runs past the attribute
            // is not taken.
            if (IsI30(record, offset, length) && record[offset + 8] == 0 && length >= 0x18) {
                const unsigned valueLength = LE32(record + offset + 0x10);
                const unsigned valueOffset = LE16(record + offset + 0x14);
                if (static_cast<uint64_t>(valueOffset) + valueLength <= length)
                    m_indexRoot.assign(record + offset + valueOffset, record + offset + valueOffset + valueLength);
            }
            break;
        case kAttrIndexAlloc:
            // Index allocation is always nonresident, so its run list is copied here undecoded;
            // GetIndexFileList decodes it when a listing is asked for.
            if (IsI30(record, offset, length) && record[offset + 8] != 0 && length >= 0x40) {
                const unsigned runOffset = LE16(record + offset + 0x20);
                if (runOffset < length)
                    m_indexAllocRuns.assign(record + offset + runOffset, record + offset + length);
            }
            break;
        default:
            break;
        }
        offset += length;
    }
}

int CMFTItem::ReadStandardInformation(const unsigned char* record, unsigned offset, unsigned length) {
    if (record[offset + 8] != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Stantard information attribute is nonresident.\n");
        return -2;
    }
    if (length < 0x18) return -1;
    const unsigned valueOffset = LE16(record + offset + 0x14);
    // The flags are four bytes at 0x20 of the value, hence 0x24 bytes at least. AssembleStream
    // later tests the sparse bit in them.
    if (static_cast<size_t>(valueOffset) + 0x24 > length) return -1;
    m_nFileAttributes = LE32(record + offset + valueOffset + 0x20);
    return 0;
}

// Sets name, parent and times straight on the file being built. With several names, as for hard
// links, each accepted one overwrites the one before, so the last in walk order stays.
int CMFTItem::ReadFileName(const unsigned char* record, unsigned offset, unsigned length) {
    if (record[offset + 8] != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "File name attribute is nonresident.\n");
        return -2;
    }
    if (length < 0x18) return -1;
    const unsigned valueOffset = LE16(record + offset + 0x14);
    // The fixed part of the value is 0x42 bytes, and the name's UTF-16 units follow it.
    if (static_cast<size_t>(valueOffset) + 0x42 > length) return -1;
    const unsigned char* value = record + offset + valueOffset;
    if (value[0x41] == kDosNamespace) return 0;
    const unsigned units = value[0x40];
    const std::string name = NtfsUtf16ToUtf8(value + 0x42, length - valueOffset - 0x42, units);
    if (name.empty()) return 0;
    m_bNameFound = true;
    const uint64_t parent = LE64(value);
    // The parent is kept twice: as the bare record number, and as the full reference, whose
    // sequence number can tell a reused parent record from the original one.
    m_pFileInfo->SeParentMftNum(NtfsRecordNumber(parent));
    m_pFileInfo->SetParentId(parent);
    long long created = NtfsFileTimeToUnix(LE64(value + 0x08));
    long long modified = NtfsFileTimeToUnix(LE64(value + 0x10));
    // A zero time means none was stored, so the other one stands in for it. The raw values are
    // tested, not the converted ones.
    if (LE64(value + 0x08) == 0) created = modified;
    if (LE64(value + 0x10) == 0) modified = created;
    m_pFileInfo->SetCreateTime(static_cast<long>(created));
    m_pFileInfo->SetModifyTime(static_cast<long>(modified));
    m_pFileInfo->SetFileNameA(name.c_str());
    return 0;
}

// Stores one data attribute as a piece for AssembleStream. Bad value or run offsets do not reject
// the piece: valueInside or runsInside stays false, and the file is still reported, with a lower
// validity. A name or header that does not fit does reject it.
int CMFTItem::ReadData(const unsigned char* record, unsigned offset, unsigned length) {
    DataPiece piece;
    const unsigned nameLength = record[offset + 9];
    const unsigned nameOffset = LE16(record + offset + 0x0A);
    if (nameLength != 0) {
        if (static_cast<size_t>(nameOffset) + 2u * nameLength > length) return -1;
        // The name is held as raw UTF-16 bytes, two per unit, and is used in that form as the
        // stream's key.
        piece.name.assign(reinterpret_cast<const char*>(record + offset + nameOffset), 2u * nameLength);
    }
    piece.resident = record[offset + 8] == 0;
    if (piece.resident) {
        if (length < 0x18) return -1;
        const uint32_t valueLength = LE32(record + offset + 0x10);
        const unsigned valueOffset = LE16(record + offset + 0x14);
        piece.valueInside = static_cast<uint64_t>(valueOffset) + valueLength <= length;
        piece.inBase = m_bWalkingBase;
        piece.valueOffset = offset + valueOffset;
        if (piece.valueInside)
            piece.value.assign(record + offset + valueOffset, record + offset + valueOffset + valueLength);
    } else {
        if (length < 0x40) return -1;
        piece.lowestVcn = LE64(record + offset + 0x10);
        piece.allocated = LE64(record + offset + 0x28);
        piece.real = LE64(record + offset + 0x30);
        const unsigned runOffset = LE16(record + offset + 0x20);
        // The run list must start after the 0x40-byte nonresident header and before the
        // attribute's end.
        piece.runsInside = runOffset >= 0x40 && runOffset < length;
        if (piece.runsInside) piece.runs.assign(record + offset + runOffset, record + offset + length);
    }
    m_dataPieces.push_back(std::move(piece));
    return 0;
}

// With no data attribute, as is usual for a folder, the file's size and runs stay as they were
// when it was created.
void CMFTItem::AssembleData() {
    if (m_dataPieces.empty()) return;
    // The unnamed stream is the file's content; a named stream stands in only when the
    // record has no unnamed one.
    std::string stream = m_dataPieces.front().name;
    for (const DataPiece& p : m_dataPieces)
        if (p.name.empty()) stream.clear();
    m_contentStream = stream;
    AssembleStream(stream, m_pFileInfo, m_nResidentValueOffset);
}

// Makes a separate file object for each named stream, called "file:stream", with the parent's
// number, times and ID. The objects are allocated here and handed over through the list.
void CMFTItem::GetNamedStreams(std::vector<STNamedStream_>& out) {
    out.clear();
    if (m_pFileInfo == nullptr) return;
    const bool folder = m_pFileInfo->IsDir();
    std::set<std::string> done;
    for (const DataPiece& p : m_dataPieces) {
        // A stream already used as the file's content is not listed again, except for a folder.
        // The insert comes last so that only names passing the other tests are marked, and a
        // stream split into several pieces gives one file.
        if (p.name.empty() || (p.name == m_contentStream && !folder) || !done.insert(p.name).second) continue;
        // Names that begin with a dollar sign, such as $Bad, are NTFS's own streams. A name that
        // is not empty has at least two bytes, so the read stays inside it.
        if (LE16(reinterpret_cast<const unsigned char*>(p.name.data())) == '$') continue;
        const std::string name = NtfsUtf16ToUtf8(reinterpret_cast<const unsigned char*>(p.name.data()),
                                                 p.name.size(), p.name.size() / 2);
        if (name.empty()) continue;
        STNamedStream_ made;
        CNtfsFileInfo* f = new CNtfsFileInfo(m_pOwner);
        made.file = f;
        f->SetDiskIO(m_pFileInfo->GetDiskIO());
        f->SetMftNum(m_pFileInfo->GetMftNum());
        f->SetClusterSize(m_nClusterSize);
        f->SetFileNameA((std::string(m_pFileInfo->GetFileNameA()) + ":" + name).c_str());
        f->SetParentId(m_pFileInfo->GetParentId());
        f->SetCreateTime(m_pFileInfo->GetCreateTime());
        f->SetModifyTime(m_pFileInfo->GetModifyTime());
        f->SetFileID(m_pFileInfo->GetFileID());
        // A stream of a folder is itself a file, so the folder bit goes; the deleted bit is kept.
        f->SetAttribute(m_pFileInfo->GetAttribute() & ~FILE_ATTR_DIR);
        AssembleStream(p.name, f, made.residentValueOffset);
        out.push_back(made);
    }
}

// Fills in size, content and validity from all the pieces with one name. The level set is 0 for a
// value held in the record, 1 for decoded runs, and 3 when the value or run list does not fit its
// attribute.
void CMFTItem::AssembleStream(const std::string& stream, CNtfsFileInfo* file, unsigned& residentOffset) {
    residentOffset = 0;
    std::vector<const DataPiece*> pieces;
    for (const DataPiece& p : m_dataPieces)
        if (p.name == stream) pieces.push_back(&p);
    if (pieces.empty()) return;
    const DataPiece* first = pieces.front();
    if (first->resident) {
        if (first->valueInside) {
            std::vector<unsigned char> value = first->value;
            file->SetSize(static_cast<long long>(value.size()));
            file->SetResidentData(value);
            file->SetValidityLevel(0);
            if (first->inBase && !first->value.empty()) residentOffset = first->valueOffset;
        } else {
            file->SetSize(0);
            file->SetValidityLevel(3);
        }
        return;
    }
    // The pieces of a stream split over extension records chain by their first VCN.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const DataPiece* a, const DataPiece* b) { return a->lowestVcn < b->lowestVcn; });
    first = pieces.front();
    // Without the piece that begins at VCN 0 the start of the content is unknown, so size and runs
    // are left untouched.
    if (first->resident || first->lowestVcn != 0) return;
    uint64_t size = std::min(first->allocated, first->real);
    const uint64_t cluster = m_nClusterSize;
    // The place is lost but the size is still known, so one run from cluster 0 stands for it,
    // rounded up to whole clusters: 5,000 bytes with 4,096-byte clusters give 2.
    if (!first->runsInside) {
        std::vector<STNtfsDataRun_>& runs = file->GetDataRun();
        runs.clear();
        if (cluster != 0 && size != 0) {
            STNtfsDataRun_ run;
            run.llStartCluster = 0;
            run.llClusterCount = static_cast<int64_t>((size + cluster - 1) / cluster);
            runs.push_back(run);
        }
        file->SetSize(static_cast<long long>(std::min<uint64_t>(size, INT64_MAX)));
        file->SetValidityLevel(3);
        return;
    }
    STNtfsRunLimits limits;
    limits.clusterSize = m_nClusterSize;
    limits.volumeClusters = cluster != 0 ? m_ullVolumeSize / cluster : 0;
    // The flags may come from any record walked, which is one more reason to assemble after the
    // walk.
    limits.sparse = (m_nFileAttributes & kSparseBit) != 0;
    std::vector<STNtfsDataRun_>& runs = file->GetDataRun();
    runs.clear();
    uint64_t total = 0;
    uint64_t clusters = 0;
    for (const DataPiece* p : pieces) {
        // Each piece has to start where the decoded clusters end. After 100 clusters the next must
        // have first VCN 100; one at 120 leaves a gap, and joining it would shift all later
        // content, so the chain stops there.
        if (p->resident || !p->runsInside || p->lowestVcn != clusters) break;
        const size_t before = runs.size();
        NtfsDecodeRuns(p->runs.data(), p->runs.size(), limits, runs, total);
        for (size_t i = before; i < runs.size(); ++i) clusters += static_cast<uint64_t>(runs[i].llClusterCount);
    }
    // The stored size stands when it is at most one cluster below what the runs cover. With
    // 4,096-byte clusters and runs of 40,960 bytes, 38,000 is kept, while 0, 20,000 and 50,000
    // each become 40,960.
    if (total != 0 && total < m_ullVolumeSize && (size == 0 || size > total || total - size > cluster))
        size = total;
    file->SetSize(static_cast<long long>(std::min<uint64_t>(size, INT64_MAX)));
    file->SetValidityLevel(1);
}

// Gets the list from the record or through its own runs, then loads every other record it names.
// The entries serve just to find those records; their attributes are found by walking them.
int CMFTItem::ReadAttributeList(const unsigned char* record, unsigned offset, unsigned length) {
    std::vector<unsigned char> list;
    if (record[offset + 8] == 0) {
        if (length < 0x18) return -1;
        const uint32_t valueLength = LE32(record + offset + 0x10);
        const unsigned valueOffset = LE16(record + offset + 0x14);
        if (static_cast<uint64_t>(valueOffset) + valueLength > length) return -1;
        list.assign(record + offset + valueOffset, record + offset + valueOffset + valueLength);
    } else {
        if (length < 0x40 || m_pOwner == nullptr || m_nClusterSize == 0) return -1;
        const unsigned runOffset = LE16(record + offset + 0x20);
        if (runOffset >= length) return -1;
        STNtfsRunLimits limits;
        limits.clusterSize = m_nClusterSize;
        limits.volumeClusters = m_ullVolumeSize / m_nClusterSize;
        std::vector<STNtfsDataRun_> runs;
        uint64_t total = 0;
        NtfsDecodeRuns(record + offset + runOffset, length - runOffset, limits, runs, total);
        // The size the runs claim is checked before reading, so a damaged list cannot cause a huge
        // read.
        if (total == 0 || total > kMaxAttributeList) return -1;
        if (m_pOwner->ReadDataRunData(runs, list, kMaxAttributeList) != 0) return -1;
        const uint64_t real = LE64(record + offset + 0x30);
        // The runs cover whole clusters; cutting to the real size keeps leftover bytes after the
        // list from being taken as entries.
        if (real < list.size()) list.resize(static_cast<size_t>(real));
    }
    size_t at = 0;
    // An entry's fixed part is 0x1A bytes. As no accepted entry is longer than the bytes left, the
    // subtraction cannot wrap.
    while (list.size() - at >= 0x1A) {
        const unsigned char* entry = list.data() + at;
        const uint32_t type = LE32(entry);
        const uint16_t entryLength = LE16(entry + 4);
        if (type == 0 || type > 0x100 || type % 0x10 != 0) break;
        if (entryLength == 0 || entryLength % 8 != 0 || entryLength > list.size() - at) break;
        const uint64_t holder = NtfsRecordNumber(LE64(entry + 0x10));
        // The base record is being walked already, and loading it again would collect its
        // attributes twice.
        if (holder != m_ullBaseNumber) LoadExtensionRecord(holder);
        at += entryLength;
    }
    return 0;
}

void CMFTItem::LoadExtensionRecord(uint64_t number) {
    if (m_pOwner == nullptr || m_loadedExtensions.count(number) != 0 ||
        m_loadedExtensions.size() >= kMaxExtensions)
        return;
    // Marked before the read, so a record that fails is not tried again for each list entry naming
    // it. Failed ones count towards the limit as well.
    m_loadedExtensions.insert(number);
    std::vector<unsigned char> bytes;
    const int read = m_bFollowLists ? m_pOwner->ReadMftRecordDataByNum(number, bytes)
                                    : m_pOwner->ReadNearbyMftRecord(number, m_ullBaseNumber, m_nRecordSize, bytes);
    if (read != 0 || bytes.size() < m_nRecordSize) return;
    unsigned char* record = bytes.data();
    const uint32_t signature = LE32(record);
    if (signature != kNtfsSigFile && signature != kNtfsSigBaad) return;
    // The record must name this base, as it may have been reused for another file since the list
    // was written. The test for zero matters for base record 0: an ordinary base record has zero
    // here and would otherwise match.
    if (NtfsRecordNumber(LE64(record + 0x20)) != m_ullBaseNumber || LE64(record + 0x20) == 0) return;
    if (m_bFixup) NtfsFixupMftRecord(record, m_nRecordSize, false);
    WalkAttributes(record, false);
}

// Lists a folder's entries, first from the index root and then from the index blocks on disk. It
// returns false only when there is no parsed file or the root is too short; a listing cut short by
// bad block data or read errors still returns true.
bool CMFTItem::GetIndexFileList(NtfsIndexList& out, const std::list<std::string>& names) {
    if (m_pFileInfo == nullptr || m_indexRoot.size() < 0x20) return false;
    std::string path = m_pFileInfo->GetPathA();
    const std::string own = m_pFileInfo->GetFileNameA();
    // The volume's root folder is named ".", which must not become part of its children's paths.
    if (own != ".") path = STD_PATH_CombinA(path, own);
    std::set<uint64_t> taken;
    // The offset of the first entry is stored relative to the node header at 0x10, so a stored
    // 0x10 means byte 0x20 of the root.
    const size_t first = 0x10 + LE32(m_indexRoot.data() + 0x10);
    NtfsWalkIndexEntries(m_indexRoot.data(), first, m_indexRoot.size(), path, names, taken, out);

    if (m_indexAllocRuns.empty() || m_pOwner == nullptr || m_nClusterSize == 0) return true;
    const uint32_t blockSize = LE32(m_indexRoot.data() + 0x08);
    // The size comes from the disk and sets the buffer below, so it is bounded first: 65,536 bytes
    // times 64 blocks makes 4 MiB at most.
    if (blockSize < 512 || blockSize > 65536 || blockSize % 512 != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "index block size %u is not usable\n", blockSize);
        return true;
    }
    CDiskIO* io = m_pOwner->GetDiskIo();
    if (io == nullptr) return true;
    STNtfsRunLimits limits;
    limits.clusterSize = m_nClusterSize;
    limits.volumeClusters = m_ullVolumeSize / m_nClusterSize;
    limits.sparse = true;
    std::vector<STNtfsDataRun_> runs;
    uint64_t total = 0;
    NtfsDecodeRuns(m_indexAllocRuns.data(), m_indexAllocRuns.size(), limits, runs, total);
    std::vector<unsigned char> buffer(blockSize * kIndexBlocksPerRead);
    for (const STNtfsDataRun_& run : runs) {
        // A hole has no place on the device, so there is nothing to read for it.
        if (run.llStartCluster == kNtfsHoleCluster) continue;
        const uint64_t start = static_cast<uint64_t>(run.llStartCluster) * m_nClusterSize;
        const uint64_t bytes = static_cast<uint64_t>(run.llClusterCount) * m_nClusterSize;
        for (uint64_t at = 0; at + blockSize <= bytes;) {
            // A run of 100 blocks is read as 64 and then 36.
            const uint64_t blocks = std::min<uint64_t>((bytes - at) / blockSize, kIndexBlocksPerRead);
            const unsigned want = static_cast<unsigned>(blocks * blockSize);
            const int got = io->ReadEx(static_cast<long long>(start + at), buffer.data(), want, 512);
            if (got <= 0) {
                // Blocks the device cannot deliver lose their entries; the others count.
                TW_LOG(LOG_LEVEL_WARN, kUnit, "index blocks at %llu unreadable\n",
                       static_cast<unsigned long long>(start + at));
                at += want;
                continue;
            }
            // Only blocks that arrived whole are walked: 10,000 bytes with 4,096-byte blocks give
            // two.
            for (uint64_t b = 0; (b + 1) * blockSize <= static_cast<uint64_t>(got); ++b)
                NtfsWalkIndexBlock(buffer.data() + b * blockSize, blockSize, path, names, taken, out);
            // A short read ends the listing, while a failed one above skips just its own batch.
            if (static_cast<unsigned>(got) < want) return true;
            at += want;
        }
    }
    return true;
}
