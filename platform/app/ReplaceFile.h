// Writing a file without ever following or truncating what is already there: the bytes go
// to a new temporary name in the same folder (created exclusively, no link followed) and
// that name is then renamed over the old one. A reader sees the old file or the new one,
// never half of either, and a link planted under the name is replaced, not written through.
#ifndef FENNICK_PLATFORM_APP_REPLACEFILE_H
#define FENNICK_PLATFORM_APP_REPLACEFILE_H

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

struct FileOwner {
    bool hand = false;   // give the new file to uid:gid (the caller runs as another user)
    uid_t uid = 0;
    gid_t gid = 0;
};

// Writes `bytes` as `name` (one path component) in the open folder `dirfd`. The file is
// made with `mode` and, when `owner.hand`, handed to that owner by its descriptor before
// it gets its name. False with the reason in *error (when given).
bool ReplaceFileAt(int dirfd, const QByteArray& name, const QByteArray& bytes, mode_t mode,
                   const FileOwner& owner, QString* error);

// The same for a path: its folder is opened as it is (the caller has made sure that nobody
// else can change the folders on the way); the last component must be a plain name.
bool ReplaceFile(const QString& path, const QByteArray& bytes, mode_t mode, QString* error);

}  // namespace platform

#endif
