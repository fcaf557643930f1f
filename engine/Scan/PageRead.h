// A request the source refused, read again in pieces.
//
// The tolerant reader (CDiskIO::ReadEx) reads around unreadable sectors, and after a run
// of them skips ahead without trying, so that a long dead stretch costs little. Within
// one large request that skip also hands back zeros for sectors right after a small bad
// stretch that would have read. The scans therefore read a refused request again in
// halves, down to single pages: what the source delivers is taken as it is, and only a
// refused page goes to the tolerant reader, whose skip then reaches no further than that
// page. After many refused pages in a row the rest of the request is the tolerant
// reader's at once.
#ifndef TARNWELL_PAGEREAD_H
#define TARNWELL_PAGEREAD_H

#include <functional>

namespace tw {

// Bytes of the pages a refused request is read again in.
constexpr unsigned kRereadPage = 4096;

// One plain read of n bytes at pos: the bytes delivered (fewer at the end of the source),
// -1 when the source refused it.
using PlainRead = std::function<int(long long pos, unsigned char* out, unsigned n)>;
// The tolerant read of n bytes at pos: n (unreadable sectors as zeros), fewer at the end
// of the source, -1 when not one sector could be read.
using TolerantRead = std::function<int(long long pos, unsigned char* out, unsigned n)>;

// Reads of an open source that pass by the system's cache: a second descriptor of the
// same file opened for direct I/O, read through an aligned buffer. Through the cache,
// the pages around a refused one are read (and refused) together with it, so they would
// stay unreadable too. Where direct I/O is refused (a file system without it), or for a
// request above kLargestDirect, plain positioned reads stand in.
class DirectPages {
public:
    static constexpr unsigned kLargestDirect = 8u << 20;

    explicit DirectPages(int fd);
    ~DirectPages();
    DirectPages(const DirectPages&) = delete;
    DirectPages& operator=(const DirectPages&) = delete;
    // n bytes at pos: the bytes delivered (fewer at the end of the source), -1 when the
    // source refused them.
    int Read(long long pos, unsigned char* out, unsigned n);

private:
    int m_fd;             // the source's own descriptor (not owned)
    int m_direct = -1;    // the direct one, -1 when refused
    unsigned char* m_buffer = nullptr;
    unsigned m_capacity = 0;
};

// Reads size bytes at pos again after the whole request was refused: in halves down to
// the source's pages, plain first and tolerant where a page is refused. The bytes
// delivered (fewer when the source ends, zeros where it would not read); -1 when not one
// byte of the request could be read, or when a refused page failed without unreadable
// sectors (the tolerant reader counted none: the source failed otherwise).
int ReadInPages(long long pos, unsigned char* out, unsigned size, const PlainRead& plain,
                const TolerantRead& tolerant);

}  // namespace tw

#endif
