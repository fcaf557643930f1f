// Shared mechanics of the walking and searching parsers.
#include "WalkParser.h"

#include <algorithm>

void CWalkParser::EndAtFileOffset(long long size, int limitIndex, long long minSize) {
    const long long before = GetHeaderFlagLength() + m_nFileLengthPeekValue;
    if (size < minSize || size < 1 || size > GetFileSizeMaxValue(limitIndex)) {
        Reject();
        return;
    }
    if (size > before || (size == before && m_nFileLengthPeekValue == 0)) {
        // (An end at the very start of the first data: a file of nothing but its
        // signature, which is not reported.)
        FinishAt(size - before, limitIndex);
        return;
    }
    // The end lies in data an earlier call was given (a block header cut by the end of
    // that data failed its test). Move the carried bytes back so that the end falls on
    // the first byte of this data: the total stays `size`.
    m_nFileLengthPeekValue -= before - size + 1;
    if (m_nFileLengthPeekValue < 0) {
        m_nFileLengthPeekValue += before - size + 1;
        Reject();
        return;
    }
    m_nCurCacheFilePeekPos = 1;
}

long long CMarkerFinder::After(const unsigned char* data, int length, const std::string& marker) {
    const size_t n = marker.size();
    if (!data || length <= 0 || n == 0)
        return -1;
    if (!m_tail.empty()) {
        // The marker may begin in the tail of the earlier data.
        std::string joined = m_tail;
        joined.append(reinterpret_cast<const char*>(data),
                      std::min(static_cast<size_t>(length), n - 1));
        const size_t at = joined.find(marker);
        if (at != std::string::npos) {
            m_tail.clear();
            return static_cast<long long>(at + n - (joined.size() - std::min(static_cast<size_t>(length), n - 1)));
        }
    }
    const long long hit = carve::Find(data, length, 0, marker.data(), n);
    if (hit >= 0) {
        m_tail.clear();
        return hit + static_cast<long long>(n);
    }
    // Keep the last n - 1 bytes seen (across short data too).
    m_tail.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    if (m_tail.size() > n - 1)
        m_tail.erase(0, m_tail.size() - (n - 1));
    return -1;
}

void CSizedHeaderParser::InitData() {
    ResetWalk();
    m_field.Reset();
}

int CSizedHeaderParser::ParseData() {
    int pos = 0;
    const unsigned char* header = m_field.Take(Data(), Length(), pos, m_nHeaderLength);
    if (!header)
        CarryAll(OpenLimitIndex());
    else
        Decide(header);
    return m_nValidity;
}
