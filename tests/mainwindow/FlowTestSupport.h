// Shared by the main window's flow and hot-plug tests: answering the window's modal
// boxes as they come up, and waiting with the GUI thread's events delivered.
#ifndef FENNICK_TESTS_MAINWINDOW_FLOWTESTSUPPORT_H
#define FENNICK_TESTS_MAINWINDOW_FLOWTESTSUPPORT_H

#include "CComDialog.h"
#include "KpMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <functional>
#include <ostream>

// Texts and lists of calls in failure messages.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(QStringLiteral(" | ")).toStdString(); }

namespace flowtest {

// Watches for the window's message boxes and notice dialogs and answers each with the
// next button of its queue ("yes", "no", "ok", "cancel", "close" for the title-bar close
// button). Every box seen is recorded by its text (the title line and text for a
// notice dialog). A box with no answer queued is closed from its title bar.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    void Answer(const QString& button) { m_answers.enqueue(button); }
    QStringList seen;
    int unanswered = 0;

private:
    static QString Plain(const QString& text)
    {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText().trimmed();
    }

    void Poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            QString text;
            QString button;
            if (auto* box = qobject_cast<KpMessageBox*>(top)) {
                auto* label = box->findChild<QLabel*>(QStringLiteral("label"));
                text = label ? label->text() : QString();
            } else if (auto* dialog = qobject_cast<CComDialog*>(top)) {
                auto* title = dialog->findChild<QLabel*>(QStringLiteral("label_title"));
                auto* body = dialog->findChild<QLabel*>(QStringLiteral("label_text"));
                text = Plain(title ? title->text() : QString()) + " | " + Plain(body ? body->text() : QString());
            } else {
                continue;
            }
            if (m_answers.isEmpty())
                ++unanswered;
            QString answer = m_answers.isEmpty() ? QStringLiteral("close") : m_answers.dequeue();
            static const QMap<QString, QString> kNames = {{"yes", "pushButton_yes"},   {"no", "pushButton_no"},
                                                          {"ok", "pushButton_ok"},     {"cancel", "pushButton_cancel"},
                                                          {"close", "btnClose"},       {"dialog-ok", "pushButton_OK"}};
            if (qobject_cast<CComDialog*>(top) && answer == QLatin1String("ok"))
                answer = QStringLiteral("dialog-ok");
            seen.append(qobject_cast<KpMessageBox*>(top) ? Plain(text) : text);
            if (auto* press = top->findChild<QPushButton*>(kNames.value(answer)))
                press->click();
            return;
        }
    }

    QTimer m_timer;
    QQueue<QString> m_answers;
};

// Delivers events until the condition holds; false after `milliseconds`.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Delivers what is queued now (and what that queues in turn) for a short while.
inline void Settle(int milliseconds = 60)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

}  // namespace flowtest

#endif
