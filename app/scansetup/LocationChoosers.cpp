#include "LocationChoosers.h"

namespace locationchoosers {
namespace {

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
    if (Folder())
        return Folder()(parent, title, start, options);
    return QFileDialog::getExistingDirectory(parent, title, start, options);
}

QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    if (File())
        return File()(parent, title, start, filter);
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

}
