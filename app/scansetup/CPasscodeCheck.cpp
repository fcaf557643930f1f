#include "CPasscodeCheck.h"

#include "TarnwellInterface.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// One lock per partition that has a check running or waiting; an entry goes when the
// last check of its partition has let go of it.
std::shared_ptr<std::mutex> LockOf(IPartition* partition)
{
    static std::mutex guard;
    static std::map<IPartition*, std::weak_ptr<std::mutex>> locks;
    std::lock_guard<std::mutex> hold(guard);
    for (auto it = locks.begin(); it != locks.end();)
        it = it->second.expired() ? locks.erase(it) : std::next(it);
    std::shared_ptr<std::mutex> lock = locks[partition].lock();
    if (!lock) {
        lock = std::make_shared<std::mutex>();
        locks[partition] = lock;
    }
    return lock;
}

}

CPasscodeCheck::CPasscodeCheck(IPartition* partition, QByteArray passcode, quint64 run, QObject* parent)
    : QThread(parent), m_partition(partition), m_passcode(std::move(passcode)), m_run(run)
{
    m_passcode.detach();
}

CPasscodeCheck::~CPasscodeCheck()
{
    wait();
    Wipe(m_passcode);
}

void CPasscodeCheck::Wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty() && !bytes.isDetached())
        bytes.detach();   // never scribble over another owner's bytes
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

void CPasscodeCheck::run()
{
    bool unlocked = false;
    if (m_partition != nullptr) {
        const std::shared_ptr<std::mutex> lock = LockOf(m_partition);
        std::lock_guard<std::mutex> turn(*lock);
        // QByteArray keeps a terminating zero after its bytes.
        unlocked = m_partition->CheckPartitionPassword(m_passcode.constData());
    }
    Wipe(m_passcode);
    emit SignalChecked(m_run, unlocked);
}
