#include "CScanDataInfo.h"

void CScanDataInfo::CalculateData(int type, int counter, int64_t size, int64_t count)
{
    int64_t* files = nullptr;
    int64_t* bytes = nullptr;
    if (counter == FILE_COUNT_SCAN) {
        files = &m_nScanFileCount;
        bytes = &m_nScanFileSize;
    } else if (counter == FILE_COUNT_DEEP_SCAN) {
        files = &m_nDeepScanFileCount;
        bytes = &m_nDeepScanFileSize;
    } else if (counter == FILE_COUNT_LOST) {
        // The count of lost files is the length of the list.
        bytes = &m_nLostFileSize;
    } else {
        return;
    }
    switch (type) {
    case CALCULATE_RESET:
        *bytes = 0;
        if (files)
            *files = 0;
        else
            m_listLostFile.clear();
        break;
    case CALCULATE_ADD:
        *bytes += size;
        if (files)
            *files += count;
        break;
    case CALCULATE_SUBTRACT:
        *bytes -= size;
        if (files)
            *files -= count;
        break;
    default:
        break;
    }
}

int64_t CScanDataInfo::GetFileCount(int counter) const
{
    switch (counter) {
    case FILE_COUNT_SCAN: return m_nScanFileCount;
    case FILE_COUNT_DEEP_SCAN: return m_nDeepScanFileCount;
    case FILE_COUNT_LOST: return m_listLostFile.size();
    default: return 0;
    }
}

int64_t CScanDataInfo::GetFileTotalSize(int counter) const
{
    switch (counter) {
    case FILE_COUNT_SCAN: return m_nScanFileSize;
    case FILE_COUNT_DEEP_SCAN: return m_nDeepScanFileSize;
    case FILE_COUNT_LOST: return m_nLostFileSize;
    default: return 0;
    }
}

void CScanDataInfo::InitData()
{
    m_nScanFileCount = m_nScanFileSize = 0;
    m_nDeepScanFileCount = m_nDeepScanFileSize = 0;
    m_nLostFileSize = 0;
}
