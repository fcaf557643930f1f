// The commands of twscan, each over the engine's public interfaces only.
#ifndef TWSCAN_COMMANDS_H
#define TWSCAN_COMMANDS_H

#include <cstdio>
#include <string>

#include "TarnwellInterface.h"

namespace twscan {

struct Source {
    std::string image;        // --image PATH
    int disk = -1;            // --disk N
    int partition = -1;       // --partition I
};

struct ScanOptions {
    Source source;
    int scanType = -1;        // --type BITS
    std::string fileTypes;    // --filetype MASK
    bool md5 = false;         // --md5
    std::string extractDir;   // --extract DIR
    bool hasPassword = false; // --password
    std::string password;
};

// One line of f without its line end; false at the end of the input with nothing read.
bool ReadPasswordLine(FILE* f, std::string* out);

// The engine whose count of bytes this thread could not read --extract and --md5 tell
// unreadable sectors by.
void UseUnreadableCounter(IDiskManager* manager);

int ListDisks(IDiskManager* manager);
int Scan(IDiskManager* manager, const ScanOptions& options);
int Lost(IDiskManager* manager, const Source& source, bool thorough);

}  // namespace twscan

#endif
