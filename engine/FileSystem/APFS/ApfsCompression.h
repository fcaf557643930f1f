// The compressed files of an APFS volume: the com.apple.decmpfs extended attribute of an
// inode flagged compressed, with its data inline or in the com.apple.ResourceFork
// attribute's data stream.
#ifndef TARNWELL_APFSCOMPRESSION_H
#define TARNWELL_APFSCOMPRESSION_H

#include <cstdint>
#include <memory>

class APFSFileReader;
class CAPFSFileSystem;
namespace decmpfs {
class CDecmpfsFile;
}

// The decoded content of file id, or null when it has no decmpfs attribute. Streams are
// read through records that fs makes (its reader, block size and decryption).
std::unique_ptr<decmpfs::CDecmpfsFile> ApfsCompressedContent(APFSFileReader& reader, uint64_t id,
                                                             CAPFSFileSystem& fs);

#endif
