// A user account made for one test (useradd, no home folder) and removed again when the
// object goes, also when the test fails. Needs root and useradd; `Made()` tells.
#ifndef FENNICK_TEST_USER_H
#define FENNICK_TEST_USER_H

#include <sys/types.h>

#include <string>

namespace testsupport {

class TestUser {
public:
    TestUser();
    ~TestUser();
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    bool Made() const { return m_made; }
    // Why the account could not be made.
    const std::string& Reason() const { return m_reason; }
    const std::string& Name() const { return m_name; }
    uid_t Uid() const { return m_uid; }
    gid_t Gid() const { return m_gid; }

private:
    std::string m_name, m_reason;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_made = false;
};

}  // namespace testsupport

#endif
