// What the selection cards ask of the engine binding beyond a record: the disk of a disk
// number, the display name of a disk and the device node it is read from. The scan
// controller answers them in the program; a test or a tool may hand in its own disk
// manager, namer and node finder instead.
#ifndef FENNICK_WIDGETS_CARDENGINE_H
#define FENNICK_WIDGETS_CARDENGINE_H

#include "TarnwellInterface.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace cardengine {

void SetDiskManager(IDiskManager* manager);
void SetDiskNamer(std::function<QString(IDisk*)> namer);
void SetDiskNodeFinder(std::function<QString(IDisk*)> finder);
// Asked first for the disk of a number (null: ask the disk manager). A screen that fills
// its cards from one look at the disks answers from that look, so that the cards do not
// ask the engine again, each one probing the device.
void SetDiskFinder(std::function<IDisk*(int)> finder);

// The disk with the number, or null when there is no disk manager or no such disk.
IDisk* DiskFromNumber(int number);
// The disk's display name, untrimmed.
QString DiskName(IDisk* disk);
// The device node of the disk ("/dev/loop7"); empty when unknown.
QString DiskNode(IDisk* disk);

// The shown size of a record: its byte count, or when that is 0 or less its sectors
// times its sector size (512 when the record gives none), clamped to the int64 range.
int64_t RecordSize(const STPartitionInfo& info);
// (size - free) * 100 / (size + 1) without overflow, clamped to 0..100.
int UsedPercent(int64_t size, int64_t freeBytes);

// A fixed-size text field of a record, read up to its first NUL and never past its end.
template <size_t N>
QString FieldUtf8(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return QString::fromUtf8(field, static_cast<int>(length));
}

}

#endif
