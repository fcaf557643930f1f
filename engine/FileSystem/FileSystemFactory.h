// Which scanner reads a partition of a given type. Tests may put their own factory in
// place of the built-in one.
#ifndef TARNWELL_FILESYSTEMFACTORY_H
#define TARNWELL_FILESYSTEMFACTORY_H

#include <functional>

#include "TarnwellInterface.h"

class CBaseFileSystem;
class CPartition;

using FileSystemFactory = std::function<CBaseFileSystem*(ETPartitionType, CPartition*)>;

// A new scanner for the type, constructed with the partition; null for a type that has
// none (218 and every unknown type).
CBaseFileSystem* CreateFileSystem(ETPartitionType type, CPartition* partition);
// Replaces the built-in factory; an empty function restores it.
void SetFileSystemFactory(FileSystemFactory factory);

#endif
