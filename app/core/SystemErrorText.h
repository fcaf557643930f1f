// What a failed system call says to the person at the screen: the common failures of
// saving files in the interface language, any other in the system's own words.
#ifndef FENNICK_APP_SYSTEMERRORTEXT_H
#define FENNICK_APP_SYSTEMERRORTEXT_H

#include <QString>

namespace SystemErrorText {

// The text for an errno value, for a message on screen.
QString Shown(int error);

}  // namespace SystemErrorText

#endif
