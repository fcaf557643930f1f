// The raw (flat) disk-image reader: virtual sector n is file sector n. It serves raw
// images, MBR, GPT and Apple Partition Map images, bare volumes, and encrypted or
// unrecognised images (which list no partition).
#ifndef TARNWELL_FIXEDDISK_H
#define TARNWELL_FIXEDDISK_H

#include <string>

#include "VirtualDisk.h"

class CFixedDisk : public CVirtualDisk {
public:
    explicit CFixedDisk(std::string path);
    ~CFixedDisk() override;

    // The base listing; an encrypted image (5003) marks the description encrypted.
    int LoadPartition(ICallBack* cb) override;
    // The fast path: 1 when all length bytes at sector x sectorSize (plus the base
    // offset) arrived, 0 otherwise (also when not open).
    long long ReadData(long long sector, void* buffer, long long length, unsigned sectorSize) override;
};

#endif
