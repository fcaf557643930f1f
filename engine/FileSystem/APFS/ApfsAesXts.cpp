#include "FileSystem/APFS/ApfsAesXts.h"

#include <algorithm>
#include <cstring>

#include <openssl/evp.h>

#if defined(__SSE2__)
#include <emmintrin.h>
// The vector tweak arithmetic treats a register's lanes as the little-endian tweak.
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "XTS tweak arithmetic assumes a little-endian machine"
#endif
#endif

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

constexpr size_t kBatch = 8;                 // units per pass
constexpr size_t kBlocks = AesXts::kUnit / 16;  // AES blocks per unit

#if defined(__SSE2__)
typedef __m128i Tweaks[kBatch * kBlocks];

// x times t in GF(2^128): each 32-bit lane shifts left, the bit that leaves a lane
// enters the next, and the bit that leaves the top folds back as 0x87.
inline __m128i Times2(__m128i t)
{
    const __m128i carries = _mm_and_si128(_mm_srai_epi32(t, 31), _mm_set_epi32(0x87, 1, 1, 1));
    return _mm_xor_si128(_mm_slli_epi32(t, 1), _mm_shuffle_epi32(carries, 0x93));
}

// XORs every block of the batch with its tweak and keeps the tweaks. The units' tweak
// chains are independent: stepping them side by side keeps the processor busy while
// each multiplication waits for the one before it.
void MaskWithTweaks(unsigned char* data, const unsigned char* first, size_t units, Tweaks tweaks)
{
    __m128i t[kBatch];
    for (size_t u = 0; u < units; ++u)
        t[u] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * u));
    for (size_t i = 0; i < kBlocks; ++i) {
        for (size_t u = 0; u < units; ++u) {
            const size_t k = u * kBlocks + i;
            __m128i* p = reinterpret_cast<__m128i*>(data + 16 * k);
            tweaks[k] = t[u];
            _mm_storeu_si128(p, _mm_xor_si128(_mm_loadu_si128(p), t[u]));
            t[u] = Times2(t[u]);
        }
    }
}

void Unmask(unsigned char* data, size_t blocks, const Tweaks tweaks)
{
    for (size_t k = 0; k < blocks; ++k) {
        __m128i* p = reinterpret_cast<__m128i*>(data + 16 * k);
        _mm_storeu_si128(p, _mm_xor_si128(_mm_loadu_si128(p), tweaks[k]));
    }
}
#else
typedef unsigned char Tweaks[kBatch * kBlocks][16];

void MaskWithTweaks(unsigned char* data, const unsigned char* first, size_t units, Tweaks tweaks)
{
    for (size_t u = 0; u < units; ++u) {
        unsigned char t[16];
        memcpy(t, first + 16 * u, 16);
        for (size_t i = 0; i < kBlocks; ++i) {
            const size_t k = u * kBlocks + i;
            memcpy(tweaks[k], t, 16);
            for (int b = 0; b < 16; ++b)
                data[16 * k + b] ^= t[b];
            NextTweak(t);
        }
    }
}

void Unmask(unsigned char* data, size_t blocks, const Tweaks tweaks)
{
    for (size_t k = 0; k < blocks; ++k)
        for (int b = 0; b < 16; ++b)
            data[16 * k + b] ^= tweaks[k][b];
}
#endif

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

bool AesXts::DecryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit)
{
    return CryptUnits(out, in, count, firstUnit, false);
}

bool AesXts::EncryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit)
{
    return CryptUnits(out, in, count, firstUnit, true);
}

bool AesXts::CryptUnits(unsigned char* out, const unsigned char* in, uint64_t count, uint64_t firstUnit,
                        bool encrypt)
{
    if (!m_keyed || out == nullptr || in == nullptr)
        return false;
    Tweaks tweaks;                                            // every block's tweak
    bool ok = true;
    for (uint64_t done = 0; ok && done < count;) {
        const size_t units = static_cast<size_t>(std::min<uint64_t>(kBatch, count - done));
        unsigned char first[kBatch * 16] = {};
        for (size_t u = 0; u < units; ++u) {
            const uint64_t number = firstUnit + done + u;
            for (int b = 0; b < 8; ++b)
                first[16 * u + b] = static_cast<unsigned char>(number >> (8 * b));
        }
        int n = 0;
        if (EVP_CipherUpdate(m_tweak, first, &n, first, static_cast<int>(16 * units)) != 1 ||
            static_cast<size_t>(n) != 16 * units) {
            ok = false;
            break;
        }
        const size_t bytes = units * kUnit;
        unsigned char* o = out + done * kUnit;
        if (o != in + done * kUnit)
            memmove(o, in + done * kUnit, bytes);
        MaskWithTweaks(o, first, units, tweaks);
        EVP_CIPHER_CTX* ctx = encrypt ? m_dataEnc : m_dataDec;
        if (EVP_CipherUpdate(ctx, o, &n, o, static_cast<int>(bytes)) != 1 || static_cast<size_t>(n) != bytes) {
            ok = false;
            break;
        }
        Unmask(o, units * kBlocks, tweaks);
        done += units;
    }
    // The tweaks stay on the stack unwiped: they are encryptions of unit numbers, not the
    // keys, and clearing 8 KiB per batch would cost about a third of the speed.
    return ok;
}
