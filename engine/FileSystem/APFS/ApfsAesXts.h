// XTS-AES-128 decryption of the 512-byte units of an encrypted APFS volume. The tweak of
// a unit is its number as a little-endian 64-bit value followed by eight zero bytes.
#ifndef TARNWELL_APFSAESXTS_H
#define TARNWELL_APFSAESXTS_H

#include <cstddef>
#include <cstdint>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

class AesXts {
public:
    static constexpr size_t kUnit = 512;
    AesXts();
    ~AesXts();
    AesXts(const AesXts&) = delete;
    AesXts& operator=(const AesXts&) = delete;

    bool SetKey(const unsigned char dataKey[16], const unsigned char tweakKey[16]);
    bool HasKey() const { return m_keyed; }
    // Forgets the key and clears every copy of it.
    void Clear();
    // Decrypts length bytes (a non-zero multiple of 16) as one unit; out may equal in.
    bool Decrypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit);
    // Encryption, used by tests and by the volume builder to check the round trip.
    bool Encrypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit);
    // Decrypts count consecutive 512-byte units numbered from firstUnit, the way a
    // volume's blocks are read. Eight units share one pass of AES over their tweaks and
    // one over their data, which saves the cipher's per-call set-up of each unit.
    bool DecryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit);
    bool EncryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit);

private:
    bool Crypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit, bool encrypt);
    bool CryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit, bool encrypt);
    bool CryptByBlocks(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit, bool encrypt);

    // The XTS cipher of libcrypto, and the plain AES schedules of the two halves for a
    // key whose halves are equal (libcrypto's XTS refuses those; keybags use them).
    EVP_CIPHER_CTX* m_dec;
    EVP_CIPHER_CTX* m_enc;
    EVP_CIPHER_CTX* m_dataDec;
    EVP_CIPHER_CTX* m_dataEnc;
    EVP_CIPHER_CTX* m_tweak;
    bool m_keyed = false;
    bool m_sameHalves = false;
};

#endif
