// The analyser of the raw scan.
#include "RawParserFactory.h"

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Configer.h"
#include "FileInfo.h"
#include "ArchiveParsers.h"
#include "AudioParsers.h"
#include "DocumentParsers.h"
#include "ImageParsers.h"
#include "Logger.h"
#include "MailParsers.h"
#include "RawParser.h"
#include "VideoParsers.h"
#include "std_path.h"

namespace {

constexpr long long SECTOR = 512;
// The most limit sections read from a limits file: the shipped one has fewer than a
// hundred, and the count is read from the file itself.
constexpr int kMaxLimitSections = 4096;

std::mutex g_defaultPathLock;
std::string g_defaultLimitsPath;

// The first sector start after `offset`.
long long NextSectorAfter(long long offset) {
    return (offset / SECTOR) * SECTOR + SECTOR;
}

// The first sector start at or after `offset`.
long long SectorAtOrAfter(long long offset) {
    return (offset + SECTOR - 1) / SECTOR * SECTOR;
}

}  // namespace

void CRawParserFactory::SetDefaultLimitsPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_defaultPathLock);
    g_defaultLimitsPath = path;
}

CRawParserFactory::CRawParserFactory(IRawFileSink* sink, const char* limitsPath)
    : m_pSink(sink), m_strLimitsPath(limitsPath ? limitsPath : "") {
    CreateAllAnalyzer();
    m_pCurParser = nullptr;
    m_nCurChunkStart = 0;
    m_nFileStartSeekValue = 0;
    m_nCurScanPos = 0;
}

CRawParserFactory::~CRawParserFactory() {
    DeleteAllAnalyzer();
}

void CRawParserFactory::RegisterParser(ENFileType type, CIRawParser* parser) {
    auto it = m_parsers.find(type);
    if (it != m_parsers.end())
        delete it->second;
    m_parsers[type] = parser;
}

void CRawParserFactory::CreateAllAnalyzer() {
    // Pictures.
    RegisterParser(FILE_TYPE_JPG, new CJPGParser);
    RegisterParser(FILE_TYPE_TIFF, new CTiffParser);
    RegisterParser(FILE_TYPE_PNG, new CPngParser);
    RegisterParser(FILE_TYPE_BMP, new CBmpParser);
    RegisterParser(FILE_TYPE_GIF, new CGifParser);
    RegisterParser(FILE_TYPE_PSD, new CPsdParser);
    RegisterParser(FILE_TYPE_CRW, new CCrwParser);
    RegisterParser(FILE_TYPE_RAF, new CRafParser);
    RegisterParser(FILE_TYPE_MRW, new CMrwParser);
    RegisterParser(FILE_TYPE_WMF, new CWmfParser);
    RegisterParser(FILE_TYPE_XCF, new CXcfParser);
    // Sound and video.
    RegisterParser(FILE_TYPE_AIF, new CAifParser);
    RegisterParser(FILE_TYPE_MP3_ID3, new CMp3Parser);   // type 22 shares it
    RegisterParser(FILE_TYPE_MID, new CMidParser);
    RegisterParser(FILE_TYPE_OGG, new COggParser);
    RegisterParser(FILE_TYPE_AAC, new CAacParser);
    RegisterParser(FILE_TYPE_RIFF, new CAviParser);
    RegisterParser(FILE_TYPE_MP4, new CMp4Parser);
    RegisterParser(FILE_TYPE_ASF, new CWmvParser);
    RegisterParser(FILE_TYPE_FLV, new CFlvParser);
    RegisterParser(FILE_TYPE_SWF, new CSwfParser);
    RegisterParser(FILE_TYPE_MPG, new CMpgParser);
    RegisterParser(FILE_TYPE_RM, new CRmParser);
    RegisterParser(FILE_TYPE_MKV, new CMkvParser);
    RegisterParser(FILE_TYPE_MXF, new CMxfParser);
    // Documents, mail and archives.
    RegisterParser(FILE_TYPE_DOC, new CDocParser);
    RegisterParser(FILE_TYPE_ZIP, new CDocxParser);
    RegisterParser(FILE_TYPE_PDF, new CPdfParser);
    RegisterParser(FILE_TYPE_CWK, new CCwkParser);
    RegisterParser(FILE_TYPE_HTM, new CHtmParser);
    RegisterParser(FILE_TYPE_INDD, new CInddParser);
    RegisterParser(FILE_TYPE_EPS, new CEpsParser);
    RegisterParser(FILE_TYPE_RAR, new CRarParser);
    RegisterParser(FILE_TYPE_PST, new CPstParser);
    RegisterParser(FILE_TYPE_DBX, new CDbxParser);
    RegisterParser(FILE_TYPE_EMLX, new CEmlxParser);
    RegisterParser(FILE_TYPE_7Z, new C7zParser);
    RegisterParser(FILE_TYPE_AI, new CAiParser);
    RegisterParser(FILE_TYPE_RTF, new CRtfParser);
    RegisterParser(FILE_TYPE_VCF, new CVcfParser);
    RegisterParser(FILE_TYPE_PLIST, new CPlistParser);
    RegisterParser(FILE_TYPE_ONE, new COneParser);
    RegisterParser(FILE_TYPE_EML, new CEmlParser);
    RegisterParser(FILE_TYPE_DWG, new CDwgParser);
    // A signature without a parser (StuffIt) is passed over (the search goes on after it).
    SetFileFiterRange();
}

void CRawParserFactory::DeleteAllAnalyzer() {
    for (auto& entry : m_parsers)
        delete entry.second;
    m_parsers.clear();
    m_pCurParser = nullptr;
}

void CRawParserFactory::SetFileFiterRange() {
    std::string path = m_strLimitsPath;
    if (path.empty()) {
        std::lock_guard<std::mutex> lock(g_defaultPathLock);
        path = g_defaultLimitsPath;
    }
    if (path.empty())
        path = STD_PATH_GetExeDirA() + "/fileInfor.ini";

    CConfiger config;
    if (config.Load(path) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, "RawParserFactory", "Load config failed:%s\n", path.c_str());
        return;
    }
    int result = 0;
    int count = config.GetIntValue("FileInforNums", "AllNums", result);
    if (count > kMaxLimitSections) {
        TW_LOG(LOG_LEVEL_WARN, "RawParserFactory", "%s: AllNums %d, only %d sections read\n", path.c_str(), count,
               kMaxLimitSections);
        count = kMaxLimitSections;
    }
    for (int i = 0; i < count; ++i) {
        char section[32];
        snprintf(section, sizeof(section), "FileInfor%d", i);
        const int type = config.GetIntValue(section, "FileType", result);
        auto it = m_parsers.find(static_cast<ENFileType>(type));
        if (it == m_parsers.end())
            continue;
        const long long maxSize = config.GetInt64Value(section, "FileMaxSize", result);
        const int index = config.GetIntValue(section, "FileTypeIndex", result);
        it->second->SetFileSizeMaxValue(maxSize, index);
    }
}

void CRawParserFactory::SetCurPeekPos(long long chunkStart) {
    m_nCurChunkStart = chunkStart;
}

bool CRawParserFactory::JudgeCurScanFileIsOver() const {
    return m_pCurParser == nullptr;
}

long long CRawParserFactory::GetCurScanPeekLength() const {
    return m_nCurScanPos;
}

CIRawParser* CRawParserFactory::GetFileAnalyzer(ENFileType type, const unsigned char* data,
                                                int length) {
    // MP3 files that start with a frame share the parser of those with a tag.
    const ENFileType key = type == FILE_TYPE_MP3_FRAME ? FILE_TYPE_MP3_ID3 : type;
    auto it = m_parsers.find(key);
    if (it == m_parsers.end())
        return nullptr;
    InitAnalyzerData(type, it->second);
    it->second->SetAnalyzeData(data, length);
    return it->second;
}

void CRawParserFactory::InitAnalyzerData(ENFileType type, CIRawParser* parser) {
    // The MP3 parser also learns here whether its file starts with a tag (type 21) or
    // with a frame (type 22).
    if (type == FILE_TYPE_MP3_ID3 || type == FILE_TYPE_MP3_FRAME)
        static_cast<CMp3Parser*>(parser)->SetID3InforFlag(type == FILE_TYPE_MP3_ID3);
    parser->InitData();
}

void CRawParserFactory::SetScanEnd(long long end) {
    m_nScanEnd = end;
}

long long CRawParserFactory::TakeRewind() {
    const long long to = m_nRewindTo;
    m_nRewindTo = -1;
    return to;
}

int CRawParserFactory::AnalyzeData(const unsigned char* chunk, int length, bool overrun) {
    if (!chunk || length < 1 || overrun)
        return 0;
    m_nFarthest = std::max(m_nFarthest, m_nCurChunkStart + length);
    long long offset = 0;
    // After a rewind the reader may start a little before the search does.
    if (!m_pCurParser && m_nSearchFrom > m_nCurChunkStart)
        offset = SectorAtOrAfter(std::min<long long>(m_nSearchFrom - m_nCurChunkStart, length));
    while (offset < length && m_nRewindTo < 0) {
        m_nCurScanPos = m_nCurChunkStart + offset;
        const int rest = static_cast<int>(length - offset);
        if (!m_pCurParser) {
            // A stretch searched while a file was open and found to hold no signature.
            const long long here = m_nCurChunkStart + offset;
            if (here >= m_nQuietFrom && here < m_nQuietTo) {
                offset = m_nQuietTo - m_nCurChunkStart;
                continue;
            }
            int found = 0;
            const ENFileType type = CIRawParser::MacthFileHeader(chunk + offset, rest, &found);
            m_nCurFileType = type;
            if (type == FILE_TYPE_NONE || type == FILE_TYPE_TEXT)
                break;   // no signature in the rest of the chunk
            offset += found;
            CIRawParser* parser =
                GetFileAnalyzer(type, chunk + offset, static_cast<int>(length - offset));
            if (!parser) {
                // A signature without a parser (StuffIt, or a format not yet carved):
                // the search goes on at the next sector.
                offset = NextSectorAfter(offset);
                continue;
            }
            m_pCurParser = parser;
            m_nFileStartSeekValue = m_nCurChunkStart + offset - parser->GetHeaderFlagLength();
            m_nInnerSignature = -1;
            m_nInsideFrom = m_nFileStartSeekValue + SECTOR;
        }

        // A format that another file's start cuts short gets the data up to the next
        // strong start only.
        const bool watch = m_pCurParser->CanBeCutShort();
        const long long cut = watch ? LookInside(chunk, offset, length, true) : -1;
        const int given = cut >= 0 ? static_cast<int>(cut - offset) : static_cast<int>(length - offset);
        m_pCurParser->SetAnalyzeData(chunk + offset, given);

        int validity = 0;
        try {
            validity = m_pCurParser->ParseData();
        } catch (...) {
            TW_LOG(LOG_LEVEL_ERROR, "RawParserFactory",
                   "parser of type %d failed at %lld; file dropped\n", m_nCurFileType,
                   m_nFileStartSeekValue);
            ResumeAfterClosedFile(&offset, length);
            continue;
        }
        m_nLastValidity = validity;
        if (m_pCurParser->GetCurCacheFilePeekPos() == CIRawParser::FILE_OPEN) {
            // Where the first signature inside the file lies, in case the file turns out
            // to be no file and the search must go back to it.
            if (!watch)
                LookInside(chunk, offset, length, false);
            if (cut >= 0) {
                if (m_pCurParser->EndsAtStrongStart()) {
                    TW_LOG(LOG_LEVEL_DEBUG, "RawParserFactory",
                           "type %d at %lld cut short by another file at %lld\n", m_nCurFileType,
                           m_nFileStartSeekValue, m_nCurChunkStart + cut);
                    ReportCarriedOnly(validity);
                    ResumeAfterClosedFile(&offset, length);
                    continue;
                }
                offset = cut;   // the start belongs to the file: it goes on from there
                continue;
            }
        }
        CallBackDataToUI(&offset, length, validity);
    }
    return 0;
}

long long CRawParserFactory::LookInside(const unsigned char* chunk, long long offset, int length,
                                        bool forCut) {
    if (!forCut && m_nInnerSignature >= 0)
        return -1;
    long long q = SectorAtOrAfter(std::max(m_nInsideFrom - m_nCurChunkStart, offset));
    const long long quietFrom = q;
    bool quiet = true;
    for (; q < length; q += SECTOR) {
        const ENFileType type = CFileHeader::MatchSectorStart(chunk + q, static_cast<int>(length - q));
        if (type == FILE_TYPE_NONE)
            continue;
        if (quiet) {
            m_nQuietFrom = m_nCurChunkStart + quietFrom;
            m_nQuietTo = m_nCurChunkStart + q;
            quiet = false;
        }
        if (m_nInnerSignature < 0)
            m_nInnerSignature = m_nCurChunkStart + q;
        if (!forCut)
            break;
        if (CFileHeader::IsStrongStart(type, chunk + q, static_cast<int>(length - q))) {
            m_nInsideFrom = m_nCurChunkStart + q + SECTOR;
            return q;
        }
    }
    if (quiet) {
        m_nQuietFrom = m_nCurChunkStart + quietFrom;
        m_nQuietTo = m_nCurChunkStart + length;
    }
    m_nInsideFrom = m_nCurChunkStart + length;
    return -1;
}

void CRawParserFactory::ReportCarriedOnly(int validity) {
    if (m_pCurParser->GetFileLengthPeekValue() <= 0)
        return;
    m_bReportCarriedOnly = true;
    StartCallBackDataToUI(validity);
    m_bReportCarriedOnly = false;
}

void CRawParserFactory::ResumeAfterClosedFile(long long* offset, int length) {
    m_pCurParser = nullptr;
    // A signature inside the file that lies in data read before this chunk: the reader
    // goes back to it, but never twice over the same stretch (a chain of files that each
    // prove false after a long run would otherwise read the source again and again).
    if (m_nInnerSignature >= 0 && m_nInnerSignature < m_nCurChunkStart) {
        const long long target = std::max(m_nInnerSignature, m_nHorizon);
        if (target < m_nCurChunkStart) {
            RequestRewind(target);
            *offset = length;
            return;
        }
    }
    // One sector after the file's start; for a file begun in an earlier chunk, the
    // start of this one.
    const long long resume = std::max(m_nFileStartSeekValue + SECTOR, m_nCurChunkStart);
    *offset = SectorAtOrAfter(resume - m_nCurChunkStart);
}

void CRawParserFactory::RequestRewind(long long to) {
    TW_LOG(LOG_LEVEL_DEBUG, "RawParserFactory", "type %d at %lld closed; search goes back to %lld\n",
           m_nCurFileType, m_nFileStartSeekValue, to);
    m_nRewindTo = to;
    m_nSearchFrom = to;
    m_nHorizon = m_nFarthest;
    m_nQuietFrom = m_nQuietTo = -1;
}

void CRawParserFactory::CallBackDataToUI(long long* offset, int length, int validity) {
    const long long end = m_pCurParser->GetCurCacheFilePeekPos();
    if (end == CIRawParser::FILE_OPEN) {
        // Logged once per file, when it first runs past the data it started in (a large
        // file spans many pieces of data).
        if (m_nFileStartSeekValue >= m_nCurChunkStart)
            TW_LOG(LOG_LEVEL_DEBUG, "RawParserFactory",
                   "m_nCurFileType = %d m_nFileStartSeekValue = %lld file no read over\n\n",
                   m_nCurFileType, m_nFileStartSeekValue);
        *offset += length;   // the chunk is done; the file goes on in the next one
        return;
    }
    if (end > 0 && validity == 0) {
        // A whole file: the signatures inside it are not files. The next search starts
        // at the first sector start at or after its end: a file that ends on a sector
        // boundary may be followed by another right there.
        const long long skip = std::max(1LL, end - m_pCurParser->GetEndSlack());
        StartCallBackDataToUI(validity);
        m_pCurParser = nullptr;
        *offset = SectorAtOrAfter(*offset + skip);
        return;
    }
    if (end < CIRawParser::FILE_OPEN) {
        // Rejected. A file that already ran through earlier chunks is reported with
        // what it carried (its start is in those chunks).
        ReportCarriedOnly(validity);
    } else if (end > 0) {
        // Sized from its header: files inside it (a preview in a raw file) are found too.
        StartCallBackDataToUI(validity);
    }
    ResumeAfterClosedFile(offset, length);
}

void CRawParserFactory::FinishScan() {
    if (!m_pCurParser)
        return;
    ReportCarriedOnly(m_nLastValidity);
    m_pCurParser = nullptr;
    if (m_nInnerSignature >= 0) {
        const long long target = std::max(m_nInnerSignature, m_nHorizon);
        if (target < m_nFarthest)
            RequestRewind(target);
    }
}

void CRawParserFactory::StartCallBackDataToUI(int validity) {
    char name[64];
    memset(name, 0, sizeof(name));
    CreateCallBackObject(validity, name, nullptr);
    const char* second = nullptr;
    if (strstr(name, ".sr2"))
        second = ".arw";
    else if (strstr(name, ".arw"))
        second = ".sr2";
    else if (strstr(name, ".wmv") || strstr(name, ".wma"))
        second = ".asf";
    if (second)
        CreateCallBackObject(validity, name, second);
}

void CRawParserFactory::CreateCallBackObject(int validity, char* nameBuffer,
                                             const char* newExtension) {
    CIRawParser* parser = m_pCurParser;
    CRawFileInfo* record = new CRawFileInfo;
    record->SetFileStartPos(m_nFileStartSeekValue);
    long long size = m_bReportCarriedOnly ? parser->GetHeaderFlagLength() + parser->GetFileLengthPeekValue()
                                          : parser->GetFileTotalLen();
    if (m_bReportCarriedOnly && parser->GetWholeSize() > 0)
        size = parser->GetWholeSize();
    // Nothing lies past the end of the source (a JPEG's byte after its end marker, a
    // size from a header).
    long long clamped = size;
    if (m_nScanEnd >= 0 && clamped > m_nScanEnd - m_nFileStartSeekValue)
        clamped = std::max(0LL, m_nScanEnd - m_nFileStartSeekValue);
    record->SetSize(clamped);

    const long long fileId = m_pSink ? m_pSink->NextFileID() : ++m_nOwnFileId;
    parser->GetFileName(static_cast<int>(fileId), nameBuffer, 64);
    if (newExtension) {
        const size_t have = strlen(nameBuffer);
        const size_t replace = strlen(newExtension);
        if (have >= replace)
            memcpy(nameBuffer + have - replace, newExtension, replace);
    }
    record->SetFileNameA(nameBuffer);
    record->SetDiskIO(m_pSink ? m_pSink->GetScanReader() : nullptr);
    record->SetValidityLevel(validity);
    ++m_nReported;
    if (m_pSink)
        m_pSink->CallBackFileData(record);
    else
        delete record;
}
