#include "FileSystem/Decmpfs/DecmpfsRecordFork.h"

#include <algorithm>

#include "FileInfo/FileInfo.h"

namespace decmpfs {

CRecordFork::CRecordFork(CFileInfo* record, std::function<void(CFileInfo*)> release)
    : m_record(record), m_release(std::move(release)) {}

CRecordFork::~CRecordFork() {
    if (m_record && m_release) m_release(m_record);
    delete m_record;
}

uint64_t CRecordFork::Size() const {
    const long long size = m_record ? m_record->GetSize() : 0;
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

bool CRecordFork::Read(uint64_t offset, unsigned char* out, size_t length) {
    if (!m_record || offset > Size() || length > Size() - offset) return false;
    size_t done = 0;
    while (done < length) {
        const int want = static_cast<int>(std::min<size_t>(length - done, 1u << 24));
        int got = 0;
        if (m_record->ReadFile(out + done, want, static_cast<long long>(offset + done), &got) != 0 || got <= 0 ||
            got > want)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace decmpfs
