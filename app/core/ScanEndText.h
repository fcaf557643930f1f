// Sentences the end of a scan adds to its final text, and the words for a volume whose
// file system the engine does not read.
#ifndef FENNICK_CORE_SCANENDTEXT_H
#define FENNICK_CORE_SCANENDTEXT_H

#include <QString>

struct STPartitionInfo;

namespace ScanEndText {

// How many sectors of the source could not be read during the scan (the engine reads
// around them and goes on); empty when all could be read.
QString UnreadableSectors(unsigned long long sectors);

// The name of the file system that the volume holds when the engine does not read it
// ("ext4", "btrfs"), cut to letters, digits and "_+.-" for showing; empty when the
// engine reads it or when no such name is known (an unformatted or unnamed volume).
QString UnreadFileSystem(const STPartitionInfo* info);

// Why a scan that ended with the engine's result `code` (neither success nor a stop)
// read nothing: one sentence for the status line. `fileSystem` names the volume's file
// system for a volume the engine does not read (TW_ERR_NO_FILE_SYSTEM); it may be empty.
QString ScanFailed(int code, const QString& fileSystem);

// The closing box's text for the same failure, as rich text (the name is escaped); with
// `offerDeepScan` it says what Deep Scan can still do.
QString ScanFailedBox(int code, const QString& fileSystem, bool offerDeepScan);

// The short note on a volume's card when the engine reads only its contents.
QString DeepScanOnly(const QString& fileSystem);

}  // namespace ScanEndText

#endif
