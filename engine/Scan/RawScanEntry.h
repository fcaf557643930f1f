// The one door from the scan objects (partition, disk, disk image) into signature
// carving, so that they need not know how carving is organised.
#ifndef TARNWELL_RAWSCANENTRY_H
#define TARNWELL_RAWSCANENTRY_H

#include "TarnwellInterface.h"

class CScanParam;

// Carves the scan object (an IPartition* for type 0 with a partition, an IDisk* for a
// whole disk or a disk image) and reports every file with notification 6; progress
// with notification 4. Answers the carving's result code.
int RunRawScan(void* scanObject, CScanParam* param, int type, ICallBack* cb);
// Frees the records of the last carving.
void FreeRawScanData();

#endif
