// MD5 message digest, RFC 1321.
#include "md5.h"

#include <cstring>

namespace {

const unsigned int kInitState[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// Shift amounts of the four rounds.
const unsigned int S11 = 7, S12 = 12, S13 = 17, S14 = 22;
const unsigned int S21 = 5, S22 = 9, S23 = 14, S24 = 20;
const unsigned int S31 = 4, S32 = 11, S33 = 16, S34 = 23;
const unsigned int S41 = 6, S42 = 10, S43 = 15, S44 = 21;

// Bitwise choice: where a bit of x is 1 the result takes y's bit, otherwise z's. G makes the same
// kind of choice with z as the selector.
inline unsigned int F(unsigned int x, unsigned int y, unsigned int z) { return (x & y) | (~x & z); }
inline unsigned int G(unsigned int x, unsigned int y, unsigned int z) { return (x & z) | (y & ~z); }
inline unsigned int H(unsigned int x, unsigned int y, unsigned int z) { return x ^ y ^ z; }
inline unsigned int I(unsigned int x, unsigned int y, unsigned int z) { return y ^ (x | ~z); }

// n must stay between 1 and 31, because shifting a 32-bit value by 32 is undefined. The shift
// constants above run from 4 to 23.
inline unsigned int RotateLeft(unsigned int x, unsigned int n) { return (x << n) | (x >> (32 - n)); }

// One step of round 1; GG, HH and II differ only in the mixing function. Only a is changed,
// through its reference, and the sums rely on unsigned wrap-around modulo 2^32.
inline void FF(unsigned int& a, unsigned int b, unsigned int c, unsigned int d, unsigned int x,
               unsigned int s, unsigned int ac) {
    a = RotateLeft(a + F(b, c, d) + x + ac, s) + b;
}
inline void GG(unsigned int& a, unsigned int b, unsigned int c, unsigned int d, unsigned int x,
               unsigned int s, unsigned int ac) {
    a = RotateLeft(a + G(b, c, d) + x + ac, s) + b;
}
inline void HH(unsigned int& a, unsigned int b, unsigned int c, unsigned int d, unsigned int x,
               unsigned int s, unsigned int ac) {
    a = RotateLeft(a + H(b, c, d) + x + ac, s) + b;
}
inline void II(unsigned int& a, unsigned int b, unsigned int c, unsigned int d, unsigned int x,
               unsigned int s, unsigned int ac) {
    a = RotateLeft(a + I(b, c, d) + x + ac, s) + b;
}

}  // namespace

// State and count must be set before init, which reads both. For an empty text init returns at
// once, and getDigest then gives the digest of the empty message.
MD5::MD5(const std::string& text) : finished(false) {
    std::memcpy(state, kInitState, sizeof(state));
    count[0] = count[1] = 0;
    std::memset(buffer, 0, sizeof(buffer));
    std::memset(digest, 0, sizeof(digest));
    init(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Tops up the buffer to 64 bytes, transforms it, takes further whole blocks straight from data and
// keeps the rest for later. With 10 bytes buffered and 150 arriving, partLen is 54; bytes 54 to
// 117 form a second block, and the last 32 wait in the buffer.
void MD5::init(const unsigned char* data, unsigned long length) {
    // Returning before finished is cleared keeps an already computed digest valid.
    if (length == 0) {
        return;
    }
    finished = false;

    unsigned long index = (count[0] >> 3) & 0x3F;   // bytes already in the buffer
    // The bit count is 64 bits wide, kept as two words.
    unsigned long long bits = (static_cast<unsigned long long>(count[1]) << 32) | count[0];
    // Bytes become bits by the shift of 3. Adding in 64 bits carries an overflow of the low word
    // into the high one.
    bits += static_cast<unsigned long long>(length) << 3;
    count[0] = static_cast<unsigned int>(bits);
    count[1] = static_cast<unsigned int>(bits >> 32);

    unsigned long partLen = 64 - index;
    unsigned long i = 0;
    if (length >= partLen) {
        std::memcpy(&buffer[index], data, partLen);
        transform(buffer);
        for (i = partLen; i + 63 < length; i += 64) {
            transform(&data[i]);
        }
        index = 0;
    }
    // If no block was completed, i is still 0 and the bytes are appended after those already
    // buffered. Otherwise index is 0 and the remainder, always under 64 bytes, starts the buffer
    // afresh.
    std::memcpy(&buffer[index], &data[i], length - i);
}

// Pads through the ordinary init path, then puts back state, count and buffer so that feeding can
// go on. The result is cached until more bytes arrive; the returned pointer refers to the member
// array, which a later recomputation overwrites.
const unsigned char* MD5::getDigest() {
    if (!finished) {
        unsigned int savedState[4];
        unsigned int savedCount[2];
        unsigned char savedBuffer[64];
        std::memcpy(savedState, state, sizeof(state));
        std::memcpy(savedCount, count, sizeof(count));
        std::memcpy(savedBuffer, buffer, sizeof(buffer));

        static const unsigned char kPadding[64] = {0x80};
        unsigned char bits[8];
        // The message length has to be captured before padding, since init adds the padding to
        // count as well.
        encode(count, bits, 8);
        unsigned long index = (count[0] >> 3) & 0x3F;
        // Padding is at least one byte and ends 8 bytes short of a block boundary. Index 3 gives
        // 53 (3 + 53 + 8 = 64); index 56 has no room left for the length and gives 64, the most
        // kPadding must supply.
        unsigned long padLen = (index < 56) ? (56 - index) : (120 - index);
        init(kPadding, padLen);
        init(bits, 8);
        encode(state, digest, 16);

        std::memcpy(state, savedState, sizeof(state));
        std::memcpy(count, savedCount, sizeof(count));
        std::memcpy(buffer, savedBuffer, sizeof(buffer));
        // This must follow the two init calls, as each of them clears the flag.
        finished = true;
    }
    return digest;
}

// Each byte gives its high four bits first, so 0x0A becomes "0a".
std::string MD5::toStr() {
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* d = getDigest();
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        text += kHex[d[i] >> 4];
        text += kHex[d[i] & 0x0F];
    }
    return text;
}

// Mixes one 64-byte block into state. Each round uses all 16 words once: the index rises by 1 in
// round 1, then by 5, 3 and 7 modulo 16, starting from words 0, 1, 5 and 0. The register arguments
// rotate from step to step, so each step updates a different one from its neighbours.
void MD5::transform(const unsigned char* block) {
    unsigned int a = state[0], b = state[1], c = state[2], d = state[3];
    unsigned int x[16];
    decode(block, x, 64);

    // Round 1
    FF(a, b, c, d, x[0], S11, 0xd76aa478); FF(d, a, b, c, x[1], S12, 0xe8c7b756);
    FF(c, d, a, b, x[2], S13, 0x242070db); FF(b, c, d, a, x[3], S14, 0xc1bdceee);
    FF(a, b, c, d, x[4], S11, 0xf57c0faf); FF(d, a, b, c, x[5], S12, 0x4787c62a);
    FF(c, d, a, b, x[6], S13, 0xa8304613); FF(b, c, d, a, x[7], S14, 0xfd469501);
    FF(a, b, c, d, x[8], S11, 0x698098d8); FF(d, a, b, c, x[9], S12, 0x8b44f7af);
    FF(c, d, a, b, x[10], S13, 0xffff5bb1); FF(b, c, d, a, x[11], S14, 0x895cd7be);
    FF(a, b, c, d, x[12], S11, 0x6b901122); FF(d, a, b, c, x[13], S12, 0xfd987193);
    FF(c, d, a, b, x[14], S13, 0xa679438e); FF(b, c, d, a, x[15], S14, 0x49b40821);

    // Round 2
    GG(a, b, c, d, x[1], S21, 0xf61e2562); GG(d, a, b, c, x[6], S22, 0xc040b340);
    GG(c, d, a, b, x[11], S23, 0x265e5a51); GG(b, c, d, a, x[0], S24, 0xe9b6c7aa);
    GG(a, b, c, d, x[5], S21, 0xd62f105d); GG(d, a, b, c, x[10], S22, 0x02441453);
    GG(c, d, a, b, x[15], S23, 0xd8a1e681); GG(b, c, d, a, x[4], S24, 0xe7d3fbc8);
    GG(a, b, c, d, x[9], S21, 0x21e1cde6); GG(d, a, b, c, x[14], S22, 0xc33707d6);
    GG(c, d, a, b, x[3], S23, 0xf4d50d87); GG(b, c, d, a, x[8], S24, 0x455a14ed);
    GG(a, b, c, d, x[13], S21, 0xa9e3e905); GG(d, a, b, c, x[2], S22, 0xfcefa3f8);
    GG(c, d, a, b, x[7], S23, 0x676f02d9); GG(b, c, d, a, x[12], S24, 0x8d2a4c8a);

    // Round 3
    HH(a, b, c, d, x[5], S31, 0xfffa3942); HH(d, a, b, c, x[8], S32, 0x8771f681);
    HH(c, d, a, b, x[11], S33, 0x6d9d6122); HH(b, c, d, a, x[14], S34, 0xfde5380c);
    HH(a, b, c, d, x[1], S31, 0xa4beea44); HH(d, a, b, c, x[4], S32, 0x4bdecfa9);
    HH(c, d, a, b, x[7], S33, 0xf6bb4b60); HH(b, c, d, a, x[10], S34, 0xbebfbc70);
    HH(a, b, c, d, x[13], S31, 0x289b7ec6); HH(d, a, b, c, x[0], S32, 0xeaa127fa);
    HH(c, d, a, b, x[3], S33, 0xd4ef3085); HH(b, c, d, a, x[6], S34, 0x04881d05);
    HH(a, b, c, d, x[9], S31, 0xd9d4d039); HH(d, a, b, c, x[12], S32, 0xe6db99e5);
    HH(c, d, a, b, x[15], S33, 0x1fa27cf8); HH(b, c, d, a, x[2], S34, 0xc4ac5665);

    // Round 4
    II(a, b, c, d, x[0], S41, 0xf4292244); II(d, a, b, c, x[7], S42, 0x432aff97);
    II(c, d, a, b, x[14], S43, 0xab9423a7); II(b, c, d, a, x[5], S44, 0xfc93a039);
    II(a, b, c, d, x[12], S41, 0x655b59c3); II(d, a, b, c, x[3], S42, 0x8f0ccc92);
    II(c, d, a, b, x[10], S43, 0xffeff47d); II(b, c, d, a, x[1], S44, 0x85845dd1);
    II(a, b, c, d, x[8], S41, 0x6fa87e4f); II(d, a, b, c, x[15], S42, 0xfe2ce6e0);
    II(c, d, a, b, x[6], S43, 0xa3014314); II(b, c, d, a, x[13], S44, 0x4e0811a1);
    II(a, b, c, d, x[4], S41, 0xf7537e82); II(d, a, b, c, x[11], S42, 0xbd3af235);
    II(c, d, a, b, x[2], S43, 0x2ad7d2bb); II(b, c, d, a, x[9], S44, 0xeb86d391);

    // The result is added to the previous state, not stored over it, so the outcome depends on all
    // earlier blocks and their order.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Writes words low byte first whatever the host's byte order: 0x67452301 becomes 01 23 45 67. The
// length is in bytes and should be a multiple of 4, as a shorter tail is not written.
void MD5::encode(const unsigned int* in, unsigned char* out, unsigned long length) {
    for (unsigned long i = 0, j = 0; j + 3 < length; ++i, j += 4) {
        out[j] = static_cast<unsigned char>(in[i] & 0xFF);
        out[j + 1] = static_cast<unsigned char>((in[i] >> 8) & 0xFF);
        out[j + 2] = static_cast<unsigned char>((in[i] >> 16) & 0xFF);
        out[j + 3] = static_cast<unsigned char>((in[i] >> 24) & 0xFF);
    }
}

// Inverse of encode. The casts come before the shifts because a plain byte would be promoted to
// signed int, where a shift by 24 can reach the sign bit.
void MD5::decode(const unsigned char* in, unsigned int* out, unsigned long length) {
    for (unsigned long i = 0, j = 0; j + 3 < length; ++i, j += 4) {
        out[i] = static_cast<unsigned int>(in[j]) | (static_cast<unsigned int>(in[j + 1]) << 8) |
                 (static_cast<unsigned int>(in[j + 2]) << 16) |
                 (static_cast<unsigned int>(in[j + 3]) << 24);
    }
}
