// The primitives that unlock an encrypted APFS volume, taken from libcrypto: SHA-256,
// HMAC-SHA-256, PBKDF2-HMAC-SHA-256, AES key unwrapping and the helpers that keep
// secrets out of memory and out of timing. Nothing here logs.
#ifndef TARNWELL_APFSCRYPTO_H
#define TARNWELL_APFSCRYPTO_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

class AES {
public:
    enum Mode { AES_128 = 0, AES_192 = 1, AES_256 = 2 };
    // Key length in bytes of a mode, 0 for an unknown one.
    static size_t KeyLength(Mode mode);
};

class SHA256 {
public:
    static constexpr size_t kDigestLength = 32;
    SHA256();
    ~SHA256();
    SHA256(const SHA256&) = delete;
    SHA256& operator=(const SHA256&) = delete;
    bool Init();
    bool Update(const void* data, size_t length);
    bool Final(unsigned char digest[kDigestLength]);

private:
    EVP_MD_CTX* m_ctx;
};

constexpr size_t kPbkdf2MaxSalt = 16;
constexpr size_t kPbkdf2MaxOutput = 32;
// A derivation above this many rounds is refused: the count comes from the disk, and
// a hostile one in the billions would pin a processor for hours.
constexpr uint32_t kPbkdf2MaxIterations = 10000000;

bool HMAC_SHA256(const void* key, size_t keyLength, const void* data, size_t length, unsigned char out[32]);

// false for a salt above 16 bytes, an output above 32 bytes, no or too many iterations,
// or when stop (asked every few thousand rounds) answers true.
bool PBKDF2_HMAC_SHA256(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                        uint32_t iterations, unsigned char* out, size_t outLength,
                        const std::function<bool()>& stop = std::function<bool()>());

// RFC 3394 unwrap of inLength bytes (a multiple of 8, 24 to 40) into inLength - 8 bytes.
// True only when the integrity check value is the RFC's default. iv, when given,
// receives the unwrapped check value (64 bits, big-endian).
bool Rfc3394_KeyUnwrap(unsigned char* out, const unsigned char* in, size_t inLength, const unsigned char* key,
                       AES::Mode mode, uint64_t* iv = nullptr);
// The inverse, for building test volumes and checking the round trip.
bool Rfc3394_KeyWrap(unsigned char* out, const unsigned char* in, size_t inLength, const unsigned char* key,
                     AES::Mode mode);

// Overwrites a secret so that the compiler cannot drop the stores.
void SecureWipe(void* data, size_t length);
void SecureWipe(std::string& secret);
// Compares without an early exit; only the lengths may show in the timing.
bool ConstantTimeEqual(const void* a, size_t aLength, const void* b, size_t bLength);

#endif
