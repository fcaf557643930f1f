/*
 * Clears the scan description between scans and filters carved records.
 */
#include "RawScanParam.h"

#include "ScanParam.h"

void CRawScanParam::InitData(CScanParam* filter) {
    m_strPath.clear();
    m_ullTotalSize = 0;
    m_ullBytesPerSector = 0;
    m_ullBaseOffset = 0;
    // A stale source would make OpenReader open a device as an image.
    m_pImageSource = nullptr;
    m_pFilter = filter;
}

bool CRawScanParam::CheckScanFileIsOK(IFileInfo* record) const {
    if (!record) return false;
    return !m_pFilter || m_pFilter->CheckFileValid(record, true);
}
