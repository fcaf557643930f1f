// The engine fills some fields of its records with fixed English words of its own (an
// unnamed volume, a file system it cannot name, the model of a disk image, the device
// name of a partition the search found). The engine stays untranslated; the screens pass
// what they show through here so that these words appear in the interface language, and
// everything else (real names, file-system names, device names) unchanged.
#ifndef FENNICK_APP_ENGINEWORDS_H
#define FENNICK_APP_ENGINEWORDS_H

#include <QString>

namespace EngineWords {

// The engine's text as the screen shows it, in the current language.
QString Shown(const QString& engineText);

}  // namespace EngineWords

#endif
