// Facts about the running system that the target reads from its own frameworks: the
// system version, the login user and home folders, the program's folder, the minimum
// allocation block, and the display-sleep assertion. Files are read below a system
// root, which tests point at a fixture folder.
#ifndef FENNICK_PLATFORM_SYSTEMFACTS_H
#define FENNICK_PLATFORM_SYSTEMFACTS_H

#include <sys/types.h>

#include <string>

namespace platform {

// Prefix put in front of every system file this layer reads ("" = the real root).
void SetSystemRoot(const std::string& root);
const std::string& SystemRoot();

// "ProductVersion" of the system-version property list below the system root
// ("/System/Library/CoreServices/SystemVersion.plist"), or below the tree that the
// environment variable FENNICK_SYSTEM_VERSION_ROOT names (a test seam that also reaches
// the loaded engine); empty when it cannot be read.
std::string SystemProductVersion();

// The string value of a key in an XML property list's top dictionary; empty when the
// file or the key is missing.
std::string ReadPlistString(const std::string& path, const std::string& key);

// The smallest allocation block the system uses for volumes.
unsigned MinAllocBlock();

// The user logged in at the machine (not the superuser the program runs as): the
// invoking user of sudo/pkexec, else the owner of the login session, else empty.
std::string LoginUserName();

// An entry of the account database.
struct Account {
    std::string name;
    std::string home;
    uid_t uid = 0;
    gid_t gid = 0;   // primary group
};

// Account look-ups; false when there is no such user or group.
bool LookUpAccount(const std::string& user, Account* account);
bool LookUpAccountById(uid_t uid, Account* account);
bool LookUpGroupId(const std::string& group, gid_t* gid);

// A user's home folder from the account database; empty when the user is unknown.
std::string UserHomeDir(const std::string& user);

// The running executable's full path and the folder holding it (from /proc/self/exe);
// empty when unknown.
std::string ExecutablePath();
std::string ExecutableDir();

// Keeps the display awake for the life of the process. Nothing to do here; succeeds.
bool PreventDisplaySleep();

}  // namespace platform

#endif
