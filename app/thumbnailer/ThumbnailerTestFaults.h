// The test variant of the thumbnail decoding program: a found file whose bytes begin
// with "FAULT:" makes it misbehave as a decoder broken by a hostile picture could, so
// that the tests can watch the main program take it; "FAULT:identity" makes it answer
// with a picture of who it runs as (2 x 1 pixels: its user id, then its group id, each
// as the colour 0xRRGGBB); "FAULT:spin" burns processor time until something ends it.
// "FAULT:try-open PATH", "try-mkfifo PATH", "try-fork", "try-exec", "try-socket",
// "try-dumpable" (becoming dumpable again), "try-thread", "try-setxattrat PATH" (an
// attribute set on the file), "try-open-tree-attr PATH", "try-shmget" (a System V
// shared-memory segment, removed again when made), "try-inotify PATH" (a watch on the
// file) and "try-exec-memory" (executable memory, mapped so or made so) make the call
// and answer with a 1 x 1 picture whose colour is the error number it gave (0 when it
// succeeded).
// Started with "--escaping-child=NAME", the program first starts a process named NAME
// that leaves its session and its parent, as a reader that starts a program could
// before the decoder is confined; it sleeps until it is killed (or for two minutes).
// Started with "--dumpable", it makes itself dumpable again before it is confined, as a
// process that steered it before could have.
// Never built into the staged program.
#ifndef FENNICK_THUMBNAILER_THUMBNAILERTESTFAULTS_H
#define FENNICK_THUMBNAILER_THUMBNAILERTESTFAULTS_H

#include <QByteArray>

// True when the bytes asked for a fault and it was acted out (the request needs no
// other answer); the faults that end the program do not return.
bool ActOnTestFault(const QByteArray& bytes);

// Acts on the program's arguments, before the program confines itself.
void PrepareTestFaults(int argc, char** argv);

#endif
