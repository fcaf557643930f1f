// Facts about the running system, read from Linux's own sources.
#include "SystemFacts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

std::string& RootStorage()
{
    static std::string root;
    return root;
}

// Runs one of the reentrant account look-ups, growing its buffer while it asks for more.
// Fills the account from the entry found; false when there is none.
template <typename Lookup>
bool LookUpPasswd(Lookup lookup, Account* account)
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct passwd pw;
        struct passwd* found = nullptr;
        int rc = lookup(&pw, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr)
            return false;
        account->name = found->pw_name ? found->pw_name : "";
        account->home = found->pw_dir ? found->pw_dir : "";
        account->uid = found->pw_uid;
        account->gid = found->pw_gid;
        return true;
    }
    return false;
}

// The account name of a user id; empty when unknown.
std::string NameOfUid(uid_t uid)
{
    Account account;
    return LookUpAccountById(uid, &account) ? account.name : std::string();
}

// A decimal user id; false for anything else.
bool ParseUid(const std::string& text, uid_t* uid)
{
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return false;
    *uid = static_cast<uid_t>(value);
    return true;
}

// Replaces the XML entities of a text node.
std::string DecodeEntities(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        size_t semi = text.find(';', i);
        if (semi == std::string::npos || semi - i > 10) {
            out += text[i++];
            continue;
        }
        std::string name = text.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else {
            out.append(text, i, semi - i + 1);   // unknown: keep as written
        }
        i = semi + 1;
    }
    return out;
}

// One step of a very small XML reader: the next tag at or after pos.
struct Tag {
    std::string name;      // without "/" and attributes
    bool closing = false;  // </name>
    bool empty = false;    // <name/>
    size_t end = 0;        // position after '>'
};

// Finds the next element tag, skipping comments, declarations and processing
// instructions. False at the end of the text or on a truncated tag.
bool NextTag(const std::string& xml, size_t pos, Tag* tag)
{
    for (;;) {
        size_t lt = xml.find('<', pos);
        if (lt == std::string::npos)
            return false;
        if (xml.compare(lt, 4, "<!--") == 0) {
            size_t close = xml.find("-->", lt + 4);
            if (close == std::string::npos)
                return false;
            pos = close + 3;
            continue;
        }
        size_t gt = xml.find('>', lt + 1);
        if (gt == std::string::npos)
            return false;
        if (xml[lt + 1] == '?' || xml[lt + 1] == '!') {
            pos = gt + 1;
            continue;
        }
        std::string inner = xml.substr(lt + 1, gt - lt - 1);
        tag->closing = !inner.empty() && inner[0] == '/';
        tag->empty = !inner.empty() && inner.back() == '/';
        size_t start = tag->closing ? 1 : 0;
        size_t stop = inner.find_first_of(" \t\r\n/", start);
        tag->name = inner.substr(start, (stop == std::string::npos ? inner.size() : stop) - start);
        tag->end = gt + 1;
        return true;
    }
}

// The raw text from pos up to "</name>"; false when the closing tag is missing.
bool TextUntilClose(const std::string& xml, size_t pos, const std::string& name,
                    std::string* text, size_t* after)
{
    std::string close = "</" + name + ">";
    size_t at = xml.find(close, pos);
    if (at == std::string::npos)
        return false;
    *text = xml.substr(pos, at - pos);
    *after = at + close.size();
    return true;
}

}  // namespace

void SetSystemRoot(const std::string& root)
{
    RootStorage() = root;
}

const std::string& SystemRoot()
{
    return RootStorage();
}

std::string SystemProductVersion()
{
    // The test seam of the system version alone: a tree named by the environment
    // variable FENNICK_SYSTEM_VERSION_ROOT gives the property list in place of the system
    // root's. It reaches a loaded engine, which keeps its own system root, and leaves the
    // disk tables read below the system root where they are.
    const char* versionRoot = getenv("FENNICK_SYSTEM_VERSION_ROOT");
    const std::string root = versionRoot != nullptr && versionRoot[0] != '\0' ? std::string(versionRoot) : SystemRoot();
    return ReadPlistString(root + "/System/Library/CoreServices/SystemVersion.plist", "ProductVersion");
}

std::string ReadPlistString(const std::string& path, const std::string& key)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream content;
    content << in.rdbuf();
    const std::string xml = content.str();

    int depth = 0;          // nesting of dict/array containers
    bool inTop = false;     // inside the first top-level dict
    size_t pos = 0;
    Tag tag;
    while (NextTag(xml, pos, &tag)) {
        pos = tag.end;
        bool container = tag.name == "dict" || tag.name == "array";
        if (container && !tag.empty) {
            if (tag.closing) {
                --depth;
                if (inTop && depth == 0)
                    return std::string();   // end of the top dict
            } else {
                if (depth == 0) {
                    if (tag.name != "dict")
                        return std::string();   // the top object is not a dictionary
                    inTop = true;
                }
                ++depth;
            }
            continue;
        }
        if (!inTop || depth != 1 || tag.closing || tag.name != "key")
            continue;
        std::string keyText;
        if (tag.empty) {
            keyText.clear();
        } else if (!TextUntilClose(xml, pos, "key", &keyText, &pos)) {
            return std::string();
        }
        if (DecodeEntities(keyText) != key)
            continue;
        Tag value;
        if (!NextTag(xml, pos, &value) || value.closing || value.name != "string")
            return std::string();
        if (value.empty)
            return std::string();
        std::string valueText;
        size_t after = 0;
        if (!TextUntilClose(xml, value.end, "string", &valueText, &after))
            return std::string();
        return DecodeEntities(valueText);
    }
    return std::string();
}

unsigned MinAllocBlock()
{
    return 65536;
}

std::string LoginUserName()
{
    const char* sudoUser = getenv("SUDO_USER");
    if (sudoUser != nullptr && *sudoUser != '\0' && strcmp(sudoUser, "root") != 0)
        return sudoUser;

    uid_t uid = 0;
    const char* pkexecUid = getenv("PKEXEC_UID");
    if (pkexecUid != nullptr && ParseUid(pkexecUid, &uid)) {
        std::string name = NameOfUid(uid);
        if (!name.empty())
            return name;
    }

    std::ifstream loginuid("/proc/self/loginuid");
    std::string text;
    if (loginuid && std::getline(loginuid, text)) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        if (ParseUid(text, &uid) && uid != static_cast<uid_t>(4294967295u)) {
            std::string name = NameOfUid(uid);
            if (!name.empty())
                return name;
        }
    }

    char name[256] = {0};
    if (getlogin_r(name, sizeof(name)) == 0 && name[0] != '\0')
        return name;
    return std::string();
}

bool LookUpAccount(const std::string& user, Account* account)
{
    if (user.empty() || account == nullptr)
        return false;
    return LookUpPasswd([&](struct passwd* pw, char* buf, size_t len, struct passwd** found) {
        return getpwnam_r(user.c_str(), pw, buf, len, found);
    }, account);
}

bool LookUpAccountById(uid_t uid, Account* account)
{
    if (account == nullptr)
        return false;
    return LookUpPasswd([&](struct passwd* pw, char* buf, size_t len, struct passwd** found) {
        return getpwuid_r(uid, pw, buf, len, found);
    }, account);
}

bool LookUpGroupId(const std::string& group, gid_t* gid)
{
    long size = sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct group gr;
        struct group* found = nullptr;
        int rc = getgrnam_r(group.c_str(), &gr, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr)
            return false;
        *gid = found->gr_gid;
        return true;
    }
    return false;
}

std::string UserHomeDir(const std::string& user)
{
    Account account;
    return LookUpAccount(user, &account) ? account.home : std::string();
}

std::string ExecutablePath()
{
    // The link's target can be longer than any fixed buffer; grow until it fits.
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        if (buffer.size() >= (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableDir()
{
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool PreventDisplaySleep()
{
    return true;
}

}  // namespace platform
