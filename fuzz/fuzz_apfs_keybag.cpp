// APFS keybags: a keybag object's entries, and the tagged records inside them (blob
// header, wrapped KEK and VEK), decoded as the key manager does before any key work.
#include <cstdint>
#include <cstring>

#include "FileSystem/APFS/ApfsKeyManager.h"
#include "FileSystem/APFS/ApfsKeybag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16 || size > 65536) return 0;
    // The first 16 bytes name the UUID looked for; the rest is the keybag object.
    unsigned char uuid[16];
    memcpy(uuid, data, sizeof uuid);
    APFSKeybag bag;
    bag.Load(data + 16, size - 16);
    for (uint16_t tag : {KB_TAG_VOLUME_KEY, KB_TAG_UNLOCK_RECORD, KB_TAG_PASSWORD_HINT}) {
        for (const keybag_entry_t& entry : bag.Entries(uuid, tag)) {
            const bagdata_t record{entry.key, entry.keyLength};
            blob_header_t header;
            if (APFSKeyManager::DecodeBlobHeader(record, header)) {
                kek_blob_t kek;
                vek_blob_t vek;
                APFSKeyManager::DecodeKEKBlob(header.payload, kek);
                APFSKeyManager::DecodeVEKBlob(header.payload, vek);
            }
            bagdata_t payload;
            APFSKeyManager::VerifyBlob(record, payload);
        }
        keybag_entry_t first;
        bag.FindKey(uuid, tag, first);
    }
    return 0;
}
