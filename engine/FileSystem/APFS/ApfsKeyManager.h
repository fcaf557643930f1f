// The container's key locker and the volumes' unlock records: checks a password against
// a volume's records, unwraps its volume key and gives its password hint. Nothing here
// logs; passwords and keys are wiped after use.
#ifndef TARNWELL_APFSKEYMANAGER_H
#define TARNWELL_APFSKEYMANAGER_H

#include <cstdint>
#include <functional>
#include <string>

#include "FileSystem/APFS/ApfsKeybag.h"

class APFSContainer;

enum : uint32_t {
    APFS_OBJ_TYPE_KEYBAG = 0x6B657973,         // "keys"
    APFS_OBJ_TYPE_VOLUME_KEYBAG = 0x72656373,  // "recs"
};

// The header of a tagged keybag record: an HMAC over its payload.
struct blob_header_t {
    uint64_t version = 0;
    unsigned char hmac[32] = {};
    unsigned char salt[8] = {};
    bagdata_t payload;
};

// An unlock record: the KEK wrapped under a key derived from a password.
struct kek_blob_t {
    uint64_t version = 0;
    unsigned char uuid[16] = {};
    uint64_t flags = 0;
    unsigned char wrapped[40] = {};
    size_t wrappedLength = 0;
    uint64_t iterations = 0;
    unsigned char salt[16] = {};
    size_t saltLength = 0;
};

// The volume key wrapped under the KEK.
struct vek_blob_t {
    uint64_t version = 0;
    unsigned char uuid[16] = {};
    uint64_t flags = 0;
    unsigned char wrapped[40] = {};
    size_t wrappedLength = 0;
};

class APFSKeyManager {
public:
    explicit APFSKeyManager(APFSContainer* container = nullptr) : m_container(container) {}
    virtual ~APFSKeyManager() = default;
    // Loads the container keybag from the key-locker range, encrypted with the UUID.
    bool Init(uint64_t firstBlock, uint64_t blockCount, const unsigned char uuid[16]);
    bool LoadAPFSKeybag(APFSKeybag& keybag, uint32_t type, uint64_t firstBlock, uint64_t blockCount,
                        const unsigned char uuid[16]);
    // The 32-byte volume key (data key, then tweak key) for the password.
    bool GetVolumeKey(unsigned char key[32], const unsigned char volumeUuid[16], const std::string& password);
    bool GetPasswordHint(std::string& hint, const unsigned char volumeUuid[16]);
    bool IsInitialised() const { return m_initialised; }
    // Asked during long key derivations; the engine's stop request by default.
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }

    static bool DecodeBlobHeader(const bagdata_t& record, blob_header_t& header);
    static bool DecodeKEKBlob(const bagdata_t& payload, kek_blob_t& kek);
    static bool DecodeVEKBlob(const bagdata_t& payload, vek_blob_t& vek);
    // Decodes the header and checks its HMAC; payload receives the record inside.
    static bool VerifyBlob(const bagdata_t& record, bagdata_t& payload);
    // Decrypts a keybag in place: XTS-AES-128 with the UUID as both keys.
    bool DecryptBlocks(unsigned char* buffer, uint64_t firstBlock, uint64_t blockCount,
                       const unsigned char uuid[16]);

private:
    bool LoadVolumeKeybag(APFSKeybag& keybag, const unsigned char volumeUuid[16]);
    // The KEK of the first unlock record that the password opens.
    bool UnwrapKek(const APFSKeybag& recs, const std::string& password, unsigned char kek[32]);

    bool m_initialised = false;
    APFSContainer* m_container;
    APFSKeybag m_keybag;
    unsigned char m_uuid[16] = {};
    std::function<bool()> m_stop;
};

#endif
