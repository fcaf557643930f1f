// The program's built-in images below ":/res", compiled into the static library
// fennick_images. A static library's resources are not registered by themselves: the
// program (and every test that loads an image) calls init() once before the first use.
#ifndef FENNICK_APP_RESOURCES_ART_FENNICKIMAGES_H
#define FENNICK_APP_RESOURCES_ART_FENNICKIMAGES_H

namespace FennickImages {
// Registers the image resource; calling it again does no harm.
void init();
}

#endif
