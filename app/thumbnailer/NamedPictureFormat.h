// Telling a found picture's format by asking named picture readers only: those of a
// list its caller trusts, one at a time, each alone. Qt's own guess would ask every
// reader the machine has, a drawing's (SVG) among them, which opens any other file the
// picture names. The thumbnail decoder and the preview both tell formats so.
#ifndef FENNICK_THUMBNAILER_NAMEDPICTUREFORMAT_H
#define FENNICK_THUMBNAILER_NAMEDPICTUREFORMAT_H

#include <QByteArray>
#include <QList>

class QIODevice;

namespace namedpictureformat {

// The first of `formats` (Qt's format names) whose reader takes the device's bytes;
// empty when none does. JPEG, PNG and GIF, when named, are told by their first bytes
// without asking any reader. The device is left at its start.
QByteArray FormatAmong(QIODevice* device, const QList<QByteArray>& formats);

}  // namespace namedpictureformat

#endif
