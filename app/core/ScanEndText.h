// Sentences the end of a scan adds to its final text.
#ifndef FENNICK_CORE_SCANENDTEXT_H
#define FENNICK_CORE_SCANENDTEXT_H

#include <QString>

namespace ScanEndText {

// How many sectors of the source could not be read during the scan (the engine reads
// around them and goes on); empty when all could be read.
QString UnreadableSectors(unsigned long long sectors);

}  // namespace ScanEndText

#endif
