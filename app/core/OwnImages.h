// How the main program, which runs as root, reads its own pictures (the images below
// ":/res", the desktop's icons): with their format named, and with no picture reader
// loaded but those its own pictures need.
//
// Qt loads every picture reader it can find when it looks for the one that reads a
// file: when the format is guessed from the contents, but also when the format is named
// and the reader is left to detect it (QPixmap(path, "PNG")), and whenever a style
// sheet, an icon or an animation loads a picture by itself. In a root process those
// readers (TIFF, WebP, JPEG, RAW, HEIF, PSD, ...) are code that none of its pictures
// needs. So the program keeps to its bundle's plugin folder, whose picture readers are
// only those of its own pictures (GIF for the animations, SVG; PNG is built into Qt),
// and its code reads pictures through the functions here, which name the format and
// try no other reader. Pictures from a scanned disk are never read in this process (the
// thumbnail decoding program does it).
#ifndef FENNICK_APP_CORE_OWNIMAGES_H
#define FENNICK_APP_CORE_OWNIMAGES_H

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace OwnImages {

// The format of an image file by its name's suffix: "png", "gif", "svg", "jpg"; "png"
// for a name without one.
QByteArray FormatOf(const QString& path);
// The picture at `path`, read as FormatOf says and by no other reader; null when it does
// not read.
QImage Image(const QString& path);
// The same as a pixmap, kept in the pixmap cache; on the GUI thread only.
QPixmap Pixmap(const QString& path);
// An icon of the picture and of its double-size twin ("name@2x.png") where there is one.
QIcon Icon(const QString& path);
// A picture held in memory in the named format.
QPixmap PixmapFromData(const QByteArray& data, const char* format);

// Makes `folder` the only one Qt loads its plugins from; for the main program its
// bundle's PlugIns folder, set before the application object is made. False (and
// nothing changed) when the folder is missing.
bool KeepToPluginFolder(const QString& folder);

}  // namespace OwnImages

#endif
