// Width of the main screen, read from the X server without any toolkit, so that it works
// before the application object exists.
#ifndef FENNICK_PLATFORM_APP_SCREENWIDTH_H
#define FENNICK_PLATFORM_APP_SCREENWIDTH_H

namespace platform {
namespace app {

// Width in pixels of the default screen of the display named `display` (null: the one
// DISPLAY names); 0 when no display can be opened.
int MainScreenWidth(const char* display = nullptr);

}  // namespace app
}  // namespace platform

#endif
