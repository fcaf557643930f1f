// The rescue copier's copy engine beside `cp -a`, on the same 2 GiB of mixed files in
// the same run: one large file and 20,000 small ones in 100 folders. Each copier runs
// twice, alternating, each time into a fresh folder and with the writes synced at its
// end; the better time of each counts.
//
//   build/bench/rescue_copy [--dir FOLDER]   (default: a new folder under /var/tmp)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CCopyFileThread.h"
#include "CDirNode.h"
#include "CGetFileSizeThread.h"

namespace {

// File i goes into folder i % kFolders, so each folder holds 200 of them. main() expects
// kSmallFiles + 1 copied files, the extra one being large.bin.
const qint64 kSmallFiles = 20000;
const qint64 kFolders = 100;

// Runs argv[0], looked up in PATH, and waits for it. True only if it could be started and exited
// with status 0; death by a signal counts as failure.
bool RunProgram(const std::vector<std::string>& argv)
{
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    int status = 0;
    // The pid test comes first because waitpid(-1) after a failed fork would wait for any child.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteBytes(const std::string& path, const std::string& data)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first in the condition so the file is closed even after a short write; its own
    // result catches data that failed on the final flush.
    return std::fclose(f) == 0 && ok;
}

// The data set: about 0.5 GiB in small files of 1 to 50 KiB, the rest in one file.
qint64 MakeData(const std::string& source)
{
    // The fixed seed gives the same sizes and contents on every run.
    std::mt19937_64 random(42);
    std::string pool(64 * 1024 * 1024, '\0');
    for (size_t i = 0; i + 8 <= pool.size(); i += 8) {
        const uint64_t v = random();
        std::memcpy(&pool[i], &v, 8);
    }
    qint64 total = 0;
    for (qint64 f = 0; f < kFolders; ++f)
        QDir().mkpath(QString::fromStdString(source + "/folder" + std::to_string(f)));
    for (qint64 i = 0; i < kSmallFiles; ++i) {
        // 1024 to 52223 bytes. Even 20,000 files of the largest size make about 1.04 GB, so the
        // remainder for large.bin stays positive.
        const size_t size = 1024 + random() % (50 * 1024);
        // Keeps offset + size within the pool; otherwise substr would return fewer bytes than are
        // added to total.
        const size_t offset = random() % (pool.size() - size);
        const std::string path = source + "/folder" + std::to_string(i % kFolders) + "/file" + std::to_string(i) + ".dat";
        if (!WriteBytes(path, pool.substr(offset, size)))
            return -1;
        total += static_cast<qint64>(size);
    }
    const qint64 large = (qint64(2) << 30) - total;
    FILE* f = std::fopen((source + "/large.bin").c_str(), "wb");
    if (!f)
        return -1;
    // Repeats the pool from its start until the size is reached; the last write takes only what is
    // left.
    for (qint64 written = 0; written < large;) {
        const size_t n = static_cast<size_t>(std::min<qint64>(large - written, static_cast<qint64>(pool.size())));
        if (std::fwrite(pool.data(), 1, n, f) != n) {
            std::fclose(f);
            return -1;
        }
        written += static_cast<qint64>(n);
    }
    std::fclose(f);
    return total + large;
}

// Seconds to size the tree, copy it on the copier's thread and sync. The report is read after
// wait(), when the thread has finished with it and with the local root.
double EngineCopy(const std::string& source, const std::string& destination, CopyReport* report)
{
    QElapsedTimer timer;
    timer.start();
    CDirNode root{QFileInfo(), nullptr};
    root.AppendCheckedTopLevel(QString::fromStdString(source), QStringLiteral("data"), false);
    root.m_checkState = Qt::Checked;
    const qint64 total = CGetFileSizeThread::SizeNow(&root);
    CCopyFileThread copier;
    copier.SetCopyParam(total, &root, QString::fromStdString(destination), CopyStatusCopying);
    copier.start();
    copier.wait();
    sync();
    *report = copier.Report();
    return timer.elapsed() / 1000.0;
}

double CpCopy(const std::string& source, const std::string& destination)
{
    QElapsedTimer timer;
    timer.start();
    // cp does not create missing parent folders. As "data" itself does not exist yet, the source
    // becomes that folder instead of landing inside it.
    QDir().mkpath(QString::fromStdString(destination));
    if (!RunProgram({"cp", "-a", source, destination + "/data"}))
        std::fprintf(stderr, "cp -a failed\n");
    sync();
    return timer.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string folder;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0)
            folder = argv[++i];
    }
    bool made = false;
    if (folder.empty()) {
        char pattern[] = "/var/tmp/rescue_copy_bench.XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
        made = true;
    }
    const std::string source = folder + "/source";
    std::printf("making 2 GiB of mixed files in %s ...\n", folder.c_str());
    std::fflush(stdout);
    const qint64 bytes = MakeData(source);
    if (bytes < 0) {
        std::fprintf(stderr, "cannot write the data set\n");
        return 1;
    }
    // Flushes the new data set now, so its writeback is not charged to the first copier.
    sync();
    double best[2] = {1e30, 1e30};
    for (int round = 0; round < 2; ++round) {
        CopyReport report;
        const std::string engineOut = folder + "/engine" + std::to_string(round);
        const double engine = EngineCopy(source, engineOut, &report);
        if (report.failures || report.files != kSmallFiles + 1)
            std::fprintf(stderr, "engine copied %lld files, %lld failures\n", static_cast<long long>(report.files),
                         static_cast<long long>(report.failures));
        const std::string cpOut = folder + "/cp" + std::to_string(round);
        const double cp = CpCopy(source, cpOut);
        best[0] = std::min(best[0], engine);
        best[1] = std::min(best[1], cp);
        std::printf("round %d: engine %.2f s, cp -a %.2f s\n", round + 1, engine, cp);
        std::fflush(stdout);
        RunProgram({"rm", "-rf", engineOut, cpOut});
    }
    const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("copy engine: %.1f MiB/s\n", mib / best[0]);
    std::printf("cp -a:       %.1f MiB/s\n", mib / best[1]);
    // Time of cp over time of the engine, which equals the ratio of their speeds: 4 s against 5 s
    // for cp prints 1.25x, and above 1 the engine is faster.
    std::printf("engine / cp -a: %.2fx\n", best[1] / best[0]);
    // A folder given with --dir is kept, along with the source data in it.
    if (made)
        RunProgram({"rm", "-rf", folder});
    return 0;
}
