// A resource fork read through a found-file record of its own (its extents, and for an
// encrypted volume its decryption), so the compressed file's reader needs nothing of the
// file system it came from.
#ifndef TARNWELL_DECMPFSRECORDFORK_H
#define TARNWELL_DECMPFSRECORDFORK_H

#include <functional>

#include "FileSystem/Decmpfs/DecmpfsFile.h"

class CFileInfo;

namespace decmpfs {

class CRecordFork : public IForkSource {
public:
    // Takes the record; release runs before it is deleted (to free what it points to).
    CRecordFork(CFileInfo* record, std::function<void(CFileInfo*)> release = nullptr);
    ~CRecordFork() override;
    CRecordFork(const CRecordFork&) = delete;
    CRecordFork& operator=(const CRecordFork&) = delete;

    uint64_t Size() const override;
    bool Read(uint64_t offset, unsigned char* out, size_t length) override;

private:
    CFileInfo* m_record;
    std::function<void(CFileInfo*)> m_release;
};

}  // namespace decmpfs

#endif
