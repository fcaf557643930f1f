// What keeps a hostile found file inside the thumbnail decoding program. The program
// is started without privileges (as "nobody", no groups, no new privileges, limits of
// its own); on top of that it
//
//   - is not dumpable, first thing: its memory, descriptors and /proc entries belong to
//     root, so that no other process of "nobody" can read or steer it;
//   - loads every picture reader it will ever use, and whatever those load on their
//     first picture, before it reads a byte of a found file; and then
//   - confines itself: Landlock (where the kernel has it) grants no file-system access
//     at all, no network port and no signal or abstract socket outside the program; a
//     seccomp filter lets through only the calls its work needs (reading and writing
//     the descriptors it has, memory that is not executable, futexes, threads, its own
//     signals and limits, clocks, sleeps, its threads' names, exit) and refuses every
//     other: opening files (EACCES), and with EPERM making or changing names,
//     attributes or mounts, sockets, shared memory, watches, starting processes or
//     programs, reaching into other processes, becoming dumpable again, and whatever
//     call a newer kernel adds. Threads may still be started (clone with CLONE_THREAD;
//     clone3 answers ENOSYS so that the C library falls back to clone). A refused call
//     fails with an error, so a reader that tries fails on that picture, and the tile
//     keeps its placeholder.
//
// The main program is told in the greeting which of the two the kernel had.
#ifndef FENNICK_THUMBNAILER_THUMBNAILERCONFINEMENT_H
#define FENNICK_THUMBNAILER_THUMBNAILERCONFINEMENT_H

#include "ThumbnailFrames.h"

namespace thumbnailconfinement {

// Makes the program not dumpable; false when the kernel refused.
bool MakeNotDumpable();

// The bits of the greeting's confinement byte.
constexpr unsigned char kLandlock = thumbnailframes::kConfinedByLandlock;
constexpr unsigned char kSeccomp = thumbnailframes::kConfinedBySeccomp;

// Confines the calling process as above, for good. Returns the confinement byte: which
// of the two are in force. Call it while the process has one thread: Landlock binds the
// calling thread and the threads it starts later (seccomp binds every thread).
unsigned char ConfineForGood();

}  // namespace thumbnailconfinement

#endif
