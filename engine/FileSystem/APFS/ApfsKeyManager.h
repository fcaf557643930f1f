// The container's key locker. Unlocking encrypted volumes is not available yet: the
// manager opens without keys, so no password is ever accepted and an encrypted volume's
// trees stay closed.
#ifndef TARNWELL_APFSKEYMANAGER_H
#define TARNWELL_APFSKEYMANAGER_H

#include <cstdint>
#include <string>

class APFSKeyManager {
public:
    virtual ~APFSKeyManager() = default;
    bool Init(uint64_t firstBlock, uint64_t blockCount, const unsigned char uuid[16]);
    // The 32-byte volume key for the password: never, until unlocking exists.
    bool GetVolumeKey(unsigned char key[32], const unsigned char volumeUuid[16], const std::string& password);
    bool GetPasswordHint(std::string& hint, const unsigned char volumeUuid[16]);
};

#endif
