// The rescue copier's start-up steps that tests and its screen tool run too: its own files
// in memory, the scale chosen from the main screen's width, and the application's style
// sheet, fonts and images.
#ifndef WICKMERE_STARTUP_H
#define WICKMERE_STARTUP_H

class QApplication;

namespace WickmereStartup {
// First thing, before the application object: run as root (as the recovery system starts
// it), its own files (Qt's runtime folder, temporary files, caches, settings) lie in
// memory; run by anyone else, Qt's runtime folder does (RootFiles.h). Says on standard
// error what could not be had.
void KeepOwnFilesInMemory();
// Width 2501..3499: high-DPI scaling and QT_SCALE_FACTOR 1.5; 3501 and more: 2; else nothing.
void ApplyScale(int screenWidth);
// Registers the images and the style sheet resource, maps the font families and sets the
// style sheet on the application.
void InitApplication(QApplication& app);
}

#endif
