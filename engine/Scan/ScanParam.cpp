#include "ScanParam.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "ComFun.h"
#include "Logger.h"
#include "std_path.h"
#include "std_string.h"

static const char* const kUnit = "CScanParam";

static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void CScanParam::SetScanType(int bits) {
    m_nScanType = bits;
    if (bits & SCAN_TYPE_FORMAT) m_bScanExistFile = true;
    if (bits & SCAN_TYPE_TRASH) {
        m_bScanExistFile = true;
        for (const char* trash : {"/$RECYCLE.BIN", "/.Trashes", "/.Trash"}) {
            m_vecFilterPaths.push_back(trash);
            m_vecFilterPathsAsGiven.push_back(trash);
        }
    }
    for (std::string& path : m_vecFilterPaths) {
        path = Lower(path);
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Filter Path:%s\n", path.c_str());
    }
}

int CScanParam::SetFileType(const char* mask) {
    if (!mask) return -1;
    m_vecSelectedTypes.clear();
    m_nOtherSelected = 0;
    std::vector<std::string> entries;
    STD_SplitA(Lower(mask), ";", entries);
    bool anyUnselected = false;
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        STD_SplitA(entry, "|", parts);
        if (parts.size() < 2) continue;
        const std::string& ext = parts[1];
        if (parts[0] == "1") {
            if (ext == "other") m_nOtherSelected = 1;
            m_vecSelectedTypes.push_back(ext);
        } else if (parts[0] == "0") {
            m_vecUnselectedTypes.push_back(ext);
            anyUnselected = true;
        }
    }
    // Nothing left out: everything is selected and no type filter applies.
    if (!anyUnselected) m_vecSelectedTypes.clear();
    return 0;
}

void CScanParam::AddFilePath(const char* path) {
    if (!path) {
        m_vecFilterPaths.clear();
        m_vecFilterPathsAsGiven.clear();
        return;
    }
    std::string p(path);
    if (p.empty()) return;
    STD_PATH_FormatA(p);
    m_vecFilterPaths.push_back(Lower(p));
    m_vecFilterPathsAsGiven.push_back(p);
}

void CScanParam::SetSizeRange(unsigned long long min, unsigned long long max) {
    if (min == 0 || min >= max) return;
    m_nMinSize = min;
    m_nMaxSize = max;
}

int CScanParam::HandOut(CScanParam*& slot, IScanParam** out) {
    if (!slot) slot = new CScanParam();
    if (!out) return 0;
    *out = slot;
    return TW_SCAN_PARAM_HANDED_OUT;
}

long long CScanParam::MakeTime(const STFilterTime& day) {
    struct tm t = {};
    t.tm_year = day.nYear - 1900;
    t.tm_mon = day.nMonth;
    t.tm_mday = day.nDay;
    t.tm_isdst = 0;
    return static_cast<long long>(mktime(&t));
}

void CScanParam::SetTimeRange(const char* name, STFilterTime from, STFilterTime to,
                              long long& outFrom, long long& outTo) {
    outFrom = MakeTime(from);
    outTo = MakeTime(to);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "%s begin: %d-%d-%d => %s\n", name, from.nYear, from.nMonth,
           from.nDay, FormatTimeT(static_cast<long>(outFrom)).c_str());
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "%s end: %d-%d-%d => %s\n", name, to.nYear, to.nMonth, to.nDay,
           FormatTimeT(static_cast<long>(outTo)).c_str());
}

void CScanParam::SetCreateTimeRange(STFilterTime from, STFilterTime to) {
    SetTimeRange("SetCreateTimeRange", from, to, m_nCreateFrom, m_nCreateTo);
}

void CScanParam::SetModifyTimeRange(STFilterTime from, STFilterTime to) {
    SetTimeRange("SetModifyTimeRange", from, to, m_nModifyFrom, m_nModifyTo);
}

void CScanParam::SetFilterDisplayPath(const std::string& path) {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "%s\n", path.c_str());
    m_strDisplayPath = Lower(path);
    m_strDisplayPathAsGiven = path;
}

void CScanParam::SetScanParam(const CScanParam* other) {
    if (!other) return;
    m_nScanType = other->m_nScanType;
    m_bEnableBitmap = other->m_bEnableBitmap;
    m_nValidity = other->m_nValidity;
    m_bScanExistFile = other->m_bScanExistFile;
    m_nMinSize = other->m_nMinSize;
    m_nMaxSize = other->m_nMaxSize;
    m_nCreateFrom = other->m_nCreateFrom;
    m_nCreateTo = other->m_nCreateTo;
    m_nModifyFrom = other->m_nModifyFrom;
    m_nModifyTo = other->m_nModifyTo;
    m_nOtherSelected = other->m_nOtherSelected;
    if (!other->m_vecFilterPaths.empty()) {
        m_vecFilterPaths = other->m_vecFilterPaths;
        m_vecFilterPathsAsGiven = other->m_vecFilterPathsAsGiven;
    }
    if (!other->m_vecSelectedTypes.empty()) m_vecSelectedTypes = other->m_vecSelectedTypes;
    if (!other->m_vecUnselectedTypes.empty()) m_vecUnselectedTypes = other->m_vecUnselectedTypes;
}

bool CScanParam::CheckFileTypeIsSelected(const std::string& ext) const {
    return std::find(m_vecSelectedTypes.begin(), m_vecSelectedTypes.end(), ext) !=
           m_vecSelectedTypes.end();
}

std::string CScanParam::GetFilterPath() const {
    return m_vecFilterPaths.empty() ? std::string() : m_vecFilterPaths.front();
}

std::string CScanParam::GetFilterPathAsGiven() const {
    return m_vecFilterPathsAsGiven.empty() ? std::string() : m_vecFilterPathsAsGiven.front();
}

static bool InRange(long long value, long long from, long long to) {
    return value >= from && value <= to;
}

bool CScanParam::CheckFileValid(IFileInfo* file, bool shortForm) const {
    if (!file) return false;
    if (!shortForm) {
        bool trashOnOtherFs = m_nScanType == SCAN_TYPE_TRASH && m_ePartitionFS != PARTITION_NTFS;
        if (!m_bScanExistFile && m_nScanType != SCAN_TYPE_FULL && !trashOnOtherFs && !file->IsDelete())
            return false;
        if (file->IsDir()) return false;
        long long size = file->GetSize();
        if (size < 0) return false;
        if (m_nMinSize >= 1 && m_nMaxSize >= 1) {
            unsigned long long usize = static_cast<unsigned long long>(size);
            if (usize > m_nMaxSize || usize < m_nMinSize) return false;
        }
        if (m_nCreateFrom >= 1 && m_nCreateTo >= 1 && m_nCreateTo > m_nCreateFrom &&
            !InRange(file->GetCreateTime(), m_nCreateFrom, m_nCreateTo))
            return false;
        if (m_nModifyFrom >= 1 && m_nModifyTo >= 1 && m_nModifyTo > m_nModifyFrom &&
            !InRange(file->GetModifyTime(), m_nModifyFrom, m_nModifyTo))
            return false;
        const char* rawPath = file->GetPathA();
        std::string path = Lower(rawPath ? rawPath : "");
        if (!m_strDisplayPath.empty()) {
            if (m_folderMatch) return m_folderMatch(rawPath ? rawPath : "", m_strDisplayPathAsGiven);
            return path.compare(0, m_strDisplayPath.size(), m_strDisplayPath) == 0;
        }
        if (!m_vecFilterPaths.empty()) {
            bool inside = false;
            for (const std::string& filter : m_vecFilterPaths)
                if (path.find(filter) != std::string::npos) inside = true;
            if (!inside) return false;
        }
    }
    if (file->GetValidityLevel() > m_nValidity) return false;
    return CheckNameAndType(file);
}

bool CScanParam::CheckNameAndType(IFileInfo* file) const {
    const char* rawName = file->GetFileNameA();
    std::string name = rawName ? rawName : "";
    if (name.empty() || name == "." || name == "..") return false;
    if (m_vecSelectedTypes.empty()) return true;
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0) {
        std::string ext = Lower(name.substr(dot));
        for (const std::string& type : m_vecSelectedTypes)
            if (ext == "." + type) return true;
        if (m_nOtherSelected == 1 && !m_vecUnselectedTypes.empty()) {
            for (const std::string& type : m_vecUnselectedTypes)
                if (ext == "." + type) return false;
            return true;
        }
        return false;
    }
    return CheckFileTypeIsSelected("other");
}
