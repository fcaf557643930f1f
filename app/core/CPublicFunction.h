// Stateless helpers of the main program: the suffix lists of the five file kinds,
// dotted version comparison, the write probe and the hand-over of save folders, path
// joining, free space, and the look-ups of optional menu links.
#ifndef FENNICK_APP_CPUBLICFUNCTION_H
#define FENNICK_APP_CPUBLICFUNCTION_H

#include <QString>

#include <cstdint>
#include <functional>

class QUrl;

class CPublicFunction {
public:
    CPublicFunction() = default;
    ~CPublicFunction() = default;

    static bool IsPhotoType(const QString& suffix);
    static bool IsVideoType(const QString& suffix);
    static bool IsAudioType(const QString& suffix);
    static bool IsDocumentType(const QString& suffix);
    static bool IsArchiveType(const QString& suffix);

    // 0 equal, 1 a newer, -1 a older, -2 a part that is no number.
    static int VersionCompare(const QString& a, const QString& b);

    // True when the login user may read, write and enter the folder (asked of the
    // kernel with that user's rights; nothing is created in it).
    static bool CheckFilePathHasPermition(const QString& folder);
    // Gives the path (and with `recursive` all below it) to the login user with owner
    // permissions; 0 on success, 1 otherwise.
    static int ModifyFilePathPermition(const QString& path, bool recursive);

    static QString PathCombine(const QString& a, const QString& b);
    static QString GetFileTreeDir(const QString& name, const QString& parent);
    static uint64_t GetPartitionFreeSpace(const QString& path);

    // Menu links of the current language's menu-URL file.
    static void ReadXMLGetUrl(const QString& name, int& flag, QString& url);
    // True (and with `open` the address opened) when the entry is offered with an address
    // that is https or a page inside the program's own bundle; any other address is
    // refused, so the caller falls back to its built-in page.
    static bool OpenCustomURLPath(const QString& name, bool open);
    static bool IsCustomURLPath(const QString& name);

    // Where OpenCustomURLPath hands an address (the desktop's default handler unless a
    // test puts its own here; an empty function restores the default).
    using UrlOpener = std::function<void(const QUrl&)>;
    static void SetUrlOpener(UrlOpener opener);
};

#endif
