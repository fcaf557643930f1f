// How the main program and the thumbnail decoding program talk, over the one socket
// that is the decoder's standard input and output. Once started and ready, the decoder
// greets with the 4 bytes of kGreeting and one byte that tells how it is confined
// (kConfinedByLandlock, kConfinedBySeccomp); then one request at a time, each
// answered before the next is sent:
//
//   request  length (4 bytes), then that many bytes of a found file; the length is
//            1 .. kThumbnailMaxFileBytes
//   reply    width, height, byte count (4 bytes each), then that many bytes of pixels:
//            rows from the top, each pixel a 32-bit ARGB value (QImage::Format_ARGB32)
//            of 4 bytes; 0 x 0 with no bytes when the file holds no picture to show
//
// Every number is little-endian. The decoder reads untrusted files, so the main program
// believes nothing of a reply it has not checked: the size fits the tile's picture area
// and the byte count is exactly that of the pixels.
#ifndef FENNICK_THUMBNAILER_THUMBNAILFRAMES_H
#define FENNICK_THUMBNAILER_THUMBNAILFRAMES_H

#include "ThumbnailDecode.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace thumbnailframes {

constexpr char kGreeting[4] = {'T', 'H', 'M', '1'};
constexpr int kGreetingBytes = 5;
// The bits of the greeting's last byte.
constexpr unsigned char kConfinedByLandlock = 1;
constexpr unsigned char kConfinedBySeccomp = 2;
constexpr int kRequestHeaderBytes = 4;
constexpr int kReplyHeaderBytes = 12;
constexpr int kMaxPixelBytes = kThumbnailWidth * kThumbnailHeight * 4;

struct ReplyHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytes = 0;
};

// The greeting of a decoder confined as `confined` tells.
QByteArray Greeting(unsigned char confined);
// The confinement byte of a greeting of kGreetingBytes; false when it is none.
bool ParseGreeting(const char* greeting, unsigned char* confined);

// The header of a request for `length` bytes.
QByteArray RequestHeader(uint32_t length);
// The length a request header announces; false when it is out of bounds.
bool ParseRequestHeader(const char* header, uint32_t* length);

// The whole reply for a decoded picture (a null image for "no picture"); a picture
// larger than the tile's picture area has no reply and gives an empty array.
QByteArray Reply(const QImage& image);
// The header of a reply; false unless it is one that Reply could have made.
bool ParseReplyHeader(const char* header, ReplyHeader* reply);
// The picture of a checked header and its `reply.bytes` bytes of pixels.
QImage ReplyPicture(const ReplyHeader& reply, const char* pixels);

}  // namespace thumbnailframes

#endif
