// LZFSE: a stream of blocks, each starting with a four-byte magic:
//   "bvx$"  end of stream
//   "bvx-"  stored: u32 raw size, then the bytes
//   "bvxn"  LZVN: u32 raw size, u32 payload size, then an LZVN stream
//   "bvx1"  compressed, header with plain fields and 16-bit frequency tables
//   "bvx2"  compressed, header with packed fields and variable-length frequency tables
// A compressed block carries its literals and its (literal count, match length,
// distance) triples in two bit streams, each entropy-coded with finite-state tables
// built from the frequencies in the header. The bit streams are read from their end
// towards their start, most significant bits first.
#include <cstddef>
#include <cstring>

#include "FileSystem/Decmpfs/DecmpfsCodecs.h"

namespace decmpfs {

namespace {

constexpr uint32_t kMagicEnd = 0x24787662;     // "bvx$"
constexpr uint32_t kMagicRaw = 0x2d787662;     // "bvx-"
constexpr uint32_t kMagicV1 = 0x31787662;      // "bvx1"
constexpr uint32_t kMagicV2 = 0x32787662;      // "bvx2"
constexpr uint32_t kMagicLzvn = 0x6e787662;    // "bvxn"

constexpr unsigned kLStates = 64, kMStates = 64, kDStates = 256, kLiteralStates = 1024;
constexpr unsigned kLSymbols = 20, kMSymbols = 20, kDSymbols = 64, kLiteralSymbols = 256;
constexpr unsigned kMaxLiterals = 4 * 10000, kMaxMatches = 10000;

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t Field(uint64_t word, unsigned at, unsigned bits) { return (word >> at) & ((1ull << bits) - 1); }

struct Header {
    uint32_t rawBytes = 0;
    uint32_t literals = 0, matches = 0;
    uint32_t literalPayload = 0, lmdPayload = 0;
    int32_t literalBits = 0, lmdBits = 0;
    uint16_t literalState[4] = {};
    uint16_t lState = 0, mState = 0, dState = 0;
    uint16_t lFreq[kLSymbols] = {}, mFreq[kMSymbols] = {}, dFreq[kDSymbols] = {};
    uint16_t literalFreq[kLiteralSymbols] = {};
    size_t headerSize = 0;
};

// The frequencies are in the order L, M, D, literals.
uint16_t* FrequencyAt(Header& h, unsigned i) {
    if (i < kLSymbols) return &h.lFreq[i];
    i -= kLSymbols;
    if (i < kMSymbols) return &h.mFreq[i];
    i -= kMSymbols;
    if (i < kDSymbols) return &h.dFreq[i];
    return &h.literalFreq[i - kDSymbols];
}
constexpr unsigned kFrequencyCount = kLSymbols + kMSymbols + kDSymbols + kLiteralSymbols;

bool ReadV1(const unsigned char* p, size_t length, Header& h) {
    if (length < 50 + 2 * kFrequencyCount) return false;
    h.rawBytes = Le32(p + 4);
    // p + 8: payload size (the sum of the two streams), not needed
    h.literals = Le32(p + 12);
    h.matches = Le32(p + 16);
    h.literalPayload = Le32(p + 20);
    h.lmdPayload = Le32(p + 24);
    h.literalBits = static_cast<int32_t>(Le32(p + 28));
    for (int i = 0; i < 4; ++i) h.literalState[i] = Le16(p + 32 + 2 * i);
    h.lmdBits = static_cast<int32_t>(Le32(p + 40));
    h.lState = Le16(p + 44);
    h.mState = Le16(p + 46);
    h.dState = Le16(p + 48);
    // two bytes of padding keep the tables aligned
    const unsigned char* tables = p + 50;
    for (unsigned i = 0; i < kFrequencyCount; ++i) *FrequencyAt(h, i) = Le16(tables + 2 * i);
    h.headerSize = 50 + 2 * kFrequencyCount;
    return true;
}

// One frequency of a packed header: a prefix code over the low bits of the bit buffer.
// Values 0-7 take 2 to 5 bits, 8-23 take 8 bits and 24-1047 take 14 bits.
unsigned FrequencyValue(uint32_t bits, unsigned& used) {
    static const unsigned char kBits[32] = {2, 3, 2, 5, 2, 3, 2, 8, 2, 3, 2, 5, 2, 3, 2, 14,
                                            2, 3, 2, 5, 2, 3, 2, 8, 2, 3, 2, 5, 2, 3, 2, 14};
    static const unsigned char kValue[32] = {0, 2, 1, 4, 0, 3, 1, 0, 0, 2, 1, 5, 0, 3, 1, 0,
                                             0, 2, 1, 6, 0, 3, 1, 0, 0, 2, 1, 7, 0, 3, 1, 0};
    const unsigned b = bits & 31;
    used = kBits[b];
    if (used == 8) return 8 + ((bits >> 4) & 0x0F);
    if (used == 14) return 24 + ((bits >> 4) & 0x3FF);
    return kValue[b];
}

bool ReadV2(const unsigned char* p, size_t length, Header& h) {
    if (length < 32) return false;
    h.rawBytes = Le32(p + 4);
    const uint64_t f0 = Le64(p + 8), f1 = Le64(p + 16), f2 = Le64(p + 24);
    h.literals = static_cast<uint32_t>(Field(f0, 0, 20));
    h.literalPayload = static_cast<uint32_t>(Field(f0, 20, 20));
    h.matches = static_cast<uint32_t>(Field(f0, 40, 20));
    h.literalBits = static_cast<int32_t>(Field(f0, 60, 3)) - 7;
    for (int i = 0; i < 4; ++i) h.literalState[i] = static_cast<uint16_t>(Field(f1, 10 * i, 10));
    h.lmdPayload = static_cast<uint32_t>(Field(f1, 40, 20));
    h.lmdBits = static_cast<int32_t>(Field(f1, 60, 3)) - 7;
    h.headerSize = static_cast<size_t>(Field(f2, 0, 32));
    h.lState = static_cast<uint16_t>(Field(f2, 32, 10));
    h.mState = static_cast<uint16_t>(Field(f2, 42, 10));
    h.dState = static_cast<uint16_t>(Field(f2, 52, 10));
    if (h.headerSize < 32 || h.headerSize > length) return false;
    size_t at = 32;
    uint32_t accum = 0;
    unsigned have = 0;
    for (unsigned i = 0; i < kFrequencyCount; ++i) {
        while (have <= 24 && at < h.headerSize) {
            accum |= static_cast<uint32_t>(p[at++]) << have;
            have += 8;
        }
        unsigned used = 0;
        const unsigned value = FrequencyValue(accum, used);
        if (used > have) return false;   // the tables run past the header
        *FrequencyAt(h, i) = static_cast<uint16_t>(value);
        accum >>= used;
        have -= used;
    }
    return true;
}

// A bit stream read backwards from the end of [start, end).
class BackwardBits {
public:
    bool Init(const unsigned char* start, const unsigned char* end, int bits) {
        m_start = start;
        m_at = end;
        // The last byte holds -bits unused high bits; they must be zero.
        if (bits > 0 || bits < -7) return false;
        const size_t first = bits != 0 ? 8 : 7;
        if (static_cast<size_t>(end - start) < first) return false;
        m_at -= first;
        m_accum = 0;
        for (size_t i = 0; i < first; ++i) m_accum |= static_cast<uint64_t>(m_at[i]) << (8 * i);
        m_have = static_cast<unsigned>(static_cast<int>(8 * first) + bits);
        return m_have == 64 || (m_accum >> m_have) == 0;
    }
    // Tops the buffer up to at least 56 bits, while bytes remain.
    void Refill() {
        while (m_have < 56 && m_at != m_start) {
            --m_at;
            m_accum = (m_accum << 8) | *m_at;
            m_have += 8;
        }
    }
    bool Pull(unsigned n, uint64_t& value) {
        if (n > m_have) return false;
        if (n == 0) {
            value = 0;
            return true;
        }
        m_have -= n;
        value = m_accum >> m_have;
        m_accum &= m_have == 0 ? 0 : (~0ull >> (64 - m_have));
        return true;
    }

private:
    const unsigned char* m_start = nullptr;
    const unsigned char* m_at = nullptr;
    uint64_t m_accum = 0;
    unsigned m_have = 0;
};

struct Entry {
    uint8_t bits = 0;        // state bits to read
    uint8_t valueBits = 0;   // extra bits of the value
    uint16_t symbol = 0;
    int32_t delta = 0;
    uint32_t base = 0;       // the value's base
};

unsigned LeadingZeros(uint32_t v) { return static_cast<unsigned>(__builtin_clz(v)); }

// Each symbol gets freq consecutive states; a state's entry says how many bits follow
// to form the next state. Frequencies summing past the state count are refused.
bool BuildTable(unsigned states, const uint16_t* freq, unsigned symbols, const unsigned char* extraBits,
                const uint32_t* bases, std::vector<Entry>& table) {
    table.assign(states, Entry());
    unsigned total = 0;
    for (unsigned s = 0; s < symbols; ++s) total += freq[s];
    if (total > states) return false;
    const unsigned zeros = LeadingZeros(states);
    unsigned at = 0;
    for (unsigned s = 0; s < symbols; ++s) {
        const unsigned f = freq[s];
        if (f == 0) continue;
        const unsigned k = LeadingZeros(f) - zeros;
        const unsigned j0 = ((2 * states) >> k) - f;
        for (unsigned j = 0; j < f; ++j) {
            Entry& e = table[at++];
            e.symbol = static_cast<uint16_t>(s);
            e.valueBits = extraBits ? extraBits[s] : 0;
            e.base = bases ? bases[s] : s;
            if (j < j0) {
                e.bits = static_cast<uint8_t>(k);
                e.delta = static_cast<int32_t>(((f + j) << k) - states);
            } else {
                e.bits = static_cast<uint8_t>(k - 1);
                e.delta = static_cast<int32_t>((j - j0) << (k - 1));
            }
        }
    }
    return true;
}

// Decodes one value and moves the state on.
bool Step(const std::vector<Entry>& table, uint32_t& state, BackwardBits& in, uint32_t& value) {
    if (state >= table.size()) return false;
    const Entry& e = table[state];
    uint64_t bits = 0;
    if (!in.Pull(e.bits + e.valueBits, bits)) return false;
    const uint64_t next = static_cast<uint64_t>(static_cast<int64_t>(e.delta)) + (bits >> e.valueBits);
    if (next >= table.size()) return false;
    state = static_cast<uint32_t>(next);
    value = e.base + static_cast<uint32_t>(bits & ((1u << e.valueBits) - 1));
    return true;
}

struct ValueTables {
    unsigned char lExtra[kLSymbols], mExtra[kMSymbols], dExtra[kDSymbols];
    uint32_t lBase[kLSymbols], mBase[kMSymbols], dBase[kDSymbols];
    ValueTables() {
        static const unsigned char lTail[4] = {2, 3, 5, 8}, mTail[4] = {3, 5, 8, 11};
        uint32_t l = 16, m = 16;
        for (unsigned i = 0; i < 20; ++i) {
            lExtra[i] = i < 16 ? 0 : lTail[i - 16];
            mExtra[i] = i < 16 ? 0 : mTail[i - 16];
            lBase[i] = i < 16 ? i : l;
            mBase[i] = i < 16 ? i : m;
            if (i >= 16) {
                l += 1u << lExtra[i];
                m += 1u << mExtra[i];
            }
        }
        // Distances: groups of four symbols, group g with g extra bits (group 0 none).
        uint32_t start = 0;
        for (unsigned g = 0; g < 16; ++g) {
            for (unsigned i = 0; i < 4; ++i) {
                dExtra[4 * g + i] = static_cast<unsigned char>(g);
                dBase[4 * g + i] = start + (i << g);
            }
            start += 4u << g;
        }
    }
};

bool DecodeCompressed(const unsigned char* p, size_t length, bool packed, std::vector<unsigned char>& out,
                      size_t limit, size_t& consumed) {
    static const ValueTables kValues;
    Header h;
    if (!(packed ? ReadV2(p, length, h) : ReadV1(p, length, h))) return false;
    if (h.literals > kMaxLiterals || h.matches > kMaxMatches || h.rawBytes > limit - out.size()) return false;
    const size_t payloadEnd = h.headerSize + static_cast<size_t>(h.literalPayload) + h.lmdPayload;
    if (payloadEnd > length) return false;
    std::vector<Entry> lTable, mTable, dTable, literalTable;
    if (!BuildTable(kLStates, h.lFreq, kLSymbols, kValues.lExtra, kValues.lBase, lTable) ||
        !BuildTable(kMStates, h.mFreq, kMSymbols, kValues.mExtra, kValues.mBase, mTable) ||
        !BuildTable(kDStates, h.dFreq, kDSymbols, kValues.dExtra, kValues.dBase, dTable) ||
        !BuildTable(kLiteralStates, h.literalFreq, kLiteralSymbols, nullptr, nullptr, literalTable))
        return false;

    // Literals, four interleaved states.
    std::vector<unsigned char> literals((h.literals + 3u) & ~3u);
    const unsigned char* literalStart = p + h.headerSize;
    BackwardBits bits;
    if (!bits.Init(literalStart, literalStart + h.literalPayload, h.literalBits)) return false;
    uint32_t state[4] = {h.literalState[0], h.literalState[1], h.literalState[2], h.literalState[3]};
    for (size_t i = 0; i < literals.size(); i += 4) {
        bits.Refill();
        for (int j = 0; j < 4; ++j) {
            uint32_t symbol = 0;
            if (!Step(literalTable, state[j], bits, symbol)) return false;
            literals[i + static_cast<size_t>(j)] = static_cast<unsigned char>(symbol);
        }
    }

    // (L, M, D) triples: L literals, then M bytes from D back; D 0 repeats the last.
    const unsigned char* lmdStart = literalStart + h.literalPayload;
    if (!bits.Init(lmdStart, lmdStart + h.lmdPayload, h.lmdBits)) return false;
    uint32_t lState = h.lState, mState = h.mState, dState = h.dState;
    const size_t blockEnd = out.size() + h.rawBytes;
    size_t nextLiteral = 0;
    size_t distance = 0;
    for (uint32_t n = 0; n < h.matches; ++n) {
        bits.Refill();
        uint32_t l = 0, m = 0, d = 0;
        if (!Step(lTable, lState, bits, l) || !Step(mTable, mState, bits, m) || !Step(dTable, dState, bits, d))
            return false;
        if (d != 0) distance = d;
        if (l > h.literals - nextLiteral || l > blockEnd - out.size()) return false;
        out.insert(out.end(), literals.begin() + static_cast<std::ptrdiff_t>(nextLiteral),
                   literals.begin() + static_cast<std::ptrdiff_t>(nextLiteral + l));
        nextLiteral += l;
        if (m == 0) continue;
        if (distance == 0 || distance > out.size() || m > blockEnd - out.size()) return false;
        const size_t from = out.size() - distance;
        out.reserve(out.size() + m);
        for (size_t i = 0; i < m; ++i) out.push_back(out[from + i]);
    }
    if (out.size() != blockEnd) return false;
    consumed = payloadEnd;
    return true;
}

}  // namespace

bool DecodeLzfse(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit) {
    if (in == nullptr || out.size() > limit) return false;
    size_t pos = 0;
    while (length - pos >= 4) {
        const unsigned char* p = in + pos;
        const size_t left = length - pos;
        const uint32_t magic = Le32(p);
        if (magic == kMagicEnd) return true;
        if (magic == kMagicRaw) {
            if (left < 8) return false;
            const uint32_t n = Le32(p + 4);
            if (n > left - 8 || n > limit - out.size()) return false;
            out.insert(out.end(), p + 8, p + 8 + n);
            pos += 8 + static_cast<size_t>(n);
        } else if (magic == kMagicLzvn) {
            if (left < 12) return false;
            const uint32_t raw = Le32(p + 4), payload = Le32(p + 8);
            if (payload > left - 12 || raw > limit - out.size()) return false;
            const size_t expected = out.size() + raw;
            if (!DecodeLzvn(p + 12, payload, out, expected) || out.size() != expected) return false;
            pos += 12 + static_cast<size_t>(payload);
        } else if (magic == kMagicV1 || magic == kMagicV2) {
            size_t used = 0;
            if (!DecodeCompressed(p, left, magic == kMagicV2, out, limit, used)) return false;
            pos += used;
        } else {
            return false;
        }
    }
    return false;   // no end-of-stream block
}

}  // namespace decmpfs
