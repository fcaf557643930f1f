// Soft shadows need a window system that blends a window's translucent pixels with what
// lies beneath. On X that is a compositing manager; without one the translucent edge of a
// frameless window shows as a thick black frame. A window that follows the window system
// here is cut to its body (a mask) and painted flat with a thin border when no compositor
// runs, and keeps its shadow when one does. The answer is taken again on every show.
#ifndef FENNICK_WIDGETS_WINDOWSHADOWS_H
#define FENNICK_WIDGETS_WINDOWSHADOWS_H

#include <QColor>
#include <QRegion>
#include <QSize>

#include <functional>

class QWidget;

namespace windowshadows {

// Whether translucent windows are shown blended: on X when a compositing manager owns
// its selection; on every other platform (offscreen included) always.
bool Available();

// Seam for tests: 1 says a compositor runs, 0 says none does, -1 asks the window system.
void SetAnswerForTests(int answer);

// The colour of the thin border that stands in for the shadow.
QColor FlatBorderColour();

// Makes `window` follow the window system from now on: at each show it decides; when no
// compositor runs, the window is masked to `flatShape(size)` (again on each resize) and
// `changed(true)` is called, else the mask is cleared and `changed(false)` is called.
void Follow(QWidget* window, std::function<QRegion(const QSize&)> flatShape,
            std::function<void(bool flat)> changed = nullptr);

// True when `window` follows the window system and was last shown without a compositor.
bool Flat(const QWidget* window);

}  // namespace windowshadows

#endif
