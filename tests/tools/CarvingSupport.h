// What the carving tests share: the size of the chunks the carving reads, and the Python
// that runs the script that writes their sample files.
#ifndef FENNICK_CARVING_SUPPORT_H
#define FENNICK_CARVING_SUPPORT_H

namespace carvingtest {

const long long kChunk = 61440000;   // the carving's chunk size
const char* const kPython = "/usr/bin/python3";

}  // namespace carvingtest

#endif
