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
    const int count = config.GetIntValue("FileInforNums", "AllNums", result);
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

int CRawParserFactory::AnalyzeData(const unsigned char* chunk, int length, bool overrun) {
    if (!chunk || length < 1 || overrun)
        return 0;
    long long offset = 0;
    while (offset < length) {
        m_nCurScanPos = m_nCurChunkStart + offset;
        const int rest = static_cast<int>(length - offset);
        if (m_pCurParser) {
            m_pCurParser->SetAnalyzeData(chunk + offset, rest);
        } else {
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
        }

        int validity = 0;
        try {
            validity = m_pCurParser->ParseData();
        } catch (...) {
            TW_LOG(LOG_LEVEL_ERROR, "RawParserFactory",
                   "parser of type %d failed at %lld; file dropped\n", m_nCurFileType,
                   m_nFileStartSeekValue);
            m_pCurParser = nullptr;
            // The search resumes at the next sector start after the parser's data start.
            offset = NextSectorAfter(offset);
            continue;
        }
        m_nLastValidity = validity;
        CallBackDataToUI(&offset, length, validity);
    }
    return 0;
}

void CRawParserFactory::CallBackDataToUI(long long* offset, int length, int validity) {
    const long long entry = *offset;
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
    if (end < CIRawParser::FILE_OPEN) {
        // Rejected. A file that already ran through earlier chunks is reported with
        // what it carried (its start is in those chunks).
        if (m_pCurParser->GetFileLengthPeekValue() > 0) {
            m_bReportCarriedOnly = true;
            StartCallBackDataToUI(validity);
            m_bReportCarriedOnly = false;
        }
        m_pCurParser = nullptr;
        *offset += 1;
    } else if (end == 0) {
        m_pCurParser = nullptr;
        *offset += validity != 0 ? 2 : 1;
    } else {
        *offset += validity == 0 ? std::max(1LL, end - m_pCurParser->GetEndSlack()) : 1;
        StartCallBackDataToUI(validity);
        m_pCurParser = nullptr;
    }
    if (*offset < entry)
        *offset = entry + 1;
    // The next search starts at the first sector start at or after the offset: a file
    // that ends on a sector boundary may be followed by another right there.
    *offset = SectorAtOrAfter(*offset);
}

void CRawParserFactory::FinishScan() {
    if (!m_pCurParser)
        return;
    if (m_pCurParser->GetFileLengthPeekValue() > 0) {
        m_bReportCarriedOnly = true;
        StartCallBackDataToUI(m_nLastValidity);
        m_bReportCarriedOnly = false;
    }
    m_pCurParser = nullptr;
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
    const long long size = m_bReportCarriedOnly
                               ? parser->GetHeaderFlagLength() + parser->GetFileLengthPeekValue()
                               : parser->GetFileTotalLen();
    record->SetSize(size);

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
