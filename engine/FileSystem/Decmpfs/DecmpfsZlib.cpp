#include <zlib.h>

#include <algorithm>

#include "FileSystem/Decmpfs/DecmpfsCodecs.h"

namespace decmpfs {

bool InflateZlib(const unsigned char* in, size_t length, std::vector<unsigned char>& out, size_t limit) {
    if (in == nullptr || length == 0 || out.size() > limit) return false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    const size_t start = out.size();
    // Room for one byte past the limit tells a stream that decodes to more apart from
    // one that ends exactly there.
    const size_t room = limit - start + 1;
    size_t produced = 0;
    size_t consumed = 0;
    int status = Z_OK;
    // Z_BUF_ERROR (no progress: the input ended early) and every other code end it too.
    while (status == Z_OK && produced < room) {
        const size_t inStep = std::min<size_t>(length - consumed, 1u << 30);
        // The output grows with what is decoded, never to the limit at once.
        const size_t outStep = std::min<size_t>(room - produced, 256u << 10);
        out.resize(start + produced + outStep);
        z.next_in = const_cast<unsigned char*>(in + consumed);
        z.avail_in = static_cast<uInt>(inStep);
        z.next_out = out.data() + start + produced;
        z.avail_out = static_cast<uInt>(outStep);
        status = inflate(&z, Z_NO_FLUSH);
        consumed += inStep - z.avail_in;
        produced += outStep - z.avail_out;
    }
    inflateEnd(&z);
    out.resize(start + produced);
    if (status != Z_STREAM_END || produced > limit - start) {
        if (out.size() > limit) out.resize(limit);
        return false;
    }
    return true;
}

}  // namespace decmpfs
