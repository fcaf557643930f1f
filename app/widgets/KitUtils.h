// Small helpers beside the style sheets: the application-wide style sheet and external
// resource files, a scope timer for the debug output, and a scope guard that blocks an
// object's signals.
#ifndef FENNICK_WIDGETS_KITUTILS_H
#define FENNICK_WIDGETS_KITUTILS_H

#include <QElapsedTimer>
#include <QString>

class QObject;

class StyleHelper {
public:
    // Applies the file's text (up to its first NUL) as the application's style sheet and
    // switches to the Fusion style, also when the file cannot be read.
    static void loadStyleSheet(const QString& path);
    // Registers <application folder>/Skins/<name> below the resource root.
    static bool loadResources(const QString& name);
};

class RuntimeChecker {
public:
    explicit RuntimeChecker(const QString& label);
    virtual ~RuntimeChecker();
    RuntimeChecker(const RuntimeChecker&) = delete;
    RuntimeChecker& operator=(const RuntimeChecker&) = delete;

private:
    QElapsedTimer m_timer;
    QString m_label;
};

namespace Utils {
class DebugConsole {
public:
    DebugConsole() {}
    ~DebugConsole() {}
};

// Blocks the object's signals for the guard's lifetime; the end always unblocks them.
class QtSignalLocker {
public:
    explicit QtSignalLocker(QObject* object);
    ~QtSignalLocker();
    QtSignalLocker(const QtSignalLocker&) = delete;
    QtSignalLocker& operator=(const QtSignalLocker&) = delete;

private:
    QObject* m_object;
};
}

#endif
