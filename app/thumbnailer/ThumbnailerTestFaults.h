// The test variant of the thumbnail decoding program: a found file whose bytes begin
// with "FAULT:" makes it misbehave as a decoder broken by a hostile picture could, so
// that the tests can watch the main program take it; "FAULT:identity" makes it answer
// with a picture of who it runs as (2 x 1 pixels: its user id, then its group id, each
// as the colour 0xRRGGBB); "FAULT:spin" burns processor time until something ends it.
// Never built into the staged program.
#ifndef FENNICK_THUMBNAILER_THUMBNAILERTESTFAULTS_H
#define FENNICK_THUMBNAILER_THUMBNAILERTESTFAULTS_H

#include <QByteArray>

// True when the bytes asked for a fault and it was acted out (the request needs no
// other answer); the faults that end the program do not return.
bool ActOnTestFault(const QByteArray& bytes);

#endif
