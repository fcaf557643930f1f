// Stand in for the access screens until they are built: the page that explains that
// the system's protection keeps a volume from being read, the full-disk-access page and
// the passcode dialog of an encrypted volume.
#ifndef FENNICK_APP_MAINWINDOW_ACCESSPAGESSTANDIN_H
#define FENNICK_APP_MAINWINDOW_ACCESSPAGESSTANDIN_H

#include "CController.h"
#include "CPageStandIn.h"

// The passcode dialog: exec() answers at once with the outcome a test chose.
class CDecryptWidgetStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CDecryptWidgetStandIn(QWidget* parent)
        : CPageStandIn(QStringLiteral("decryptDialog"), QObject::tr("Enter the passcode"), parent)
    {
        hide();
    }
    void SetPartition(IPartition* partition) { Note(QStringLiteral("SetPartition(%1)").arg(partition ? 1 : 0)); }
    void RefreshView()
    {
        Note(QStringLiteral("RefreshView"));
        m_decrypted = false;
    }
    void Setpromt() { Note(QStringLiteral("Setpromt")); }
    int exec()
    {
        Note(QStringLiteral("exec"));
        m_decrypted = s_nextAnswer;
        return m_decrypted ? 1 : 0;
    }
    bool GetDecryptState() const { return m_decrypted; }

    // --- For tests: whether the next passcode is accepted ---
    static void SetNextAnswerForTests(bool accepted) { s_nextAnswer = accepted; }

private:
    bool m_decrypted = false;
    static inline bool s_nextAnswer = false;
};

#endif
