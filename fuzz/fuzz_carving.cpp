// The signature analyser with every format parser, over the input as a carved region
// handed over in chunks as the carving worker does (a search sent back reads on from
// the 4,096-byte boundary below). The first byte picks the chunk size, so files are
// carried across chunk borders of several lengths.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FileHeader.h"
#include "RawParserFactory.h"

namespace {

const std::string& LimitsPath() {
    static const std::string path = FENNICK_SOURCE_DIR "/resources/fileInfor.ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (4u << 20)) return 0;
    static const size_t kChunks[] = {512, 4096, 65536, 1u << 20};
    const size_t chunk = kChunks[data[0] & 3];
    ++data;
    --size;
    int offset = 0;
    CFileHeader::FindFileHeaderFlag(data, static_cast<int>(size), &offset);
    IsTxt(data, static_cast<int>(size));

    CRawParserFactory analyser(nullptr, LimitsPath().c_str());
    analyser.SetScanEnd(static_cast<long long>(size));
    // Every rewind goes strictly back; bound them anyway so a fault shows as a finding
    // rather than a run that never ends.
    int rewinds = 0;
    auto rewound = [&](size_t& at) {
        const long long to = analyser.TakeRewind();
        if (to < 0 || ++rewinds > 100000) return false;
        at = static_cast<size_t>(to - to % 4096);
        return true;
    };
    for (size_t at = 0;;) {
        while (at < size) {
            const size_t length = std::min(chunk, size - at);
            analyser.SetCurPeekPos(static_cast<long long>(at));
            analyser.AnalyzeData(data + at, static_cast<int>(length), false);
            if (!rewound(at)) at += length;
        }
        analyser.FinishScan();
        if (!rewound(at)) break;
    }
    if (rewinds > 100000) __builtin_trap();
    return 0;
}
