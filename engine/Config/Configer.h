// A small INI reader: sections of key=value lines, read into memory, looked up by
// type, changed and written back whole. Comments stay attached to the entry or
// section that follows them, so a file written back still holds them.
#ifndef TARNWELL_CONFIGER_H
#define TARNWELL_CONFIGER_H

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Size of the first line buffer of Getline and the step by which it grows.
constexpr int INI_BUF_SIZE = 2048;

struct ETIniItem {
    std::string key;
    std::string value;
    std::string comment;   // comment lines before the entry plus its trailing comment
};

struct ETIniSection {
    std::string name;
    std::string comment;   // comment lines before the section header
    std::vector<ETIniItem> items;   // file order; duplicate keys stay separate
};

class CConfiger {
public:
    CConfiger();
    virtual ~CConfiger();

    CConfiger(const CConfiger&) = delete;
    CConfiger& operator=(const CConfiger&) = delete;

    // 0 on success, -1 on failure unless stated otherwise.
    int Load(const std::string& path);
    int Save();
    int SaveAs(const std::string& path);
    int Release();

    int GetValue(const std::string& section, const std::string& key, std::string& value,
                 std::string& comment);
    int GetValue(const std::string& section, const std::string& key, std::string& value);
    std::string GetStringValue(const std::string& section, const std::string& key, int& result);
    int GetIntValue(const std::string& section, const std::string& key, int& result);
    long long GetInt64Value(const std::string& section, const std::string& key, int& result);
    double GetDoubleValue(const std::string& section, const std::string& key, int& result);
    int GetValues(const std::string& section, const std::string& key,
                  std::vector<std::string>& values, std::vector<std::string>& comments);
    int GetValues(const std::string& section, const std::string& key,
                  std::vector<std::string>& values);
    int GetSectionKeys(const std::string& section, std::vector<std::string>& keys);

    bool HasSection(const std::string& section);
    bool HasKey(const std::string& section, const std::string& key);

    int GetSectionComment(const std::string& section, std::string& comment);
    int SetSectionComment(const std::string& section, const std::string& comment);
    int SetValue(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& comment = std::string());
    void DeleteKey(const std::string& section, const std::string& key);
    void DeleteSection(const std::string& section);

    void GetCommentFlags(std::vector<std::string>& flags);
    void SetCommentFlags(const std::vector<std::string>& flags);

    void Print();

    // Helpers of Load.
    // Length of the next line with its line end, 0 at the end of the file, -1 when
    // memory runs out. Lines of any length are read whole.
    long Getline(std::string& line, FILE* fp);
    static void Trim(std::string& text);
    static void TrimRight(std::string& text, char c);
    static void TrimLeft(std::string& text, char c);
    bool IsComment(const std::string& text) const;
    static bool Parse(const std::string& line, std::string& key, std::string& value,
                      char separator = '=');
    ETIniSection* GetSection(const std::string& name);

private:
    const ETIniItem* FindItem(const std::string& section, const std::string& key);

    std::map<std::string, std::unique_ptr<ETIniSection>> m_sections;
    std::string m_fileName;
    std::vector<std::string> m_Flags;
};

#endif
