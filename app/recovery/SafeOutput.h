// The rules every save follows where recovered data meets the user's disk. The program
// runs as the superuser and the names it writes come from a scanned disk, so they are
// data, not paths: each becomes exactly one harmless path component, no existing file
// is ever replaced or followed through a link, and everything is created below the
// folder the user chose (relative to an open folder, never by re-resolving a path).
// Every folder and file is made, and every path on the way looked up, with the login
// user's rights (LoginUserRights.h), so what a save makes is that user's from the start
// and a folder the user cannot write stays closed to it.
#ifndef FENNICK_RECOVERY_SAFEOUTPUT_H
#define FENNICK_RECOVERY_SAFEOUTPUT_H

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

namespace SafeOutput {

// The longest name most file systems take, in bytes; used when a folder cannot say.
constexpr int kDefaultNameMax = 255;
// How many numbered names a clash may try before the save of that file gives up.
constexpr int kMaxClashNumber = 100000;

// An open file descriptor, closed when the object goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release();
    // Closes the descriptor; returns close()'s result (0 when there was none).
    int Reset(int fd = -1);

private:
    int m_fd = -1;
};

// The longest name, in bytes, that the file system holding the open folder (or the
// folder at that path) accepts; kDefaultNameMax when it cannot tell, never more than
// kDefaultNameMax.
int NameMaxBytes(int dirFd);
int NameMaxBytes(const QString& folder);

// The text cut to at most maxBytes bytes of UTF-8, never inside a character (a
// surrogate pair counts as one character).
QString CapUtf8(const QString& text, int maxBytes);
int Utf8Length(const QString& text);

// A name read from a disk made into one safe path component: "/" and NUL become "_";
// a name that is empty or made of dots only ("." and ".." among them) gets a "_" in
// front; the result is capped at maxBytes bytes of UTF-8. Never empty, never "." or
// "..", never holds "/" or NUL.
QString SafeName(const QString& name, int maxBytes = kDefaultNameMax);
// Whether a text already is such a component.
bool IsSafeName(const QString& name, int maxBytes = kDefaultNameMax);

// The dot rule of output paths: while the text holds "/.", every "/." becomes "/", so
// every component after a "/" loses its leading dots (".Trashes" -> "Trashes", and a
// component of dots only becomes empty).
void TrimPoint(QString& path);
// A single name with its leading dots dropped, as if it followed a "/".
QString TrimLeadingDots(const QString& name);

// The n-th numbered form of a clashing name: "photo.jpg" -> "photo_1.jpg", "a.tar.gz"
// -> "a.tar_1.gz", "README" -> "README_1", ".hidden" -> "_1.hidden". The name is made
// safe first, and the base is shortened (never the number) so that the result fits in
// maxBytes.
QString NumberedName(const QString& name, int number, int maxBytes = kDefaultNameMax);

// The folder name of one save: tr("Fennick "), the date "yyyy-MM-dd", tr(" at ") and the
// time "hh.mm.ss" (context QObject), made safe as one component.
QString DatedFolderName(const QDateTime& when);
// chosen + "/" + DatedFolderName(when), every "//" made "/".
QString DatedOutputFolder(const QString& chosen, const QDateTime& when);

// Splits a path below the output folder into safe components: the dot rule is applied
// as if the text followed a "/", empty components are dropped and each one is made
// safe. "../x" gives ("x"); "a/.b/../c" gives ("a", "b", "c").
QStringList SafeComponents(const QString& relative, int maxBytes = kDefaultNameMax);

// True when `path` lies at or below `root`: both as written (after removing "." and
// ".." textually) and once the links of the longest existing part of `path` are
// resolved.
bool IsInside(const QString& root, const QString& path);

// Creates the folder (with missing parents) and opens it; the last component is never
// followed through a link. An invalid descriptor on failure, with errno set.
UniqueFd OpenOutputFolder(const QString& folder);

// Creates a new folder for one save, owner-only (0700): the folder's parent is made when
// missing, then the folder itself with mkdirat; a name that exists already (made by an
// earlier save, or planted by somebody else) is never reused: "name_1", "name_2" ... are
// tried instead, up to kMaxClashNumber. Only a folder this call made counts: the folder
// opened after making it must still be a folder, empty, and owned by the user it was made
// as (on a volume that keeps no owners, the owner every entry there shows); one swapped
// in meanwhile is refused with EEXIST. Stores the path used in *madePath.
UniqueFd CreateFreshFolder(const QString& path, QString* madePath, mode_t mode = 0700);

// The folder a save writes into, decided once: the folder that was checked, kept open
// (an O_PATH descriptor will do), and the folders below it that the save itself is to
// make on the way (a new folder the user named in the folder dialog), each one safe
// component. Paths shown to the user are kept beside it; nothing is opened through them.
struct OutputPlace {
    UniqueFd folder;
    QStringList below;
};
// The same as CreateFreshFolder, relative to the place: the folders `below` are made
// (when missing) and entered without following a link, then the new folder `name` is
// made there by the same rules. Stores the name used in *madeName; an invalid descriptor
// on failure, with errno set.
UniqueFd CreateFreshFolderIn(const OutputPlace& place, const QString& name, QString* madeName, mode_t mode = 0700);
// Tests act at the steps of CreateFreshFolder: just before it makes a candidate name in
// the open parent, and just after it made it (before opening it). An empty function ends
// it.
enum class FreshFolderStep { BeforeMaking, AfterMaking };
void SetFreshFolderStepForTests(std::function<void(FreshFolderStep, int parentFd, const QString& name)> step);

// The path of a new folder `name` in the existing folder `parent`, named by the user for a
// save to make later (CreateFreshFolderIn makes it, on the way to the save's own folder).
// Only looked up, with the login user's rights: nothing is written. `name` must already
// be one safe component that fits the volume, and free in `parent`. Empty with errno set
// otherwise: EINVAL for a name that is no single component (empty, dots only, holding
// "/" or NUL), ENAMETOOLONG, EEXIST when the name is taken (by anything, links included).
QString NewFolderPathIn(const QString& parent, const QString& name);

// Opens (creating when `create` is true) the chain of components below the open
// folder, one at a time, never following a link and refusing any component that is not
// a safe name. An invalid descriptor on failure, with errno set.
UniqueFd OpenFolderBelow(int rootFd, const QStringList& components, bool create, mode_t mode = 0700);

// What one save remembers of its name clashes: for each folder and name, the number the
// next file of that name starts trying from, so that N files of one name cost N creates
// rather than N*N/2.
class ClashNumbers {
public:
    int Next(const struct stat& folder, const QString& first, const QString& numbered) const;
    void Used(const struct stat& folder, const QString& first, const QString& numbered, int number);
    void Clear() { m_next.clear(); }

private:
    static QString Key(const struct stat& folder, const QString& first, const QString& numbered);
    QHash<QString, int> m_next;
};

// Creates a new file in the open folder with O_CREAT|O_EXCL|O_NOFOLLOW for writing:
// first `first` (made safe), then, while a name is taken, NumberedName(numbered, 1),
// (numbered, 2) ... up to kMaxClashNumber; with `clashes`, numbers this save already
// used for that name in that folder are not tried again. Returns the descriptor and
// stores the name used, and the identity of the new file for RemoveIfSame; an invalid
// descriptor when nothing could be created (errno set; EEXIST when every candidate was
// taken).
UniqueFd CreateUniqueFile(int dirFd, const QString& first, const QString& numbered, QString* usedName,
                          struct stat* made = nullptr, mode_t mode = 0600, ClashNumbers* clashes = nullptr);
// How many creates CreateUniqueFile has tried in this process (for tests).
long long CreateAttempts();

// Removes the name from the open folder only while it still is the file that was
// made there (same device and inode); true when it was removed.
bool RemoveIfSame(int dirFd, const QString& name, const struct stat& made);

// Makes sure the folder and everything below it are the login user's with owner read
// and write permissions (and search on folders) and nothing for anybody else, through
// system calls and with that user's rights (a save made them so already); links are
// never followed. Where the file system keeps no owners (exFAT, FAT, most FUSE mounts)
// and refuses the change, the hand-over counts as done when the user can open
// everything there all the same.
enum HandOverResult { HandedOver = 0, HandOverFailed = 1, NoLoginUser = 2 };
HandOverResult HandToLoginUser(const QString& folder);
// The same for the open folder `folderFd`, reached through the descriptor alone; `shown`
// is its path for the test hand-over.
HandOverResult HandToLoginUser(int folderFd, const QString& shown);
// Whether the login user, with their own rights, can open every file below the folder
// and list and enter every folder there (the folder itself included).
bool LoginUserCanOpenAll(const QString& folder);
bool LoginUserCanOpenAll(int folderFd);
// The closing message's line for a hand-over that failed; %1 is the saved folder.
QString HandOverFailedText();
// Tests put their own hand-over here (an empty function restores the real one).
void SetHandOverForTests(std::function<HandOverResult(const QString&)> handOver);

// Gives the open file the modification time `seconds` (since 1970, UTC); nothing for a
// time of 0 or less (unknown). True when it was set.
bool SetModifiedTime(int fd, qint64 seconds);
// The same for the file `name` in the open folder (never through a link).
bool SetModifiedTime(int dirFd, const QString& name, qint64 seconds);

// write() until every byte is written; false on an error (errno set; a write of 0 bytes
// counts as ENOSPC).
bool WriteAll(int fd, const char* data, size_t length);

}  // namespace SafeOutput

#endif
