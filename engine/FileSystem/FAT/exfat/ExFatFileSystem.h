// The exFAT scanner: a directory walk from the root for deleted files (and the trash),
// and a full scan of every sector for files of lost folders and reformatted volumes.
// It reports its records itself (notification 6) after the scan parameters' filter, and
// keeps them in its record list until Release.
#ifndef TARNWELL_EXFATFILESYSTEM_H
#define TARNWELL_EXFATFILESYSTEM_H

#include <memory>

#include "BaseFileSystem.h"

class CExFatFunction;

class CExFatFileSystem : public CBaseFileSystem {
public:
    explicit CExFatFileSystem(IPartition* partition);
    ~CExFatFileSystem() override;

    // Bits 0x02, 0x04 or 0x20: the directory walk; else 0x08: the full scan; else 1.
    int GetData(IScanParam* param, ICallBack* cb) override;
    bool GetDataIsEmpty() override;
    void Release() override;
    bool Init() override;
    void Dispose() override;

    CExFatFunction* GetWork() const { return m_pWork.get(); }

private:
    std::unique_ptr<CExFatFunction> m_pWork;
    STPartitionInfo m_info;
};

#endif
