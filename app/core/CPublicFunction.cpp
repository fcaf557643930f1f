/*
 * Helpers shared across the program: sorting suffixes by kind, comparing versions, joining paths,
 * asking about folders and volumes, and opening the addresses of the language's menu file. To open
 * a link, its name is looked up in that XML file, its flag must be 1, and its address must pass a
 * check before it goes to the opener. The replaceable opener is the one piece of state kept here.
 */
#include "CPublicFunction.h"

#include "CLanguageSetting.h"
#include "FennickDebug.h"
#include "LoginUserRights.h"
#include "UserFolders.h"

#include <QDebug>
#include "OpenForLoginUser.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The whole suffix must match, without its dot and in either case: "jpg" finds "JPG", ".jpg" finds
// nothing.
bool InList(const QString& suffix, std::initializer_list<const char*> entries)
{
    for (const char* entry : entries) {
        if (suffix.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation. The reference lets the setter replace it; an empty opener means the login user's
// default way of opening.
CPublicFunction::UrlOpener& Opener()
{
    static CPublicFunction::UrlOpener opener;
    return opener;
}

// Whether an address from a menu-URL file may be opened: a web page over https, or a
// page that ships inside the program's own bundle. The superuser opens it, so nothing
// else (another scheme, a file elsewhere on the machine) is handed on.
bool IsOpenableMenuAddress(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return !url.host().isEmpty();
    if (!url.isLocalFile())
        return false;
    // Both paths are made canonical first, so "..", or a link inside the bundle that leads out of
    // it, cannot satisfy the prefix test. A path that does not exist comes back empty and is
    // refused.
    const QString bundle = QDir(platform::ApplicationDir() + QStringLiteral("/..")).canonicalPath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // The added slash keeps a sibling out: "/opt/app" must not match "/opt/app2/page.html".
    return !bundle.isEmpty() && !file.isEmpty() && file.startsWith(bundle + QLatin1Char('/'));
}

}  // namespace

bool CPublicFunction::IsPhotoType(const QString& suffix)
{
    return InList(suffix, {"JPG", "TIFF", "PNG", "BMP", "GIF", "PSD", "CRW", "CR2", "NEF",
                           "ORF", "RAF", "SR2", "MRW", "DCR", "WMF", "DNG", "ERF", "RAW",
                           "AI", "XCF", "ARW", "X3F", "DWG", "HEIC", "PEF", "MEF", "TIF"});
}

bool CPublicFunction::IsVideoType(const QString& suffix)
{
    return InList(suffix, {"AVI", "MOV", "MP4", "M4V", "3GP", "3G2", "WMV", "ASF", "FLV",
                           "SWF", "MPG", "RM", "RMVB", "MXF", "MPEG", "MKV", "F4V"});
}

bool CPublicFunction::IsAudioType(const QString& suffix)
{
    return InList(suffix, {"AIFF", "M4A", "MP3", "WAV", "WMA", "MIDI", "OGG", "AAC", "M4R",
                           "M4P", "M4B", "AIF", "MID"});
}

bool CPublicFunction::IsDocumentType(const QString& suffix)
{
    return InList(suffix, {"DOCX", "XLSX", "PPTX", "PDF", "HTML", "PAGES", "KEY", "NUMBERS",
                           "ODT", "ODP", "ODS", "ODG", "ODF", "RTFD", "PLIST", "VCF", "CSV",
                           "PST", "DBX", "EMLX", "MSG", "ONE", "TXT", "CWK", "INDD", "EPS",
                           "VSD", "MAT", "TAX", "DOC", "XLS", "PPT", "HTM", "RTF", "EML"});
}

bool CPublicFunction::IsArchiveType(const QString& suffix)
{
    return InList(suffix, {"ZIP", "RAR", "SITX", "7z", "Bz2", "SIT"});
}

// Gives 1 when a is newer, -1 when b is, 0 for no difference and -2 when a part that had to be
// compared is not a number. Parts compare as numbers, so "1.10" is newer than "1.9". The first
// difference decides: "2.x" against "1.x" gives 1 without reading the "x".
int CPublicFunction::VersionCompare(const QString& a, const QString& b)
{
    if (a == b)
        return 0;
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    // Only the parts both versions have are compared, so "2.1" and "2.1.5" count as equal.
    const int count = std::min(left.size(), right.size());
    for (int i = 0; i < count; ++i) {
        bool okLeft = false;
        bool okRight = false;
        const long long x = left[i].toLongLong(&okLeft, 10);
        const long long y = right[i].toLongLong(&okRight, 10);
        if (!okLeft || !okRight)
            return -2;
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

bool CPublicFunction::CheckFilePathHasPermition(const QString& folder)
{
    // Asked, never tried: a probe file would be a write on a volume that may be the one
    // being recovered (a new directory entry can take the place of a deleted one), and a
    // probe made by root would pass folders the login user cannot write. The kernel
    // answers with the login user's rights, for the folder and every folder on the way.
    struct stat st;
    // Links are followed here, so a link to a folder is accepted as a folder.
    if (stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return platform::LoginUserCanAccess(folder, R_OK | W_OK | X_OK);
}

int CPublicFunction::ModifyFilePathPermition(const QString& path, bool recursive)
{
    return platform::HandToConsoleUser(path, recursive);
}

// Puts one slash at the joint: "/a/" with "/b", "/a" with "/b" and "/a" with "b" all give "/a/b".
// An empty first part still gets the slash, so "" with "b" becomes "/b".
QString CPublicFunction::PathCombine(const QString& a, const QString& b)
{
    const QChar separator = QLatin1Char('/');
    const bool aEnds = a.endsWith(separator);
    const bool bBegins = b.startsWith(separator);
    if (aEnds && bBegins)
        return a + b.mid(1);
    if (aEnds || bBegins)
        return a + b;
    return a + separator + b;
}

// Takes the name before the parent and adds the slash unconditionally, so the parent is expected
// without one at its end.
QString CPublicFunction::GetFileTreeDir(const QString& name, const QString& parent)
{
    return parent + QLatin1Char('/') + name;
}

uint64_t CPublicFunction::GetPartitionFreeSpace(const QString& path)
{
    const QStorageInfo volume(path);
    if (!volume.isValid() || !volume.isReady())
        return 0;
    // This is the space the running user may use, which can be less than all free space. An
    // unknown amount is negative and becomes 0, so 0 means either a full volume or one that could
    // not be asked.
    const qint64 available = volume.bytesAvailable();
    return available > 0 ? static_cast<uint64_t>(available) : 0;
}

// Leaves flag and url untouched unless an entry matches, so callers must set them to 0 and empty
// beforehand.
void CPublicFunction::ReadXMLGetUrl(const QString& name, int& flag, QString& url)
{
    if (gLanguageSetting == nullptr)
        return;
    // A copy, because the lookup below may replace the name by the language whose file was found;
    // the current language itself must not change.
    QString language = gLanguageSetting->GetCurLanguage();
    if (language.isEmpty())
        return;
    const QString path = gLanguageSetting->getLanguageDefaultURL(language);
    QFile file(path);
    if (path.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    const bool parsed = document.setContent(&file);
    file.close();
    if (!parsed)
        return;

    // The last menu with a matching entry decides; within a menu the first entry does.
    for (QDomNode menu = document.documentElement().firstChild(); !menu.isNull();
         menu = menu.nextSibling()) {
        if (!menu.isElement() || menu.nodeName() != QLatin1String("menu") || !menu.hasChildNodes())
            continue;
        for (QDomNode entry = menu.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
            if (!entry.isElement() || entry.nodeName() != QLatin1String("childMenu"))
                continue;
            const QDomNodeList parts = entry.childNodes();
            // An entry needs exactly three nodes, in the order name, flag, address. An XML comment
            // inside it counts as a node and makes the entry be skipped.
            if (parts.count() != 3)
                continue;
            // A case-sensitive search for part of the text: "Help" also finds "Online Help", and
            // an empty name matches the first complete entry of each menu.
            if (!parts.at(0).toElement().text().contains(name))
                continue;
            // Text that is not a number gives 0, which the callers treat as no link.
            flag = parts.at(1).toElement().text().toInt();
            url = parts.at(2).toElement().text();
            break;
        }
    }
}

bool CPublicFunction::OpenCustomURLPath(const QString& name, bool open)
{
    int flag = 0;
    QString url;
    ReadXMLGetUrl(name, flag, url);
    if (flag != 1 || url.isEmpty())
        return false;
    const QUrl address(url, QUrl::TolerantMode);
    if (!IsOpenableMenuAddress(address)) {
        qCDebug(fennickDebug).noquote() << "Menu link not opened (only https or the program's own pages):" << url;
        return false;
    }
    // With open false the call only tells whether the link would be accepted. True does not
    // promise that a page appeared, as the opener's outcome is not looked at.
    if (open) {
        if (Opener())
            Opener()(address);
        else
            platform::app::OpenForLoginUser(address);
    }
    return true;
}

// Looks at the flag alone. An entry with flag 1 but an empty or refused address is true here,
// while OpenCustomURLPath returns false for it.
bool CPublicFunction::IsCustomURLPath(const QString& name)
{
    int flag = 0;
    QString url;
    ReadXMLGetUrl(name, flag, url);
    return flag == 1;
}

// Passing an empty function brings back the default opening. The opener is not guarded by a lock,
// so set it while no other thread opens links.
void CPublicFunction::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }
