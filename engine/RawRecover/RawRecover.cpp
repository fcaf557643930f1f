#include "RawRecover.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "BadSectors.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "FixedDisk.h"
#include "HddDisk.h"
#include "KpLock.h"
#include "Logger.h"
#include "RawScanParam.h"
#include "RawThread.h"
#include "ScanParam.h"
#include "VdiDisk.h"
#include "VhdDisk.h"
#include "VhdxDisk.h"
#include "VirtualDisk.h"
#include "VmdkDisk.h"
#include "WinDisk.h"

namespace {

const char kUnit[] = "RawRecover";

// Largest chunk a caller may ask for.
constexpr int kMaxChunkSize = 256 << 20;

// The reader of a device or plain file. Its chunk read is one positioned step under the
// reader's own lock, so a found file's ReadEx on the same reader, which may come while
// the scan runs, can never move the stream between the seek and the read. A read that
// the source refuses (not its end) goes the reader's careful way once, which reads
// around unreadable sectors and gives zeros for them. The carved files read their bytes
// the same way.
class CRawScanIO : public CDiskIO {
public:
    int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) override {
        (void)sectorSize;
        const int got = ReadAt(offset, buffer, size);
        return got == 0 && size > 0 ? -1 : got;   // nothing past the end, as the plain reader
    }

    // The bytes delivered at offset + base offset (fewer at the end of the source, 0
    // past it), -1 on failure or when not one byte of the request could be read.
    int ReadAt(long long offset, void* buffer, unsigned size) {
        unsigned char* out = static_cast<unsigned char*>(buffer);
        const int got = PlainAt(offset, out, size);
        if (got >= 0 || !out || offset < 0) return got;
        return ReadCarefullyAt(offset, out, size);
    }

private:
    // One positioned read, straight into the buffer where it is whole sectors; -1 when
    // the source refused it or it must go the careful way.
    int PlainAt(long long offset, unsigned char* buffer, unsigned size) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!m_bOpen || !m_pFile || !buffer || size > static_cast<unsigned>(INT_MAX)) return -1;
        long long pos = 0;
        if (offset < 0 || __builtin_add_overflow(offset, m_llBaseOffset, &pos) || pos < 0 ||
            pos > LLONG_MAX - static_cast<long long>(size) - 512)
            return -1;
        // Known-bad sectors and a run of failures are the careful way's, unasked.
        if (m_bad && m_bad->NeedsCare(pos, pos + static_cast<long long>(size))) return -1;
        const long long got = ReadSpan(pos, buffer, size, 512);
        if (got < 0) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "read of %u bytes at %lld refused: %s\n", size, pos, strerror(errno));
            return -1;
        }
        return static_cast<int>(got);
    }
};

// A new reader of the same image format as image, for the file at path (not opened).
CVirtualDisk* NewImageReaderLike(CVirtualDisk* image, const std::string& path) {
    if (dynamic_cast<CVhdDisk*>(image)) return new (std::nothrow) CVhdDisk(path);
    if (dynamic_cast<CVhdxDisk*>(image)) return new (std::nothrow) CVhdxDisk(path);
    if (dynamic_cast<CVmdkDisk*>(image)) return new (std::nothrow) CVmdkDisk(path);
    if (dynamic_cast<CVdiDisk*>(image)) return new (std::nothrow) CVdiDisk(path);
    if (dynamic_cast<CHddDisk*>(image)) return new (std::nothrow) CHddDisk(path);
    return new (std::nothrow) CFixedDisk(path);
}

// A fixed-size text field of a record, up to its first zero.
std::string Field(const char* text, size_t size) {
    return std::string(text, strnlen(text, size));
}

}  // namespace

CRawRecover* CRawRecover::GetInstacne() {
    // Made on first use and kept while the engine is loaded.
    static CRawRecover* instance = new CRawRecover();
    return instance;
}

CRawRecover::CRawRecover()
    : m_pLock(new CKpLock()), m_pScanParam(new CRawScanParam()), m_pWorkerDone(event_create(false, false)) {
    m_pScanParam->InitData(nullptr);
}

CRawRecover::~CRawRecover() {
    FreeData();
    event_destroy(m_pWorkerDone);
    delete m_pScanParam;
    delete m_pLock;
}

IFileInfo* CRawRecover::GetFile(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecFileInfo.size())) return nullptr;
    return m_vecFileInfo[static_cast<size_t>(index)];
}

long long CRawRecover::GetFileID() {
    return ++m_llFileID;
}

int CRawRecover::Notify(int type, unsigned long long a, unsigned long long b, void* object) {
    if (!m_pCallBack) return 0;
    return m_pCallBack->notify(static_cast<ENNotifyType>(type), a, b, object);
}

void CRawRecover::SetScanObjAndType(void* scanObject, CScanParam* filter, int type) {
    m_pScanParam->InitData(filter);
    if (!scanObject) return;
    if (type == RAW_SCAN_DISK) {
        STPartitionInfo* r = static_cast<IPartition*>(scanObject)->GetPartitionInfo();
        if (!r) return;
        std::string path;
        unsigned long long base = 0;
        const unsigned long long start = r->nStartOffset > 0 ? static_cast<unsigned long long>(r->nStartOffset) : 0;
        if (r->bFoundBySearch) {
            path = "/dev/rdisk" + std::to_string(r->nDiskNumber);
            base = start;
        } else if (r->bImageBacked) {
            CVirtualDisk* image = dynamic_cast<CVirtualDisk*>(r->pParentIO);
            path = Field(r->szMountPath, sizeof(r->szMountPath));
            if (path.empty() && image) path = image->GetStrDiskPath();
            m_pScanParam->SetImageSource(image);
            base = start;
        } else if (r->eType == PARTITION_APFS) {
            // The volume's container disk.
            path = "/dev/rdisk" + std::to_string(r->nDiskNumber);
        } else {
            path = "/dev/r" + Field(r->szDeviceName, sizeof(r->szDeviceName));
        }
        m_pScanParam->SetScanObjectPath(path);
        m_pScanParam->SetLostPartionPeekLen(base);
        m_pScanParam->SetScanTotalByteSize(r->nSize > 0 ? static_cast<unsigned long long>(r->nSize) : 0);
        m_pScanParam->SetScanBytesPerSector(r->nBytesPerSector > 0 ? static_cast<unsigned>(r->nBytesPerSector) : 512);
        return;
    }
    if (type != RAW_SCAN_IMAGE && type != kRawScanWholeDisk) return;

    IDisk* disk = static_cast<IDisk*>(scanObject);
    IDiskInfo* info = disk->GetDiskInfo();
    const STDiskGeometry* geometry = info ? info->GetDriveGeometry() : nullptr;
    unsigned long long size = geometry && geometry->nDiskSize > 0 ? static_cast<unsigned long long>(geometry->nDiskSize) : 0;
    const unsigned long long sector =
        geometry && geometry->nBytesPerSector > 0 ? static_cast<unsigned long long>(geometry->nBytesPerSector) : 512;
    std::string path;
    if (CVirtualDisk* image = dynamic_cast<CVirtualDisk*>(disk)) {
        // The image file, read through its format: the virtual disk's size when the
        // format knows it (a sparse image's file is smaller than its disk).
        path = image->GetStrDiskPath();
        m_pScanParam->SetImageSource(image);
        if (image->GetSectorCount() > 0) size = image->GetSectorCount() * 512ull;
    } else if (CWinDisk* whole = dynamic_cast<CWinDisk*>(disk)) {
        path = whole->GetDevicePath();
    } else if (info && info->GetDiskName()) {
        const std::string name = info->GetDiskName();
        path = type == RAW_SCAN_IMAGE || name.compare(0, 1, "/") == 0 ? name : "/dev/r" + name;
    }
    m_pScanParam->SetScanObjectPath(path);
    m_pScanParam->SetScanTotalByteSize(size);
    m_pScanParam->SetScanBytesPerSector(sector);
}

int CRawRecover::OpenReader(int type) {
    const std::string& path = m_pScanParam->GetScanObjectPath();
    const int failure = type == RAW_SCAN_IMAGE ? TW_ERR_RAW_IMAGE_OPEN : TW_ERR_RAW_DEVICE_OPEN;
    int result = -1;
    if (CVirtualDisk* source = m_pScanParam->GetImageSource()) {
        CVirtualDisk* image = NewImageReaderLike(source, path);
        if (!image) return failure;
        m_pDiskIO = image;
        m_pImageReader = image;
        result = image->Open(path.c_str(), 0) == 0 ? 0 : -1;
        // The image is opened again by its name: that name must still lead to the file
        // the scanned image was read from, or the carving would read another one.
        if (result == 0 && !image->ReadsSameSourceAs(*source)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "%s is no longer the image that was opened\n", path.c_str());
            return failure;
        }
        m_ullImageSize = image->GetSectorCount() * 512ull;
        if (m_ullImageSize == 0 && result == 0) {
            const long long length = image->GetLength();
            m_ullImageSize = length > 0 ? static_cast<unsigned long long>(length) : 0;
        }
    } else {
        CRawScanIO* io = new (std::nothrow) CRawScanIO();
        if (!io) return failure;
        m_pDiskIO = io;
        result = io->Open(path.c_str(), 0);
    }
    if (result == -1) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "open error = %d\n", type);
        return failure;
    }
    return 0;
}

int CRawRecover::ScanData(void* scanObject, CScanParam* filter, int type, ICallBack* callback, int chunkSize) {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    SetScanObjAndType(scanObject, filter, type);
    FreeData();
    m_llFileID = 0;
    m_bStopped = false;
    m_pCallBack = callback;
    m_llBytesRead = 0;
    m_bOverran = false;
    if (chunkSize < 512 || chunkSize > kMaxChunkSize || chunkSize % 512 != 0) {
        if (chunkSize != kRawChunkSize)
            TW_LOG(LOG_LEVEL_WARN, kUnit, "chunk size %d refused; %d taken\n", chunkSize, kRawChunkSize);
        chunkSize = kRawChunkSize;
    }
    m_nChunkSize = chunkSize;

    const int opened = OpenReader(type);
    if (opened != 0) return opened;

    const unsigned long long base = m_pScanParam->GetLostPartionPeekLen();
    const unsigned long long total = m_pScanParam->GetScanTotalByteSize();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "offset:(%llu) size:(%llu)\n", base, total);
    m_pDiskIO->SetDiskBaseOffset(static_cast<long long>(base));

    bool started = false;
    bool readFailed = false;
    {
        STStatisticalTime timing("ScanData");
        m_pPool = new CRawThreadPool(this, m_nChunkSize);
        event_reset(m_pWorkerDone);
        const long long bytes = total > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(total);
        started = m_pPool->CreateThreads(bytes);
        WaitingEndThreadPool();
        readFailed = m_pPool->ReadFailed();
        m_bOverran = m_pPool->Overran();
        // A source of which not one sector could be read is a failed read, as before.
        if (m_pPool->UnreadableSlices() > 0 && m_llBytesRead == 0) readFailed = true;
    }
    try {
        Notify(NOTIFY_PROGRESS, total, total, nullptr);
    } catch (...) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the final progress notification threw\n");
    }
    delete m_pPool;
    m_pPool = nullptr;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:fileCount(%d)\n", static_cast<int>(m_vecFileInfo.size()));
    if (m_bStopped) return TW_ERR_STOPPED;
    if (!started) return TW_ERR_IO;
    if (readFailed) return TW_ERR_DISK_READ;
    return 0;
}

void CRawRecover::WaitingEndThreadPool() {
    try {
        while (m_pPool) {
            if (m_pPool->AllThreadIsExit()) break;
            // The worker's end wakes the wait early; otherwise it lasts one period.
            event_timedwait(m_pWorkerDone, kProgressPeriodMs);
            if (m_pPool->AllThreadIsExit()) break;
            const unsigned long long sector = m_pScanParam->GetScanBytesPerSector() ? m_pScanParam->GetScanBytesPerSector() : 512;
            const int answer = Notify(NOTIFY_PROGRESS, m_pPool->GetCurScanSector(sector),
                                      m_pScanParam->GetScanTotalByteSize() / sector, nullptr);
            // Only ever raised here: a stop answered on the worker must not be undone.
            if (answer != 0) gbIsNeedStop = true;
            if (CheckPauseAndStop()) RequestStop();
        }
    } catch (...) {
        printf("void CRawRecover::WaitingEndThreadPool()\n");
        fflush(stdout);
        StopAndJoinWorkers();
    }
}

void CRawRecover::StopAndJoinWorkers() {
    RequestStop();
    while (m_pPool && !m_pPool->AllThreadIsExit()) event_timedwait(m_pWorkerDone, kProgressPeriodMs);
}

void CRawRecover::RequestStop() {
    m_bStopped = true;
    if (m_pPool) m_pPool->EndThreads();
}

void CRawRecover::OnWorkerExit() {
    event_set(m_pWorkerDone);
}

void CRawRecover::CallBackFileData(CRawFileInfo* record) {
    if (!record) return;
    bool kept = false;
    try {
        // After a stop nothing more is reported; the record's number stays used.
        if (m_bStopped || !m_pScanParam->CheckScanFileIsOK(record)) {
            delete record;
            return;
        }
        m_vecFileInfo.push_back(record);
        kept = true;
        if (Notify(NOTIFY_FILE_FOUND, 0, 0, static_cast<IFileInfo*>(record)) != 0) gbIsNeedStop = true;
        // A pause holds the worker here until it is lifted or a stop comes.
        if (CheckPauseAndStop()) RequestStop();
    } catch (...) {
        printf("void CRawRecover::CallBackFileData(IFileInfo* pFileInfo)\n");
        fflush(stdout);
        if (!kept) delete record;
    }
}

int CRawRecover::ReadData(long long position, void* buffer, int length) {
    if (!buffer || length < 0 || position < 0) return -1;
    CKpLockGuard guard(*m_pLock);
    if (!m_pDiskIO) return -1;
    int got = -1;
    if (m_pImageReader) {
        if (!m_pImageReader->IsOpen()) return -1;
        if (m_ullImageSize > 0) {
            // Formats answer past their disk's end with zeros or an error: stop there.
            const unsigned long long at = static_cast<unsigned long long>(position) +
                                          static_cast<unsigned long long>(m_pImageReader->GetDiskBaseOffset());
            if (at >= m_ullImageSize) return 0;
            if (static_cast<unsigned long long>(length) > m_ullImageSize - at)
                length = static_cast<int>(m_ullImageSize - at);
        }
        got = m_pImageReader->ReadEx(position, buffer, static_cast<unsigned>(length), 512);
        // The image's codes for "not open" and "seek failed" are small positive numbers.
        if (got > 0 && got < length && !m_pImageReader->IsOpen()) got = -1;
    } else {
        got = static_cast<CRawScanIO*>(m_pDiskIO)->ReadAt(position, buffer, static_cast<unsigned>(length));
    }
    if (got > 0) m_llBytesRead += got;
    return got;
}

void CRawRecover::FreeData() {
    delete m_pPool;
    m_pPool = nullptr;
    for (IFileInfo* record : m_vecFileInfo) delete static_cast<CFileInfo*>(record);
    m_vecFileInfo.clear();
    if (m_pDiskIO) {
        m_pDiskIO->Close();
        delete m_pDiskIO;
        m_pDiskIO = nullptr;
    }
    m_pImageReader = nullptr;
    m_ullImageSize = 0;
}
