// Reading a found file chunk by chunk for saving, around unreadable sectors.
//
// A chunk whose read met unreadable sectors (the engine's count for the calling thread
// grew) is read again in page-sized pieces, so that what can be read around them is kept:
// a failed read gave nothing, and the engine may have skipped ahead of a run of failures
// without trying. A piece that fails while the count grows becomes zeros; one that fails
// otherwise fails the chunk. Header-only: the main program and the tools share it.
#ifndef TARNWELL_FOUNDFILECHUNK_H
#define TARNWELL_FOUNDFILECHUNK_H

#include <algorithm>
#include <cstring>

#include "TarnwellInterface.h"

namespace foundfile {

// What the pieces are read in: a page, what a disk behind the kernel's cache is read in.
constexpr int kUnreadablePiece = 4096;

struct ChunkRead {
    int result = 0;                    // 0, or the engine's failure
    int got = 0;                       // bytes delivered (short only at the file's end)
    unsigned long long unreadable = 0; // bytes that stayed unreadable and became zeros
};

// Reads want bytes at offset of file into buffer; unreadableSoFar() answers the engine's
// count for this thread.
template <class Counter>
ChunkRead ReadChunk(IFileInfo* file, char* buffer, int want, long long offset, Counter unreadableSoFar) {
    ChunkRead out;
    const unsigned long long before = unreadableSoFar();
    out.result = file->ReadFile(buffer, want, offset, &out.got);
    if (unreadableSoFar() == before) return out;
    const unsigned long long again = unreadableSoFar();
    int done = 0;
    out.result = 0;
    while (done < want) {
        const int piece = std::min(kUnreadablePiece, want - done);
        const unsigned long long at = unreadableSoFar();
        int count = 0;
        const int result = file->ReadFile(buffer + done, piece, offset + done, &count);
        if (result != 0 && unreadableSoFar() != at) {
            memset(buffer + done, 0, static_cast<size_t>(piece));
            count = piece;
        } else if (result != 0 || count < 0 || count > piece) {
            out.result = result != 0 ? result : -1;
            out.got = count;
            return out;
        } else if (count == 0) {
            break;   // the engine has no more of the file: the caller sees a short chunk
        }
        done += count;
    }
    out.got = done;
    out.unreadable = unreadableSoFar() - again;
    return out;
}

}  // namespace foundfile

#endif
