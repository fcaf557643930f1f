// The base of the format parsers.
#include "RawParser.h"

#include <climits>
#include <cstdio>
#include <cstring>

long long CIRawParser::GetFileTotalLen() {
    return m_nCurCacheFilePeekPos + GetHeaderFlagLength() + m_nFileLengthPeekValue;
}

void CIRawParser::SetFileSizeMaxValue(long long max, int index) {
    m_mapFileSizeMax.emplace(index, max);
}

long long CIRawParser::GetFileSizeMaxValue(int index) const {
    auto it = m_mapFileSizeMax.find(index);
    return it == m_mapFileSizeMax.end() ? 0 : it->second;
}

void CIRawParser::FinishAt(long long end, int limitIndex) {
    const long long before = GetHeaderFlagLength() + m_nFileLengthPeekValue;
    if (end < 0 || before < 0 || end > LLONG_MAX - before ||
        end + before > GetFileSizeMaxValue(limitIndex)) {
        Reject();
        return;
    }
    m_nCurCacheFilePeekPos = end;
}

void CIRawParser::FinishAtSize(long long size, int limitIndex) {
    const long long before = GetHeaderFlagLength() + m_nFileLengthPeekValue;
    if (size < before) {
        Reject();
        return;
    }
    FinishAt(size - before, limitIndex);
}

void CIRawParser::CarryAll(int limitIndex) {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    if (m_nAnalyzeLength > 0)
        m_nFileLengthPeekValue += m_nAnalyzeLength;
    if (GetHeaderFlagLength() + m_nFileLengthPeekValue > GetFileSizeMaxValue(limitIndex))
        Reject();
}

char* CIRawParser::FormatName(int fileId, char* buffer, int length, const char* extension) {
    const int extensionLength = static_cast<int>(strlen(extension));
    const int minimum = extensionLength > 4 ? extensionLength : 4;
    if (!buffer || length < minimum)
        return nullptr;
    snprintf(buffer, static_cast<size_t>(length), "%010d%s", fileId, extension);
    return buffer;
}

const unsigned char* CFieldReader::Take(const unsigned char* data, int length, int& pos, int need) {
    if (need <= 0 || need > MAX_FIELD || pos < 0)
        return nullptr;
    const int available = length > pos ? length - pos : 0;
    if (m_nHave == 0 && available >= need) {
        m_bInPlace = true;
        const unsigned char* field = data + pos;
        pos += need;
        return field;
    }
    const int take = need - m_nHave < available ? need - m_nHave : available;
    if (take > 0) {
        memcpy(m_buf + m_nHave, data + pos, static_cast<size_t>(take));
        m_nHave += take;
        pos += take;
    }
    if (m_nHave < need)
        return nullptr;
    m_nHave = 0;
    m_bInPlace = false;
    return m_buf;
}
