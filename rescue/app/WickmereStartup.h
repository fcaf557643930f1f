// The rescue copier's start-up steps that tests run too: the scale chosen from the main
// screen's width, and the application's style sheet, fonts and images.
#ifndef WICKMERE_STARTUP_H
#define WICKMERE_STARTUP_H

class QApplication;

namespace WickmereStartup {
// Width 2501..3499: high-DPI scaling and QT_SCALE_FACTOR 1.5; 3501 and more: 2; else nothing.
void ApplyScale(int screenWidth);
// Registers the images and the style sheet resource, maps the font families and sets the
// style sheet on the application.
void InitApplication(QApplication& app);
}

#endif
