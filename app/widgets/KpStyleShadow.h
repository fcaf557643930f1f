// The white rounded body and the four-ring drop shadow that every frameless window of
// the program paints first, from its own paint handler.
#ifndef FENNICK_WIDGETS_KPSTYLESHADOW_H
#define FENNICK_WIDGETS_KPSTYLESHADOW_H

#include <QRect>
#include <QSize>

#include <array>

class QWidget;

class KpStyleShadow {
public:
    struct Ring {
        QRect rect;
        int alpha;
    };

    KpStyleShadow() = default;
    ~KpStyleShadow() = default;

    // Where the body lies in a window of the given size: 4 pixels in from every edge.
    static QRect BodyRect(const QSize& size);
    // The outlines, from the inside out: each one pixel further out and fainter.
    static std::array<Ring, 4> Rings(const QSize& size);

    // Paints into the widget; call it from the widget's paintEvent before anything else.
    // A window shown without a compositor (WindowShadows.h) gets a flat body with a thin
    // border instead of the shadow.
    void Paint(QWidget* widget);

    // Lets the window drop its shadow, and be cut to its body, whenever it is shown where
    // no compositor would blend the shadow (WindowShadows.h). Call once, from the
    // window's constructor.
    static void FollowWindowSystem(QWidget* window);
};

#endif
