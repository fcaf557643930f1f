#include "Commands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "SafePath.h"
#include "md5.h"

namespace twscan {

namespace {

const int kChunk = 8 * 1024 * 1024;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The disk or image named by the source; null with a message on standard error.
IDisk* OpenSource(IDiskManager* manager, const Source& source) {
    if (!source.image.empty()) {
        // main made sure the file can be read before the engine was loaded.
        IDisk* disk = manager->GetDiskImage(source.image.c_str(), nullptr);
        if (!disk) fprintf(stderr, "twscan: cannot read image %s: not a disk image this engine reads\n",
                           source.image.c_str());
        return disk;
    }
    manager->LoadDisk();
    IDisk* disk = manager->GetDiskFromDiskNumber(source.disk);
    if (!disk) fprintf(stderr, "twscan: no disk %d on this machine (see twscan disks)\n", source.disk);
    return disk;
}

// Prints found files and partitions; progress goes to standard error. Files of a
// signature carving arrive from the engine's worker while progress arrives from the
// calling thread, so everything is done under one lock. A scanner may complete a
// record after reporting it (a deleted file's extents are guessed at the end of its
// scan), so file lines are printed, and contents read back, once the scan is over.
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
                    fprintf(stderr, "progress %d%%\n", m_lastPercent);
                }
            }
            break;
        case NOTIFY_PARTITION_FOUND:
            PrintPartition(static_cast<IPartition*>(object));
            break;
        case NOTIFY_FILE_FOUND:
            if (object) m_found.push_back(static_cast<IFileInfo*>(object));
            break;
        case NOTIFY_PARTITION_SCAN_BEGIN:
            if (object) {
                STPartitionInfo* info = static_cast<IPartition*>(object)->GetPartitionInfo();
                fprintf(stderr, "scanning %s\n", info ? info->szDeviceName : "?");
            }
            break;
        default:
            break;
        }
        fflush(stdout);
        return 0;
    }

    // Prints the files reported so far (records stay valid until their disk is released).
    void PrintFiles() {
        std::lock_guard<std::mutex> lock(m_lock);
        for (IFileInfo* file : m_found) PrintFile(file);
        m_found.clear();
        fflush(stdout);
    }

    long long files = 0;
    long long bytes = 0;
    long long partitions = 0;

private:
    void PrintPartition(IPartition* partition) {
        STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
        if (!info) return;
        ++partitions;
        printf("found\t%s\ttype=%d\tstart=%lld\tsize=%lld\t%s\t%s\n", info->szDeviceName,
               static_cast<int>(info->eType), static_cast<long long>(info->nStartOffset),
               static_cast<long long>(info->nSize), info->szFileSystem, info->szVolumeLabel);
    }

    void PrintFile(IFileInfo* file) {
        ++files;
        const long long size = file->GetSize();
        if (size > 0) bytes += size;
        std::string digest = "-";
        const bool wantMd5 = m_options && m_options->md5;
        const bool extract = m_options && !m_options->extractDir.empty();
        if (wantMd5 || extract) {
            std::string error;
            std::string text = ReadBack(file, wantMd5, extract, &error);
            if (!error.empty()) {
                fprintf(stderr, "twscan: %s/%s: %s\n", file->GetPathA(), file->GetFileNameA(), error.c_str());
                digest = "error";
            } else if (wantMd5) {
                digest = text;
            }
        }
        printf("%s\t%s\t%lld\t%d\t%s\n", file->GetPathA(), file->GetFileNameA(), size, file->GetAttribute(),
               digest.c_str());
    }

    // Reads the record's bytes back through the engine in 8 MiB pieces: the MD5 text
    // and/or a copy below the extraction folder. error is set when a read fails.
    std::string ReadBack(IFileInfo* file, bool wantMd5, bool extract, std::string* error) {
        MD5 md5(std::string{});
        int fd = -1;
        if (extract) {
            std::string created;
            fd = CreateBelow(m_options->extractDir, SafeFolders(file->GetPathA()), file->GetFileNameA(), &created);
            if (fd < 0) {
                *error = std::string("cannot create the copy: ") + strerror(errno);
                return {};
            }
        }
        const long long size = file->GetSize();
        long long position = 0;
        while (position < size) {
            const int want = static_cast<int>(std::min<long long>(kChunk, size - position));
            int got = 0;
            if (file->ReadFile(m_buffer.data(), want, position, &got) != 0 || got <= 0 || got > want) {
                *error = "read failed at byte " + std::to_string(position);
                break;
            }
            if (wantMd5) md5.init(m_buffer.data(), static_cast<unsigned long>(got));
            if (fd >= 0 && write(fd, m_buffer.data(), static_cast<size_t>(got)) != got) {
                *error = std::string("write failed: ") + strerror(errno);
                break;
            }
            position += got;
        }
        if (fd >= 0) close(fd);
        return wantMd5 ? md5.toStr() : std::string();
    }

    const ScanOptions* m_options;
    std::vector<unsigned char> m_buffer;
    std::mutex m_lock;
    int m_lastPercent = -1;
    std::vector<IFileInfo*> m_found;
};

}  // namespace

int ListDisks(IDiskManager* manager) {
    manager->LoadDisk();
    int count = manager->GetDiskCount();
    printf("disks\t%d\n", count);
    for (int i = 0; i < count; ++i) {
        IDisk* disk = manager->GetDisk(i);
        IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
        if (!info) continue;
        printf("disk\t%s\t%s\t%lld\ttype=%d\tscheme=%d\n", info->GetDiskName(), info->GetDiskModel(),
               info->GetDiskSize(), static_cast<int>(info->GetDiskType()), static_cast<int>(info->GetDiskScheme()));
        int parts = disk->GetPartitionCount();
        for (int p = 0; p < parts; ++p) {
            IPartition* partition = disk->GetPartition(p);
            STPartitionInfo* pi = partition ? partition->GetPartitionInfo() : nullptr;
            if (!pi) continue;
            printf("  partition\t%d\t%s\ttype=%d\tstart=%lld\tsize=%lld\t%s\t%s\n", p, pi->szDeviceName,
                   static_cast<int>(pi->eType), static_cast<long long>(pi->nStartOffset),
                   static_cast<long long>(pi->nSize), pi->szVolumeLabel, pi->szMountPath);
        }
    }
    return 0;
}

int Scan(IDiskManager* manager, const ScanOptions& options) {
    if (!options.extractDir.empty() && access(options.extractDir.c_str(), W_OK) != 0) {
        fprintf(stderr, "twscan: cannot write to %s: %s\n", options.extractDir.c_str(), strerror(errno));
        return 1;
    }
    IDisk* disk = OpenSource(manager, options.source);
    if (!disk) return 1;
    IPartition* partition = nullptr;
    if (options.source.partition >= 0) {
        partition = disk->GetPartition(options.source.partition);
        if (!partition) {
            fprintf(stderr, "twscan: there is no partition %d (the source has %d)\n", options.source.partition,
                    disk->GetPartitionCount());
            return 1;
        }
    }
    IScanParam* param = nullptr;
    if (partition)
        partition->GetScanParam(&param);
    else
        disk->GetScanParam(&param);
    if (!param) {
        fprintf(stderr, "twscan: the engine gave no scan parameters\n");
        return 1;
    }
    param->SetScanType(options.scanType);
    if (!options.fileTypes.empty()) param->SetFileType(options.fileTypes.c_str());

    Printer printer(&options);
    const auto start = std::chrono::steady_clock::now();
    const int result = partition ? partition->GetScanData(&printer) : disk->GetScanData(&printer);
    printer.PrintFiles();
    printf("result %d files %lld bytes %lld seconds %.3f\n", result, printer.files, printer.bytes, Seconds(start));
    return result == 0 ? 0 : 1;
}

int Lost(IDiskManager* manager, const Source& source, bool thorough) {
    IDisk* disk = OpenSource(manager, source);
    if (!disk) return 1;
    Printer printer(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const int result = disk->GetLostPartition(thorough ? SCAN_BLOCK_THOROUGH : SCAN_BLOCK_QUICK, &printer);
    printf("result %d partitions %lld seconds %.3f\n", result, printer.partitions, Seconds(start));
    return result == 0 ? 0 : 1;
}

}  // namespace twscan
