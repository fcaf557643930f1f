// Small NTFS decoding helpers shared by the record parser, the index lister, the
// scanner and the journal readers: update-sequence repair of multi-sector structures,
// run-list decoding, and UTF-16 names. Every function takes a span and its length and
// never reads outside it.
#ifndef TARNWELL_NTFSCOMFUN_H
#define TARNWELL_NTFSCOMFUN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileInfo.h"

// Signatures, as the little-endian 32-bit value of their four letters.
constexpr uint32_t kNtfsSigFile = 0x454C4946;   // "FILE"
constexpr uint32_t kNtfsSigBaad = 0x44414142;   // "BAAD"
constexpr uint32_t kNtfsSigIndx = 0x58444E49;   // "INDX"
constexpr uint32_t kNtfsSigRstr = 0x52545352;   // "RSTR"
constexpr uint32_t kNtfsSigRcrd = 0x44524352;   // "RCRD"

// The low 48 bits of a file reference: the MFT record number.
inline uint64_t NtfsRecordNumber(uint64_t reference) { return reference & 0x0000FFFFFFFFFFFFull; }

// Whether the record's update sequence is sound over the bytes available: a count of 3
// to 16, the array inside the bytes, (count - 1) x 512 bytes present, and every sector
// end carrying the sequence number.
bool NtfsCheckMftRecordSerial(const unsigned char* record, size_t available);
// Repairs a record's sector ends from its update sequence array: 0, or -1 when the
// count is outside 3..16 or the array or the sectors do not fit in size. With check,
// also -1 (and nothing written) unless every sector end carries the sequence number.
int NtfsFixupMftRecord(unsigned char* record, size_t size, bool check);
// Writes array entry i + 1 into the last two bytes of sector i for every 512-byte
// sector wholly inside length; array holds the sequence number first, then one entry
// per sector. With check: -1 unless length covers every sector and each ends with the
// sequence number.
int NtfsFixupData(unsigned char* buffer, size_t length, const std::vector<uint16_t>& array, bool check);
// Repairs a structure whose update sequence array is described at offsets 4 and 6 of
// itself (records, index blocks, log pages), without check, over length bytes. -1 when
// the array does not lie inside length.
int NtfsFixupBlock(unsigned char* buffer, size_t length);
// The length covers count sectors and every one ends with the sequence number.
bool NtfsCheckDataValid(const unsigned char* buffer, size_t length, unsigned sectors, uint16_t sequence);

// The start cluster of a run that stands for a hole of a sparse file.
constexpr int64_t kNtfsHoleCluster = kNtfsHoleRun;

// Limits of a run list's decoding. volumeClusters 0 leaves runs unchecked against the
// volume; a run that reaches past it ends the list.
struct STNtfsRunLimits {
    uint32_t clusterSize = 0;
    uint64_t volumeClusters = 0;
    bool sparse = false;   // runs without an offset field are holes
};

// Decodes a run list. Each run goes into runs with its cluster count; a hole (sparse file,
// run without an offset field) has start kNtfsHoleCluster. totalBytes gets the sum of
// count x cluster size. Answers the number of runs decoded; decoding ends at a header of
// 0, a field past the bytes, a length field over 8 bytes, an offset field over 8 bytes,
// a count of 0, a start cluster that goes negative or a run past the volume.
size_t NtfsDecodeRuns(const unsigned char* data, size_t length, const STNtfsRunLimits& limits,
                      std::vector<STNtfsDataRun_>& runs, uint64_t& totalBytes);

// UTF-8 of count UTF-16LE units at data; empty when they do not fit in available.
std::string NtfsUtf16ToUtf8(const unsigned char* data, size_t available, size_t count);

// Seconds since 1970 of a Windows file time.
long long NtfsFileTimeToUnix(uint64_t fileTime);

#endif
