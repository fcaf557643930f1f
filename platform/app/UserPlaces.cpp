#include "UserPlaces.h"

#include "UserFiles.h"
#include "UserFolders.h"

#include <QRegularExpression>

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

}  // namespace platform
