// The base of the format parsers.
#include "RawParser.h"

#include <algorithm>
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

const unsigned char* CFieldReader::Take(const unsigned char* data, int length, int& pos, size_t need) {
    if (need == 0 || pos < 0)
        return nullptr;
    const size_t available = length > pos ? static_cast<size_t>(length - pos) : 0;
    if (m_buf.empty() && available >= need) {
        m_bInPlace = true;
        const unsigned char* field = data + pos;
        pos += static_cast<int>(need);
        return field;
    }
    const size_t take = std::min(need - m_buf.size(), available);
    if (take > 0) {
        m_buf.insert(m_buf.end(), data + pos, data + pos + take);
        pos += static_cast<int>(take);
    }
    if (m_buf.size() < need)
        return nullptr;
    m_done.swap(m_buf);
    m_buf.clear();
    m_bInPlace = false;
    return m_done.data();
}
