#include "FileSystem/Decmpfs/DecmpfsFile.h"

#include <algorithm>
#include <cstring>

#include "Disk/ReadDamage.h"
#include "FileSystem/Decmpfs/DecmpfsCodecs.h"

namespace decmpfs {

const char kAttributeName[] = "com.apple.decmpfs";
const char kResourceForkName[] = "com.apple.ResourceFork";

namespace {

// An inline file larger than this is taken as damaged: the system stores only small
// files inline, and a declared size must not become a huge allocation.
constexpr uint64_t kMaxInlineSize = 64ull << 20;
// No chunk's compressed form is allowed to be larger than this.
constexpr uint64_t kMaxStoredChunk = 2 * kChunkSize + 4096;
// Where a zlib fork's resource data starts; anything else is not that layout.
constexpr uint32_t kResourceDataStart = 0x100;

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint32_t Be32(const unsigned char* p) {
    return static_cast<uint32_t>(p[3]) | static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[0]) << 24;
}

enum class Codec { kStored, kZlib, kLzvn, kLzfse, kNone };

Codec CodecOf(uint32_t type) {
    switch (type) {
    case 1: case 9: case 10: return Codec::kStored;
    case 3: case 4: return Codec::kZlib;
    case 7: case 8: return Codec::kLzvn;
    case 11: case 12: return Codec::kLzfse;
    default: return Codec::kNone;
    }
}

}  // namespace

bool ParseHeader(const unsigned char* p, size_t length, Header& out) {
    if (p == nullptr || length < kHeaderSize || Le32(p) != kMagic) return false;
    out.type = Le32(p + 4);
    out.size = static_cast<uint64_t>(Le32(p + 8)) | static_cast<uint64_t>(Le32(p + 12)) << 32;
    return true;
}

bool IsKnownType(uint32_t type) { return CodecOf(type) != Codec::kNone; }
bool UsesFork(uint32_t type) { return type == 4 || type == 8 || type == 10 || type == 12; }

bool CMemoryFork::Read(uint64_t offset, unsigned char* out, size_t length) {
    if (offset > m_bytes.size() || length > m_bytes.size() - offset) return false;
    if (length) memcpy(out, m_bytes.data() + offset, length);
    return true;
}

CDecmpfsFile::CDecmpfsFile(std::vector<unsigned char> attribute, std::unique_ptr<IForkSource> fork)
    : m_attribute(std::move(attribute)), m_fork(std::move(fork)) {
    if (!ParseHeader(m_attribute.data(), m_attribute.size(), m_header)) {
        Fail("no compression header");
        return;
    }
    if (!IsKnownType(m_header.type)) {
        Fail("unknown compression type " + std::to_string(m_header.type));
        return;
    }
    m_chunks = m_header.size / kChunkSize + (m_header.size % kChunkSize != 0);
    if (!UsesFork(m_header.type)) {
        if (m_header.size > kMaxInlineSize) Fail("inline data declared too large");
        return;
    }
    if (!m_fork) {
        Fail("no resource fork");
        return;
    }
    CheckLayout();
}

bool CDecmpfsFile::Fail(const std::string& why) {
    if (m_problem.empty()) m_problem = why;
    return false;
}

bool CDecmpfsFile::Damaged(const std::string& why) {
    if (m_damage.empty()) m_damage = why;
    return false;
}

bool CDecmpfsFile::CheckLayout() {
    const uint64_t forkSize = m_fork->Size();
    unsigned char head[16];
    if (forkSize < 4 || !m_fork->Read(0, head, 4)) return Fail("resource fork unreadable");
    // A stored fork may use either layout; a zlib fork is a resource file.
    m_zlibFork = m_header.type == 4 || (m_header.type == 10 && Be32(head) == kResourceDataStart &&
                                        Le32(head) != 4 * (m_chunks + 1));
    if (!m_zlibFork) {
        // chunk-count + 1 little-endian offsets; the table must fit in the fork
        if (m_chunks > forkSize / 4 || Le32(head) != 4 * (m_chunks + 1)) return Fail("bad chunk table");
        return true;
    }
    if (forkSize < kResourceDataStart + 8 || !m_fork->Read(0, head, 16) || Be32(head) != kResourceDataStart)
        return Fail("bad resource fork header");
    unsigned char count[4];
    if (!m_fork->Read(kResourceDataStart + 4, count, 4)) return Fail("resource fork unreadable");
    m_dataAt = kResourceDataStart + 4;
    m_tableAt = m_dataAt + 4;
    if (Le32(count) != m_chunks || m_chunks > (forkSize - m_tableAt) / 8) return Fail("bad block table");
    return true;
}

bool CDecmpfsFile::ChunkPlace(uint64_t index, uint64_t& offset, uint64_t& length) {
    const uint64_t forkSize = m_fork->Size();
    unsigned char entry[8];
    uint64_t end = 0;
    if (m_zlibFork) {
        if (!m_fork->Read(m_tableAt + 8 * index, entry, 8)) return false;
        offset = m_dataAt + Le32(entry);
        length = Le32(entry + 4);
        end = offset + length;   // both below 2^33: no overflow
    } else {
        if (!m_fork->Read(4 * index, entry, 8)) return false;
        offset = Le32(entry);
        end = Le32(entry + 4);
        if (end < offset) return false;
        length = end - offset;
    }
    return length > 0 && length <= kMaxStoredChunk && end <= forkSize;
}

bool CDecmpfsFile::DecodeChunk(const unsigned char* data, size_t length, size_t expected,
                               std::vector<unsigned char>& out) {
    out.clear();
    const Codec codec = CodecOf(m_header.type);
    // A chunk that did not compress is kept as it was behind a marker byte: a low
    // nibble of 0xF for zlib (no zlib header has one), the end-of-stream opcode 0x06
    // for the LZ formats.
    const bool storedZlib = codec == Codec::kZlib && length > 0 && (data[0] & 0x0F) == 0x0F;
    const bool storedLz = (codec == Codec::kLzvn || codec == Codec::kLzfse) && length > 0 && data[0] == 0x06;
    if (codec == Codec::kStored || storedZlib || storedLz) {
        const size_t skip = codec == Codec::kStored ? 0 : 1;
        if (length - skip != expected) return false;
        out.assign(data + skip, data + length);
        return true;
    }
    bool ok = false;
    switch (codec) {
    case Codec::kZlib: ok = InflateZlib(data, length, out, expected); break;
    case Codec::kLzvn: ok = DecodeLzvn(data, length, out, expected); break;
    case Codec::kLzfse: ok = DecodeLzfse(data, length, out, expected); break;
    default: break;
    }
    return ok && out.size() == expected;
}

bool CDecmpfsFile::LoadChunk(uint64_t index) {
    if (index == m_loaded) return true;
    m_loaded = ~0ull;
    if (!Usable()) return false;
    if (!UsesFork(m_header.type)) {
        // One inline block holds the whole file.
        if (index != 0) return false;
        if (!DecodeChunk(m_attribute.data() + kHeaderSize, m_attribute.size() - kHeaderSize,
                         static_cast<size_t>(m_header.size), m_chunk))
            return Damaged("inline data does not decode");
        m_loaded = 0;
        return true;
    }
    if (index >= m_chunks) return false;
    const uint64_t expected = std::min(kChunkSize, m_header.size - index * kChunkSize);
    uint64_t offset = 0, length = 0;
    if (!ChunkPlace(index, offset, length)) return Damaged("chunk " + std::to_string(index) + " out of place");
    std::vector<unsigned char> stored(static_cast<size_t>(length));
    // Sectors the disk would not give back come as zeros inside a read that succeeds:
    // such a chunk is unreadable too, never decoded from the zeros.
    const unsigned long long unreadableBefore = tw::ThreadUnreadableBytes();
    if (!m_fork->Read(offset, stored.data(), stored.size()) || tw::ThreadUnreadableBytes() != unreadableBefore)
        return Damaged("chunk " + std::to_string(index) + " unreadable");
    if (!DecodeChunk(stored.data(), stored.size(), static_cast<size_t>(expected), m_chunk))
        return Damaged("chunk " + std::to_string(index) + " does not decode");
    m_loaded = index;
    return true;
}

bool CDecmpfsFile::Read(unsigned char* out, size_t length, uint64_t position, size_t& delivered) {
    delivered = 0;
    if (out == nullptr || !Usable() || position >= m_header.size) return false;
    length = static_cast<size_t>(std::min<uint64_t>(length, m_header.size - position));
    const bool inlineData = !UsesFork(m_header.type);
    while (delivered < length) {
        const uint64_t at = position + delivered;
        const uint64_t index = inlineData ? 0 : at / kChunkSize;
        if (!LoadChunk(index)) return delivered > 0;
        const uint64_t chunkStart = inlineData ? 0 : index * kChunkSize;
        const size_t inChunk = static_cast<size_t>(at - chunkStart);
        if (inChunk >= m_chunk.size()) return delivered > 0;
        const size_t n = std::min(length - delivered, m_chunk.size() - inChunk);
        memcpy(out + delivered, m_chunk.data() + inChunk, n);
        delivered += n;
    }
    // A reader that reached the end is done with the file: its last chunk is let go.
    if (position + delivered >= m_header.size) ReleaseChunk();
    return true;
}

bool CDecmpfsFile::Probe() {
    const bool sound = Usable() && (m_header.size == 0 || LoadChunk(0));
    ReleaseChunk();   // a scan probes every compressed file: keep none of them decoded
    return sound;
}

void CDecmpfsFile::ReleaseChunk() {
    m_loaded = ~0ull;
    std::vector<unsigned char>().swap(m_chunk);
}

bool CDecmpfsFile::Verify() {
    if (!Usable()) return false;
    const uint64_t chunks = UsesFork(m_header.type) ? m_chunks : (m_header.size > 0 ? 1 : 0);
    for (uint64_t i = 0; i < chunks; ++i)
        if (!LoadChunk(i)) return false;
    return true;
}

}  // namespace decmpfs
