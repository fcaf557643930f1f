// The reader of a recycle-bin info file: the former name in its bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "RecycleBin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    CRecycleBin bin(nullptr);
    std::vector<char> bytes(data, data + size);
    std::string name;
    bin.GetFileNameFromInfoFileData(bytes, name);
    return 0;
}
