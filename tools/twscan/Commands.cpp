#include "Commands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "Console.h"
#include "FoundFileChunk.h"
#include "Interrupt.h"
#include "SafePath.h"
#include "md5.h"

namespace twscan {

namespace {

const int kChunk = 8 * 1024 * 1024;
IDiskManager* g_unreadable = nullptr;

unsigned long long UnreadableSoFar() {
    return g_unreadable ? g_unreadable->GetThreadUnreadableBytes() : 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A fixed-size text field of an engine record, escaped.
template <size_t N>
std::string Field(const char (&text)[N]) {
    return Escape(std::string(text, strnlen(text, N)));
}

// The disk or image named by the source, or null with a message. An image belongs to
// twscan and is given back through Release() below; a disk belongs to the engine.
class OpenedSource {
public:
    OpenedSource(IDiskManager* manager, const Source& source) : m_image(!source.image.empty()) {
        if (m_image) {
            // main made sure the file can be read before the engine was loaded.
            m_disk = manager->GetDiskImage(source.image.c_str(), nullptr);
            if (!m_disk)
                Message("cannot read image " + Escape(source.image) + ": not a disk image this engine reads");
            return;
        }
        manager->LoadDisk();
        m_disk = manager->GetDiskFromDiskNumber(source.disk);
        if (!m_disk) Message("no disk " + std::to_string(source.disk) + " on this machine (see twscan disks)");
    }
    ~OpenedSource() {
        if (m_image && m_disk) {
            // Release gives back what the image holds; the image object itself is the
            // caller's, so it goes too (the interface's destructor is virtual).
            m_disk->Release();
            delete m_disk;
        }
    }
    OpenedSource(const OpenedSource&) = delete;
    OpenedSource& operator=(const OpenedSource&) = delete;
    IDisk* disk() const { return m_disk; }

private:
    bool m_image;
    IDisk* m_disk = nullptr;
};

// The engine's result codes in words, for the line that says why a run failed.
std::string ResultText(int result) {
    switch (result) {
    case TW_ERR_STOPPED: return "the scan was stopped";
    case TW_ERR_NO_SCAN_PARAM: return "the engine had no scan parameters";
    case TW_ERR_VOLUME_READ: return "the volume could not be read";
    case TW_ERR_RAW_IMAGE_OPEN: return "the image file could not be opened for carving";
    case TW_ERR_NO_PARTITION_LIST: return "the disk has no partition list";
    case TW_ERR_WHOLE_DISK_PARTITION: return "the partition covers the whole disk";
    case TW_ERR_IMAGE_NOT_OPEN: return "the image file is not open";
    case TW_ERR_IMAGE_SEEK: return "a position in the image file could not be reached";
    case TW_ERR_IMAGE_NO_LOST_SEARCH:
        return "the lost-partition search runs on disks, not on image files (attach the image to a loop "
               "device and give --disk N)";
    case TW_ERR_DEVICE_NOT_OPEN: return "the device could not be opened";
    case TW_ERR_IMAGE_SCAN_TYPE:
        return "a whole disk image is scanned only by signature carving (--type 64); give --partition I "
               "for the other scan types";
    case TW_ERR_DISK_READ: return "reading the disk failed";
    case TW_ERR_RAW_DEVICE_OPEN: return "the device could not be opened for carving";
    case TW_ERR_OLD_FS_NOTHING: return "no earlier file system was found on the partition";
    case TW_ERR_NO_GPT_HEADER: return "the disk has no GPT header";
    case TW_ERR_GPT_ENTRY: return "a GPT entry could not be read";
    case TW_ERR_NTFS_BOOT_READ: return "the NTFS boot sector could not be read";
    case TW_ERR_NTFS_NOT_NTFS: return "the partition is not NTFS";
    case TW_ERR_NTFS_MFT: return "the NTFS master file table could not be read";
    case TW_ERR_EXFAT_OPEN:
    case TW_ERR_EXFAT_FAT_READ:
    case TW_ERR_EXFAT_BOOT_READ:
    case TW_ERR_EXFAT_FULL_READ: return "the exFAT volume could not be read";
    case TW_ERR_NO_FILE_SYSTEM: return "no file system was recognised on the partition";
    case TW_ERR_IMAGE_MBR: return "the image's partition table could not be read";
    case TW_ERR_IMAGE_EXT_MBR: return "an extended partition table of the image could not be read";
    case TW_ERR_IMAGE_ENCRYPTED: return "the image is encrypted";
    case TW_ERR_HFS_HEADER:
    case TW_ERR_HFS_CATALOG:
    case TW_ERR_HFS_SIGNATURE:
    case TW_ERR_HFS_NO_JOURNAL:
    case TW_ERR_HFS_BAD_HEADER: return "the HFS+ volume could not be read";
    case TW_ERR_APFS_READ:
    case TW_ERR_APFS_MAGIC:
    case TW_ERR_APFS_VOLUME:
    case TW_ERR_APFS_CHECKSUM:
    case TW_ERR_APFS_OMAP:
    case TW_ERR_APFS_KEYBAG: return "the APFS container could not be read";
    case TW_ERR_IO: return "a read failed";
    case TW_ERR_MALFORMED: return "the data on the disk is damaged";
    case TW_ERR_TOO_LARGE: return "a structure on the disk is too large";
    case TW_ERR_UNSUPPORTED: return "this is not supported";
    case TW_ERR_BAD_MAGIC: return "a structure on the disk has a wrong signature";
    default: return "the engine reported a failure";
    }
}

// The exit status after a run with this engine result and this many failed copies; a
// line on standard error says what went wrong.
int Finish(const char* what, int result, long long failed) {
    if (const int signal = InterruptSignal()) return 128 + signal;
    if (result != 0) {
        Message(std::string(what) + " failed with result " + std::to_string(result) + ": " + ResultText(result));
        return 1;
    }
    if (failed > 0) {
        Message(std::to_string(failed) + (failed == 1 ? " file was" : " files were") +
                " not copied or read back whole (see the lines above)");
        return 3;
    }
    return 0;
}

// Prints found files and partitions; progress goes to standard error. Files of a
// signature carving arrive from the engine's worker while progress arrives from the
// calling thread, so everything is done under one lock. Every printed field is escaped.
// A file-system scanner may complete a record after reporting it (a deleted file's
// extents are guessed at the end of its scan), so the files of those scans are printed,
// and their contents read back, once the scan is over; carved files are complete when
// reported and are printed at once.
class Printer : public ICallBack {
public:
    explicit Printer(const ScanOptions* options) : m_options(options), m_buffer(options ? kChunk : 0) {}

    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) override {
        std::lock_guard<std::mutex> lock(m_lock);
        switch (type) {
        case NOTIFY_PROGRESS:
            if (b > 0) {
                const int permille = static_cast<int>(std::min<unsigned long long>(1000, a * 1000 / b));
                if (permille / 10 != m_lastPercent) {
                    m_lastPercent = permille / 10;
                    fprintf(Err(), "progress %d%%\n", m_lastPercent);
                }
            }
            break;
        case NOTIFY_PARTITION_FOUND:
            PrintPartition(static_cast<IPartition*>(object));
            break;
        case NOTIFY_FILE_FOUND:
            if (!object) break;
            if (m_options && (m_options->scanType & SCAN_TYPE_RAW) == 0)
                m_found.push_back(static_cast<IFileInfo*>(object));
            else
                PrintFile(static_cast<IFileInfo*>(object));
            break;
        case NOTIFY_UNREADABLE:
            unreadable = a;
            fprintf(Err(), "unreadable sectors: %llu in %llu stretches\n", a, b);
            break;
        case NOTIFY_PARTITION_SCAN_BEGIN:
            if (object) {
                STPartitionInfo* info = static_cast<IPartition*>(object)->GetPartitionInfo();
                fprintf(Err(), "scanning %s\n", info ? Field(info->szDeviceName).c_str() : "?");
            }
            break;
        default:
            break;
        }
        fflush(Out());
        // Any answer but 0 asks the engine to stop.
        return InterruptSignal() != 0 ? 1 : 0;
    }

    // Prints the files reported so far (records stay valid until their disk is released).
    void PrintFiles() {
        std::lock_guard<std::mutex> lock(m_lock);
        for (IFileInfo* file : m_found) PrintFile(file);
        m_found.clear();
        fflush(Out());
    }

    long long files = 0;
    long long bytes = 0;
    long long failed = 0;
    long long partitions = 0;
    unsigned long long unreadable = 0;   // 512-byte sectors the engine could not read

private:
    void PrintPartition(IPartition* partition) {
        STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
        if (!info) return;
        ++partitions;
        fprintf(Out(), "found\t%s\ttype=%d\tstart=%lld\tsize=%lld\t%s\t%s\n", Field(info->szDeviceName).c_str(),
                static_cast<int>(info->eType), static_cast<long long>(info->nStartOffset),
                static_cast<long long>(info->nSize), Field(info->szFileSystem).c_str(),
                Field(info->szVolumeLabel).c_str());
    }

    void PrintFile(IFileInfo* file) {
        ++files;
        const long long size = file->GetSize();
        if (size > 0) bytes += size;
        const std::string path = Escape(file->GetPathA());
        const std::string name = Escape(file->GetFileNameA());
        std::string digest = "-";
        const bool wantMd5 = m_options && m_options->md5;
        const bool extract = m_options && !m_options->extractDir.empty();
        if (wantMd5 || extract) {
            std::string error;
            unsigned long long unreadable = 0;
            std::string text = ReadBack(file, wantMd5, extract, &error, &unreadable);
            if (!error.empty()) {
                ++failed;
                Message(path + "/" + name + ": " + error);
                digest = "error";
            } else if (unreadable > 0) {
                // Kept, but not whole: it counts among the failed.
                ++failed;
                Message(path + "/" + name + ": damaged: " + std::to_string(unreadable) +
                        " bytes on unreadable sectors " + (extract ? "written as zeros" : "read as zeros"));
                digest = "damaged";
            } else if (wantMd5) {
                digest = text;
            }
        }
        fprintf(Out(), "%s\t%s\t%lld\t%d\t%s\n", path.c_str(), name.c_str(), size, file->GetAttribute(),
                digest.c_str());
    }

    // Reads the record's bytes back through the engine in 8 MiB pieces: the MD5 text
    // and/or a copy below the extraction folder, written under a temporary name and
    // named only once it is whole. error is set when anything fails; the copy is then
    // removed. Pieces on unreadable sectors are taken as zeros and the copy is kept;
    // *unreadable tells how many bytes of the file lay on them.
    std::string ReadBack(IFileInfo* file, bool wantMd5, bool extract, std::string* error,
                         unsigned long long* unreadable) {
        MD5 md5(std::string{});
        PendingCopy copy;
        if (extract && !copy.Begin(m_options->extractDir, SafeFolders(file->GetPathA()), file->GetFileNameA())) {
            *error = std::string("cannot create the copy: ") + strerror(errno);
            return {};
        }
        const long long size = file->GetSize();
        long long position = 0;
        while (position < size) {
            if (InterruptSignal() != 0) {
                *error = "interrupted at byte " + std::to_string(position);
                return {};
            }
            const int want = static_cast<int>(std::min<long long>(kChunk, size - position));
            const foundfile::ChunkRead read = foundfile::ReadChunk(
                file, reinterpret_cast<char*>(m_buffer.data()), want, position, UnreadableSoFar);
            const int result = read.result, got = read.got;
            const unsigned long long met = read.unreadable;
            *unreadable += met;
            if (result != 0 || got <= 0 || got > want) {
                *error = "read failed at byte " + std::to_string(position);
                return {};
            }
            if (wantMd5) md5.init(m_buffer.data(), static_cast<unsigned long>(got));
            if (extract && !copy.Write(m_buffer.data(), static_cast<size_t>(got))) {
                *error = std::string("write failed: ") + strerror(errno);
                return {};
            }
            position += got;
        }
        if (extract && !copy.Commit(nullptr)) {
            *error = std::string("cannot name the copy: ") + strerror(errno);
            return {};
        }
        return wantMd5 ? md5.toStr() : std::string();
    }

    const ScanOptions* m_options;
    std::vector<unsigned char> m_buffer;
    std::mutex m_lock;
    int m_lastPercent = -1;
    std::vector<IFileInfo*> m_found;
};

// Stops the running scan when a signal asks for it, for as long as the object lives.
class StopOnInterrupt {
public:
    template <class Scannable>
    explicit StopOnInterrupt(Scannable* target) {
        SetStopAction([target]() { target->StopScan(); });
    }
    ~StopOnInterrupt() { SetStopAction(nullptr); }
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;
};

}  // namespace

void UseUnreadableCounter(IDiskManager* manager) {
    g_unreadable = manager;
}

int ListDisks(IDiskManager* manager) {
    manager->LoadDisk();
    int count = manager->GetDiskCount();
    fprintf(Out(), "disks\t%d\n", count);
    for (int i = 0; i < count; ++i) {
        IDisk* disk = manager->GetDisk(i);
        IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
        if (!info) continue;
        fprintf(Out(), "disk\t%s\t%s\t%lld\ttype=%d\tscheme=%d\n", Escape(info->GetDiskName()).c_str(),
                Escape(info->GetDiskModel()).c_str(), info->GetDiskSize(), static_cast<int>(info->GetDiskType()),
                static_cast<int>(info->GetDiskScheme()));
        int parts = disk->GetPartitionCount();
        for (int p = 0; p < parts; ++p) {
            IPartition* partition = disk->GetPartition(p);
            STPartitionInfo* pi = partition ? partition->GetPartitionInfo() : nullptr;
            if (!pi) continue;
            fprintf(Out(), "  partition\t%d\t%s\ttype=%d\tstart=%lld\tsize=%lld\t%s\t%s\n", p,
                    Field(pi->szDeviceName).c_str(), static_cast<int>(pi->eType),
                    static_cast<long long>(pi->nStartOffset), static_cast<long long>(pi->nSize),
                    Field(pi->szVolumeLabel).c_str(), Field(pi->szMountPath).c_str());
        }
    }
    fflush(Out());
    return 0;
}

bool ReadPasswordLine(FILE* f, std::string* out) {
    out->clear();
    bool any = false;
    for (int c; (c = fgetc(f)) != EOF;) {
        any = true;
        if (c == '\n') break;
        out->push_back(static_cast<char>(c));
    }
    if (!out->empty() && out->back() == '\r') out->pop_back();
    return any;
}

int Scan(IDiskManager* manager, const ScanOptions& options) {
    if (!options.extractDir.empty() && access(options.extractDir.c_str(), W_OK) != 0) {
        Message("cannot write to " + Escape(options.extractDir) + ": " + strerror(errno));
        return 1;
    }
    OpenedSource source(manager, options.source);
    IDisk* disk = source.disk();
    if (!disk) return 1;
    IPartition* partition = nullptr;
    if (options.source.partition >= 0) {
        partition = disk->GetPartition(options.source.partition);
        if (!partition) {
            Message("there is no partition " + std::to_string(options.source.partition) + " (the source has " +
                    std::to_string(disk->GetPartitionCount()) + ")");
            return 1;
        }
    }
    IScanParam* param = nullptr;
    if (partition)
        partition->GetScanParam(&param);
    else
        disk->GetScanParam(&param);
    if (!param) {
        Message("the engine gave no scan parameters");
        return 1;
    }
    param->SetScanType(options.scanType);
    if (!options.fileTypes.empty()) param->SetFileType(options.fileTypes.c_str());
    if (options.hasPassword) {
        if (!partition) {
            Message("--password needs --partition: it unlocks one volume");
            return 2;
        }
        // The engine keeps what it needs; twscan's copy is not used again.
        if (!partition->CheckPartitionPassword(options.password.c_str())) {
            Message("the password does not unlock partition " + std::to_string(options.source.partition) +
                    " (wrong password, or the volume cannot be unlocked); nothing was scanned");
            return 1;
        }
    }

    Printer printer(&options);
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    if (partition) {
        StopOnInterrupt stop(partition);
        result = partition->GetScanData(&printer);
    } else {
        StopOnInterrupt stop(disk);
        result = disk->GetScanData(&printer);
    }
    printer.PrintFiles();
    fprintf(Out(), "result %d files %lld bytes %lld failed %lld unreadable %llu seconds %.3f\n", result,
            printer.files, printer.bytes, printer.failed, printer.unreadable, Seconds(start));
    fflush(Out());
    return Finish("the scan", result, printer.failed);
}

int Lost(IDiskManager* manager, const Source& source, bool thorough) {
    OpenedSource opened(manager, source);
    IDisk* disk = opened.disk();
    if (!disk) return 1;
    Printer printer(nullptr);
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    {
        StopOnInterrupt stop(disk);
        result = disk->GetLostPartition(thorough ? SCAN_BLOCK_THOROUGH : SCAN_BLOCK_QUICK, &printer);
    }
    fprintf(Out(), "result %d partitions %lld unreadable %llu seconds %.3f\n", result, printer.partitions,
            printer.unreadable, Seconds(start));
    fflush(Out());
    return Finish("the search", result, 0);
}

}  // namespace twscan
