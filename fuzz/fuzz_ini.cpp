// The INI reader: a file loaded from the input, its sections and keys read back, and the
// carving size limits read from it as the signature analyser does.
#include <cstdint>
#include <string>
#include <vector>

#include "Configer.h"
#include "FuzzSupport.h"
#include "RawParserFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    fuzz::MemFile& file = fuzz::Input();
    file.Set(data, size);
    CConfiger ini;
    if (ini.Load(file.Path()) == 0) {
        int result = 0;
        for (const char* section : {"", "FileInforNums", "FileInfor0", "FileInfor1"}) {
            std::vector<std::string> keys;
            ini.GetSectionKeys(section, keys);
            for (const std::string& key : keys) {
                ini.GetStringValue(section, key, result);
                ini.GetInt64Value(section, key, result);
                ini.GetDoubleValue(section, key, result);
            }
        }
    }
    ini.Release();
    CRawParserFactory limits(nullptr, file.Path().c_str());
    return 0;
}
