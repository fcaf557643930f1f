// One passcode check of an encrypted volume on a short-lived thread of its own. The
// check owns its copy of the passcode (UTF-8, zero-terminated) and wipes it as soon as
// the engine has answered; checks of one partition take turns, since the engine's check
// sets up the partition's file system and must not run twice at once on it. The thread
// object waits for its check when it is destroyed, so whoever owns it never outlives it.
#ifndef FENNICK_SCANSETUP_CPASSCODECHECK_H
#define FENNICK_SCANSETUP_CPASSCODECHECK_H

#include <QByteArray>
#include <QThread>

class IPartition;

class CPasscodeCheck final : public QThread {
    Q_OBJECT
public:
    // Takes the passcode's bytes; `run` comes back with the answer so that the owner can
    // tell an answer of its current run from a late one.
    CPasscodeCheck(IPartition* partition, QByteArray passcode, quint64 run, QObject* parent);
    ~CPasscodeCheck() override;
    CPasscodeCheck(const CPasscodeCheck&) = delete;
    CPasscodeCheck& operator=(const CPasscodeCheck&) = delete;

    // Overwrites the bytes of a byte array in place (not optimised away) and empties it.
    static void Wipe(QByteArray& bytes);

signals:
    void SignalChecked(quint64 run, bool unlocked);

protected:
    void run() override;

private:
    IPartition* m_partition;
    QByteArray m_passcode;
    quint64 m_run;
};

#endif
