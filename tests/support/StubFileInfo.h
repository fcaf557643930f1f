// A found-file record for tests: plain fields answer the getters and the setters write
// them; reading and saving fail. A test derives from it and overrides what it needs.
#ifndef FENNICK_TESTS_SUPPORT_STUBFILEINFO_H
#define FENNICK_TESTS_SUPPORT_STUBFILEINFO_H

#include "TarnwellInterface.h"

#include <string>
#include <utility>

namespace testsupport {

// Stands in for a found file with values a test sets through the constructor or the public fields.
// Of the setters, SetSize and SetFileNameA change the record; the others accept their argument and
// leave the fields alone, so times, validity and the folder flag are set on the fields.
class StubFileInfo : public IFileInfo {
public:
    StubFileInfo() = default;
    StubFileInfo(std::string folder, std::string fileName, long long bytes, bool isDir = false)
        : path(std::move(folder)), name(std::move(fileName)), size(bytes), dir(isDir)
    {
    }
    virtual ~StubFileInfo() = default;

    std::string path, name;
    long long size = 0;
    long ctime = 0, mtime = 0;
    bool dir = false, deleted = false;
    int validity = 0;

    long long GetSize() override { return size; }
    long GetCreateTime() override { return ctime; }
    long GetModifyTime() override { return mtime; }
    // Worked out from `dir` on each call, so it agrees with IsDir whatever was passed to
    // SetAttribute.
    int GetAttribute() override { return dir ? FILE_ATTR_DIR : 0; }
    int GetValidityLevel() override { return validity; }
    bool IsDelete() override { return deleted; }
    bool IsDir() override { return dir; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return path.c_str(); }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return name.c_str(); }
    IFileInfo* GetParent() override { return nullptr; }
    // The count is cleared even though the read fails, so a caller that looks only at it sees no
    // data. ReadAll stops at the -1 and records a test failure.
    int ReadFile(void*, int, long long, int* read) override
    {
        if (read)
            *read = 0;
        return -1;
    }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long bytes) override { size = bytes; }
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    // A std::string cannot be assigned from a null pointer, so null is replaced first.
    void SetFileNameA(const char* fileName) override { name = fileName ? fileName : ""; }
};

} // namespace testsupport

#endif
