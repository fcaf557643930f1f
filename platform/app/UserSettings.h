// Qt settings in the native format (INI text here) kept in a file below the login user's
// home. QSettings itself opens its file by path, following links, and writes it as the
// process's user; so the bytes travel through UserFiles.h and QSettings only ever sees a
// copy in a private scratch folder of the program's own.
#ifndef FENNICK_PLATFORM_APP_USERSETTINGS_H
#define FENNICK_PLATFORM_APP_USERSETTINGS_H

#include <QString>
#include <QVariant>

namespace platform {

// The value of `key` in the settings file `relative` (below the home); an invalid value
// when the file, or the key, is missing or the file is refused.
QVariant ReadUserSetting(const QString& relative, const QString& key);

// Sets `key` in that file, keeping its other keys; the file is left untouched when it
// holds that value already. False when it could not be written.
bool WriteUserSetting(const QString& relative, const QString& key, const QVariant& value);

}  // namespace platform

#endif
