// The raw scan ("carving"): reads a partition, a found partition, a partition inside a
// disk image, a whole disk image or a whole physical disk from its first byte to its
// last, lets the analyser find files by their signatures, filters each carved file
// through the scan's CScanParam and reports it to the caller with notification 6.
//
// One instance serves the engine. ScanData runs on the caller's thread: it opens the
// scan object read-only, starts one worker (CRawThread) that reads and analyses, and
// reports progress (notification 4, in sectors) every 500 ms until the worker ends. The
// carved records and the reader they read through belong to this object and stay valid
// until the next ScanData or FreeData.
//
// Results of ScanData: 0 finished; 2 ended by a stop (a non-zero answer to notification
// 4 or 6, StopScan, or an exception thrown by the callback during the wait); 2001 (scan types 0 and kRawScanWholeDisk) or 6 (type 1) when the
// object cannot be opened; 1002 when a read inside the region failed or the device ended
// before the region did (what was found until then stays reported), or when not one
// sector of the region could be read; -5 when no worker could be started. Unreadable
// sectors inside a readable source do not end the scan: the reader gives zeros for
// them, and a slice of nothing but unreadable sectors is analysed as zeros.
#ifndef TARNWELL_RAWRECOVER_H
#define TARNWELL_RAWRECOVER_H

#include <atomic>
#include <vector>

#include "RawParserFactory.h"

class CDiskIO;
class CKpLock;
class CRawScanParam;
class CRawThreadPool;
class CRawFileInfo;
class CScanParam;
class CVirtualDisk;
class ICallBack;
class IFileInfo;
struct event_t;

class CRawRecover : public IRawFileSink {
public:
    // Bytes per read: 120,000 sectors of 512 bytes, 15,000 units of 4,096 bytes.
    static constexpr int kRawChunkSize = 61440000;
    // Period of the progress reports.
    static constexpr long kProgressPeriodMs = 500;

    static CRawRecover* GetInstacne();

    // The engine uses GetInstacne(); separate objects serve tests.
    CRawRecover();
    virtual ~CRawRecover();
    CRawRecover(const CRawRecover&) = delete;
    CRawRecover& operator=(const CRawRecover&) = delete;

    // scanObject is the IPartition* (type 0), or the IDisk* (type 1: a disk image,
    // kRawScanWholeDisk: a whole physical disk), converted to void* from that interface
    // pointer. chunkSize: bytes per read, a multiple of 512 up to 256 MiB; any other
    // value takes kRawChunkSize. Sends notifications 4 and 6 only.
    int ScanData(void* scanObject, CScanParam* filter, int type, ICallBack* callback,
                 int chunkSize = kRawChunkSize);
    // Fills the scan description from the object.
    void SetScanObjAndType(void* scanObject, CScanParam* filter, int type);
    // The caller's wait and progress loop; it returns only after the worker has ended.
    void WaitingEndThreadPool();
    // Called on the worker for every carved record; takes it over.
    void CallBackFileData(CRawFileInfo* record) override;
    // 1 for the first file of a scan, then 2, 3 ...
    long long GetFileID();
    // Positioned read of the scanned region: the bytes delivered, 0 at the end of the
    // device, -1 on failure.
    int ReadData(long long position, void* buffer, int length);
    CDiskIO* GetDiskIO() { return m_pDiskIO; }
    CRawScanParam* GetScanObj() { return m_pScanParam; }
    // Deletes the pool, destroys every carved record and closes and deletes the reader.
    void FreeData();

    // IRawFileSink.
    long long NextFileID() override { return GetFileID(); }
    CDiskIO* GetScanReader() override { return GetDiskIO(); }

    // Whether the current (or last) scan was ended by a stop.
    bool IsStopped() const { return m_bStopped; }
    // The kept records of the last scan, in reporting order.
    int GetFileCount() const { return static_cast<int>(m_vecFileInfo.size()); }
    IFileInfo* GetFile(int index) const;
    // Bytes delivered by the reads of the last scan, and whether its range was
    // extended for a file still open at its end.
    long long GetScanBytesRead() const { return m_llBytesRead; }
    bool GetScanOverran() const { return m_bOverran; }
    // Called by the worker.
    void OnWorkerExit();
    void RequestStop();

private:
    int OpenReader(int type);
    int Notify(int type, unsigned long long a, unsigned long long b, void* object);
    // After an exception in the wait loop: tells the worker to stop and waits for it.
    void StopAndJoinWorkers();

    std::vector<IFileInfo*> m_vecFileInfo;
    CRawThreadPool* m_pPool = nullptr;
    CDiskIO* m_pDiskIO = nullptr;
    ICallBack* m_pCallBack = nullptr;
    std::atomic<long long> m_llFileID{0};
    CKpLock* m_pLock;
    CRawScanParam* m_pScanParam;
    std::atomic<bool> m_bStopped{false};

    // The reader when it is a disk image's virtual disk (the same object as m_pDiskIO).
    CVirtualDisk* m_pImageReader = nullptr;
    // The virtual disk's size in bytes when its format knows it (reads stop there).
    unsigned long long m_ullImageSize = 0;
    int m_nChunkSize = kRawChunkSize;
    event_t* m_pWorkerDone;
    std::atomic<long long> m_llBytesRead{0};
    bool m_bOverran = false;
};

#endif
