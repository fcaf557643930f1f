#include "FileSystem/APFS/ApfsCrypto.h"

#include <cstring>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

constexpr size_t kShaBlock = 64;
// Rounds between two questions to the stop callback.
constexpr uint32_t kStopCheckEvery = 4096;

const EVP_CIPHER* WrapCipher(AES::Mode mode)
{
    switch (mode) {
    case AES::AES_128: return EVP_aes_128_wrap();
    case AES::AES_192: return EVP_aes_192_wrap();
    case AES::AES_256: return EVP_aes_256_wrap();
    }
    return nullptr;
}

// One wrap or unwrap; the check value is the RFC's default, which libcrypto verifies.
bool Wrap(unsigned char* out, const unsigned char* in, size_t inLength, const unsigned char* key,
          AES::Mode mode, bool encrypt)
{
    const EVP_CIPHER* cipher = WrapCipher(mode);
    if (out == nullptr || in == nullptr || key == nullptr || cipher == nullptr || inLength > 1024 ||
        inLength % 8 != 0 || inLength < (encrypt ? 16u : 24u))
        return false;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr)
        return false;
    EVP_CIPHER_CTX_set_flags(ctx, EVP_CIPHER_CTX_FLAG_WRAP_ALLOW);
    int n = 0, tail = 0;
    const int len = static_cast<int>(inLength);
    bool ok = EVP_CipherInit_ex(ctx, cipher, nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, out, &n, in, len) == 1 && EVP_CipherFinal_ex(ctx, out + n, &tail) == 1;
    const size_t expected = encrypt ? inLength + 8 : inLength - 8;
    ok = ok && static_cast<size_t>(n + tail) == expected;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        SecureWipe(out, expected);
    return ok;
}

}  // namespace

size_t AES::KeyLength(Mode mode)
{
    switch (mode) {
    case AES_128: return 16;
    case AES_192: return 24;
    case AES_256: return 32;
    }
    return 0;
}

SHA256::SHA256() : m_ctx(EVP_MD_CTX_new()) { Init(); }

SHA256::~SHA256() { EVP_MD_CTX_free(m_ctx); }

bool SHA256::Init() { return m_ctx != nullptr && EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr) == 1; }

bool SHA256::Update(const void* data, size_t length)
{
    return m_ctx != nullptr && (length == 0 || EVP_DigestUpdate(m_ctx, data, length) == 1);
}

bool SHA256::Final(unsigned char digest[kDigestLength])
{
    unsigned n = 0;
    return m_ctx != nullptr && EVP_DigestFinal_ex(m_ctx, digest, &n) == 1 && n == kDigestLength;
}

bool HMAC_SHA256(const void* key, size_t keyLength, const void* data, size_t length, unsigned char out[32])
{
    static const unsigned char kEmpty[1] = {0};
    unsigned n = 0;
    if (key == nullptr)
        key = kEmpty;
    if (data == nullptr)
        data = kEmpty;
    if (keyLength > 0x7FFFFFFF)
        return false;
    return HMAC(EVP_sha256(), key, static_cast<int>(keyLength), static_cast<const unsigned char*>(data), length,
                out, &n) != nullptr &&
           n == 32;
}

bool PBKDF2_HMAC_SHA256(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                        uint32_t iterations, unsigned char* out, size_t outLength, const std::function<bool()>& stop)
{
    if (out == nullptr || outLength == 0 || outLength > kPbkdf2MaxOutput || saltLength > kPbkdf2MaxSalt ||
        (salt == nullptr && saltLength != 0) || (password == nullptr && passwordLength != 0) || iterations == 0 ||
        iterations > kPbkdf2MaxIterations)
        return false;

    // HMAC's two padded key blocks are hashed once; every round continues from copies of
    // those states, so a round costs four compressions.
    unsigned char key[kShaBlock] = {};
    if (passwordLength > kShaBlock) {
        SHA256 digest;
        if (!digest.Update(password, passwordLength) || !digest.Final(key))
            return false;
    } else if (passwordLength > 0) {
        memcpy(key, password, passwordLength);
    }
    unsigned char pad[kShaBlock];
    EVP_MD_CTX* inner = EVP_MD_CTX_new();
    EVP_MD_CTX* outer = EVP_MD_CTX_new();
    EVP_MD_CTX* work = EVP_MD_CTX_new();
    bool ok = inner != nullptr && outer != nullptr && work != nullptr;
    for (size_t i = 0; i < kShaBlock; ++i)
        pad[i] = static_cast<unsigned char>(key[i] ^ 0x36);
    ok = ok && EVP_DigestInit_ex(inner, EVP_sha256(), nullptr) == 1 && EVP_DigestUpdate(inner, pad, kShaBlock) == 1;
    for (size_t i = 0; i < kShaBlock; ++i)
        pad[i] = static_cast<unsigned char>(key[i] ^ 0x5C);
    ok = ok && EVP_DigestInit_ex(outer, EVP_sha256(), nullptr) == 1 && EVP_DigestUpdate(outer, pad, kShaBlock) == 1;

    // One block of output is all a 32-byte result needs: block index 1.
    unsigned char u[32], t[32];
    const unsigned char index[4] = {0, 0, 0, 1};
    unsigned n = 0;
    ok = ok && EVP_MD_CTX_copy_ex(work, inner) == 1 && (saltLength == 0 || EVP_DigestUpdate(work, salt, saltLength) == 1) &&
         EVP_DigestUpdate(work, index, 4) == 1 && EVP_DigestFinal_ex(work, u, &n) == 1 &&
         EVP_MD_CTX_copy_ex(work, outer) == 1 && EVP_DigestUpdate(work, u, 32) == 1 &&
         EVP_DigestFinal_ex(work, u, &n) == 1;
    if (ok)
        memcpy(t, u, 32);
    for (uint32_t round = 1; ok && round < iterations; ++round) {
        if (stop && round % kStopCheckEvery == 0 && stop()) {
            ok = false;
            break;
        }
        ok = EVP_MD_CTX_copy_ex(work, inner) == 1 && EVP_DigestUpdate(work, u, 32) == 1 &&
             EVP_DigestFinal_ex(work, u, &n) == 1 && EVP_MD_CTX_copy_ex(work, outer) == 1 &&
             EVP_DigestUpdate(work, u, 32) == 1 && EVP_DigestFinal_ex(work, u, &n) == 1;
        for (size_t i = 0; ok && i < 32; ++i)
            t[i] ^= u[i];
    }
    if (ok)
        memcpy(out, t, outLength);
    SecureWipe(key, sizeof key);
    SecureWipe(pad, sizeof pad);
    SecureWipe(u, sizeof u);
    SecureWipe(t, sizeof t);
    // Freeing a digest context clears its state.
    EVP_MD_CTX_free(inner);
    EVP_MD_CTX_free(outer);
    EVP_MD_CTX_free(work);
    return ok;
}

bool Rfc3394_KeyUnwrap(unsigned char* out, const unsigned char* in, size_t inLength, const unsigned char* key,
                       AES::Mode mode, uint64_t* iv)
{
    if (iv != nullptr)
        *iv = 0;
    const bool ok = Wrap(out, in, inLength, key, mode, false);
    // libcrypto only succeeds when the check value is the default one.
    if (ok && iv != nullptr)
        *iv = 0xA6A6A6A6A6A6A6A6ull;
    return ok;
}

bool Rfc3394_KeyWrap(unsigned char* out, const unsigned char* in, size_t inLength, const unsigned char* key,
                     AES::Mode mode)
{
    return Wrap(out, in, inLength, key, mode, true);
}

void SecureWipe(void* data, size_t length)
{
    if (data != nullptr && length > 0)
        OPENSSL_cleanse(data, length);
}

void SecureWipe(std::string& secret)
{
    if (!secret.empty())
        OPENSSL_cleanse(&secret[0], secret.size());
    secret.clear();
    secret.shrink_to_fit();
}

bool ConstantTimeEqual(const void* a, size_t aLength, const void* b, size_t bLength)
{
    if (aLength != bLength)
        return false;
    return aLength == 0 || CRYPTO_memcmp(a, b, aLength) == 0;
}
