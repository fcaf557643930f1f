// LZVN: a byte-oriented LZ77 format. Each instruction is an opcode byte with its
// operands, then its literal bytes; a match copies from an earlier place of the output.
// The classes of opcodes (L: literal count, M: match length, D: match distance):
//   sml_d  LLMMMDDD DDDDDDDD            L 0-3, M 3-10, D 11 bits
//   med_d  101LLMMM DDDDDDMM DDDDDDDD   L 0-3, M 3-34, D 14 bits
//   lrg_d  LLMMM111 DDDDDDDD DDDDDDDD   L 0-3, M 3-10, D 16 bits (little-endian)
//   pre_d  LLMMM110                     L 1-3, M 3-10, the previous distance
//   sml_l  1110LLLL / lrg_l 11100000 L  literals only: 1-15, or 16 + the next byte
//   sml_m  1111MMMM / lrg_m 11110000 M  match only at the previous distance: 1-15, or 16 + next byte
//   eos 0x06, nop 0x0E and 0x16; 0x1E-0x3E (step 8) and 0x70-0x7F are not defined.
#include <cstring>

#include "FileSystem/Decmpfs/DecmpfsCodecs.h"

namespace decmpfs {

namespace {

enum class Op { kSmallD, kMediumD, kLargeD, kPreviousD, kSmallL, kLargeL, kSmallM, kLargeM, kEnd, kNop, kBad };

Op Classify(unsigned char op) {
    if (op == 0x06) return Op::kEnd;
    if (op == 0x0E || op == 0x16) return Op::kNop;
    if (op >= 0xA0 && op <= 0xBF) return Op::kMediumD;
    if (op == 0xE0) return Op::kLargeL;
    if (op > 0xE0 && op <= 0xEF) return Op::kSmallL;
    if (op == 0xF0) return Op::kLargeM;
    if (op > 0xF0) return Op::kSmallM;
    if (op >= 0x70 && op <= 0x7F) return Op::kBad;
    switch (op & 7) {
    case 6: return op < 0x40 ? Op::kBad : Op::kPreviousD;   // no literals: not defined
    case 7: return Op::kLargeD;
    default: return Op::kSmallD;
    }
}

}  // namespace

bool DecodeLzvn(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit) {
    if (in == nullptr || out.size() > limit) return false;
    size_t pos = 0;
    size_t distance = 0;              // none yet
    while (pos < length) {
        const unsigned char op = in[pos];
        size_t literals = 0, match = 0, size = 1;
        auto operand = [&](size_t i) { return static_cast<size_t>(in[pos + i]); };
        const Op kind = Classify(op);
        const size_t needs = (kind == Op::kSmallD || kind == Op::kLargeL || kind == Op::kLargeM) ? 2
                             : (kind == Op::kMediumD || kind == Op::kLargeD)                     ? 3
                                                                                                 : 1;
        if (length - pos < needs) return false;
        switch (kind) {
        case Op::kEnd: return true;
        case Op::kNop: pos += 1; continue;
        case Op::kBad: return false;
        case Op::kSmallD:
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            distance = ((op & 7u) << 8) | operand(1);
            size = 2;
            break;
        case Op::kMediumD:
            literals = (op >> 3) & 3;
            match = (((op & 7u) << 2) | (operand(1) & 3)) + 3;
            distance = (operand(2) << 6) | (operand(1) >> 2);
            size = 3;
            break;
        case Op::kLargeD:
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            distance = operand(1) | (operand(2) << 8);
            size = 3;
            break;
        case Op::kPreviousD:
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            break;
        case Op::kSmallL: literals = op & 0x0F; break;
        case Op::kLargeL: literals = operand(1) + 16; size = 2; break;
        case Op::kSmallM: match = op & 0x0F; break;
        case Op::kLargeM: match = operand(1) + 16; size = 2; break;
        }
        pos += size;
        if (literals > 0) {
            if (length - pos < literals || limit - out.size() < literals) return false;
            out.insert(out.end(), in + pos, in + pos + literals);
            pos += literals;
        }
        if (match > 0) {
            if (distance == 0 || distance > out.size() || limit - out.size() < match) return false;
            // Byte by byte: the source may overlap what the match writes.
            const size_t from = out.size() - distance;
            out.reserve(out.size() + match);
            for (size_t i = 0; i < match; ++i) out.push_back(out[from + i]);
        }
    }
    // A stream cut before its end-of-stream opcode is damaged.
    return false;
}

}  // namespace decmpfs
