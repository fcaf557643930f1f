// The one door from the scan objects (partition, disk, disk image) into signature
// carving, so that they need not know how carving is organised.
#ifndef TARNWELL_RAWSCANENTRY_H
#define TARNWELL_RAWSCANENTRY_H

#include "TarnwellInterface.h"

class CScanParam;

// Scan-object kinds: a partition (IPartition*), a disk image (IDisk*), a whole
// physical disk (IDisk*).
enum : int { RAW_OBJECT_PARTITION = 0, RAW_OBJECT_IMAGE = 1, RAW_OBJECT_WHOLE_DISK = 2 };

// Carves the scan object (passed as void* from its interface pointer) and reports every
// file with notification 6; progress with notification 4. Answers the carving's result
// code.
int RunRawScan(void* scanObject, CScanParam* param, int type, ICallBack* cb);
// Frees the records of the last carving when it was the carving of scanObject. The
// carving keeps only its last scan's records: those of another object stay alone.
void FreeRawScanData(void* scanObject);

#endif
