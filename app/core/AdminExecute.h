// Starting the main program again with administrator rights. The executable's path is
// handed to the privilege helper as one argument, never inside a shell command, so a
// path with spaces or quotes stays one path and cannot run anything else.
#ifndef FENNICK_APP_ADMINEXECUTE_H
#define FENNICK_APP_ADMINEXECUTE_H

#include <string>

// Folder of the running executable, without a trailing separator.
std::string GetExePath();

// Asks for "<executable folder>/Fennick" to be started again as the superuser through
// pkexec, detached. False when the executable lies outside the program's bundle folder
// ("MacOS") or the helper could not be started; whether the user allowed it is not known.
bool doAdminExecute();

#endif
