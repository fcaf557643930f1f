// The passcode dialog driven as a user does: the input states of the panel, the bytes
// that reach the engine's check, the hint as plain text, and the checks' threads (one
// at a time per partition, late answers without effect, none outliving the dialog).
#include "ScanSetupTestSupport.h"

#include "CDecryptWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A partition that records every check and answers each one only when the test lets it:
// `Answer(true)` lets the oldest waiting check through with that answer.
class RecordingPartition final : public fakes::Partition {
public:
    RecordingPartition() : fakes::Partition(3, "disk3s1", "Enc") {}

    int GetPasswordHint(char* buffer, int size) override
    {
        if (hint.empty())
            return 0;
        const int n = std::min<int>(size, static_cast<int>(hint.size()));
        std::memcpy(buffer, hint.data(), static_cast<size_t>(n));
        return 1;
    }
    bool CheckPartitionPassword(const char* password) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const size_t mine = received.size();
        received.emplace_back(password);
        ++m_inside;
        mostAtOnce = std::max(mostAtOnce, m_inside);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_answers.size() > mine; });
        --m_inside;
        ++returned;
        return m_answers[mine];
    }
    void Answer(bool unlocked)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(unlocked);
        m_changed.notify_all();
    }
    size_t Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return received.size();
    }
    int Returned()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return returned;
    }

    std::string hint;
    std::vector<std::string> received;
    int mostAtOnce = 0;
    int returned = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_answers;
    int m_inside = 0;
};

const QString kFirst = QStringLiteral("Your drive is encrypted. Please enter the right passcode to decrypt.");
const QString kWrong = QStringLiteral("Passcode is incorrect.Please try again.");

class DecryptWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = std::make_unique<CDecryptWidget>();
        field = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_passcode"));
        decrypt = dialog->findChild<QPushButton*>(QStringLiteral("btn_Decrypt"));
        cancel = dialog->findChild<QPushButton*>(QStringLiteral("btn_Cancel"));
        close = dialog->findChild<QPushButton*>(QStringLiteral("btnClose"));
        tips = dialog->findChild<QLabel*>(QStringLiteral("label_tips"));
        hint = dialog->findChild<QLabel*>(QStringLiteral("label_promptvalue"));
        ASSERT_TRUE(field && decrypt && cancel && close && tips && hint);
    }
    void TearDown() override
    {
        // Let any check a failing test left in the engine out, so the dialog can go.
        for (int i = 0; i < 4; ++i)
            partition.Answer(false);
        dialog.reset();
    }
    // What the main window does for each use, up to the modal run (shown here instead).
    void Open(IPartition* partition)
    {
        dialog->SetPartition(partition);
        dialog->RefreshView();
        dialog->Setpromt();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Typed one character at a time, as a keyboard with any layout delivers them.
    void Type(const QString& text)
    {
        for (uint code : text.toUcs4()) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&code, 1));
            QCoreApplication::sendEvent(field, &press);
        }
    }
    void Try(const QString& passcode)
    {
        Type(passcode);
        decrypt->click();
    }
    bool Ready() const { return field->isEnabled() && cancel->isEnabled() && field->text().isEmpty(); }
    bool Checking() const { return !field->isEnabled() && !cancel->isEnabled() && !decrypt->isEnabled(); }

    RecordingPartition partition;
    std::unique_ptr<CDecryptWidget> dialog;
    QLineEdit* field = nullptr;
    QPushButton* decrypt = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* close = nullptr;
    QLabel* tips = nullptr;
    QLabel* hint = nullptr;
};

TEST_F(DecryptWidget, WrongThenRightPasscode)
{
    Open(&partition);
    EXPECT_EQ(tips->text(), kFirst);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // Decrypt follows the field; Return and Escape do nothing while it is empty.
    EXPECT_FALSE(decrypt->isEnabled());
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(decrypt->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(decrypt->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(tips->text(), kFirst);

    Try(QStringLiteral("wrong"));
    EXPECT_TRUE(Checking());
    EXPECT_EQ(tips->text(), "Decrypting...");
    EXPECT_EQ(partition.Received(), 0u) << "the check waits a second";
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 1; }));
    EXPECT_TRUE(Checking());
    partition.Answer(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips->text() == kWrong; }));
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(decrypt->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetDecryptState());

    // Return starts a check as Decrypt does.
    Type(QStringLiteral("right"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 2; }));
    partition.Answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_TRUE(dialog->GetDecryptState());
    EXPECT_EQ(partition.received, (std::vector<std::string>{"wrong", "right"}));

    // The next use starts afresh.
    Open(&partition);
    EXPECT_FALSE(dialog->GetDecryptState());
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(decrypt->isEnabled());
    EXPECT_EQ(tips->text(), kFirst);
}

TEST_F(DecryptWidget, LongPasscodeArrivesAsItsExactUtf8Bytes)
{
    // Over 22 bytes, outside ASCII, with a character beyond the basic plane.
    const QString passcode = QStringLiteral("Grüße aus Köln – パスワード 🔑 ok");
    ASSERT_GT(passcode.toUtf8().size(), 22);
    Open(&partition);
    Try(passcode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 1; }));
    partition.Answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    // Recorded up to the terminating zero: exactly the passcode's bytes, nothing more.
    EXPECT_EQ(partition.received.front(), passcode.toUtf8().toStdString());
    EXPECT_TRUE(field->text().isEmpty()) << "the field keeps no passcode after its answer";
}

TEST_F(DecryptWidget, HintShowsAsPlainText)
{
    const std::string full(300, 'h');
    const struct {
        std::string stored;
        QString shown;
    } cases[] = {
        {"<b>cat</b> &amp; <a href='x'>", "<b>cat</b> &amp; <a href='x'>"},
        {"Straße 7", QStringLiteral("Straße 7")},
        {"", ""},
        // Cut at the 256-byte buffer; too long for its line, so it is shown whole in
        // the tool tip.
        {full, QString::fromStdString(full.substr(0, 256))},
        {"<img src='x'>" + full, QString::fromStdString("<img src='x'>" + full.substr(0, 256 - 13))},
    };
    for (const auto& c : cases) {
        partition.hint = c.stored;
        Open(&partition);
        EXPECT_EQ(hint->textFormat(), Qt::PlainText);
        if (c.stored.size() < 100) {
            EXPECT_EQ(hint->text(), c.shown) << c.stored;
            EXPECT_TRUE(hint->toolTip().isEmpty());
            continue;
        }
        EXPECT_TRUE(hint->text().endsWith(QChar(0x2026)));
        EXPECT_TRUE(c.shown.startsWith(hint->text().chopped(1)));
        QTextDocument tip;
        tip.setHtml(hint->toolTip());
        EXPECT_EQ(tip.toPlainText(), c.shown) << "the tool tip holds the hint as written";
    }
}

TEST_F(DecryptWidget, WithoutAPartitionNoCheckStarts)
{
    Open(nullptr);
    Try(QStringLiteral("anything"));
    EXPECT_TRUE(Checking());
    QTest::qWait(1500);   // past the start delay, so that a check would have begun
    EXPECT_TRUE(dialog->findChildren<QThread*>().isEmpty());
    // The greyed window buttons do nothing; the close button ends the run.
    for (const char* name : {"btnMin", "btnZoom"})
        dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isMinimized() || dialog->isMaximized());
    close->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetDecryptState());
    // Cancel closes as well.
    Open(nullptr);
    cancel->click();
    EXPECT_FALSE(dialog->isVisible());
}

// Closed from its title bar during a check and opened again: the old check's answer,
// even a true one, neither closes the new run nor marks it unlocked, and the new check
// enters the engine only after the old one has left it.
TEST_F(DecryptWidget, LateAnswerOfAnEarlierRunIsIgnored)
{
    Open(&partition);
    Try(QStringLiteral("first"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 1; }));
    close->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetDecryptState());

    Open(&partition);
    Try(QStringLiteral("second"));
    // The second check's thread is running (waiting for its turn, if the code is sound).
    ASSERT_TRUE(QTest::qWaitFor([&] {
        int running = 0;
        for (QThread* thread : dialog->findChildren<QThread*>())
            running += thread->isRunning() ? 1 : 0;
        return running == 2;
    }));
    QTest::qWait(300);   // room for an unguarded second check to enter the engine
    partition.Answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 2; }));
    QTest::qWait(100);   // the first answer's delivery
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetDecryptState());
    EXPECT_TRUE(Checking()) << "the second check is still under way";
    partition.Answer(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips->text() == kWrong; }));
    EXPECT_FALSE(dialog->GetDecryptState());
    EXPECT_EQ(partition.mostAtOnce, 1);
    EXPECT_EQ(partition.received, (std::vector<std::string>{"first", "second"}));
}

// Decrypt pressed, then the dialog closed within the start delay and opened again: the
// passcode of the closed run never goes to the engine.
TEST_F(DecryptWidget, ACheckPendingAtCloseNeverStarts)
{
    Open(&partition);
    Try(QStringLiteral("abandoned"));
    close->click();
    Open(&partition);
    Try(QStringLiteral("kept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() >= 1; }));
    partition.Answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    QTest::qWait(1200);
    EXPECT_EQ(partition.received, std::vector<std::string>{"kept"});
}

TEST_F(DecryptWidget, DestroyingTheDialogWaitsForItsCheck)
{
    Open(&partition);
    Try(QStringLiteral("pending"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return partition.Received() == 1; }));
    dialog->hide();
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        partition.Answer(true);
    });
    dialog.reset();
    EXPECT_EQ(partition.Returned(), 1) << "the dialog went while its check was still in the engine";
    answer.join();
    QCoreApplication::sendPostedEvents();   // a stray answer would reach a dead dialog here
}

}
