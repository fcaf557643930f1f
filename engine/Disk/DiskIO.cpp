#include "DiskIO.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "BadSectors.h"
#include "CheckedSource.h"
#include "CarefulRead.h"
#include "DirectRead.h"
#include "Disks.h"
#include "DriverManager.h"
#include "Logger.h"
#include "StorageExtents.h"

namespace {

const char kUnit[] = "DiskIO";

// The read unit never grows past this, however often a reader is reopened.
constexpr unsigned long long kMaxReadUnit = 64ull << 20;
// What InitData tries to read at each candidate unit boundary.
constexpr size_t kProbeSize = 512;

// Counts are answered as int: anything larger is refused.
constexpr unsigned long long kMaxCount = INT_MAX;

// size bytes at the absolute offset from, by positioned reads straight into out until
// all arrived or the source ends: the bytes read, -1 (errno set) when the source fails.
// A read cut short (a signal, a partly cached request) is taken up where it stopped.
long long PreadAll(int fd, long long from, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, out + done, size - done, static_cast<off_t>(from + static_cast<long long>(done)));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}

}  // namespace

FILE* OpenSourceStream(const std::string& node) {
    // The type is checked before anything is opened for reading (a FIFO, a watchdog or a
    // tape is refused untouched), and what is read is the node that was checked.
    std::string why;
    const int fd = platform::OpenCheckedSource(node, &why);
    if (fd < 0) {
        const int err = errno;
        if (err == EINVAL || err == ENOSYS) TW_LOG(LOG_LEVEL_WARN, kUnit, "%s\n", why.c_str());
        errno = err;
        return nullptr;
    }
    FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        const int err = errno;
        close(fd);
        errno = err;
    }
    return fp;
}

long long SourceStreamLength(FILE* stream) {
    if (!stream) return -1;
    const int fd = fileno(stream);
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    if (S_ISREG(st.st_mode)) return static_cast<long long>(st.st_size);
    if (S_ISBLK(st.st_mode)) {
        uint64_t bytes = 0;
        if (ioctl(fd, BLKGETSIZE64, &bytes) != 0 || bytes > static_cast<uint64_t>(LLONG_MAX)) return -1;
        return static_cast<long long>(bytes);
    }
    return -1;
}

bool CDiskIO::DescribeSource(STImageSource* out) {
    if (!out) return false;
    std::lock_guard<std::mutex> guard(m_mutex);
    platform::OpenSource source;
    if (!m_pFile || !platform::DescribeOpenSource(fileno(m_pFile), &source)) return false;
    memset(out, 0, sizeof *out);
    out->bBlockDevice = source.block ? 1 : 0;
    out->nDevice = source.device;
    out->nInode = source.inode;
    // A name too long for the record is left out rather than cut: it would name another file.
    if (source.path.size() < sizeof out->szPath) memcpy(out->szPath, source.path.data(), source.path.size());
    return true;
}

bool CDiskIO::ReadsSameSourceAs(CDiskIO& other) {
    STImageSource mine{}, theirs{};
    return DescribeSource(&mine) && other.DescribeSource(&theirs) && mine.bBlockDevice == theirs.bBlockDevice &&
           mine.nDevice == theirs.nDevice && mine.nInode == theirs.nInode;
}

CDiskIO::~CDiskIO() {
    Close();
}

void CDiskIO::Release() {
    delete this;
}

int CDiskIO::Open(const char* path, int mode) {
    (void)mode;   // sources are opened read-only, whatever the caller asks for
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    std::lock_guard<std::mutex> guard(m_mutex);
    CloseLocked();
    m_strPath = path ? path : "";
    if (!path || !*path) return -1;

    std::string node = platform::DeviceNodeForPath(m_strPath);
    FILE* fp = node.empty() ? nullptr : OpenSourceStream(node);
    if (!fp) {
        int err = errno;
        TW_LOG(LOG_LEVEL_WARN, kUnit, "open %s (%s) failed: %s\n", m_strPath.c_str(),
               node.empty() ? "no device node" : node.c_str(),
               node.empty() ? "unknown disk" : strerror(err));
        // The driver reader of that device is asked too; it never opens here.
        if (CDriverManager* driver = CDriverManager::GetInstance(m_strPath.c_str()))
            driver->OpenDevice();
        return -1;
    }
    m_pFile = fp;
    m_bad = tw::BadSectors::ForSource(node);
    m_direct = std::make_shared<tw::DirectReader>(fileno(fp));
    InitData();
    m_bOpen = true;
    return 0;
}

void CDiskIO::InitData() {
    unsigned char probe[kProbeSize];
    for (unsigned i = 1; i < 1024; ++i) {
        off_t at = static_cast<off_t>(i) * m_nReadUnit;
        if (fseeko(m_pFile, at, SEEK_SET) != 0) continue;
        clearerr(m_pFile);
        errno = 0;
        if (fread(probe, 1, kProbeSize, m_pFile) == kProbeSize) {
            unsigned long long unit = static_cast<unsigned long long>(m_nReadUnit) * i;
            if (unit <= kMaxReadUnit) m_nReadUnit = static_cast<unsigned>(unit);
            break;
        }
        // An unreadable sector says nothing of the unit: it stays as it is.
        if (ferror(m_pFile) && errno == EIO) break;
    }
    clearerr(m_pFile);
}

int CDiskIO::Close() {
    std::lock_guard<std::mutex> guard(m_mutex);
    CloseLocked();
    return 0;
}

void CDiskIO::CloseLocked() {
    m_nRemainder = 0;
    m_bad.reset();
    m_direct.reset();
    m_bOpen = false;
    if (m_pFile) {
        FILE* fp = m_pFile;
        m_pFile = nullptr;
        // The handle is named in the log after it is gone, so it is written down first.
        char handle[32];
        snprintf(handle, sizeof(handle), "%p", static_cast<void*>(fp));
        if (fclose(fp) == 0)
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Close device %s\n", handle);
        else
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "Close invoke failed: %s\n", strerror(errno));
    } else if (!m_strPath.empty()) {
        if (CDriverManager* driver = CDriverManager::GetInstance(m_strPath.c_str()))
            driver->CloseDevice();
    }
}

bool CDiskIO::IsOpen() {
    return m_bOpen;
}

void CDiskIO::SetDiskBaseOffset(long long offset) {
    m_llBaseOffset = offset;
}

long long CDiskIO::Seek(long long offset, int whence, int sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen) return -1;
    long long pos = 0;
    if (__builtin_add_overflow(offset, m_llBaseOffset, &pos)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "offset %lld + base %lld out of range\n", offset,
               m_llBaseOffset);
        return -1;
    }
    if (!m_pFile) {
        m_llDriverPos = pos;
        return pos;
    }
    long long unit = sectorSize <= 512 ? 512 : sectorSize;
    // The boundary at or below the sought offset, also for a negative offset from the
    // current position or the end.
    long long rem = pos % unit;
    if (rem < 0) rem += unit;
    if (fseeko(m_pFile, static_cast<off_t>(pos - rem), whence) != 0) {
        m_nRemainder = 0;
        return -1;
    }
    m_nRemainder = static_cast<int>(rem);
    return pos;
}

int CDiskIO::Read(void* buffer, unsigned size, unsigned sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen) return -1;
    if (size > kMaxCount || (!buffer && size)) return -1;
    if (!m_pFile) {
        CDriverManager* driver = CDriverManager::GetInstance(m_strPath.c_str());
        return driver ? driver->ReadData(m_llDriverPos, buffer, size) : -1;
    }
    if (size == 0) return 0;
    const long long sector = EdgeSector(sectorSize);
    const long long r = m_nRemainder > 0 ? m_nRemainder : 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);

    // The stream stands r bytes before the sought offset. The request is read at that
    // offset, whole sectors straight into the buffer and the partial sectors at its
    // edges through the scratch unit; afterwards the stream stands where the next Read
    // goes on. Known-bad sectors and failed reads go the careful way.
    const long long at = static_cast<long long>(ftello(m_pFile));
    long long start = 0, limit = 0;
    if (at < 0 || __builtin_add_overflow(at, r, &start) ||
        __builtin_add_overflow(start, static_cast<long long>(size) + sector, &limit)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no position to read %u bytes from\n", size);
        return -1;
    }
    // The sectors covering the request.
    const long long end = start + static_cast<long long>(size);
    const long long covered = ((end + sector - 1) / sector) * sector;
    if (m_bad && m_bad->NeedsCare(start - start % sector, covered)) return ReadCarefully(at, static_cast<size_t>(r), out, size);
    const long long got = ReadSpan(start, out, size, sector);
    if (got < 0) {
        if (m_bad) return ReadCarefully(at, static_cast<size_t>(r), out, size);
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "%s\n", strerror(errno));
        return -1;
    }
    PositionAt(start + got);
    return static_cast<int>(got);
}

int CDiskIO::ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) {
    (void)sectorSize;
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen) return -1;
    long long pos = 0;
    const unsigned unit = m_nReadUnit;
    if (__builtin_add_overflow(offset, m_llBaseOffset, &pos) || pos < 0 ||
        pos > LLONG_MAX - static_cast<long long>(size) - unit) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "offset %lld + base %lld size %u out of range\n", offset,
               m_llBaseOffset, size);
        return -1;
    }
    if (size > kMaxCount || (!buffer && size)) return -1;
    if (!m_pFile) {
        CDriverManager* driver = CDriverManager::GetInstance(m_strPath.c_str());
        return driver ? driver->ReadData(pos, buffer, size) : -1;
    }

    const long long e = pos % unit;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (m_bad && m_bad->NeedsCare(pos - e, pos + static_cast<long long>(size)))
        return ReadExCarefully(pos, e, out, size);
    size_t done = 0;
    if (e != 0 || size < unit) {
        // The request starts inside a unit or is smaller than one: its whole first unit
        // through the scratch unit, so the device never sees a request inside a block.
        unsigned char* scratch = Scratch(unit);
        if (!scratch) return -1;
        const long long got = PreadAll(fileno(m_pFile), pos - e, scratch, unit);
        if (got < 0) {
            if (m_bad) return ReadExCarefully(pos, e, out, size);
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "%s:lOffset(%lld) nSize(%u)\n", strerror(errno), pos, size);
            return -1;
        }
        // Short of a whole unit at the end of the source: nothing, as ever.
        if (got < static_cast<long long>(unit)) return -1;
        done = size < unit - e ? size : static_cast<size_t>(unit - e);
        if (done) memcpy(out, scratch + e, done);
        if (done == size) return static_cast<int>(size);
    }
    // From a unit boundary on, straight into the caller's buffer; the source may end on
    // the way, after a whole first unit.
    const long long got = ReadSpan(pos + static_cast<long long>(done), out + done, size - done, 512);
    if (got < 0) {
        if (m_bad) return ReadExCarefully(pos, e, out, size);
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "%s:lOffset(%lld) nSize(%u)\n", strerror(errno), pos, size);
        return static_cast<int>(done);
    }
    if (done == 0 && got < static_cast<long long>(unit)) return -1;
    return static_cast<int>(done + static_cast<size_t>(got));
}

long long CDiskIO::EdgeSector(unsigned sectorSize) {
    return sectorSize >= 512 && sectorSize <= kMaxEdgeSector && sectorSize % 512 == 0 ? sectorSize : 512;
}

unsigned char* CDiskIO::Scratch(size_t bytes) {
    if (m_unitBuffer.size() < bytes) {
        try {
            m_unitBuffer.resize(bytes);
        } catch (const std::bad_alloc&) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "no memory for %zu bytes\n", bytes);
            return nullptr;
        }
    }
    return m_unitBuffer.data();
}

long long CDiskIO::ReadSpan(long long from, unsigned char* out, size_t size, long long sector) {
    const int fd = fileno(m_pFile);
    size_t done = 0;
    const long long skip = from % sector;
    if (skip != 0) {
        // The partial sector at the start.
        unsigned char* scratch = Scratch(static_cast<size_t>(sector));
        if (!scratch) return -1;
        const long long got = PreadAll(fd, from - skip, scratch, static_cast<size_t>(sector));
        if (got < 0) return -1;
        const long long part = sector - skip < static_cast<long long>(size) ? sector - skip : static_cast<long long>(size);
        const long long arrived = got > skip ? got - skip : 0;
        done = static_cast<size_t>(arrived < part ? arrived : part);
        if (done) memcpy(out, scratch + skip, done);
        if (static_cast<long long>(done) < part || done == size) return static_cast<long long>(done);
    }
    const size_t whole = (size - done) - (size - done) % static_cast<size_t>(sector);
    if (whole) {
        // The whole sectors, straight into the buffer.
        const long long got = PreadAll(fd, from + static_cast<long long>(done), out + done, whole);
        if (got < 0) return -1;
        done += static_cast<size_t>(got);
        if (static_cast<size_t>(got) < whole) return static_cast<long long>(done);
    }
    if (done < size) {
        // The partial sector at the end.
        unsigned char* scratch = Scratch(static_cast<size_t>(sector));
        if (!scratch) return -1;
        const long long got = PreadAll(fd, from + static_cast<long long>(done), scratch, static_cast<size_t>(sector));
        if (got < 0) return -1;
        const size_t part = size - done < static_cast<size_t>(got) ? size - done : static_cast<size_t>(got);
        if (part) memcpy(out + done, scratch, part);
        done += part;
    }
    return static_cast<long long>(done);
}

void CDiskIO::PositionAt(long long next) {
    // The sector boundary below the next byte wanted, and the distance to it.
    const long long boundary = next - next % 512;
    clearerr(m_pFile);
    m_nRemainder = fseeko(m_pFile, static_cast<off_t>(boundary), SEEK_SET) == 0 ? static_cast<int>(next - boundary) : 0;
}

int CDiskIO::ReadExCarefully(long long pos, long long unitStart, unsigned char* out, unsigned size) {
    // The first unit must lie wholly in the source, as on the plain way.
    const long long length = SourceStreamLength(m_pFile);
    if (length >= 0 && pos - unitStart + static_cast<long long>(m_nReadUnit) > length) return -1;
    const tw::CarefulResult got = tw::ReadCarefully(*m_direct, *m_bad, pos, out, size);
    if (got.good == 0) return -1;
    return static_cast<int>(got.delivered < size ? got.delivered : size);
}

int CDiskIO::ReadCarefully(long long at, size_t skip, unsigned char* out, unsigned size) {
    const long long from = at + static_cast<long long>(skip);
    const tw::CarefulResult got = tw::ReadCarefully(*m_direct, *m_bad, from, out, size);
    const unsigned long long delivered = got.delivered < size ? got.delivered : size;
    // On from the next byte wanted, as the plain way leaves it.
    PositionAt(from + static_cast<long long>(delivered));
    if (delivered == 0) return 0;
    return got.good == 0 ? -1 : static_cast<int>(delivered);
}

int CDiskIO::ReadCarefullyAt(long long offset, void* buffer, unsigned size) {
    std::lock_guard<std::mutex> guard(m_mutex);
    long long pos = 0;
    if (!m_bOpen || !m_pFile || !m_bad || !m_direct || !buffer || size > kMaxCount ||
        __builtin_add_overflow(offset, m_llBaseOffset, &pos) || pos < 0 ||
        pos > LLONG_MAX - static_cast<long long>(size))
        return -1;
    const tw::CarefulResult got =
        tw::ReadCarefully(*m_direct, *m_bad, pos, static_cast<unsigned char*>(buffer), size);
    const unsigned long long delivered = got.delivered < size ? got.delivered : size;
    if (delivered == 0) return 0;
    return got.good == 0 ? -1 : static_cast<int>(delivered);
}

long long CDiskIO::GetSourceLength() {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen || !m_pFile) return -1;
    const long long length = SourceStreamLength(m_pFile);
    if (length < 0) return -1;
    return length > m_llBaseOffset ? length - m_llBaseOffset : 0;
}

int CDiskIO::ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) {
    unsigned long long offset = 0, bytes = 0;
    if (__builtin_mul_overflow(sector, static_cast<unsigned long long>(sectorSize), &offset) ||
        offset > static_cast<unsigned long long>(LLONG_MAX) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), sectorSize, &bytes) ||
        bytes > kMaxCount)
        return -1;
    return CDiskIO::ReadEx(static_cast<long long>(offset), buffer, static_cast<unsigned>(bytes),
                           sectorSize);
}

long long CDiskIO::ReadData(long long sector, void* buffer, long long bytes, unsigned sectorSize) {
    long long offset = 0;
    if (bytes < 0 || static_cast<unsigned long long>(bytes) > kMaxCount ||
        __builtin_mul_overflow(sector, static_cast<long long>(sectorSize), &offset))
        return -1;
    return CDiskIO::ReadEx(offset, buffer, static_cast<unsigned>(bytes), sectorSize);
}

int CDiskIO::Write(const void* data, unsigned size, unsigned sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);   // for the path
    (void)data;
    (void)sectorSize;
    TW_LOG(LOG_LEVEL_WARN, kUnit, "write of %u bytes to %s refused: sources are read-only\n", size,
           m_strPath.c_str());
    return -1;
}

int CDiskIO::WriteSector(long long sector, const void* data, unsigned count, unsigned sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);   // for the path
    (void)data;
    TW_LOG(LOG_LEVEL_WARN, kUnit,
           "write of %u sectors of %u bytes at sector %lld to %s refused: sources are read-only\n",
           count, sectorSize, sector, m_strPath.c_str());
    return -1;
}

int CDiskIO::GetDiskIOBufSize() {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen) return -1;
    return m_pFile ? m_nBufSize : kDefaultBufSize;
}

void CDiskIO::SetDiskIOBufSize(int size) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_bOpen && m_pFile) m_nBufSize = size;
}
