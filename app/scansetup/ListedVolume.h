// Whether a partition that a lost-partition search reports is a volume the disk's table
// still lists. The table's partitions carry no position on the disk, and the search
// measures a volume by its file system, which may end short of its partition; what both
// records share is the volume's identity: the serial of its boot record, which the
// table's record holds as the leading bytes of its volume UUID (a 32-bit serial: FAT,
// exFAT) or as the low half of a 64-bit one (NTFS), or a full volume UUID.
#ifndef FENNICK_SCANSETUP_LISTEDVOLUME_H
#define FENNICK_SCANSETUP_LISTEDVOLUME_H

#include "TarnwellInterface.h"

namespace listedvolume {

// True only on positive evidence: the same disk, the same family of file system and the
// same serial or UUID. Without such evidence the find counts as a volume of its own.
bool IsSameVolume(const STPartitionInfo& found, const STPartitionInfo& listed);

}  // namespace listedvolume

#endif
