/*
 * Runs one worker thread over a byte range of the source, hands each slice to the analyser, and
 * lets the scan thread follow, stop and collect that worker. The pool sets the range before it
 * starts the worker, because the range fields are plain integers that the worker itself changes as
 * it goes. After that the two sides talk through atomics: the run flag goes in, and progress,
 * failure and exit come out. The exited flag is raised after the last result, and AllThreadIsExit
 * takes results only from a worker that shows it.
 */
#include "RawThread.h"

#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include "ComFun.h"
#include "Logger.h"
#include "RawParserFactory.h"
#include "RawRecover.h"
#include "ReadDamage.h"

namespace {
const char kUnit[] = "RawThread";
}  // namespace

std::atomic<int> CRawThread::s_nLive{0};

// Tries the smallest number of parts first, so the first match is the largest slice. A chunk of
// 61,440,000 bytes starts at 60 parts and gives 1,024,000 at once. A chunk of 1,024,100 is no
// multiple of 512, so the loop finds nothing and the whole chunk becomes the slice.
int CRawThread::SliceFor(int chunkSize) {
    if (chunkSize <= kMaxSlice) return chunkSize;
    for (int parts = (chunkSize + kMaxSlice - 1) / kMaxSlice; parts <= chunkSize / 512; ++parts) {
        if (chunkSize % parts == 0 && (chunkSize / parts) % 512 == 0) return chunkSize / parts;
    }
    return chunkSize;
}

CRawThread::CRawThread(CRawRecover* owner, int chunkSize)
    : m_pOwner(owner), m_nChunkSize(chunkSize), m_nSliceSize(SliceFor(chunkSize)), m_pDamage(tw::CurrentReadDamage()) {
    ++s_nLive;
    if (m_nSliceSize > 0) m_pBuffer = new (std::nothrow) unsigned char[static_cast<size_t>(m_nSliceSize)];
    if (!m_pBuffer) TW_LOG(LOG_LEVEL_ERROR, kUnit, "no memory for a slice of %d bytes\n", m_nSliceSize);
}

CRawThread::~CRawThread() {
    // The worker uses the analyser and the buffer until Run returns, so it has to be told to stop
    // and joined before either is deleted.
    ExitThread();
    Join();
    delete m_pAnalyzer;
    delete[] m_pBuffer;
    --s_nLive;
}

void CRawThread::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void CRawThread::SetScanRange(long long start, long long end, int unit) {
    const long long scale = unit == 1 ? 512 : unit == 2 ? 4096 : 1;
    long long s = 0, e = 0;
    if (start < 0 || end < start || __builtin_mul_overflow(start, scale, &s) ||
        __builtin_mul_overflow(end, scale, &e)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad range %lld..%lld (unit %d)\n", start, end, unit);
        s = e = 0;
    }
    m_llRangeStart = s;
    m_llRangeEnd = e;
    m_llRegionEnd = e;
    m_llCurPos = s;
    m_llScanned = 0;
}

long long CRawThread::GetThreadScanBytes() const {
    return m_llScanned;
}

bool CRawThread::AnalyzeData() {
    if (m_pBuffer && !m_pAnalyzer) {
        try {
            m_pAnalyzer = new CRawParserFactory(m_pOwner);
        } catch (const std::exception& e) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "the analyser cannot be made: %s\n", e.what());
        }
    }
    if (!m_pBuffer || !m_pAnalyzer) {
        // No worker will set the flag in this case, so it is set here; otherwise AllThreadIsExit
        // would go on reporting a running worker.
        m_bExited = true;
        return false;
    }
    CreateScanThread();
    return m_thread.joinable();
}

void CRawThread::CreateScanThread() {
    try {
        m_thread = std::thread(&CRawThread::Run, this);
    } catch (const std::system_error& e) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the worker cannot be started: %s\n", e.what());
        m_bExited = true;
    }
}

void CRawThread::Run() {
    const tw::ReadDamageScope damage(m_pDamage);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    const long long regionEnd = m_llRangeEnd;
    m_pAnalyzer->SetScanEnd(regionEnd);
    // Counted outside the loop, so a rewind does not grant another extension.
    int extensions = 0;
    for (;;) {
        while (m_bRun && m_llCurPos < m_llRangeEnd) {
            // A pause holds the worker between chunks, a stop ends it.
            if (CheckPauseAndStop()) {
                m_pOwner->RequestStop();
                break;
            }
            const long long pos = m_llCurPos;
            // The counter is compared around this one read, so only growth during it marks the
            // slice as unreadable.
            const unsigned long long unreadableBefore = tw::ThreadUnreadableBytes();
            int got = m_pOwner->ReadData(pos, m_pBuffer, m_nSliceSize);
            if (got < 0 && pos < regionEnd && tw::ThreadUnreadableBytes() > unreadableBefore) {
                // Not one sector of the slice could be read: zeros stand in for it.
                const long long left = regionEnd - pos;
                // Cut at the region's end: with 26,000 bytes left, got is 26,000 and pos + got
                // equals regionEnd, so the zeros are not taken for a short read below.
                got = left < m_nSliceSize ? static_cast<int>(left) : m_nSliceSize;
                memset(m_pBuffer, 0, static_cast<size_t>(got));
                ++m_llUnreadableSlices;
            }
            if (got <= 0) {
                // Past the region's end the device may simply end; inside it, bytes are
                // missing.
                if (pos < regionEnd) {
                    TW_LOG(LOG_LEVEL_ERROR, kUnit, "read at %lld gave %d before the end at %lld\n", pos, got,
                           regionEnd);
                    m_bReadFailed = true;
                    m_pAnalyzer->SetScanEnd(pos);
                }
                break;
            }
            // A short read inside the region: the source ends there.
            if (got < m_nSliceSize && pos + got < regionEnd) m_pAnalyzer->SetScanEnd(pos + got);
            m_pAnalyzer->SetCurPeekPos(pos);
            long long length = got;
            if (pos + length > m_llRangeEnd) length = m_llRangeEnd - pos;
            m_pAnalyzer->AnalyzeData(m_pBuffer, static_cast<int>(length), m_bOverrun);
            m_llCurPos = pos + length;
            // Progress stops at the region's end and never falls, so neither an extension nor a
            // rewind shows in it.
            const long long behind = (m_llCurPos < regionEnd ? m_llCurPos : regionEnd) - m_llRangeStart;
            if (behind > m_llScanned) m_llScanned = behind;
            if (RewindIfAsked()) continue;
            if (m_llCurPos >= m_llRangeEnd && !m_pAnalyzer->JudgeCurScanFileIsOver() &&
                extensions < kMaxRangeExtensions && m_bRun) {
                // A file is still open at the end: one more chunk gives it the chance to
                // finish; then the region ends whatever it holds.
                long long end = 0;
                if (!__builtin_add_overflow(m_llRangeEnd, static_cast<long long>(m_nChunkSize), &end)) {
                    m_llRangeEnd = end;
                    m_bOverrun = true;
                    m_bExtended = true;
                    ++extensions;
                }
            }
        }
        if (!m_bRun || m_bReadFailed) break;
        // A file still open at the end of the region is reported with what it carried;
        // when a signature lay inside it, the search goes back there.
        m_pAnalyzer->FinishScan();
        if (!RewindIfAsked()) break;
    }
    // A stopped scan reports nothing more; after a read failure what was open is
    // reported as it stands.
    if (m_bRun) m_pAnalyzer->FinishScan();
    // Held in a local so that no member is read once the exited flag is up, when the scan thread
    // may already be deleting this object; the join in the destructor still waits for OnWorkerExit
    // to return.
    CRawRecover* owner = m_pOwner;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    m_bExited = true;
    owner->OnWorkerExit();
}

bool CRawThread::RewindIfAsked() {
    const long long to = m_pAnalyzer->TakeRewind();
    if (to < 0) return false;
    // Reads start on a 4,096-byte boundary of the region; the analyser begins its
    // search at the position asked for.
    long long from = to - (to - m_llRangeStart) % 4096;
    // With a range start of 0, position 10,000 goes back to 8,192. A position before the range
    // start could round to below it and is held at the start.
    if (from < m_llRangeStart) from = m_llRangeStart;
    m_llCurPos = from;
    // An extension is undone, since the region's end will be reached again; m_bExtended stays set
    // because Overran reports on the whole run.
    m_llRangeEnd = m_llRegionEnd;
    m_bOverrun = false;
    return true;
}

// ---------------------------------------------------------------------------------

CRawThreadPool::CRawThreadPool(CRawRecover* owner, int chunkSize) : m_pOwner(owner), m_nChunkSize(chunkSize) {}

CRawThreadPool::~CRawThreadPool() {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (CRawThread* thread : m_vecThreads) delete thread;   // each joins its worker
    m_vecThreads.clear();
}

bool CRawThreadPool::CreateThreads(long long totalBytes) {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    CRawThread* thread = new (std::nothrow) CRawThread(m_pOwner, m_nChunkSize);
    bool started = false;
    if (thread) {
        thread->SetScanRange(0, totalBytes, 0);
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            // Listed before it is started, so EndThreads can reach it, and a worker that fails to
            // start is still removed by AllThreadIsExit through its exited flag.
            m_vecThreads.push_back(thread);
        }
        started = thread->AnalyzeData();
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return started;
}

void CRawThreadPool::EndThreads() {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (CRawThread* thread : m_vecThreads)
        if (thread) thread->ExitThread();
}

bool CRawThreadPool::AllThreadIsExit() {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (CRawThread*& thread : m_vecThreads) {
        if (!thread) continue;
        // Workers collected before this return are null already, so the next call does not add
        // their results twice.
        if (!thread->GetExitThreadStatus()) return false;
        m_bReadFailed = m_bReadFailed || thread->ReadFailed();
        m_bOverran = m_bOverran || thread->Overran();
        m_llUnreadableSlices += thread->UnreadableSlices();
        // The delete joins the thread with the mutex held, so a worker that has set its exited
        // flag must not wait for this mutex.
        delete thread;
        thread = nullptr;
    }
    m_vecThreads.clear();
    return true;
}

// The lock keeps AllThreadIsExit from deleting a worker while its count is read; once the list is
// cleared the result is 0.
unsigned long long CRawThreadPool::GetCurScanSector(unsigned long long bytesPerSector) {
    if (bytesPerSector == 0) bytesPerSector = 512;
    std::lock_guard<std::mutex> guard(m_mutex);
    unsigned long long bytes = 0;
    for (CRawThread* thread : m_vecThreads)
        if (thread) bytes += static_cast<unsigned long long>(thread->GetThreadScanBytes());
    return bytes / bytesPerSector;
}
