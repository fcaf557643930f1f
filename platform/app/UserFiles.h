// Files below the login user's home, read and written as that user would. The program
// runs as the superuser while the folders of that home belong to the user, who could turn
// any of them into a link to a folder of the system's. So the path is never handed to the
// kernel whole: the walk starts at the home folder and opens one component at a time by
// descriptor, refusing links and folders that are not the user's (root's included). The
// superuser walks with the user's own rights (LoginUserRights.h): the folders it has to
// make and the file are made as that user, nothing is made as root and handed over, and
// a folder the user cannot write stays closed. A file is written under a new name and
// renamed over the old one (ReplaceFile.h). When the program is not the superuser the
// same walk runs for its own user.
#ifndef FENNICK_PLATFORM_APP_USERFILES_H
#define FENNICK_PLATFORM_APP_USERFILES_H

#include <QByteArray>
#include <QString>

namespace platform {

// `relative` is a path below the login user's home ("a/b/file"); empty, "." and ".."
// components are refused. Each function returns false with the reason in *error (when
// given); a refusal is also logged.

// Writes the file (owner-only permissions), making the missing folders on the way.
bool WriteUserFile(const QString& relative, const QByteArray& bytes, QString* error = nullptr);

// Reads the file: a plain file of the user's, reached without following a link. A file
// that does not exist sets *missing (when given) and is not logged.
bool ReadUserFile(const QString& relative, QByteArray* bytes, QString* error = nullptr, bool* missing = nullptr);

// Makes the folder and its missing parents below the home.
bool MakeUserFolderBelowHome(const QString& relative, QString* error = nullptr);

}  // namespace platform

#endif
