#include "WindowShadows.h"

#include "Compositor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace windowshadows {

namespace {

int gAnswer = -1;
const char kFlatProperty[] = "fennickFlatEdge";

class Follower : public QObject {
public:
    Follower(QWidget* window, std::function<QRegion(const QSize&)> shape, std::function<void(bool)> changed)
        : QObject(window), m_window(window), m_shape(std::move(shape)), m_changed(std::move(changed))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show) {
            const bool flat = !Available();
            m_window->setProperty(kFlatProperty, flat);
            if (flat)
                m_window->setMask(m_shape(m_window->size()));
            else
                m_window->clearMask();
            if (m_changed)
                m_changed(flat);
        } else if (event->type() == QEvent::Resize && Flat(m_window)) {
            m_window->setMask(m_shape(m_window->size()));
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<QRegion(const QSize&)> m_shape;
    std::function<void(bool)> m_changed;
};

}  // namespace

bool Available()
{
    if (gAnswer >= 0)
        return gAnswer == 1;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return platform::app::CompositingManagerRunning();
}

void SetAnswerForTests(int answer)
{
    gAnswer = answer;
}

QColor FlatBorderColour()
{
    return QColor(189, 189, 189);
}

void Follow(QWidget* window, std::function<QRegion(const QSize&)> flatShape, std::function<void(bool)> changed)
{
    if (window != nullptr)
        new Follower(window, std::move(flatShape), std::move(changed));
}

bool Flat(const QWidget* window)
{
    return window != nullptr && window->property(kFlatProperty).toBool();
}

}  // namespace windowshadows
