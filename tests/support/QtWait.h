// Waiting in a Qt test: the GUI thread's events are delivered while a condition is awaited.
#ifndef FENNICK_TESTS_SUPPORT_QTWAIT_H
#define FENNICK_TESTS_SUPPORT_QTWAIT_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

namespace testsupport {

// Delivers events until the condition holds; false once `milliseconds` have passed.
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

}  // namespace testsupport

#endif
