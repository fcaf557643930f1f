// Shared by the writer's tests: found-file records with scripted contents and read
// faults, result trees built by hand, a writer run to its end with its signals
// collected, and a listing of every file below a folder.
#ifndef FENNICK_TESTS_RECOVERY_RECOVERSUPPORT_H
#define FENNICK_TESTS_RECOVERY_RECOVERSUPPORT_H

#include "CRecoverFileThread.h"
#include "StubFileInfo.h"
#include "TestSupport.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recovertest {

// Bytes the fake records' reads on this thread met on unreadable sectors, as the
// engine counts them; the writer is pointed at it with UnreadableBytes::SetCounterForTests.
inline thread_local unsigned long long t_unreadableBytes = 0;
inline unsigned long long UnreadableBytesSoFar()
{
    return t_unreadableBytes;
}

// A found file whose bytes are a string. `fault` changes how reads answer from the
// byte offset `faultAt` on; `beforeRead` runs before every read (on the writer thread).
// The unreadable faults put unreadable sectors on [faultAt, faultAt + badLength):
// Unreadable answers as the engine's reader does (zeros there, and a failure only for a
// read that lies wholly on them); UnreadableWhole fails every read that touches them, as
// a read over several extents does when one of them fails; UnreadableSkips is Unreadable
// whose read that runs on past them also gives zeros for `skipLength` bytes after them,
// as the reader's skip ahead of a run of failures does. All count the zeros they give.
class Record final : public testsupport::StubFileInfo {
public:
    enum Fault { None, Fails, OverReads, EndsEarly, NoReader, ShortReads, Unreadable, UnreadableWhole,
                 UnreadableSkips };

    Record(std::string path, std::string name, std::string content, bool dir = false)
        : StubFileInfo(std::move(path), std::move(name), static_cast<long long>(content.size()), dir),
          m_content(std::move(content))
    {
        deleted = true;
    }
    Fault fault = None;
    long long faultAt = 0;
    long long badLength = 0;
    long long skipLength = 0;
    std::function<void(long long offset)> beforeRead;
    std::atomic<int> reads{0};

    void SetContent(const std::string& content) { m_content = content; size = static_cast<long long>(content.size()); }
    const std::string& Content() const { return m_content; }

    int ReadFile(void* buffer, int length, long long offset, int* read) override
    {
        ++reads;
        if (beforeRead)
            beforeRead(offset);
        if (fault == Unreadable || fault == UnreadableWhole || fault == UnreadableSkips)
            return ReadAroundBadStretch(buffer, length, offset, read);
        const bool faulty = fault != None && offset + length > faultAt;
        if (faulty && fault == Fails)
            return -5;
        if (faulty && fault == NoReader)
            return 0;
        long long available = static_cast<long long>(m_content.size()) - offset;
        if (faulty && fault == EndsEarly)
            available = std::max(0LL, faultAt - offset);
        long long count = std::max(0LL, std::min<long long>(length, available));
        if (fault == ShortReads)
            count = std::min<long long>(count, 1000);
        if (count > 0)
            memcpy(buffer, m_content.data() + offset, static_cast<size_t>(count));
        if (read)
            *read = static_cast<int>(count) + (faulty && fault == OverReads ? 1 : 0);
        return 0;
    }

private:
    int ReadAroundBadStretch(void* buffer, int length, long long offset, int* read)
    {
        const long long end = std::min<long long>(offset + length, size);
        const long long badFrom = std::max(offset, faultAt);
        long long badTo = std::min(end, faultAt + badLength);
        if (fault == UnreadableSkips && offset < faultAt + badLength && end > faultAt + badLength)
            badTo = std::min(end, faultAt + badLength + skipLength);
        const long long bad = std::max(0LL, badTo - badFrom);
        t_unreadableBytes += static_cast<unsigned long long>(bad);
        if (bad > 0 && (fault == UnreadableWhole || bad == end - offset))
            return -1;
        memcpy(buffer, m_content.data() + offset, static_cast<size_t>(end - offset));
        if (bad > 0)
            memset(static_cast<char*>(buffer) + (badFrom - offset), 0, static_cast<size_t>(bad));
        if (read)
            *read = static_cast<int>(end - offset);
        return 0;
    }

    std::string m_content;
};

inline TREEVIEWTYPE* AddFolder(TREEVIEWTYPE* parent, const QString& name, int check = Qt::Checked)
{
    TREEVIEWTYPE node;
    node.bIsDir = true;
    node.strName = name;
    node.nCheckState = check;
    node.pParent = parent;
    return parent->listChild.append(node);
}

inline TREEVIEWTYPE* AddFile(TREEVIEWTYPE* parent, IFileInfo* record, int check = Qt::Checked)
{
    TREEVIEWTYPE node;
    node.pFileInfo = record;
    node.nCheckState = check;
    node.pParent = parent;
    return parent->listChild.append(node);
}

// A writer run to its end, with what it reported.
struct SaveRun {
    QStringList names;          // progress, in order
    std::vector<int> percents;
    int finished = 0;

    void Attach(CRecoverFileThread& writer)
    {
        QObject::connect(&writer, &CRecoverFileThread::SignalRecoverInfo, QCoreApplication::instance(),
                         [this](QString name, int percent) {
                             names << name;
                             percents.push_back(percent);
                         });
        QObject::connect(&writer, &CRecoverFileThread::SignalRecoverFinish, QCoreApplication::instance(),
                         [this]() { ++finished; });
    }
    void Go(CRecoverFileThread& writer)
    {
        Attach(writer);
        writer.start(QThread::InheritPriority);
        writer.wait();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// Every entry below a folder, by relative path: files with their contents, folders
// with a trailing "/", links as "-> target".
inline void ListTree(const std::string& root, const std::string& relative, std::map<std::string, std::string>& out)
{
    const std::string path = relative.empty() ? root : root + "/" + relative;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        const std::string full = root + "/" + rel;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            out[rel + "/"] = "";
            ListTree(root, rel, out);
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096] = {};
            const ssize_t n = readlink(full.c_str(), target, sizeof target - 1);
            out[rel] = "-> " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
        } else {
            FILE* f = fopen(full.c_str(), "rb");
            std::string data;
            if (f) {
                char buffer[65536];
                size_t n;
                while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
                    data.append(buffer, n);
                fclose(f);
            }
            out[rel] = data;
        }
    }
}

inline std::map<std::string, std::string> ListTree(const std::string& root)
{
    std::map<std::string, std::string> out;
    ListTree(root, "", out);
    return out;
}

// An exFAT (or NTFS) volume of `megabytes` on a loop device, mounted through FUSE, for
// the saved files; its image and mount point are named after `name` in `tmp`.
struct FuseTarget {
    std::unique_ptr<testsupport::LoopDevice> loop;
    std::unique_ptr<testsupport::ScopedMount> mount;
    std::string point;
    bool ok = false;
    // `options` go to the mount program ("-o", "allow_other" opens the volume to other users).
    explicit FuseTarget(const testsupport::TempDir& tmp, bool ntfs = false, int megabytes = 64,
                        const std::string& name = "target", const std::vector<std::string>& options = {})
    {
        using testsupport::RunQuiet;
        const std::string image = tmp.file(name + ".img");
        if (RunQuiet({"truncate", "-s", std::to_string(megabytes) + "M", image}) != 0)
            return;
        loop = std::make_unique<testsupport::LoopDevice>(image);
        if (!loop->ok() || (ntfs ? RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "TARGET", loop->node()})
                                 : RunQuiet({"mkfs.exfat", "-L", "TARGET", loop->node()})) != 0)
            return;
        point = tmp.file(name);
        std::vector<std::string> argv{ntfs ? "ntfs-3g" : "mount.exfat-fuse", loop->node(), point};
        argv.insert(argv.end(), options.begin(), options.end());
        mount = std::make_unique<testsupport::ScopedMount>(argv, point);
        ok = mount->ok();
    }
};

}  // namespace recovertest

#endif
