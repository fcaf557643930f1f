#include "UserPlaces.h"

#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// The file is the user's own and small; anything longer is not a user-dirs file.
constexpr qint64 kMaxFileBytes = 64 * 1024;

}  // namespace

QString UserDirFromHome(const QString& home, const char* key, const QString& fallback)
{
    const QString standard = home + QLatin1Char('/') + fallback;
    const QString path = home + QStringLiteral("/.config/user-dirs.dirs");
    // Read as the program (root): a link there could point anywhere, so it is not followed.
    if (QFileInfo(path).isSymLink())
        return standard;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return standard;
    const QByteArray bytes = file.read(kMaxFileBytes);
    // Lines as the session writes them: KEY="$HOME/Folder" or KEY="/absolute/folder".
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*\"([^\"]*)\"\\s*$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(bytes));
    if (!match.hasMatch())
        return standard;
    QString value = match.captured(1);
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    if (value.startsWith(QLatin1String("$HOME/")))
        value = home + value.mid(5);
    else if (value == QLatin1String("$HOME"))
        return standard;   // a place set to the home itself means "not in use"
    if (!value.startsWith(QLatin1Char('/')))
        return standard;
    while (value.size() > 1 && value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

QString UserDesktopDir()
{
    return UserDirFromHome(ConsoleHome(), "XDG_DESKTOP_DIR", QStringLiteral("Desktop"));
}

}  // namespace platform
