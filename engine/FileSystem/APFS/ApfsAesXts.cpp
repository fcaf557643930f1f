#include "FileSystem/APFS/ApfsAesXts.h"

#include <cstring>

#include <openssl/evp.h>

#include "FileSystem/APFS/ApfsCrypto.h"

namespace {

void Tweak(unsigned char iv[16], uint64_t unit)
{
    for (int i = 0; i < 8; ++i)
        iv[i] = static_cast<unsigned char>(unit >> (8 * i));
    memset(iv + 8, 0, 8);
}

// Multiplies a tweak by the primitive element x of GF(2^128), little-endian.
void NextTweak(unsigned char t[16])
{
    unsigned carry = 0;
    for (int i = 0; i < 16; ++i) {
        const unsigned next = t[i] >> 7;
        t[i] = static_cast<unsigned char>((t[i] << 1) | carry);
        carry = next;
    }
    if (carry)
        t[0] ^= 0x87;
}

bool EcbInit(EVP_CIPHER_CTX* ctx, const unsigned char key[16], int encrypt)
{
    return ctx != nullptr && EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt) == 1 &&
           EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
}

}  // namespace

AesXts::AesXts()
    : m_dec(EVP_CIPHER_CTX_new()), m_enc(EVP_CIPHER_CTX_new()), m_dataDec(EVP_CIPHER_CTX_new()),
      m_dataEnc(EVP_CIPHER_CTX_new()), m_tweak(EVP_CIPHER_CTX_new())
{
}

AesXts::~AesXts()
{
    // Freeing a cipher context clears its key schedule.
    EVP_CIPHER_CTX_free(m_dec);
    EVP_CIPHER_CTX_free(m_enc);
    EVP_CIPHER_CTX_free(m_dataDec);
    EVP_CIPHER_CTX_free(m_dataEnc);
    EVP_CIPHER_CTX_free(m_tweak);
}

void AesXts::Clear()
{
    for (EVP_CIPHER_CTX* ctx : {m_dec, m_enc, m_dataDec, m_dataEnc, m_tweak})
        if (ctx != nullptr)
            EVP_CIPHER_CTX_reset(ctx);
    m_keyed = false;
    m_sameHalves = false;
}

bool AesXts::SetKey(const unsigned char dataKey[16], const unsigned char tweakKey[16])
{
    Clear();
    if (dataKey == nullptr || tweakKey == nullptr)
        return false;
    m_sameHalves = ConstantTimeEqual(dataKey, 16, tweakKey, 16);
    bool ok = EcbInit(m_dataDec, dataKey, 0) && EcbInit(m_dataEnc, dataKey, 1) && EcbInit(m_tweak, tweakKey, 1);
    if (ok && !m_sameHalves) {
        unsigned char key[32];
        memcpy(key, dataKey, 16);
        memcpy(key + 16, tweakKey, 16);
        ok = m_dec != nullptr && m_enc != nullptr &&
             EVP_CipherInit_ex(m_dec, EVP_aes_128_xts(), nullptr, key, nullptr, 0) == 1 &&
             EVP_CipherInit_ex(m_enc, EVP_aes_128_xts(), nullptr, key, nullptr, 1) == 1;
        SecureWipe(key, sizeof key);
    }
    if (!ok) {
        Clear();
        return false;
    }
    m_keyed = true;
    return true;
}

bool AesXts::Decrypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit)
{
    return Crypt(out, in, length, unit, false);
}

bool AesXts::Encrypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit)
{
    return Crypt(out, in, length, unit, true);
}

bool AesXts::Crypt(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit, bool encrypt)
{
    if (!m_keyed || out == nullptr || in == nullptr || length == 0 || length % 16 != 0 || length > (1u << 24))
        return false;
    if (m_sameHalves)
        return CryptByBlocks(out, in, length, unit, encrypt);
    unsigned char iv[16];
    Tweak(iv, unit);
    EVP_CIPHER_CTX* ctx = encrypt ? m_enc : m_dec;
    int n = 0;
    return EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, -1) == 1 &&
           EVP_CipherUpdate(ctx, out, &n, in, static_cast<int>(length)) == 1 && static_cast<size_t>(n) == length;
}

// XTS written out over single AES blocks: the tweaks are laid over the unit, the unit
// goes through AES in one call, and the tweaks are laid over it again.
bool AesXts::CryptByBlocks(unsigned char* out, const unsigned char* in, size_t length, uint64_t unit, bool encrypt)
{
    unsigned char t[16], first[16];
    Tweak(first, unit);
    int n = 0;
    if (EVP_CipherUpdate(m_tweak, t, &n, first, 16) != 1 || n != 16)
        return false;
    memcpy(first, t, 16);
    for (size_t off = 0; off < length; off += 16) {
        for (int i = 0; i < 16; ++i)
            out[off + i] = static_cast<unsigned char>(in[off + i] ^ t[i]);
        NextTweak(t);
    }
    EVP_CIPHER_CTX* ctx = encrypt ? m_dataEnc : m_dataDec;
    if (EVP_CipherUpdate(ctx, out, &n, out, static_cast<int>(length)) != 1 || static_cast<size_t>(n) != length)
        return false;
    memcpy(t, first, 16);
    for (size_t off = 0; off < length; off += 16) {
        for (int i = 0; i < 16; ++i)
            out[off + i] ^= t[i];
        NextTweak(t);
    }
    SecureWipe(t, sizeof t);
    SecureWipe(first, sizeof first);
    return true;
}
