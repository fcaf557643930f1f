// Whether a place chosen on the location page can still be opened for a scan: a folder
// that exists and can be listed, or a disk-image file that exists and can be read.
#ifndef FENNICK_SCANSETUP_LOCATIONPLACE_H
#define FENNICK_SCANSETUP_LOCATIONPLACE_H

#include <QString>

namespace locationplace {

// `file` true: a disk image (a regular file or a block device that opens for reading;
// anything else is refused before it is opened); false: a folder that opens for
// listing. Tried for real, not judged from permission bits, which say little for a
// program running as root.
bool CanOpen(const QString& path, bool file);

}  // namespace locationplace

#endif
