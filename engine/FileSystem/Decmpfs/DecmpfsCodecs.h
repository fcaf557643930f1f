// Decoders of the block formats that compressed files use: zlib, LZVN and LZFSE. Each
// takes one compressed block and appends what it decodes to out, never more than
// limit bytes in all: input that would decode to more is refused, so a hostile block
// cannot make the output grow past what its file declared. false means the block is
// damaged (truncated, a reference before the start of the output, a bad table, ...);
// out then holds whatever was decoded before the fault. What out holds already is the
// window that matches may reach back into.
#ifndef TARNWELL_DECMPFSCODECS_H
#define TARNWELL_DECMPFSCODECS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace decmpfs {

// One zlib stream (header, deflate data, checksum).
bool InflateZlib(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit);
// One LZVN stream, up to its end-of-stream opcode (or the end of the input).
bool DecodeLzvn(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit);
// One LZFSE stream: a sequence of blocks ending with the end-of-stream block.
bool DecodeLzfse(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit);

}  // namespace decmpfs

#endif
