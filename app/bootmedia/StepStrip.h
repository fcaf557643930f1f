// The boot media wizard's step strip: one numbered dot per step name, each centred
// above its name and joined to the next by a line; the dots and lines up to the current
// step are orange, the rest grey. It draws on the widget it is given, from where the
// names lie at the moment it draws, so the dots stay above the names whatever width a
// language gives them.
#ifndef FENNICK_APP_BOOTMEDIA_STEPSTRIP_H
#define FENNICK_APP_BOOTMEDIA_STEPSTRIP_H

#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

class StepStrip : public QObject {
public:
    // Draws on `strip` (and belongs to it) over the names, in their order.
    StepStrip(QWidget* strip, const QList<QLabel*>& names);

    // The current step's index among the names; the dots before it and its own are done.
    void SetCurrent(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    QWidget* m_strip;
    QList<QPointer<QLabel>> m_names;
    int m_current = 0;
};

#endif
