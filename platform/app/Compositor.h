// Whether a compositing manager runs on an X display. Only then does the X server blend a
// window's translucent pixels with what lies beneath; without one they show as black.
#ifndef FENNICK_PLATFORM_APP_COMPOSITOR_H
#define FENNICK_PLATFORM_APP_COMPOSITOR_H

namespace platform {
namespace app {

// True when some client owns the compositing-manager selection (_NET_WM_CM_S<screen>) of
// the default screen of the display named `display` (null: the one DISPLAY names); false
// when none does or no display can be opened.
bool CompositingManagerRunning(const char* display = nullptr);

}  // namespace app
}  // namespace platform

#endif
