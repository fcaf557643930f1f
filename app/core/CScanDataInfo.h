// The scan counters of the controller: files and bytes of the file scan and of the deep
// scan, and the files filed under "Lost Location" with their bytes.
#ifndef FENNICK_APP_CSCANDATAINFO_H
#define FENNICK_APP_CSCANDATAINFO_H

#include <QList>

#include <cstdint>

class IFileInfo;

enum ENFileCountType { FILE_COUNT_SCAN = 0, FILE_COUNT_DEEP_SCAN = 1, FILE_COUNT_LOST = 2 };
enum ENCalculateType { CALCULATE_RESET = 0, CALCULATE_ADD = 1, CALCULATE_SUBTRACT = 2 };

// Plain data: the controller guards it with its mutex.
class CScanDataInfo {
public:
    void CalculateData(int type, int counter, int64_t size, int64_t count);
    int64_t GetFileCount(int counter) const;
    int64_t GetFileTotalSize(int counter) const;
    void AddLostFileInfo(IFileInfo* file) { m_listLostFile.append(file); }
    IFileInfo* GetLostFileInfoByIndex(int index) const { return m_listLostFile.value(index, nullptr); }
    // Zeroes the five numbers; the lost list stays.
    void InitData();

    int64_t m_nScanFileCount = 0;
    int64_t m_nScanFileSize = 0;
    int64_t m_nDeepScanFileCount = 0;
    int64_t m_nDeepScanFileSize = 0;
    int64_t m_nLostFileSize = 0;
    QList<IFileInfo*> m_listLostFile;
};

#endif
