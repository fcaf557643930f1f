// The content of a compressed file: the decmpfs attribute (a 16-byte header: magic
// "fpmc", compression type, uncompressed size; for the inline types the compressed
// bytes follow it) and, for the fork types, the resource fork that holds the data in
// independently compressed chunks of 64 KiB.
//
//   type  1, 9   stored, inline         type 10   stored, in the fork
//   type  3      zlib, inline           type  4   zlib, in the fork
//   type  7      LZVN, inline           type  8   LZVN, in the fork
//   type 11      LZFSE, inline          type 12   LZFSE, in the fork
//
// A zlib fork is a resource-fork file: a big-endian header whose first word is where
// the resource data starts; there a big-endian data length, then a little-endian block
// count and (offset, length) pairs, offsets counted from the data start plus four.
// The other fork types begin with a little-endian table of chunk-count + 1 offsets,
// each chunk running from its offset to the next.
//
// Nothing is decoded ahead: a read decodes the chunk that holds its position and keeps
// the last chunk decoded until a read reaches the end of the file. No chunk decodes to more than its share of the declared size.
#ifndef TARNWELL_DECMPFSFILE_H
#define TARNWELL_DECMPFSFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace decmpfs {

constexpr uint32_t kMagic = 0x636d7066;   // "fpmc" on disk
constexpr size_t kHeaderSize = 16;
constexpr uint64_t kChunkSize = 65536;
// An attribute larger than this is not read (the system keeps them under 4 KiB).
constexpr size_t kMaxAttributeSize = 65536;
extern const char kAttributeName[];       // com.apple.decmpfs
extern const char kResourceForkName[];    // com.apple.ResourceFork

struct Header {
    uint32_t type = 0;
    uint64_t size = 0;
};
bool ParseHeader(const unsigned char* p, size_t length, Header& out);
// Types this reader decodes.
bool IsKnownType(uint32_t type);
// Types that keep their data in the resource fork.
bool UsesFork(uint32_t type);

// Where the resource fork's bytes come from.
class IForkSource {
public:
    virtual ~IForkSource() = default;
    virtual uint64_t Size() const = 0;
    // Exactly length bytes from offset, or false.
    virtual bool Read(uint64_t offset, unsigned char* out, size_t length) = 0;
};

// A fork held in memory (tests, small forks).
class CMemoryFork : public IForkSource {
public:
    explicit CMemoryFork(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
    uint64_t Size() const override { return m_bytes.size(); }
    bool Read(uint64_t offset, unsigned char* out, size_t length) override;

private:
    std::vector<unsigned char> m_bytes;
};

class CDecmpfsFile {
public:
    // fork may be null for the inline types.
    CDecmpfsFile(std::vector<unsigned char> attribute, std::unique_ptr<IForkSource> fork);

    // The header is sound, the type known and, for the fork types, the chunk table is
    // where it should be. Problem() says what is wrong: that, or else the first chunk
    // that could not be decoded.
    bool Usable() const { return m_problem.empty(); }
    const std::string& Problem() const { return m_problem.empty() ? m_damage : m_problem; }
    uint32_t Type() const { return m_header.type; }
    uint64_t Size() const { return m_header.size; }
    // Up to length bytes from position (clamped to the size) into out; false when the
    // chunk that holds the position cannot be read or decoded.
    bool Read(unsigned char* out, size_t length, uint64_t position, size_t& delivered);
    // Usable, and the first chunk decodes: what a scan checks before it lists the file
    // as sound (decoding every chunk would read every compressed byte of the volume).
    bool Probe();
    // Decodes every chunk once; false (with Problem() set) at the first that fails.
    bool Verify();

private:
    bool Fail(const std::string& why);
    bool Damaged(const std::string& why);
    bool CheckLayout();
    bool ChunkPlace(uint64_t index, uint64_t& offset, uint64_t& length);
    bool LoadChunk(uint64_t index);
    void ReleaseChunk();
    bool DecodeChunk(const unsigned char* data, size_t length, size_t expected, std::vector<unsigned char>& out);

    std::vector<unsigned char> m_attribute;
    std::unique_ptr<IForkSource> m_fork;
    Header m_header;
    std::string m_problem;
    std::string m_damage;
    uint64_t m_chunks = 0;
    bool m_zlibFork = false;      // the resource-file layout
    uint64_t m_tableAt = 0;       // zlib fork: where the (offset, length) pairs start
    uint64_t m_dataAt = 0;        // zlib fork: what chunk offsets are counted from
    uint64_t m_loaded = ~0ull;
    std::vector<unsigned char> m_chunk;
};

}  // namespace decmpfs

#endif
