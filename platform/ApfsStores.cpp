// APFS physical stores and their volumes, read straight from the partitions.
#include "ApfsStores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

const char kApfsContainerGuid[] = "7C3457EF-0000-11AA-AA11-00306543ECAC";
const char kApfsContainerDiskContent[] = "EF57347C-0000-11AA-AA11-00306543ECAC";
const char kApfsVolumeGuid[] = "41504653-0000-11AA-AA11-00306543ECAC";

namespace {

constexpr uint64_t kTier2 = 1ull << 62;
constexpr uint64_t kIncompatFusion = 0x100;
constexpr unsigned kMaxCheckpointBlocks = 4096;
constexpr int kMaxTreeDepth = 16;
constexpr unsigned kMaxVolumes = 100;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// The objects' Fletcher-64 checksum: both sums over the whole block come out 0.
bool ChecksumOk(const uint8_t* block, size_t size)
{
    if (size < 8 || size % 4 != 0)
        return false;
    const uint64_t stored = Le64(block);
    if (stored == 0 || stored == ~0ull)
        return false;
    const uint64_t mod = 0xFFFFFFFFull;
    uint64_t s1 = 0, s2 = 0;
    for (size_t i = 8; i < size; i += 4) {
        s1 = (s1 + Le32(block + i)) % mod;
        s2 = (s2 + s1) % mod;
    }
    for (size_t i = 0; i < 8; i += 4) {
        s1 = (s1 + Le32(block + i)) % mod;
        s2 = (s2 + s1) % mod;
    }
    return s1 == 0 && s2 == 0;
}

bool ValidBlockSize(uint32_t size)
{
    return size >= 4096 && size <= 65536 && (size & (size - 1)) == 0;
}

class Fd {
public:
    explicit Fd(const std::string& node) : m_fd(node.empty() ? -1 : open(node.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool ok() const { return m_fd >= 0; }

    bool Read(uint64_t offset, uint8_t* out, size_t size) const
    {
        if (m_fd < 0 || offset > static_cast<uint64_t>(INT64_MAX) - size)
            return false;
        size_t done = 0;
        while (done < size) {
            ssize_t got = pread(m_fd, out + done, size - done, static_cast<off_t>(offset + done));
            if (got <= 0)
                return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

    uint64_t Size() const
    {
        if (m_fd < 0)
            return 0;
        off_t end = lseek(m_fd, 0, SEEK_END);
        return end > 0 ? static_cast<uint64_t>(end) : 0;
    }

private:
    int m_fd;
};

// Block reads over the container's stores: tier-2 addresses (and, as the engine reads
// them, offsets past the main store) go to the second store.
class StoreReader {
public:
    explicit StoreReader(const ApfsStorePair& pair)
        : m_main(pair.main.node), m_second(pair.hasSecond ? pair.second.node : std::string()),
          m_mainSize(m_main.Size()), m_blockSize(pair.main.header.blockSize)
    {
    }

    uint32_t BlockSize() const { return m_blockSize; }

    bool Block(uint64_t block, std::vector<uint8_t>& out, bool verify = true) const
    {
        out.assign(m_blockSize, 0);
        uint64_t offset = 0;
        if (m_blockSize == 0 || __builtin_mul_overflow(block, static_cast<uint64_t>(m_blockSize), &offset))
            return false;
        bool ok;
        if (offset & kTier2)
            ok = m_second.Read(offset - kTier2, out.data(), out.size());
        else if (offset >= m_mainSize && m_second.ok())
            ok = m_second.Read(offset - m_mainSize, out.data(), out.size());
        else
            ok = m_main.Read(offset, out.data(), out.size());
        return ok && (!verify || ChecksumOk(out.data(), out.size()));
    }

private:
    Fd m_main, m_second;
    uint64_t m_mainSize;
    uint32_t m_blockSize;
};

// The newest mapping of oid at or before xid in the object map whose tree root is root.
bool OmapLookup(const StoreReader& reader, uint64_t root, uint64_t oid, uint64_t xid, uint64_t* paddr)
{
    std::vector<uint8_t> block;
    const size_t size = reader.BlockSize();
    uint64_t node = root;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        if (!reader.Block(node, block))
            return false;
        const uint8_t* b = block.data();
        const uint16_t flags = Le16(b + 32);
        const uint16_t level = Le16(b + 34);
        const uint32_t keys = Le32(b + 36);
        const size_t tocStart = 56 + static_cast<size_t>(Le16(b + 40));
        const size_t tocLength = Le16(b + 42);
        const size_t keyStart = tocStart + tocLength;
        const size_t valueEnd = (flags & 1) ? size - 40 : size;
        // Object maps use fixed-size entries; anything else is not one.
        if (!(flags & 4) || keyStart > valueEnd)
            return false;
        const uint32_t count = std::min<uint32_t>(keys, static_cast<uint32_t>(tocLength / 4));
        bool found = false;
        uint64_t best = 0, bestXid = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t k = keyStart + Le16(b + tocStart + 4 * i);
            const size_t v = Le16(b + tocStart + 4 * i + 2);
            if (k + 16 > valueEnd || v > valueEnd)
                continue;
            const size_t value = valueEnd - v;
            const uint64_t keyOid = Le64(b + k) & 0x0FFFFFFFFFFFFFFFull;
            const uint64_t keyXid = Le64(b + k + 8);
            if (level > 0) {
                if (keyOid > oid || (keyOid == oid && keyXid > xid))
                    break;   // children are sorted: the last key at or below leads on
                if (value + 8 > valueEnd)
                    continue;
                best = Le64(b + value);
                found = true;
            } else if (keyOid == oid && keyXid <= xid && (!found || keyXid >= bestXid) && value + 16 <= valueEnd) {
                if (Le32(b + value) & 1) {   // a deletion
                    found = false;
                    bestXid = keyXid;
                    continue;
                }
                best = Le64(b + value + 8);
                bestXid = keyXid;
                found = true;
            }
        }
        if (!found)
            return false;
        if (level == 0) {
            *paddr = best;
            return true;
        }
        node = best;
    }
    return false;
}

}  // namespace

bool ParseApfsStoreHeader(const uint8_t* block, size_t size, ApfsStoreHeader* out)
{
    if (block == nullptr || size < 4096 || std::memcmp(block + 32, "NXSB", 4) != 0)
        return false;
    ApfsStoreHeader h;
    h.blockSize = Le32(block + 36);
    h.blockCount = Le64(block + 40);
    if (!ValidBlockSize(h.blockSize) || size < h.blockSize || h.blockCount == 0 ||
        h.blockCount > static_cast<uint64_t>(INT64_MAX) / h.blockSize)
        return false;
    std::memcpy(h.containerUuid, block + 72, 16);
    h.fusion = (Le64(block + 64) & kIncompatFusion) != 0;
    std::memcpy(h.fusionUuid, block + 1280, 16);
    if (out)
        *out = h;
    return true;
}

bool ReadApfsStoreHeader(const std::string& node, ApfsStoreHeader* out)
{
    Fd fd(node);
    std::vector<uint8_t> block(4096);
    if (!fd.ok() || !fd.Read(0, block.data(), block.size()) || std::memcmp(block.data() + 32, "NXSB", 4) != 0)
        return false;
    const uint32_t blockSize = Le32(block.data() + 36);
    if (!ValidBlockSize(blockSize))
        return false;
    if (blockSize != block.size()) {
        block.resize(blockSize);
        if (!fd.Read(0, block.data(), block.size()))
            return false;
    }
    return ParseApfsStoreHeader(block.data(), block.size(), out);
}

int ApfsFusionPairing(const ApfsStoreHeader& a, const ApfsStoreHeader& b)
{
    if (!a.fusion || !b.fusion || std::memcmp(a.containerUuid, b.containerUuid, 16) != 0)
        return 0;
    // The UUIDs must differ in exactly the tier-2 marker: the top bit of the UUID as
    // written out (its first byte); some writers put it in the last byte instead.
    for (size_t marker : {size_t(0), size_t(15)}) {
        bool rest = true;
        for (size_t i = 0; i < 16 && rest; ++i) {
            const uint8_t mask = i == marker ? 0x7F : 0xFF;
            rest = (a.fusionUuid[i] & mask) == (b.fusionUuid[i] & mask);
        }
        const bool aTier2 = (a.fusionUuid[marker] & 0x80) != 0;
        const bool bTier2 = (b.fusionUuid[marker] & 0x80) != 0;
        if (rest && aTier2 != bTier2)
            return aTier2 ? 2 : 1;
    }
    return 0;
}

std::vector<ApfsStorePair> PairApfsStores(const std::vector<ApfsStore>& stores)
{
    std::vector<ApfsStorePair> pairs;
    std::vector<bool> used(stores.size(), false);
    for (size_t i = 0; i < stores.size(); ++i) {
        if (used[i])
            continue;
        const ApfsStore& s = stores[i];
        if (!s.header.fusion) {
            ApfsStorePair p;
            p.main = s;
            pairs.push_back(p);
            used[i] = true;
            continue;
        }
        // Find the partner, wherever it is listed.
        size_t partner = stores.size();
        int role = 0;
        for (size_t j = 0; j < stores.size() && partner == stores.size(); ++j) {
            if (j == i || used[j])
                continue;
            role = ApfsFusionPairing(s.header, stores[j].header);
            if (role != 0)
                partner = j;
        }
        if (partner == stores.size()) {
            // A lone second tier holds no container superblock state of its own.
            if (!(s.header.fusionUuid[0] & 0x80)) {
                ApfsStorePair p;
                p.main = s;
                pairs.push_back(p);
            }
            used[i] = true;
            continue;
        }
        ApfsStorePair p;
        p.main = role == 1 ? s : stores[partner];
        p.second = role == 1 ? stores[partner] : s;
        p.hasSecond = true;
        pairs.push_back(p);
        used[i] = used[partner] = true;
    }
    return pairs;
}

std::vector<ApfsVolumeEntry> ListApfsVolumes(const ApfsStorePair& pair)
{
    std::vector<ApfsVolumeEntry> volumes;
    StoreReader reader(pair);
    std::vector<uint8_t> super;
    if (!ValidBlockSize(reader.BlockSize()) || !reader.Block(0, super, false) ||
        std::memcmp(super.data() + 32, "NXSB", 4) != 0)
        return volumes;
    // A damaged block 0 still locates the checkpoint area, whose valid superblocks
    // then name the volumes.
    bool valid = ChecksumOk(super.data(), super.size());
    const uint64_t blockCount = pair.main.header.blockCount;

    // The newest valid superblock of a contiguous checkpoint area is the current state.
    const uint32_t descBlocks = Le32(super.data() + 104);
    const uint64_t descBase = Le64(super.data() + 112);
    if (!(descBlocks & 0x80000000u) && descBase < blockCount) {
        const uint64_t count = std::min<uint64_t>({descBlocks, kMaxCheckpointBlocks, blockCount - descBase});
        std::vector<uint8_t> block;
        for (uint64_t i = 0; i < count; ++i) {
            if (!reader.Block(descBase + i, block) || (Le32(block.data() + 24) & 0xFFFF) != 1 ||
                std::memcmp(block.data() + 32, "NXSB", 4) != 0)
                continue;
            if (!valid || Le64(block.data() + 16) > Le64(super.data() + 16)) {
                super = block;
                valid = true;
            }
        }
    }
    if (!valid)
        return volumes;
    const uint64_t xid = Le64(super.data() + 16);
    std::vector<uint8_t> block;
    if (!reader.Block(Le64(super.data() + 160), block))
        return volumes;
    const uint64_t omapTree = Le64(block.data() + 48);
    for (unsigned slot = 0; slot < kMaxVolumes; ++slot) {
        const uint64_t oid = Le64(super.data() + 184 + 8 * slot);
        uint64_t paddr = 0;
        if (oid == 0 || !OmapLookup(reader, omapTree, oid, xid, &paddr) || !reader.Block(paddr, block) ||
            std::memcmp(block.data() + 32, "APSB", 4) != 0)
            continue;
        ApfsVolumeEntry v;
        v.slot = static_cast<int>(slot);
        const char* name = reinterpret_cast<const char*>(block.data() + 704);
        v.name.assign(name, strnlen(name, 256));
        std::memcpy(v.uuid, block.data() + 240, 16);
        v.encrypted = (Le64(block.data() + 264) & 1) == 0;
        v.role = Le16(block.data() + 964);
        v.allocatedBlocks = Le64(block.data() + 88);
        volumes.push_back(v);
    }
    return volumes;
}

}  // namespace platform
