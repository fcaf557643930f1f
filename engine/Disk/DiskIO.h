// The reader under every disk, partition, scanner and found-file record: a raw device
// (/dev/rdiskN, /dev/rdiskNsM) or an image file read through a standard-I/O stream,
// opened read-only, with a base offset for partitions read through their disk.
//
// ReadEx, the main positioned read, always starts with one whole read unit at a multiple
// of the unit and continues from its end, so the device never sees a request that
// starts inside a block; the caller may ask for any offset and size. Reads are
// positioned reads of the source's descriptor: whole sectors go straight into the
// caller's buffer in one request, and only the partial unit or sectors at the edges of
// a request pass through a scratch unit that the reader keeps. A read the source
// fails (not its end) is done again the careful way (CarefulRead.h): piece by piece down
// to single sectors, zeros for the sectors that will not read, remembered per source
// (BadSectors.h) and counted (ReadDamage.h). The request then gives its full size when
// any sector of it was read, -1 when none was. Seek + Read is the
// sequential pair of the raw carving: Seek positions the stream at the sector boundary
// below the sought offset and remembers the distance, which Read then skips; Read
// leaves the stream at the sector boundary below the next byte wanted, with the
// distance to it, so a following Read goes on where it stopped.
//
// One mutex per reader; ReadEx, Seek, Read, Open and Close each hold it for their whole
// run, so a ReadEx is never torn by another user's Seek. Seek followed by Read is still
// two steps: whoever needs them together holds a lock of their own.
#ifndef TARNWELL_DISKIO_H
#define TARNWELL_DISKIO_H

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TarnwellInternal.h"

namespace tw {
class BadSectors;
class DirectReader;
}

// Opens a source read-only as a stream: a regular file or a block device, nothing else.
// The type is checked before the node is opened (platform::OpenCheckedSource), so a FIFO,
// socket or character device is refused without being opened at all (logged, errno
// EINVAL); a folder gives EISDIR, a machine without /proc ENOSYS. Null when refused or
// not openable. The device reader, and with it every disk-image reader and the disk
// manager's image probes, opens what it is given through here.
FILE* OpenSourceStream(const std::string& node);
// Length in bytes of an open source: a regular file's size, a block device's capacity;
// -1 when it cannot be told.
long long SourceStreamLength(FILE* stream);

class CDiskIO : public IDiskIO {
public:
    static constexpr unsigned kDefaultReadUnit = 4096;
    static constexpr int kDefaultBufSize = 512;
    static constexpr unsigned kMaxEdgeSector = 64u << 10;

    CDiskIO() = default;
    virtual ~CDiskIO();
    CDiskIO(const CDiskIO&) = delete;
    CDiskIO& operator=(const CDiskIO&) = delete;

    // 0 when closed (the stream is gone); the open flag drops.
    int Close() override;
    // Opens the node of a device path (platform::DeviceNodeForPath) or an image file,
    // read-only whatever the mode; 0 on success, -1 otherwise (the reader stays closed).
    int Open(const char* path, int mode) override;
    // Reads size bytes at the position Seek chose; the bytes delivered into buffer (0 at
    // the end of the source; unreadable sectors as zeros), -1 when none of it could be read.
    int Read(void* buffer, unsigned size, unsigned sectorSize) override;
    // Sources are never written: -1.
    int Write(const void* data, unsigned size, unsigned sectorSize) override;
    // Positions at offset + base offset; answers that offset, -1 on failure.
    long long Seek(long long offset, int whence, int sectorSize) override;
    bool IsOpen() override;
    // ReadEx of count sectors at sector x sectorSize; answers bytes, not sectors.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Sources are never written: -1.
    int WriteSector(long long sector, const void* data, unsigned count, unsigned sectorSize) override;
    void Release() override;
    // Reads size bytes at offset + base offset: size when all arrived (unreadable sectors
    // as zeros); the bytes up to the end of the source when it ends after a whole first
    // unit; -1 otherwise, and when no sector of the request could be read.
    int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) override;
    // The careful way at once for size bytes at offset + base offset, for a caller that saw
    // the source refuse its own read of them: the bytes delivered (unreadable sectors as
    // zeros; fewer where the source ends, 0 past it), -1 when no sector of them could be
    // read or the reader has no stream.
    int ReadCarefullyAt(long long offset, void* buffer, unsigned size);
    // ReadEx of bytes at sector x sectorSize.
    long long ReadData(long long sector, void* buffer, long long bytes, unsigned sectorSize) override;
    void SetDiskBaseOffset(long long offset) override;

    // The sector size found-file readers set and restore around their reads: -1 when
    // closed, 512 without a stream.
    int GetDiskIOBufSize();
    // Only while open with a stream.
    void SetDiskIOBufSize(int size);

    long long GetDiskBaseOffset() const { return m_llBaseOffset; }
    // Bytes of the source from the base offset to its end (0 when the base offset lies
    // past it); -1 when that cannot be told.
    virtual long long GetSourceLength();
    const std::string& GetPath() const { return m_strPath; }
    // What the open stream reads: a block device by its number, a regular file by its file
    // system's device number and inode, with the name the system gives it now. False while
    // closed.
    bool DescribeSource(STImageSource* out);
    // Whether both readers are open on the very same file or device.
    bool ReadsSameSourceAs(CDiskIO& other);
    unsigned GetReadUnit() const { return m_nReadUnit; }
    // How far past the sector boundary it positioned at the last Seek's offset lies.
    int GetSeekRemainder() const { return m_nRemainder; }

protected:
    // Measures the read unit of a freshly opened stream. A probe that meets an
    // unreadable sector (EIO) ends the measuring: the unit stays as it is.
    void InitData();
    // Close without taking the mutex.
    void CloseLocked();
    // The careful ReadEx of size bytes at the absolute offset pos, whose first read unit
    // begins unitStart bytes before it; under the mutex.
    int ReadExCarefully(long long pos, long long unitStart, unsigned char* out, unsigned size);
    // The careful Read of size bytes at at + skip, the stream's position being at; leaves
    // the stream and the remainder where the next Read goes on. Under the mutex.
    int ReadCarefully(long long at, size_t skip, unsigned char* out, unsigned size);
    // Reads size bytes at the absolute offset from: the whole sectors (of sector bytes)
    // straight into out, the partial sectors at either edge through the scratch unit.
    // The bytes delivered (fewer where the source ends), -1 (errno set) when the source
    // refused a read. Under the mutex.
    long long ReadSpan(long long from, unsigned char* out, size_t size, long long sector);
    // The sector size the edges of a read are rounded to: sectorSize when it is a
    // multiple of 512 up to kMaxEdgeSector, 512 otherwise.
    static long long EdgeSector(unsigned sectorSize);
    // The scratch unit, grown to at least bytes and kept; null without memory. Under the
    // mutex.
    unsigned char* Scratch(size_t bytes);
    // Positions the stream at the 512-byte boundary below next and keeps the distance as
    // the remainder, for the next Read. Under the mutex.
    void PositionAt(long long next);

    FILE* m_pFile = nullptr;
    int m_nRemainder = 0;
    long long m_llBaseOffset = 0;
    int m_nBufSize = kDefaultBufSize;
    std::atomic<bool> m_bOpen{false};
    long long m_llDriverPos = 0;         // next read through the kernel driver
    std::string m_strPath;
    unsigned m_nReadUnit = kDefaultReadUnit;
    std::mutex m_mutex;
    std::vector<unsigned char> m_unitBuffer;   // the scratch unit, used under m_mutex
    std::shared_ptr<tw::BadSectors> m_bad;     // of the open stream's source
    std::shared_ptr<tw::DirectReader> m_direct;   // the careful way's reads of the stream
};

#endif
