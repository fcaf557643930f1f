#include "FileSystem/APFS/ApfsKeyManager.h"

bool APFSKeyManager::Init(uint64_t, uint64_t, const unsigned char*)
{
    return true;
}

bool APFSKeyManager::GetVolumeKey(unsigned char*, const unsigned char*, const std::string&)
{
    return false;
}

bool APFSKeyManager::GetPasswordHint(std::string&, const unsigned char*)
{
    return false;
}
