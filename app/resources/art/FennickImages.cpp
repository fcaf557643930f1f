#include "FennickImages.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's registration function at the scope it is used
// in, so it has to run outside any namespace.
static void RegisterFennickImages()
{
    Q_INIT_RESOURCE(fennick_images);
}

namespace FennickImages {
void init()
{
    static const bool registered = (RegisterFennickImages(), true);
    (void)registered;
}
}
