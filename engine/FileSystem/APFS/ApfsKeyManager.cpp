#include "FileSystem/APFS/ApfsKeyManager.h"

#include <cstring>
#include <vector>

#include "ByteOrder.h"
#include "ComFun.h"
#include "FileSystem/APFS/ApfsAesXts.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsCrypto.h"

namespace {

// The fixed prefix of every keybag record's HMAC key; the record's salt follows it.
const unsigned char kHmacKeyPrefix[6] = {0x01, 0x16, 0x20, 0x17, 0x15, 0x05};
// A keybag is one block on every volume seen; a few more are allowed, no more.
constexpr uint64_t kMaxKeybagBlocks = 16;

enum : uint32_t {
    kWrapAes256 = 0,
    kWrapAes128 = 2,
    kWrapAes256Alt = 0x10,
};

// Holds a secret buffer and clears it on every way out.
template <size_t N>
struct Secret {
    unsigned char bytes[N] = {};
    ~Secret() { SecureWipe(bytes, N); }
};

}  // namespace

bool APFSKeyManager::DecryptBlocks(unsigned char* buffer, uint64_t firstBlock, uint64_t blockCount,
                                   const unsigned char uuid[16])
{
    if (m_container == nullptr || buffer == nullptr || uuid == nullptr)
        return false;
    const uint64_t unitsPerBlock = m_container->GetBlockSize() / AesXts::kUnit;
    uint64_t unit = 0, units = 0;
    if (unitsPerBlock == 0 || __builtin_mul_overflow(firstBlock, unitsPerBlock, &unit) ||
        __builtin_mul_overflow(blockCount, unitsPerBlock, &units))
        return false;
    AesXts xts;
    if (!xts.SetKey(uuid, uuid))
        return false;
    return xts.DecryptUnits(buffer, buffer, units, unit);
}

bool APFSKeyManager::LoadAPFSKeybag(APFSKeybag& keybag, uint32_t type, uint64_t firstBlock, uint64_t blockCount,
                                    const unsigned char uuid[16])
{
    keybag.Clear();
    if (m_container == nullptr || blockCount == 0 || blockCount > kMaxKeybagBlocks)
        return false;
    const size_t length = static_cast<size_t>(blockCount) * m_container->GetBlockSize();
    if (length == 0)
        return false;
    std::vector<unsigned char> buffer(length);
    if (!m_container->ReadBlocks(buffer.data(), firstBlock, blockCount) ||
        !DecryptBlocks(buffer.data(), firstBlock, blockCount, uuid))
        return false;
    if (!VerifyBlock(buffer.data(), buffer.size()) || LE32(buffer.data() + 24) != type)
        return false;
    keybag.Load(buffer.data(), buffer.size());
    return true;
}

bool APFSKeyManager::Init(uint64_t firstBlock, uint64_t blockCount, const unsigned char uuid[16])
{
    m_initialised = false;
    if (uuid == nullptr || !LoadAPFSKeybag(m_keybag, APFS_OBJ_TYPE_KEYBAG, firstBlock, blockCount, uuid))
        return false;
    memcpy(m_uuid, uuid, 16);
    m_initialised = true;
    return true;
}

bool APFSKeyManager::DecodeBlobHeader(const bagdata_t& record, blob_header_t& header)
{
    APFSKeyParser outer(record);
    bagdata_t sequence;
    if (!outer.GetAny(0x30, sequence))
        return false;
    APFSKeyParser p(sequence);
    size_t hmacLength = 0, saltLength = 0;
    if (!p.GetUInt64(0x80, header.version) || !p.GetBytes(0x81, header.hmac, sizeof header.hmac, &hmacLength) ||
        hmacLength != sizeof header.hmac || !p.GetBytes(0x82, header.salt, sizeof header.salt, &saltLength) ||
        saltLength != sizeof header.salt)
        return false;
    header.payload = p.Rest();
    return true;
}

namespace {

// Both wrapped-key records open with the same fields (version, UUID, flags, wrapped key);
// `more` reads what follows them in the record.
template <class Blob, class More>
bool DecodeWrappedKeyBlob(const bagdata_t& payload, Blob& blob, More more)
{
    APFSKeyParser outer(payload);
    bagdata_t sequence;
    if (!outer.GetAny(0xA3, sequence))
        return false;
    APFSKeyParser p(sequence);
    size_t uuidLength = 0, flagsLength = 0;
    unsigned char flags[8] = {};
    if (!p.GetUInt64(0x80, blob.version) || !p.GetBytes(0x81, blob.uuid, sizeof blob.uuid, &uuidLength) ||
        !p.GetBytes(0x82, flags, sizeof flags, &flagsLength) ||
        !p.GetBytes(0x83, blob.wrapped, sizeof blob.wrapped, &blob.wrappedLength) || !more(p))
        return false;
    if (uuidLength != sizeof blob.uuid || flagsLength != sizeof flags)
        return false;
    blob.flags = LE64(flags);
    return true;
}

}

bool APFSKeyManager::DecodeKEKBlob(const bagdata_t& payload, kek_blob_t& kek)
{
    return DecodeWrappedKeyBlob(payload, kek, [&kek](APFSKeyParser& p) {
        return p.GetUInt64(0x84, kek.iterations) && p.GetBytes(0x85, kek.salt, sizeof kek.salt, &kek.saltLength);
    });
}

bool APFSKeyManager::DecodeVEKBlob(const bagdata_t& payload, vek_blob_t& vek)
{
    return DecodeWrappedKeyBlob(payload, vek, [](APFSKeyParser&) { return true; });
}

bool APFSKeyManager::VerifyBlob(const bagdata_t& record, bagdata_t& payload)
{
    blob_header_t header;
    if (!DecodeBlobHeader(record, header))
        return false;
    unsigned char material[sizeof kHmacKeyPrefix + sizeof header.salt];
    memcpy(material, kHmacKeyPrefix, sizeof kHmacKeyPrefix);
    memcpy(material + sizeof kHmacKeyPrefix, header.salt, sizeof header.salt);
    unsigned char key[32], mac[32];
    SHA256 digest;
    const bool ok = digest.Update(material, sizeof material) && digest.Final(key) &&
                    HMAC_SHA256(key, sizeof key, header.payload.data, header.payload.length, mac) &&
                    ConstantTimeEqual(mac, sizeof mac, header.hmac, sizeof header.hmac);
    if (ok)
        payload = header.payload;
    return ok;
}

bool APFSKeyManager::LoadVolumeKeybag(APFSKeybag& keybag, const unsigned char volumeUuid[16])
{
    keybag_entry_t where;
    if (!m_initialised || volumeUuid == nullptr || !m_keybag.FindKey(volumeUuid, KB_TAG_UNLOCK_RECORD, where) ||
        where.keyLength != 16)
        return false;
    return LoadAPFSKeybag(keybag, APFS_OBJ_TYPE_VOLUME_KEYBAG, LE64(where.key), LE64(where.key + 8), volumeUuid);
}

bool APFSKeyManager::UnwrapKek(const APFSKeybag& recs, const std::string& password, unsigned char kek[32])
{
    // The password's bytes up to its terminating NUL.
    const size_t passwordLength = strlen(password.c_str());
    std::function<bool()> stop = m_stop ? m_stop : std::function<bool()>([] { return CheckPauseAndStop(); });
    for (const keybag_entry_t& entry : recs.Entries(nullptr, KB_TAG_UNLOCK_RECORD)) {
        bagdata_t record{entry.key, entry.keyLength}, payload;
        kek_blob_t blob;
        if (!VerifyBlob(record, payload) || !DecodeKEKBlob(payload, blob))
            continue;
        const uint32_t wrap = static_cast<uint32_t>(blob.flags);
        if (wrap != kWrapAes256 && wrap != kWrapAes256Alt && wrap != kWrapAes128)
            continue;
        if (blob.wrappedLength < (wrap == kWrapAes128 ? 24u : 40u))
            continue;
        // Only the low 32 bits of the count are used; the derivation refuses a count
        // above its cap, which skips the record.
        Secret<32> derived;
        if (!PBKDF2_HMAC_SHA256(password.data(), passwordLength, blob.salt, blob.saltLength,
                                static_cast<uint32_t>(blob.iterations), derived.bytes, 32, stop)) {
            if (stop && stop())
                return false;
            continue;
        }
        const bool ok = wrap == kWrapAes128
                            ? Rfc3394_KeyUnwrap(kek, blob.wrapped, 24, derived.bytes, AES::AES_128)
                            : Rfc3394_KeyUnwrap(kek, blob.wrapped, 40, derived.bytes, AES::AES_256);
        if (ok) {
            if (wrap == kWrapAes128)
                memset(kek + 16, 0, 16);
            return true;
        }
    }
    return false;
}

bool APFSKeyManager::GetVolumeKey(unsigned char key[32], const unsigned char volumeUuid[16],
                                  const std::string& password)
{
    if (key == nullptr)
        return false;
    APFSKeybag recs;
    if (!LoadVolumeKeybag(recs, volumeUuid))
        return false;
    Secret<32> kek;
    if (!UnwrapKek(recs, password, kek.bytes))
        return false;

    keybag_entry_t entry;
    bagdata_t payload;
    vek_blob_t blob;
    if (!m_keybag.FindKey(volumeUuid, KB_TAG_VOLUME_KEY, entry) ||
        !VerifyBlob(bagdata_t{entry.key, entry.keyLength}, payload) || !DecodeVEKBlob(payload, blob))
        return false;
    SecureWipe(key, 32);
    if (blob.wrappedLength < (static_cast<uint32_t>(blob.flags) == kWrapAes128 ? 24u : 40u))
        return false;
    switch (static_cast<uint32_t>(blob.flags)) {
    case kWrapAes256:
        return Rfc3394_KeyUnwrap(key, blob.wrapped, 40, kek.bytes, AES::AES_256);
    case kWrapAes128: {
        if (!Rfc3394_KeyUnwrap(key, blob.wrapped, 24, kek.bytes, AES::AES_128))
            return false;
        // A 128-bit volume key brings its own tweak key: the first half of the digest of
        // the key and the record's UUID.
        Secret<32> digest;
        SHA256 sha;
        if (!sha.Update(key, 16) || !sha.Update(blob.uuid, 16) || !sha.Final(digest.bytes)) {
            SecureWipe(key, 32);
            return false;
        }
        memcpy(key + 16, digest.bytes, 16);
        return true;
    }
    default:
        return false;
    }
}

bool APFSKeyManager::GetPasswordHint(std::string& hint, const unsigned char volumeUuid[16])
{
    APFSKeybag recs;
    keybag_entry_t entry;
    if (!LoadVolumeKeybag(recs, volumeUuid) || !recs.FindKey(volumeUuid, KB_TAG_PASSWORD_HINT, entry))
        return false;
    hint.assign(reinterpret_cast<const char*>(entry.key), entry.keyLength);
    return true;
}
