// The analyser of the raw scan: walks each chunk the carving worker reads, starts a
// format parser where a signature lies at a sector start, carries an open file from
// chunk to chunk, and hands every finished file to the scan as a CRawFileInfo record.
// One analyser per worker thread; it is not shared between threads.
#ifndef TARNWELL_RAWPARSERFACTORY_H
#define TARNWELL_RAWPARSERFACTORY_H

#include <map>
#include <string>

#include "FileHeader.h"

class CDiskIO;
class CRawFileInfo;
class CIRawParser;

// Where the analyser hands its finished files (the raw-scan driver implements it).
class IRawFileSink {
public:
    virtual long long NextFileID() = 0;                      // CRawRecover::GetFileID
    virtual CDiskIO* GetScanReader() = 0;                    // set on every record (SetDiskIO)
    virtual void CallBackFileData(CRawFileInfo* record) = 0; // filter + notify 6; takes ownership

protected:
    ~IRawFileSink() = default;
};

class CRawParserFactory {
public:
    // Size limits come from "fileInfor.ini" beside the running executable, or from
    // limitsPath when one is given. A null sink: records are numbered from 1, counted
    // and freed.
    explicit CRawParserFactory(IRawFileSink* sink, const char* limitsPath = nullptr);
    virtual ~CRawParserFactory();

    CRawParserFactory(const CRawParserFactory&) = delete;
    CRawParserFactory& operator=(const CRawParserFactory&) = delete;

    // Position of the next chunk in the scanned region.
    void SetCurPeekPos(long long chunkStart);
    // Analyses one chunk; always 0. Nothing is done for length < 1 or with overrun set.
    int AnalyzeData(const unsigned char* chunk, int length, bool overrun);
    // True when no file is open.
    bool JudgeCurScanFileIsOver() const;
    // Chunk start + the analyser's offset in the chunk (the worker's progress).
    long long GetCurScanPeekLength() const;
    // End of the scanned region: a file still open is reported with the bytes it
    // carried so far, then closed. The driver calls it after the last chunk; with no
    // file open it does nothing.
    void FinishScan();
    // End of the source in the scanned region: no carved size reaches past it. Without
    // one (negative) sizes are not cut.
    void SetScanEnd(long long end);
    // A file that proved false, or was cut short, after it had run through data read
    // before the present chunk holds a signature in that data: the search must go back
    // there. Answers that position once (-1: none); the caller reads on from it, and the
    // analyser starts its search there.
    long long TakeRewind();

    // Records handed out so far (to the sink or, without one, counted and freed).
    long long GetReportedCount() const { return m_nReported; }
    // Process-wide override of the limits file for analysers made without a path
    // (tests of the scan driver); empty restores the executable's folder.
    static void SetDefaultLimitsPath(const std::string& path);

protected:
    void CreateAllAnalyzer();
    void DeleteAllAnalyzer();
    void SetFileFiterRange();
    CIRawParser* GetFileAnalyzer(ENFileType type, const unsigned char* data, int length);
    void InitAnalyzerData(ENFileType type, CIRawParser* parser);
    // offset: the analyser's position in the chunk (64-bit: an end from a header may lie
    // far beyond the chunk).
    void CallBackDataToUI(long long* offset, int length, int validity);
    void StartCallBackDataToUI(int validity);
    void CreateCallBackObject(int validity, char* nameBuffer, const char* newExtension);
    // Looks at the sector starts inside the open file from where the last look ended:
    // notes the first signature and stretches that hold none; with forCut, answers the
    // chunk offset of the first strong start (-1: none in the chunk).
    long long LookInside(const unsigned char* chunk, long long offset, int length, bool forCut);
    // Reports the open file with the bytes it carried, if any.
    void ReportCarriedOnly(int validity);
    // Closes the open file and sets where the search goes on (see the .cpp).
    void ResumeAfterClosedFile(long long* offset, int length);
    void RequestRewind(long long to);
    // Registers one parser for a type; the factory owns it.
    void RegisterParser(ENFileType type, CIRawParser* parser);

private:
    CIRawParser* m_pCurParser = nullptr;
    long long m_nCurChunkStart = 0;
    long long m_nFileStartSeekValue = 0;
    long long m_nCurScanPos = 0;
    ENFileType m_nCurFileType = FILE_TYPE_NONE;
    std::map<ENFileType, CIRawParser*> m_parsers;

    IRawFileSink* m_pSink;
    std::string m_strLimitsPath;
    // The size a reported record gets: the total length, or only the carried bytes for
    // a file rejected or cut off after it ran through earlier chunks.
    bool m_bReportCarriedOnly = false;
    long long m_nReported = 0;
    long long m_nOwnFileId = 0;
    int m_nLastValidity = 0;

    // Region positions: the end of the source (-1: unknown); the farthest byte analysed;
    // where the look inside the open file goes on and the first signature it met (-1:
    // none); a stretch without signatures [from, to); a rewind asked for (-1: none), where
    // the search starts after it, and the farthest byte read when the last one was asked.
    long long m_nScanEnd = -1;
    long long m_nFarthest = 0;
    long long m_nInsideFrom = 0;
    long long m_nInnerSignature = -1;
    long long m_nQuietFrom = -1;
    long long m_nQuietTo = -1;
    long long m_nRewindTo = -1;
    long long m_nSearchFrom = 0;
    long long m_nHorizon = 0;
};

#endif
