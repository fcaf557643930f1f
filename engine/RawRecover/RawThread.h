// The carving worker: one thread that reads the scanned region chunk by chunk through
// the raw-scan driver and hands the data to the analyser, and the pool that holds it.
//
// A chunk is read and analysed in slices that stay in the processor's cache (a slice
// divides the chunk, so chunk borders are slice borders): a 61 MB chunk read whole
// would go through main memory twice, once for the copy and once for the analysis, and
// run at a third of the speed of the page cache.
//
// A slice the source will not deliver at all (every sector of it unreadable, counted by
// the reader) is analysed as zeros, so that the scan goes on past it and the positions
// of what follows stay right; a file open across it is carved as its parser judges the
// zeros. Only a read that fails without unreadable sectors (the source ended early or
// went away) ends the scan.
//
// The worker runs under the ReadDamage sink of the thread that made it, so the
// unreadable sectors it meets count for the scan.
//
// The worker is a joinable thread. Its object is destroyed only by the thread that runs
// the scan, after the worker has set its exited flag, and destroying it joins the thread,
// so no worker outlives the scan that started it.
#ifndef TARNWELL_RAWTHREAD_H
#define TARNWELL_RAWTHREAD_H

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CRawRecover;
class CRawParserFactory;
namespace tw {
class ReadDamage;
}

class CRawThread {
public:
    // A file still open at the end of the range may make the worker read on past it,
    // but never more than this many chunks.
    static constexpr int kMaxRangeExtensions = 1;
    // The largest slice: 2,000 sectors, a sixtieth of the default chunk.
    static constexpr int kMaxSlice = 1024000;
    // The slice for a chunk size: the largest divisor of the chunk that is a multiple of
    // 512 and at most kMaxSlice; the chunk itself when it is no larger or has none.
    static int SliceFor(int chunkSize);

    // The slice buffer is allocated here; owner serves the reads and takes the carved
    // files. The worker adopts the calling thread's ReadDamage sink.
    CRawThread(CRawRecover* owner, int chunkSize);
    virtual ~CRawThread();
    CRawThread(const CRawThread&) = delete;
    CRawThread& operator=(const CRawThread&) = delete;

    // Unit 1: start and end count 512-byte sectors, unit 2: 4,096-byte units, anything
    // else: bytes. The end is exclusive; the current position starts at the start. A
    // product that does not fit leaves an empty range.
    void SetScanRange(long long start, long long end, int unit);
    // Makes the analyser and starts the worker; false (with the exited flag set) when
    // there is no buffer, no analyser or no thread.
    bool AnalyzeData();
    // Clears the run flag: the worker ends after its current chunk.
    void ExitThread() { m_bRun = false; }
    bool GetExitThreadStatus() const { return m_bExited; }
    // Bytes of the range behind the worker (never more than the range).
    long long GetThreadScanBytes() const;
    void SetFileType() {}

    // The read of a chunk inside the range failed or found the device ended early.
    bool ReadFailed() const { return m_bReadFailed; }
    // The range was extended because a file was still open at its end.
    bool Overran() const { return m_bExtended; }
    // Slices that held no readable sector and were analysed as zeros.
    long long UnreadableSlices() const { return m_llUnreadableSlices; }
    // Waits for the worker thread to end (it must have been told to or be ending).
    void Join();

    // Worker objects alive in the process (for checks that none outlives its scan).
    static int GetLiveCount() { return s_nLive; }

private:
    void CreateScanThread();
    void Run();
    // Follows the analyser's request to search again from an earlier position.
    bool RewindIfAsked();

    CRawRecover* m_pOwner;
    std::atomic<bool> m_bRun{true};
    unsigned char* m_pBuffer = nullptr;
    int m_nChunkSize;
    int m_nSliceSize;
    CRawParserFactory* m_pAnalyzer = nullptr;
    long long m_llRangeStart = 0;
    long long m_llRangeEnd = 0;
    long long m_llRegionEnd = 0;   // the range end as set, before any extension
    long long m_llCurPos = 0;
    std::atomic<bool> m_bOverrun{false};    // chunks past the range are not analysed
    std::atomic<bool> m_bExtended{false};   // the range was extended at least once
    std::atomic<bool> m_bExited{false};
    std::atomic<bool> m_bReadFailed{false};
    std::atomic<long long> m_llScanned{0};
    std::atomic<long long> m_llUnreadableSlices{0};
    tw::ReadDamage* m_pDamage;
    std::thread m_thread;

    static std::atomic<int> s_nLive;
};

class CRawThreadPool {
public:
    CRawThreadPool(CRawRecover* owner, int chunkSize);
    ~CRawThreadPool();
    CRawThreadPool(const CRawThreadPool&) = delete;
    CRawThreadPool& operator=(const CRawThreadPool&) = delete;

    // One worker over bytes [0, totalBytes); false when it could not be started.
    bool CreateThreads(long long totalBytes);
    // Clears every worker's run flag.
    void EndThreads();
    // True once every worker has exited; the exited ones are destroyed (joined) here.
    bool AllThreadIsExit();
    // Bytes scanned by all workers over the sector size (0 counts as 512).
    unsigned long long GetCurScanSector(unsigned long long bytesPerSector);
    // Any worker's read inside its range failed / any range was extended.
    bool ReadFailed() const { return m_bReadFailed; }
    bool Overran() const { return m_bOverran; }
    // Slices of all workers that held no readable sector.
    long long UnreadableSlices() const { return m_llUnreadableSlices; }

private:
    CRawRecover* m_pOwner;
    int m_nChunkSize;
    std::mutex m_mutex;
    std::vector<CRawThread*> m_vecThreads;
    bool m_bReadFailed = false;
    bool m_bOverran = false;
    long long m_llUnreadableSlices = 0;
};

#endif
