/*
 * Sends each folder or file question to a replacement function if one is set, and otherwise to the
 * read-only choosers; a setter affects the calls that follow it.
 */
#include "LocationChoosers.h"

#include "ReadOnlyChooser.h"

namespace locationchoosers {
namespace {

// Built on first use, so a setter that runs during another unit's static initialization already
// finds a constructed function.
FolderChooser& Folder()
{
    static FolderChooser chooser;
    return chooser;
}

FileChooser& File()
{
    static FileChooser chooser;
    return chooser;
}

}

void SetFolderChooser(FolderChooser chooser)
{
    Folder() = std::move(chooser);
}

void SetFileChooser(FileChooser chooser)
{
    File() = std::move(chooser);
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options)
{
    // A replacement sees the options the program's own dialog would run with.
    options = readonlychooser::Options(options);
    if (Folder())
        return Folder()(parent, title, start, options);
    return readonlychooser::ExistingFolder(parent, title, start, options);
}

QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    if (File())
        return File()(parent, title, start, filter);
    return readonlychooser::OpenFile(parent, title, start, filter);
}

}
