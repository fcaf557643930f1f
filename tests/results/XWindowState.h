// A window of another process as the X server has it, for the tests that run on an X
// server (xvfb-run): taking it down as a window manager does when the user minimises
// it, and whether it is on the screen.
#ifndef FENNICK_TESTS_RESULTS_XWINDOWSTATE_H
#define FENNICK_TESTS_RESULTS_XWINDOWSTATE_H

#include <string>

namespace xwindow {

// Unmaps the window on the X server of DISPLAY; false when there is none.
bool TakeDown(unsigned long window);
// 1 when the window is mapped and viewable, 0 when not, -1 when it cannot be asked.
int OnScreen(unsigned long window);
// The window's name as the window list shows it (_NET_WM_NAME, else WM_NAME); empty
// when it has none or cannot be asked.
std::string Name(unsigned long window);
// Moves the pointer in steps to (x, y) of the window and clicks the left button there,
// as the X server's input would (the XTEST extension); false when it cannot.
bool PointerClick(unsigned long window, int x, int y);

}  // namespace xwindow

#endif
