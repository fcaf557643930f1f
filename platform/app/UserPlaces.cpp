/*
 * Finds the folders and mounted volumes to offer the login user in a folder chooser. The text of
 * their user-dirs file passes from UserDir to UserDirFromText, which turns one key into an
 * absolute path or falls back to a folder below the home. ChooserPlaces joins these with the
 * volumes that UserVolumeMount accepts, judging a mount by its path alone, and keeps the first of
 * two equal paths.
 */
#include "UserPlaces.h"

#include "UserFiles.h"
#include "UserFolders.h"
#include "Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace platform {

QString UserDirFromText(const QByteArray& text, const QString& home, const char* key, const QString& fallback)
{
    const QString standard = home + QLatin1Char('/') + fallback;
    // Lines as the session writes them: KEY="$HOME/Folder" or KEY="/absolute/folder".
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*\"([^\"]*)\"\\s*$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
    if (!match.hasMatch())
        return standard;
    QString value = match.captured(1);
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    // mid(5) drops $HOME but keeps the slash, so $HOME/Music with home /home/u gives
    // /home/u/Music.
    if (value.startsWith(QLatin1String("$HOME/")))
        value = home + value.mid(5);
    else if (value == QLatin1String("$HOME"))
        return standard;   // a place set to the home itself means "not in use"
    // A relative value, or one that starts with another variable, cannot serve as a path.
    if (!value.startsWith(QLatin1Char('/')))
        return standard;
    while (value.size() > 1 && value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

QString UserDir(const char* key, const QString& fallback)
{
    // Read as the user would read it: the walk from the home refuses links on the way and
    // folders or a file that are not the user's (UserFiles.h).
    QByteArray text;
    if (!ReadUserFile(QStringLiteral(".config/user-dirs.dirs"), &text))
        text.clear();
    return UserDirFromText(text, ConsoleHome(), key, fallback);
}

QString UserDesktopDir()
{
    return UserDir("XDG_DESKTOP_DIR", QStringLiteral("Desktop"));
}

bool UserVolumeMount(const QString& mountPoint, const QString& home)
{
    if (!mountPoint.startsWith(QLatin1Char('/')))
        return false;
    // Cleaning comes before the split so that /mnt/../usr is judged as /usr.
    const QStringList parts = QDir::cleanPath(mountPoint).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;   // the root file system
    // This test precedes the one for the home, so a mount at .cache/x below the home is refused as
    // well.
    for (const QString& part : parts)
        if (part.startsWith(QLatin1Char('.')))
            return false;
    const QString cleanHome = QDir::cleanPath(home);
    // The length check matters for an empty home: the prefix would then be a bare slash, which
    // matches any absolute path.
    if (cleanHome.size() > 1 && QDir::cleanPath(mountPoint).startsWith(cleanHome + QLatin1Char('/')))
        return true;
    const QString& top = parts.first();
    if (top == QLatin1String("media"))
        return parts.size() > 1;
    if (top == QLatin1String("mnt"))
        return true;
    // /run/media itself has two parts and is refused; /run/media/u/STICK has four and passes.
    if (top == QLatin1String("run"))
        return parts.size() > 2 && parts.at(1) == QLatin1String("media");
    static const QSet<QString> kSystem = {
        QStringLiteral("bin"),  QStringLiteral("boot"),  QStringLiteral("dev"),   QStringLiteral("efi"),
        QStringLiteral("etc"),  QStringLiteral("gnu"),   QStringLiteral("home"),  QStringLiteral("lib"),
        QStringLiteral("lib32"), QStringLiteral("lib64"), QStringLiteral("libx32"), QStringLiteral("lost+found"),
        QStringLiteral("nix"),  QStringLiteral("opt"),   QStringLiteral("proc"),  QStringLiteral("root"),
        QStringLiteral("run"),  QStringLiteral("sbin"),  QStringLiteral("snap"),  QStringLiteral("srv"),
        QStringLiteral("sys"),  QStringLiteral("tmp"),   QStringLiteral("usr"),   QStringLiteral("var"),
    };
    // Any other name at the top counts as the user's, so /data and /data/x both pass.
    return !kSystem.contains(top);
}

QVector<ChooserPlace> ChooserPlaces()
{
    QVector<ChooserPlace> places;
    QSet<QString> taken;
    const auto add = [&places, &taken](const QString& path, const QString& label) {
        const QString clean = QDir::cleanPath(path);
        // Paths are compared by their cleaned text, so a volume mounted at the Desktop folder
        // appears once, with the empty label it got first.
        if (!clean.startsWith(QLatin1Char('/')) || taken.contains(clean) || !QFileInfo(clean).isDir())
            return;
        taken.insert(clean);
        places.push_back({clean, label});
    };
    const QString home = ConsoleHome();
    if (!home.isEmpty()) {
        add(home, QString());
        add(UserDesktopDir(), QString());
        add(UserDir("XDG_DOCUMENTS_DIR", QStringLiteral("Documents")), QString());
    }
    const bool volumesFolder = !VolumesRoot().empty();
    for (const MountedVolume& volume : MountedVolumes()) {
        const QString path = QString::fromStdString(volume.path);
        if (volumesFolder || UserVolumeMount(path, home))
            add(path, QString::fromStdString(volume.name));
    }
    return places;
}

}  // namespace platform
