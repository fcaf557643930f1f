// GPT partition type GUIDs the engine knows, and the mapping of a type GUID given as
// text (as the system reports it) to a volume-type number.
#ifndef TARNWELL_GPTTYPES_H
#define TARNWELL_GPTTYPES_H

#include <cstdint>
#include <string>

// A GUID as stored on disk: three little-endian fields, then eight single bytes.
struct efi_guid_s {
    uint32_t time_low;
    uint16_t time_mid;
    uint16_t time_hi_and_version;
    uint8_t clock_seq_hi_and_reserved;
    uint8_t clock_seq_low;
    uint8_t node[6];
};

enum ENGPTVolumeType : int32_t {
    GPT_VOLUME_NONE = 0,
    GPT_VOLUME_EFI = 1,
    GPT_VOLUME_MBR = 2,
    GPT_VOLUME_MS_RESERVED = 3,
    GPT_VOLUME_MS_BASIC_DATA = 4,
    GPT_VOLUME_MS_LDM_METADATA = 5,
    GPT_VOLUME_MS_LDM_DATA = 6,
    GPT_VOLUME_MS_RECOVERY = 7,
    GPT_VOLUME_MAC_HFS = 8,
    GPT_VOLUME_MAC_UFS = 9,
    GPT_VOLUME_MAC_BOOT = 10,
    GPT_VOLUME_MAC_LABEL = 11,
    GPT_VOLUME_MAC_TV_RECOVERY = 12,
    GPT_VOLUME_MAC_CORESTORAGE = 13,
    GPT_VOLUME_MAC_APFS_CONTAIN = 14,
    GPT_VOLUME_MAC_APFS_VOLUME = 15,
};

#define TW_GUID(a, b, c, d0, d1, e0, e1, e2, e3, e4, e5) \
    efi_guid_s { a, b, c, d0, d1, { e0, e1, e2, e3, e4, e5 } }

constexpr efi_guid_s GPT_ENT_TYPE_EFI =
    TW_GUID(0xC12A7328, 0xF81F, 0x11D2, 0xBA, 0x4B, 0x00, 0xA0, 0xC9, 0x3E, 0xC9, 0x3B);
constexpr efi_guid_s GPT_ENT_TYPE_MBR =
    TW_GUID(0x024DEE41, 0x33E7, 0x11D3, 0x9D, 0x69, 0x00, 0x08, 0xC7, 0x81, 0xF3, 0x9F);
constexpr efi_guid_s GPT_ENT_TYPE_MS_RESERVED =
    TW_GUID(0xE3C9E316, 0x0B5C, 0x4DB8, 0x81, 0x7D, 0xF9, 0x2D, 0xF0, 0x02, 0x15, 0xAE);
constexpr efi_guid_s GPT_ENT_TYPE_MS_BASIC_DATA =
    TW_GUID(0xEBD0A0A2, 0xB9E5, 0x4433, 0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7);
constexpr efi_guid_s GPT_ENT_TYPE_MS_LDM_METADATA =
    TW_GUID(0x5808C8AA, 0x7E8F, 0x42E0, 0x85, 0xD2, 0xE1, 0xE9, 0x04, 0x34, 0xCF, 0xB3);
constexpr efi_guid_s GPT_ENT_TYPE_MS_LDM_DATA =
    TW_GUID(0xAF9B60A0, 0x1431, 0x4F62, 0xBC, 0x68, 0x33, 0x11, 0x71, 0x4A, 0x69, 0xAD);
constexpr efi_guid_s GPT_ENT_TYPE_MS_RECOVERY =
    TW_GUID(0xDE94BBA4, 0x06D1, 0x4D40, 0xA1, 0x6A, 0xBF, 0xD5, 0x01, 0x79, 0xD6, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_HFS =
    TW_GUID(0x48465300, 0x0000, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_UFS =
    TW_GUID(0x55465300, 0x0000, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_BOOT =
    TW_GUID(0x426F6F74, 0x0000, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_LABEL =
    TW_GUID(0x4C616265, 0x6C00, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_TV_RECOVERY =
    TW_GUID(0x5265636F, 0x7665, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_CORESTORAGE =
    TW_GUID(0x53746F72, 0x6167, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_APFS_CONTAIN =
    TW_GUID(0x7C3457EF, 0x0000, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);
constexpr efi_guid_s GPT_ENT_TYPE_MAC_APFS_VOLUME =
    TW_GUID(0x41504653, 0x0000, 0x11AA, 0xAA, 0x11, 0x00, 0x30, 0x65, 0x43, 0xEC, 0xAC);

#undef TW_GUID

#ifndef TW_EXPORT
#define TW_EXPORT __attribute__((visibility("default")))
#endif

// The on-disk form of a GUID (16 bytes) and back.
efi_guid_s DecodeEfiGuid(const unsigned char* bytes);
void EncodeEfiGuid(const efi_guid_s& guid, unsigned char* bytes);

extern "C" {

// -1, 0 or 1: the order of the two GUIDs' 16 bytes as stored on disk.
TW_EXPORT int guid_cmp(efi_guid_s a, efi_guid_s b);
TW_EXPORT bool isEFIPartition(efi_guid_s type);
// The HFS+, Core Storage, UFS and label GUIDs of Apple.
TW_EXPORT bool isAppleHFSPartition(efi_guid_s type);
TW_EXPORT bool isAppleBootPartition(efi_guid_s type);
// APFS container or APFS volume.
TW_EXPORT bool isAppleAPFSPartition(efi_guid_s type);
TW_EXPORT bool isMsBasicDataPartition(efi_guid_s type);

// The upper-case text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
TW_EXPORT std::string GetFromatUUID(efi_guid_s guid);
// value when the GUID's text form equals text (case-sensitive), else 0.
TW_EXPORT ENGPTVolumeType CheckGuidMatch(const std::string& text, efi_guid_s guid, ENGPTVolumeType value);
// The volume type of a type GUID given in upper-case text form; 0 for null or no match
// (a lower-case text matches nothing).
TW_EXPORT ENGPTVolumeType GetGPTVolumeType(const char* guidText);

}  // extern "C"

#endif
