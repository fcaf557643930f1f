#include "ProgramStart.h"

#include <QGuiApplication>

#include "OwnImages.h"
#include "TemporaryFolders.h"
#include "SoftwareDrawing.h"
#include "ThumbnailDecoderProcess.h"

#include <QFileInfo>

#include <cstdlib>
#include <cstring>

namespace ProgramStart {

namespace {

// The folder holding `path`, without the trailing separator ("" when there is none).
std::string FolderOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsFolder(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }

// Read by Qt, or by what its plugins load, to find code in a folder they name.
const char* const kQtPluginVariables[] = {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QML2_IMPORT_PATH",
                                          "QML_IMPORT_PATH", "LIBGL_DRIVERS_PATH", "__EGL_VENDOR_LIBRARY_DIRS",
                                          "__EGL_VENDOR_LIBRARY_FILENAMES", "GBM_BACKENDS_PATH", "GTK_PATH",
                                          "GTK_MODULES", "GTK3_MODULES", "GIO_EXTRA_MODULES", "GIO_MODULE_DIR"};

}  // namespace

Bundle FindBundle(const std::string& executable)
{
    const std::string folder = FolderOf(executable);
    const std::string above = FolderOf(folder);
    if (folder.empty() || above.empty())
        return {};
    std::string contents;
    if (NameOf(folder) == "MacOS" && NameOf(above) == "Contents")
        contents = above;
    else if (IsFolder(above + "/stage/Fennick.app/Contents/MacOS"))
        contents = above + "/stage/Fennick.app/Contents";
    if (contents.empty() || !IsFolder(contents + "/MacOS"))
        return {};
    return Bundle{QString::fromStdString(contents)};
}

void DropQtPluginPaths(int* argc, char** argv)
{
    for (const char* name : kQtPluginVariables)
        unsetenv(name);
    int kept = 0;
    for (int i = 0; i < *argc; ++i) {
        if (i > 0 && (std::strcmp(argv[i], "-platformpluginpath") == 0 ||
                      std::strcmp(argv[i], "--platformpluginpath") == 0)) {
            ++i;   // its folder too
            continue;
        }
        argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    *argc = kept;
}

bool BeforeApplication(const Bundle& bundle, int* argc, char** argv, QString* error)
{
    platform::app::DrawInSoftwareOnly();
    DropQtPluginPaths(argc, argv);
    error->clear();
    if (!bundle.Found()) {
        *error = QStringLiteral("the program's bundle is not found; Qt's plugins are loaded from where Qt keeps them");
    } else if (!OwnImages::KeepToPluginFolder(bundle.PlugIns())) {
        *error = bundle.PlugIns() + QStringLiteral(" is missing; Qt's plugins are loaded from where Qt keeps them");
    }
    // Root's is there already (RootFiles.h); anyone else's is made now.
    std::string runtimeError;
    if (!platform::app::KeepTemporaryFoldersInMemory(&runtimeError))
        *error += (error->isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromStdString(runtimeError);
    return error->isEmpty();
}

void AfterApplication(const Bundle& bundle)
{
    // A window without a title of its own is listed by the window system under the
    // program's name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fennick"));
    if (bundle.Found())
        ThumbnailDecoderProcess::SetProgram(bundle.Thumbnailer());
}

}  // namespace ProgramStart
