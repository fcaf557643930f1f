#include "SystemErrorText.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace SystemErrorText {

namespace {

struct Entry {
    int error;
    const char* text;
};

const Entry kEntries[] = {
    {EACCES, QT_TRANSLATE_NOOP("SystemErrorText", "Permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("SystemErrorText", "Permission denied")},
    {EROFS, QT_TRANSLATE_NOOP("SystemErrorText", "The disk is read-only")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemErrorText", "Not enough space on the disk")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemErrorText", "Not enough space on the disk")},
    {EIO, QT_TRANSLATE_NOOP("SystemErrorText", "The disk could not be read or written")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemErrorText", "No such file or folder")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemErrorText", "A file or folder of that name already exists")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemErrorText", "The file is too large for this disk")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemErrorText", "The name is too long")},
    {ENXIO, QT_TRANSLATE_NOOP("SystemErrorText", "The device is not connected")},
    {ENODEV, QT_TRANSLATE_NOOP("SystemErrorText", "The device is not connected")},
};

}  // namespace

QString Shown(int error)
{
    for (const Entry& entry : kEntries) {
        if (entry.error == error)
            return QCoreApplication::translate("SystemErrorText", entry.text);
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace SystemErrorText
