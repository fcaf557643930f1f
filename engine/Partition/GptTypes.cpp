#include "GptTypes.h"

#include <cstdio>

std::string GetFromatUUID(efi_guid_s guid)
{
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
