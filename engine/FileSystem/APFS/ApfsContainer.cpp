#include "FileSystem/APFS/ApfsContainer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "Logger.h"

namespace {

const char kUnit[] = "APFSContainer";
constexpr uint64_t kFusionTier2 = 1ull << 62;
// Device reads are split into pieces of at most this many bytes.
constexpr uint64_t kReadPiece = 64ull << 20;

}  // namespace

bool nx_superblock_t::Parse(const unsigned char* block, size_t length)
{
    if (block == nullptr || length < 1384 || memcmp(block + 32, "NXSB", 4) != 0)
        return false;
    raw.assign(block, block + length);
    xid = LE64(block + 16);
    type = LE32(block + 24) & 0xFFFFu;
    blockSize = LE32(block + 36);
    blockCount = LE64(block + 40);
    memcpy(uuid, block + 72, 16);
    descBlocks = LE32(block + 104);
    descBase = LE64(block + 112);
    dataBlocks = LE32(block + 148);
    omapOid = LE64(block + 160);
    for (unsigned i = 0; i < kApfsMaxVolumes; ++i)
        volumes[i] = LE64(block + 184 + 8 * i);
    keylockerStart = LE64(block + 1296);
    keylockerCount = LE64(block + 1304);
    return true;
}

APFSContainer::APFSContainer(CDiskIO* main, uint64_t offset, uint64_t size, CDiskIO* second, uint64_t offset2,
                             uint64_t size2)
    : m_main(main), m_offset(offset), m_size(size), m_second(second), m_offset2(offset2), m_size2(size2)
{
    // Every read below is relative to the start of the container's region.
    if (m_main != nullptr)
        m_main->SetDiskBaseOffset(static_cast<long long>(std::min<uint64_t>(offset, LLONG_MAX)));
    if (m_second != nullptr)
        m_second->SetDiskBaseOffset(static_cast<long long>(std::min<uint64_t>(offset2, LLONG_MAX)));
}

APFSContainer::~APFSContainer() = default;

bool APFSContainer::ReadDevice(CDiskIO* io, uint64_t offset, void* buffer, uint64_t length)
{
    unsigned char* out = static_cast<unsigned char*>(buffer);
    while (length > 0) {
        const uint64_t piece = std::min(length, kReadPiece);
        if (offset > static_cast<uint64_t>(LLONG_MAX) - piece)
            return false;
        const int got = io->ReadEx(static_cast<long long>(offset), out, static_cast<unsigned>(piece), 512);
        if (got < 0 || static_cast<uint64_t>(got) != piece) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Read failed.\n");
            return false;
        }
        offset += piece;
        out += piece;
        length -= piece;
    }
    return true;
}

bool APFSContainer::ReadBlocks(void* buffer, uint64_t block, uint64_t count)
{
    const uint64_t bs = m_sb.blockSize;
    uint64_t offset = 0, length = 0;
    if (buffer == nullptr || bs == 0 || __builtin_mul_overflow(block, bs, &offset) ||
        __builtin_mul_overflow(count, bs, &length))
        return false;
    if (offset & kFusionTier2) {
        if (m_second == nullptr)
            return false;
        return ReadDevice(m_second, offset - kFusionTier2, buffer, length);
    }
    if (offset > m_size && m_second != nullptr)
        return ReadDevice(m_second, offset - m_size, buffer, length);
    if (m_main == nullptr)
        return false;
    return ReadDevice(m_main, offset, buffer, length);
}

bool APFSContainer::ReadAndVerifyHeaderBlock(std::vector<unsigned char>& out, uint64_t block)
{
    out.resize(m_sb.blockSize);
    if (out.empty() || !ReadBlocks(out.data(), block, 1))
        return false;
    return VerifyBlock(out.data(), out.size());
}

int APFSContainer::Init(bool quick, ICallBack* callback)
{
    std::vector<unsigned char> first(kApfsMinBlockSize);
    if (m_main == nullptr || !ReadDevice(m_main, 0, first.data(), first.size())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadData failed!\n");
        return TW_ERR_APFS_READ;
    }
    if (!m_sb.Parse(first.data(), first.size())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "NXMagic NotMatch!\n");
        return TW_ERR_APFS_MAGIC;
    }
    if (!IsValidApfsBlockSize(m_sb.blockSize) || m_sb.blockCount == 0 ||
        m_sb.blockCount > static_cast<uint64_t>(LLONG_MAX) / m_sb.blockSize) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Block size %u or count %llu out of range.\n", m_sb.blockSize,
               static_cast<unsigned long long>(m_sb.blockCount));
        return TW_ERR_APFS_MAGIC;
    }
    if (m_sb.blockSize != first.size()) {
        first.resize(m_sb.blockSize);
        if (!ReadDevice(m_main, 0, first.data(), first.size())) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadData failed!\n");
            return TW_ERR_APFS_READ;
        }
    }
    if (!VerifyBlock(first.data(), first.size())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "VerifyBlock failed!\n");
        return TW_ERR_APFS_CHECKSUM;
    }
    const uint32_t blockSize = m_sb.blockSize;
    const uint64_t blockCount = m_sb.blockCount;
    m_sb.Parse(first.data(), first.size());
    m_sb.blockSize = blockSize;
    m_sb.blockCount = blockCount;
    if (quick)
        return 0;

    // The newest valid superblock of the checkpoint descriptor area is the current
    // state. A non-contiguous area (top bit of the length) names a tree, not a length,
    // and is not searched.
    m_checkpoints.clear();
    if (m_sb.descBlocks & 0x80000000u) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Non-contiguous checkpoint area is not searched.\n");
    } else {
        uint64_t count = m_sb.descBlocks;
        if (m_sb.descBase >= blockCount)
            count = 0;
        else
            count = std::min<uint64_t>(count, blockCount - m_sb.descBase);
        const nx_superblock_t* newest = nullptr;
        std::vector<unsigned char> block;
        for (uint64_t i = 0; i < count; ++i) {
            if (callback != nullptr && NotifyAndCheckStop(callback, NOTIFY_PROGRESS, 0, 1, nullptr))
                return TW_ERR_STOPPED;
            if (CheckPauseAndStop())
                return TW_ERR_STOPPED;
            if (!ReadAndVerifyHeaderBlock(block, m_sb.descBase + i))
                continue;
            nx_superblock_t sb;
            if (ReadObjectHeader(block.data(), block.size()).type != APFS_OBJ_NX_SUPERBLOCK ||
                !sb.Parse(block.data(), block.size()))
                continue;
            m_checkpoints.push_back(std::move(sb));
        }
        for (const nx_superblock_t& sb : m_checkpoints)
            if (newest == nullptr || sb.xid > newest->xid)
                newest = &sb;
        if (newest != nullptr && newest->xid > m_sb.xid) {
            // The current state keeps block 0's geometry: a later state cannot move it.
            m_sb = *newest;
            m_sb.blockSize = blockSize;
            m_sb.blockCount = blockCount;
        }
    }
    // The states to fall back on, newest first: a state whose object map or keys cannot
    // be read is passed over for the next older one.
    m_states.assign(1, m_sb);
    for (const nx_superblock_t& sb : m_checkpoints)
        if (sb.xid < m_sb.xid) {
            m_states.push_back(sb);
            m_states.back().blockSize = blockSize;
            m_states.back().blockCount = blockCount;
        }
    std::stable_sort(m_states.begin() + 1, m_states.end(),
                     [](const nx_superblock_t& a, const nx_superblock_t& b) { return a.xid > b.xid; });
    m_state = 0;
    const int result = OpenMapAndKeys(m_sb);
    if (result == 0 || UseOlderState())
        return 0;
    return result;
}

bool APFSContainer::UseOlderState()
{
    while (m_state + 1 < m_states.size()) {
        ++m_state;
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Falling back to the state of xid %llu.\n",
               static_cast<unsigned long long>(m_states[m_state].xid));
        if (OpenMapAndKeys(m_states[m_state]) == 0) {
            m_sb = m_states[m_state];
            return true;
        }
    }
    return false;
}

int APFSContainer::OpenMapAndKeys(const nx_superblock_t& sb)
{
    m_omap.reset(new APFSNodeMapperBTree(this));
    if (!m_omap->Init(sb.omapOid, sb.xid)) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Failed to load nx omap\n");
        m_omap.reset();
        return TW_ERR_APFS_OMAP;
    }
    m_keys.reset(new APFSKeyManager(this));
    if (sb.keylockerStart != 0 && sb.keylockerCount != 0 &&
        !m_keys->Init(sb.keylockerStart, sb.keylockerCount, sb.uuid)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Initialization of KeyManager failed.\n");
        return TW_ERR_APFS_KEYBAG;
    }
    return 0;
}

int APFSContainer::Init(const nx_superblock_t& superblock)
{
    if (!IsValidApfsBlockSize(superblock.blockSize))
        return TW_ERR_APFS_OMAP;
    m_sb = superblock;
    m_checkpoints.assign(1, superblock);
    return OpenMapAndKeys(m_sb);
}

uint64_t APFSContainer::GetVolumeObjectId(const STPartitionInfo& record, const nx_superblock_t& sb,
                                          APFSNodeMapperBTree& omap)
{
    char hex[33];
    for (int i = 0; i < 16; ++i)
        snprintf(hex + 2 * i, 3, "%02x", record.volumeUUID[i]);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "partitionSerial:(%s)\n", hex);
    std::vector<unsigned char> block;
    for (unsigned i = 0; i < kApfsMaxVolumes; ++i) {
        const uint64_t id = sb.volumes[i];
        node_info_t info;
        if (id == 0 || !omap.GetBlockID(info, id, sb.xid) || !ReadAndVerifyHeaderBlock(block, info.paddr))
            continue;
        if (block.size() >= 256 && memcmp(block.data() + 32, "APSB", 4) == 0 &&
            memcmp(block.data() + 240, record.volumeUUID, 16) == 0)
            return id;
    }
    return 0;
}

APFSVolume* APFSContainer::GetVolume(uint64_t oid)
{
    node_info_t info;
    if (!m_omap || !m_omap->GetBlockID(info, oid, m_sb.xid))
        return nullptr;
    std::unique_ptr<APFSVolume> volume(new APFSVolume(this));
    return volume->Init(info.paddr) ? volume.release() : nullptr;
}

APFSVolume* APFSContainer::GetVolume(const STPartitionInfo& record)
{
    if (!m_omap)
        return nullptr;
    const uint64_t id = GetVolumeObjectId(record, m_sb, *m_omap);
    return id == 0 ? nullptr : GetVolume(id);
}

int APFSContainer::GetVolumeSnapshot(std::vector<APFSVolume*>& out, const STPartitionInfo& record)
{
    for (const nx_superblock_t& sb : m_checkpoints) {
        APFSNodeMapperBTree omap(this);
        if (!omap.Init(sb.omapOid, sb.xid)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Failed to load nx omap\n");
            continue;
        }
        const uint64_t id = GetVolumeObjectId(record, sb, omap);
        node_info_t info;
        if (id == 0 || !omap.GetBlockID(info, id, sb.xid))
            continue;
        std::unique_ptr<APFSVolume> volume(new APFSVolume(this));
        if (volume->Init(info.paddr))
            out.push_back(volume.release());
    }
    return 0;
}

int APFSContainer::GetContainerSnapshot(std::vector<APFSContainer*>& out)
{
    for (const nx_superblock_t& sb : m_checkpoints) {
        if (CheckPauseAndStop())
            return TW_ERR_STOPPED;
        std::unique_ptr<APFSContainer> state(new APFSContainer(m_main, m_offset, m_size, m_second, m_offset2, m_size2));
        if (state->Init(sb) == 0)
            out.push_back(state.release());
    }
    return 0;
}

int APFSContainer::GetOtherVolumeBlockPaddr(std::unordered_set<uint64_t>& out, const STPartitionInfo& record)
{
    unsigned used = 0;
    while (used < kApfsMaxVolumes && m_sb.volumes[used] != 0)
        ++used;
    if (used <= 1)
        return 0;
    if (!m_omap)
        return -1;
    const uint64_t own = GetVolumeObjectId(record, m_sb, *m_omap);
    if (own == 0)
        return -1;
    for (unsigned i = 0; i < kApfsMaxVolumes; ++i) {
        const uint64_t id = m_sb.volumes[i];
        if (id == 0 || id == own)
            continue;
        std::unique_ptr<APFSVolume> volume(GetVolume(id));
        if (volume)
            volume->GetVolumeBlockPaddr(out);
    }
    return 0;
}

bool APFSContainer::GetVolumeKey(unsigned char key[32], const unsigned char uuid[16], const std::string& password)
{
    return m_keys && m_keys->GetVolumeKey(key, uuid, password);
}

bool APFSContainer::GetPasswordHint(std::string& hint, const STPartitionInfo& record)
{
    return m_keys && m_keys->GetPasswordHint(hint, record.volumeUUID);
}

int APFSContainer::ParsePartitionInfo(std::list<STPartitionInfo>& out)
{
    const uint64_t bs = m_sb.blockSize;
    const uint64_t total = bs * m_sb.blockCount;   // bounded when the container opened
    uint64_t allocated = 0;
    size_t added = 0;
    std::vector<unsigned char> block(m_sb.blockSize);
    for (unsigned i = 0; i < kApfsMaxVolumes && m_omap; ++i) {
        node_info_t info;
        if (m_sb.volumes[i] == 0 || !m_omap->GetBlockID(info, m_sb.volumes[i], m_sb.xid) ||
            !ReadBlocks(block.data(), info.paddr, 1) || memcmp(block.data() + 32, "APSB", 4) != 0)
            continue;
        STPartitionInfo rec;
        memset(&rec, 0, sizeof rec);
        rec.nStartOffset = static_cast<int64_t>(m_offset);
        rec.nSectorCount = static_cast<int64_t>(total / 512);
        rec.nVolumeSerial = static_cast<uint32_t>(m_sb.xid);
        rec.eType = PARTITION_APFS;
        rec.nBytesPerSector = static_cast<int32_t>(bs);
        rec.nSectorsPerCluster = static_cast<int32_t>(bs / 512);
        const size_t nameLen = strnlen(reinterpret_cast<const char*>(block.data() + 704), 256);
        memcpy(rec.szVolumeLabel, block.data() + 704, std::min(nameLen, sizeof rec.szVolumeLabel - 1));
        memcpy(rec.volumeUUID, block.data() + 240, 16);
        rec.nSize = static_cast<int64_t>(total);
        snprintf(rec.szFileSystem, sizeof rec.szFileSystem, "%s", "APFS");
        // A clear "unencrypted" bit in the volume's flags: the caller must ask for the
        // password (and may offer the hint) before the volume can be read.
        rec.bEncrypted = (LE64(block.data() + 264) & 1) == 0 ? 1 : 0;
        uint64_t used = 0;
        if (__builtin_mul_overflow(LE64(block.data() + 88), bs, &used) || used > total - allocated)
            allocated = total;
        else
            allocated += used;
        out.push_back(rec);
        ++added;
    }
    const uint64_t freeBytes = total - allocated;
    auto it = out.end();
    for (size_t i = 0; i < added; ++i) {
        --it;
        it->nFreeBytes = static_cast<int64_t>(freeBytes);
        it->nFreeSectors = static_cast<int64_t>(freeBytes / 512);
    }
    return 0;
}
