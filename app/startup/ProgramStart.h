// The start-up that the main program and the tools that draw its screens share, so that
// what a tool draws is what the program shows and loads what the program loads: the
// program's bundle is found, Qt keeps to the bundle's PlugIns folder (whose picture
// readers are only those of the program's own pictures, OwnImages.h), nothing in the
// environment or on the command line adds a plugin folder, and found pictures are
// decoded into thumbnails by the bundle's Thumbnailer, never in this process.
//
//     const ProgramStart::Bundle bundle = ProgramStart::FindBundle(platform::app::ExecutablePath());
//     ProgramStart::BeforeApplication(bundle, &argc, argv, &error);
//     QApplication app(argc, argv);
//     ProgramStart::AfterApplication(bundle);
#ifndef FENNICK_APP_STARTUP_PROGRAMSTART_H
#define FENNICK_APP_STARTUP_PROGRAMSTART_H

#include <QString>

#include <string>

namespace ProgramStart {

// The program's bundle: its Contents folder and what lies in it.
struct Bundle {
    QString contents;   // "…/Fennick.app/Contents"; empty when none was found

    bool Found() const { return !contents.isEmpty(); }
    QString MacOS() const { return contents + QStringLiteral("/MacOS"); }
    QString PlugIns() const { return contents + QStringLiteral("/PlugIns"); }
    QString Frameworks() const { return contents + QStringLiteral("/Frameworks"); }
    QString Thumbnailer() const { return MacOS() + QStringLiteral("/Thumbnailer"); }
};

// The bundle of the program whose executable is `executable` (a full path without links,
// as the kernel gives it): the bundle around it when it lies in a bundle's
// Contents/MacOS (the program, staged or installed); else, for a program of the build
// tree (build/tools/result_shot, build/bench/…), the staged bundle of that tree,
// build/stage/Fennick.app/Contents. Either way the folder lies below the executable's
// grandparent. Not found when neither is there.
Bundle FindBundle(const std::string& executable);

// Before the application object is made: Qt's plugin-path variables (QT_PLUGIN_PATH,
// QT_QPA_PLATFORM_PLUGIN_PATH, ...) leave the environment and -platformpluginpath with
// its folder leaves `argv`; Qt then loads plugins from the bundle's PlugIns folder alone,
// and no GL driver (SoftwareDrawing.h); and Qt's runtime folder and the temporary folder
// lie in memory, whoever runs the program (TemporaryFolders.h).
// False, with the reason in *error, when there is no memory folder for those to be had
// (the program then goes without), or no bundle or it has no PlugIns folder (Qt then
// loads its plugins from where it keeps them).
bool BeforeApplication(const Bundle& bundle, int* argc, char** argv, QString* error);

// After the application object is made: thumbnails are decoded by the bundle's
// Thumbnailer.
void AfterApplication(const Bundle& bundle);

// The Qt variables and argument of BeforeApplication alone, taken out of the environment
// and `argv`.
void DropQtPluginPaths(int* argc, char** argv);

}  // namespace ProgramStart

#endif
