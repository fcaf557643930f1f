// The program's file and folder choosers. The program runs as root, so a chooser may only
// choose: it is always Qt's own dialog over a read-only model, which offers no rename,
// no delete and no new folder of its own (the save folder's chooser has a new-folder
// button of ours, whose folder its caller makes). The desktop's dialog is never used: it would run with
// root's rights too, brings its own rename and delete actions and does not honour the
// read-only option. Every chooser of the program opens through here, so none can forget.
#ifndef FENNICK_WIDGETS_READONLYCHOOSER_H
#define FENNICK_WIDGETS_READONLYCHOOSER_H

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

namespace readonlychooser {

// The given options with the two that make a chooser read-only added.
QFileDialog::Options Options(QFileDialog::Options options = {});

// A folder, or empty when cancelled; runs modal.
QString ExistingFolder(QWidget* parent, const QString& title, const QString& start,
                       QFileDialog::Options options = QFileDialog::ShowDirsOnly);
// Makes the folder `name` in the folder `parent` and answers its path; empty when it
// could not be made (the function tells the user why, over `dialog`).
using MakeFolder = std::function<QString(QWidget* dialog, const QString& parent, const QString& name)>;
// A folder to save into: as ExistingFolder, with one thing more that a user saving files
// expects, a button that makes a new folder in the folder shown. The folder is made by
// `makeFolder` (so with whatever rights the caller gives it), and the dialog then shows
// it. Nothing else becomes editable.
QString SaveFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options,
                   const MakeFolder& makeFolder);
// An existing file matching the filter, or empty when cancelled; runs modal.
QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options = {});

}

#endif
