/*
 * Walks change-journal records and remembers, for each file record number, the old name with the
 * latest timestamp. Feed does the walking and adds to m_names without clearing it, so results
 * build up from piece to piece. Parse empties the table and hands Feed the whole buffer as one
 * last piece. QueryName only reads what these have gathered.
 */
#include "FileSystem/NTFS/UsnJrnlParse.h"

#include "ByteOrder.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "Logger.h"

namespace {

const char* const kUnit = "CUsnJrnlParse.cpp";
constexpr uint32_t kReasonOldName = 0x00001000;

}  // namespace

bool CUsnJrnlParse::CheckRecord(const unsigned char* data, size_t length) {
    if (data == nullptr || length < kMinRecord) return false;
    const uint32_t recordLength = LE32(data);
    const uint16_t nameLength = LE16(data + 0x38);
    return (LE32(data + 0x28) & kReasonOldName) != 0 && nameLength != 0 && LE64(data + 0x20) != 0 &&
           LE64(data + 0x08) != 0 && LE64(data + 0x10) != 0 && recordLength >= nameLength + kMinRecord;
}

size_t CUsnJrnlParse::Feed(const unsigned char* data, size_t length, bool last) {
    size_t offset = 0;
    // The subtraction cannot wrap: a step beyond the bytes left returns before offset grows.
    while (data != nullptr && length - offset >= kMinRecord) {
        const unsigned char* record = data + offset;
        const size_t left = length - offset;
        const uint32_t recordLength = LE32(record);
        // A record cut by the piece's end waits for the next piece.
        if (!last && recordLength >= kMinRecord && recordLength <= kMaxRecord && recordLength > left) break;
        if (CheckRecord(record, left)) {
            const uint16_t nameLength = LE16(record + 0x38);
            if (static_cast<size_t>(nameLength) + 60 <= left) {
                STUsnJrnlRecord_ entry;
                entry.ullTimeStamp = LE64(record + 0x20);
                entry.strName = NtfsUtf16ToUtf8(record + 0x3C, left - 0x3C, nameLength / 2);
                const uint64_t key = NtfsRecordNumber(LE64(record + 0x08));
                auto it = m_names.find(key);
                // Order of arrival does not matter: a later timestamp replaces the entry, an equal
                // or earlier one leaves it.
                if (it == m_names.end()) {
                    m_names.emplace(key, entry);
                } else if (it->second.ullTimeStamp < entry.ullTimeStamp) {
                    it->second = entry;
                }
            }
        }
        // A zero length would stall the loop, so zero fill is crossed 8 bytes at a time.
        uint64_t step = recordLength == 0 ? 8 : recordLength;
        // Records start on 8-byte boundaries: a length of 61 steps 64.
        step = (step + 7) & ~7ull;
        if (step > left) return length;
        offset += static_cast<size_t>(step);
    }
    return last ? length : offset;
}

int CUsnJrnlParse::Parse() {
    if (m_pData == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Data is NULL.\n");
        return 1;
    }
    m_names.clear();
    Feed(m_pData->data(), m_pData->size(), true);
    // The buffer is borrowed, not freed; another Parse without SetData returns 1 and keeps the
    // table.
    m_pData = nullptr;
    return 0;
}

// On a miss, name is left unchanged.
bool CUsnJrnlParse::QueryName(const STNtfsMftReference_& reference, std::string& name) const {
    auto it = m_names.find(NtfsRecordNumber(reference.ullRecordNumber));
    if (it == m_names.end()) return false;
    name = it->second.strName;
    return true;
}
