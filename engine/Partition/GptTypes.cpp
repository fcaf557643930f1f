/*
 * Converts GUIDs between their 16 disk bytes, a struct and upper-case text, and classifies
 * partition types by comparing them with the constants of the header. The yes-or-no tests go
 * through guid_cmp and so through the byte form, while GetGPTVolumeType compares text, by way of
 * CheckGuidMatch and GetFromatUUID.
 */
#include "GptTypes.h"

#include <cstdio>
#include <cstring>

efi_guid_s DecodeEfiGuid(const unsigned char* b)
{
    efi_guid_s g{};
    // Each byte is widened to 32 bits before its shift, since b[3] << 24 as an int could reach the
    // sign bit. Disk bytes 28 73 2A C1 give 0xC12A7328, the first field of the EFI type.
    g.time_low = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                 (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    g.time_mid = static_cast<uint16_t>(b[4] | (b[5] << 8));
    g.time_hi_and_version = static_cast<uint16_t>(b[6] | (b[7] << 8));
    g.clock_seq_hi_and_reserved = b[8];
    g.clock_seq_low = b[9];
    memcpy(g.node, b + 10, 6);
    return g;
}

void EncodeEfiGuid(const efi_guid_s& g, unsigned char* b)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(g.time_low >> (8 * i));
    b[4] = static_cast<unsigned char>(g.time_mid);
    b[5] = static_cast<unsigned char>(g.time_mid >> 8);
    b[6] = static_cast<unsigned char>(g.time_hi_and_version);
    b[7] = static_cast<unsigned char>(g.time_hi_and_version >> 8);
    b[8] = g.clock_seq_hi_and_reserved;
    b[9] = g.clock_seq_low;
    memcpy(b + 10, g.node, 6);
}

int guid_cmp(efi_guid_s a, efi_guid_s b)
{
    unsigned char x[16];
    unsigned char y[16];
    EncodeEfiGuid(a, x);
    EncodeEfiGuid(b, y);
    // The order is that of the disk bytes, not of the numbers: time_low 0x00000100 is stored 00 01
    // 00 00 and so comes before 0x00000001, stored 01 00 00 00.
    const int c = memcmp(x, y, 16);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isEFIPartition(efi_guid_s type)
{
    return guid_cmp(type, GPT_ENT_TYPE_EFI) == 0;
}

bool isAppleHFSPartition(efi_guid_s type)
{
    // Four types pass, so a match alone does not prove HFS+. The partition table reader uses it to
    // admit entries and then looks at the volume itself.
    return guid_cmp(type, GPT_ENT_TYPE_MAC_HFS) == 0 || guid_cmp(type, GPT_ENT_TYPE_MAC_CORESTORAGE) == 0 ||
           guid_cmp(type, GPT_ENT_TYPE_MAC_UFS) == 0 || guid_cmp(type, GPT_ENT_TYPE_MAC_LABEL) == 0;
}

bool isAppleBootPartition(efi_guid_s type)
{
    return guid_cmp(type, GPT_ENT_TYPE_MAC_BOOT) == 0;
}

bool isAppleAPFSPartition(efi_guid_s type)
{
    return guid_cmp(type, GPT_ENT_TYPE_MAC_APFS_CONTAIN) == 0 ||
           guid_cmp(type, GPT_ENT_TYPE_MAC_APFS_VOLUME) == 0;
}

bool isMsBasicDataPartition(efi_guid_s type)
{
    return guid_cmp(type, GPT_ENT_TYPE_MS_BASIC_DATA) == 0;
}

std::string GetFromatUUID(efi_guid_s guid)
{
    // The text takes 36 characters and a NUL, so 40 bytes suffice. The fields are printed as
    // numbers, which is why the first three need no byte swapping here.
    char text[40];
    snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
             static_cast<unsigned>(guid.time_low), static_cast<unsigned>(guid.time_mid),
             static_cast<unsigned>(guid.time_hi_and_version),
             static_cast<unsigned>(guid.clock_seq_hi_and_reserved),
             static_cast<unsigned>(guid.clock_seq_low), static_cast<unsigned>(guid.node[0]),
             static_cast<unsigned>(guid.node[1]), static_cast<unsigned>(guid.node[2]),
             static_cast<unsigned>(guid.node[3]), static_cast<unsigned>(guid.node[4]),
             static_cast<unsigned>(guid.node[5]));
    return text;
}

ENGPTVolumeType CheckGuidMatch(const std::string& text, efi_guid_s guid, ENGPTVolumeType value)
{
    // GPT_VOLUME_NONE doubles as the sign for no match, so a value passed in must differ from it
    // to be told apart; the rows of kTable all do.
    return text == GetFromatUUID(guid) ? value : GPT_VOLUME_NONE;
}

ENGPTVolumeType GetGPTVolumeType(const char* guidText)
{
    if (guidText == nullptr)
        return GPT_VOLUME_NONE;
    // The order of the tests is the order the types are looked for.
    static const struct {
        efi_guid_s guid;
        ENGPTVolumeType value;
    } kTable[] = {
        {GPT_ENT_TYPE_EFI, GPT_VOLUME_EFI},
        {GPT_ENT_TYPE_MAC_BOOT, GPT_VOLUME_MAC_BOOT},
        {GPT_ENT_TYPE_MAC_HFS, GPT_VOLUME_MAC_HFS},
        {GPT_ENT_TYPE_MAC_CORESTORAGE, GPT_VOLUME_MAC_CORESTORAGE},
        {GPT_ENT_TYPE_MAC_APFS_CONTAIN, GPT_VOLUME_MAC_APFS_CONTAIN},
        {GPT_ENT_TYPE_MAC_APFS_VOLUME, GPT_VOLUME_MAC_APFS_VOLUME},
        {GPT_ENT_TYPE_MBR, GPT_VOLUME_MBR},
        {GPT_ENT_TYPE_MS_RESERVED, GPT_VOLUME_MS_RESERVED},
        {GPT_ENT_TYPE_MS_BASIC_DATA, GPT_VOLUME_MS_BASIC_DATA},
        {GPT_ENT_TYPE_MS_LDM_METADATA, GPT_VOLUME_MS_LDM_METADATA},
        {GPT_ENT_TYPE_MS_LDM_DATA, GPT_VOLUME_MS_LDM_DATA},
        {GPT_ENT_TYPE_MS_RECOVERY, GPT_VOLUME_MS_RECOVERY},
        {GPT_ENT_TYPE_MAC_UFS, GPT_VOLUME_MAC_UFS},
        {GPT_ENT_TYPE_MAC_LABEL, GPT_VOLUME_MAC_LABEL},
        {GPT_ENT_TYPE_MAC_TV_RECOVERY, GPT_VOLUME_MAC_TV_RECOVERY},
    };
    const std::string text(guidText);
    for (const auto& entry : kTable) {
        ENGPTVolumeType found = CheckGuidMatch(text, entry.guid, entry.value);
        if (found != GPT_VOLUME_NONE)
            return found;
    }
    return GPT_VOLUME_NONE;
}
