// The two file-system choosers of the location page: a folder dialog and a file dialog.
// Each is reached through a replaceable function so that a test or a tool can answer in
// place of the user; by default the program's read-only choosers run, modal.
#ifndef FENNICK_SCANSETUP_LOCATIONCHOOSERS_H
#define FENNICK_SCANSETUP_LOCATIONCHOOSERS_H

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

namespace locationchoosers {

// (parent, title, start folder, options) -> the chosen folder, empty when cancelled.
using FolderChooser = std::function<QString(QWidget*, const QString&, const QString&, QFileDialog::Options)>;
// (parent, title, start folder, filter) -> the chosen file, empty when cancelled.
using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// An empty function restores the system's dialog.
void SetFolderChooser(FolderChooser chooser);
void SetFileChooser(FileChooser chooser);

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options);
QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filter);

}

#endif
