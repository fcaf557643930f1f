// Queries about the machine's disks and volumes: the whole disks, the description of a
// disk or partition, the partitions of a disk, CoreStorage details and the disk of a
// mounted volume. They go through the platform's disk provider (platform/Disks.h) and
// hand out description records, which the caller owns.
#ifndef TARNWELL_DISKQUERIES_H
#define TARNWELL_DISKQUERIES_H

#include <string>
#include <vector>

#include "Disks.h"

// Appends the unit number of every whole disk to units; returns how many were found.
int GetDisksBSDUnit(std::vector<int>& units);
// The description of "disk%d"; false when there is no such disk.
bool GetDiskCopyDescription(int n, platform::DiskDescription* out);
// The descriptions of the partitions of "disk%d", in the system's order; empty when
// the disk is unknown or has none. Only the media directly below the whole disk carry
// its unit, so directOnly changes nothing here.
std::vector<platform::DiskDescription> GetIODiskChildren(int n, bool directOnly);
// The LVG UUID recorded on the CoreStorage physical volume with that BSD name; empty
// for a null or empty name, an unknown name or a partition that is no physical volume.
std::string GetIODiskCoreStoreInfo(const char* bsdName);
// All properties of the media with that BSD name (its description, with the
// CoreStorage fields); false for a null or empty name or an unknown media.
bool GetDiskIOInfo(const char* bsdName, platform::DiskDescription* out);
// The disk number of the volume mounted exactly at path (disk2s1 gives 2); -1 for a
// null path, a path where no known volume is mounted, or a volume of a compressed or
// read-only image.
int GetDiskNumberFromMountPoint(const char* path);

#endif
