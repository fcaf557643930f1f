// The INI reader. Text is handled as bytes; no encoding is assumed.
#include "Configer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <stdio.h>

namespace {

const char kWhiteSpace[] = " \t\n\v\f\r";

struct FileCloser {
    void operator()(FILE* fp) const { if (fp) fclose(fp); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

CConfiger::CConfiger() : m_Flags{"#", ";"} {}

CConfiger::~CConfiger() { Release(); }

int CConfiger::Release()
{
    m_fileName.clear();
    m_sections.clear();
    return 0;
}

long CConfiger::Getline(std::string& line, FILE* fp)
{
    line.clear();
    if (!fp)
        return 0;
    // getline(3) grows its buffer as far as the line needs, so any length is read whole.
    char* buffer = nullptr;
    size_t capacity = 0;
    errno = 0;
    ssize_t length = ::getline(&buffer, &capacity, fp);
    long result = 0;
    if (length > 0) {
        try {
            line.assign(buffer, static_cast<size_t>(length));
            result = static_cast<long>(length);
        } catch (const std::bad_alloc&) {
            line.clear();
            result = -1;
        }
    } else if (length < 0 && errno == ENOMEM) {
        result = -1;
    }
    free(buffer);
    if (result < 0)
        fprintf(stderr, "no enough memory!exit!\n");
    return result;
}

void CConfiger::Trim(std::string& text)
{
    size_t end = text.find_last_not_of(kWhiteSpace);
    if (end == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(kWhiteSpace));
}

void CConfiger::TrimRight(std::string& text, char c)
{
    size_t end = text.find_last_not_of(c);
    text.erase(end == std::string::npos ? 0 : end + 1);
}

void CConfiger::TrimLeft(std::string& text, char c)
{
    text.erase(0, text.find_first_not_of(c));
}

bool CConfiger::IsComment(const std::string& text) const
{
    for (const std::string& flag : m_Flags) {
        // An empty prefix would make every line a comment; it is ignored.
        if (!flag.empty() && text.compare(0, flag.size(), flag) == 0)
            return true;
    }
    return false;
}

bool CConfiger::Parse(const std::string& line, std::string& key, std::string& value, char separator)
{
    size_t pos = line.find(separator);
    if (pos == std::string::npos)
        return false;
    key = line.substr(0, pos);
    value = line.substr(pos + 1);
    Trim(key);
    Trim(value);
    return true;
}

ETIniSection* CConfiger::GetSection(const std::string& name)
{
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : it->second.get();
}

int CConfiger::Load(const std::string& path)
{
    Release();
    m_fileName = path;
    FilePtr fp(fopen(path.c_str(), "r"));
    if (!fp)
        return -1;

    auto unnamed = std::make_unique<ETIniSection>();
    ETIniSection* current = unnamed.get();
    m_sections[""] = std::move(unnamed);
    std::string pending;   // comment waiting for the next entry or section
    std::string line;

    for (;;) {
        long length = Getline(line, fp.get());
        if (length == 0)
            return 0;
        if (length < 0)
            return -1;   // out of memory: what was read so far stays loaded

        TrimRight(line, '\n');
        TrimRight(line, '\r');
        Trim(line);
        if (line.empty())
            continue;

        if (!IsComment(line)) {
            // A comment after the text on the same line joins the pending comment.
            for (const std::string& flag : m_Flags) {
                if (flag.empty())
                    continue;
                size_t pos = line.find(flag);
                if (pos == std::string::npos)
                    continue;
                pending += line.substr(pos);
                line.erase(pos);
            }
            Trim(line);
            if (line.empty())
                continue;
        }

        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string::npos) {
                fp.reset();
                fprintf(stderr, "没有找到匹配的]\n");
                return -1;
            }
            if (close == 1) {
                // "[]": no current section until the next header; the entries in
                // between are dropped.
                fprintf(stderr, "段为空\n");
                current = nullptr;
                continue;
            }
            std::string name = line.substr(1, close - 1);
            if (m_sections.count(name)) {
                fp.reset();
                fprintf(stderr, "此段已存在:%s\n", name.c_str());
                return -1;
            }
            auto section = std::make_unique<ETIniSection>();
            section->name = name;
            section->comment = pending;
            current = section.get();
            m_sections[name] = std::move(section);
            pending.clear();
            continue;
        }

        if (IsComment(line)) {
            if (pending.empty())
                pending = line;
            else
                pending += "\n" + line;
            continue;
        }

        std::string key, value;
        if (Parse(line, key, value, '=')) {
            if (current)
                current->items.push_back(ETIniItem{key, value, pending});
        } else {
            fprintf(stderr, "解析参数失败[%s]\n", line.c_str());
        }
        pending.clear();
    }
}

int CConfiger::Save()
{
    return SaveAs(m_fileName);
}

int CConfiger::SaveAs(const std::string& path)
{
    std::string text;
    for (const auto& entry : m_sections) {
        const ETIniSection& section = *entry.second;
        if (!section.comment.empty())
            text += section.comment + "\n";
        if (!section.name.empty())
            text += "[" + section.name + "]\n";
        for (const ETIniItem& item : section.items) {
            if (!item.comment.empty())
                text += item.comment + "\n";
            text += item.key + "=" + item.value + "\n";
        }
    }

    FilePtr fp(fopen(path.c_str(), "w"));
    if (!fp)
        return -1;
    if (!text.empty() && fwrite(text.data(), 1, text.size(), fp.get()) != text.size())
        return -1;
    if (fclose(fp.release()) != 0)
        return -1;
    return 0;
}

const ETIniItem* CConfiger::FindItem(const std::string& section, const std::string& key)
{
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return nullptr;
    for (const ETIniItem& item : sec->items) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

int CConfiger::GetValue(const std::string& section, const std::string& key, std::string& value,
                        std::string& comment)
{
    const ETIniItem* item = FindItem(section, key);
    if (!item)
        return -1;
    value = item->value;
    comment = item->comment;
    return 0;
}

int CConfiger::GetValue(const std::string& section, const std::string& key, std::string& value)
{
    std::string comment;
    return GetValue(section, key, value, comment);
}

std::string CConfiger::GetStringValue(const std::string& section, const std::string& key, int& result)
{
    std::string value;
    result = GetValue(section, key, value);
    return value;
}

int CConfiger::GetIntValue(const std::string& section, const std::string& key, int& result)
{
    std::string value;
    result = GetValue(section, key, value);
    if (result != 0)
        return 0;
    // Like atoi, but an out-of-range number saturates instead of wrapping.
    long long number = strtoll(value.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

long long CConfiger::GetInt64Value(const std::string& section, const std::string& key, int& result)
{
    std::string value;
    result = GetValue(section, key, value);
    return result == 0 ? atoll(value.c_str()) : 0;
}

double CConfiger::GetDoubleValue(const std::string& section, const std::string& key, int& result)
{
    std::string value;
    result = GetValue(section, key, value);
    return result == 0 ? atof(value.c_str()) : 0.0;
}

int CConfiger::GetValues(const std::string& section, const std::string& key,
                         std::vector<std::string>& values, std::vector<std::string>& comments)
{
    values.clear();
    comments.clear();
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return -1;
    for (const ETIniItem& item : sec->items) {
        if (item.key == key) {
            values.push_back(item.value);
            comments.push_back(item.comment);
        }
    }
    return values.empty() ? -1 : 0;
}

int CConfiger::GetValues(const std::string& section, const std::string& key,
                         std::vector<std::string>& values)
{
    std::vector<std::string> comments;
    return GetValues(section, key, values, comments);
}

int CConfiger::GetSectionKeys(const std::string& section, std::vector<std::string>& keys)
{
    keys.clear();
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return -1;
    for (const ETIniItem& item : sec->items)
        keys.push_back(item.key);
    return 0;
}

bool CConfiger::HasSection(const std::string& section)
{
    return GetSection(section) != nullptr;
}

bool CConfiger::HasKey(const std::string& section, const std::string& key)
{
    return FindItem(section, key) != nullptr;
}

int CConfiger::GetSectionComment(const std::string& section, std::string& comment)
{
    comment.clear();
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return -1;
    comment = sec->comment;
    return 0;
}

int CConfiger::SetSectionComment(const std::string& section, const std::string& comment)
{
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return -1;
    sec->comment = comment;
    return 0;
}

int CConfiger::SetValue(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& comment)
{
    std::string text;
    if (!comment.empty())
        text = (m_Flags.empty() ? std::string() : m_Flags.front()) + comment;

    ETIniSection* sec = GetSection(section);
    if (!sec) {
        auto created = std::make_unique<ETIniSection>();
        created->name = section;
        sec = created.get();
        m_sections[section] = std::move(created);
    }
    for (ETIniItem& item : sec->items) {
        if (item.key == key) {
            item.value = value;
            item.comment = text;
            return 0;
        }
    }
    sec->items.push_back(ETIniItem{key, value, text});
    return 0;
}

void CConfiger::DeleteKey(const std::string& section, const std::string& key)
{
    ETIniSection* sec = GetSection(section);
    if (!sec)
        return;
    for (auto it = sec->items.begin(); it != sec->items.end(); ++it) {
        if (it->key == key) {
            sec->items.erase(it);
            return;
        }
    }
}

void CConfiger::DeleteSection(const std::string& section)
{
    m_sections.erase(section);
}

void CConfiger::GetCommentFlags(std::vector<std::string>& flags)
{
    flags = m_Flags;
}

void CConfiger::SetCommentFlags(const std::vector<std::string>& flags)
{
    m_Flags = flags;
}

void CConfiger::Print()
{
    printf("filename:[%s]\n", m_fileName.c_str());
    printf("m_Flags:[");
    for (const std::string& flag : m_Flags)
        printf(" %s ", flag.c_str());
    printf("]\n");
    for (const auto& entry : m_sections) {
        const ETIniSection& section = *entry.second;
        printf("section:[%s]\n", section.name.c_str());
        printf("comment:[%s]\n", section.comment.c_str());
        for (const ETIniItem& item : section.items) {
            printf("    comment:%s\n", item.comment.c_str());
            printf("    parm   :%s=%s\n", item.key.c_str(), item.value.c_str());
        }
    }
}
