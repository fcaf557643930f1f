// The program's file and folder choosers. The program runs as root, so a chooser may only
// choose: it is always Qt's own dialog over a read-only model, which offers no rename,
// no delete and no new folder of its own (the save folder's chooser has a new-folder
// button of ours, which only names the folder: a chooser writes nothing anywhere). The
// desktop's dialog is never used: it would run with
// root's rights too, brings its own rename and delete actions and does not honour the
// read-only option. Every chooser of the program opens through here, so none can forget.
// Their sidebar offers the login user's home, Desktop and Documents and the mounted
// volumes, each by its name (UserPlaces.h), never root's home.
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
// Answers the path that a new folder `name` in the folder `parent` is to have; empty when
// that name cannot be used there (the function tells the user why, over `dialog`). It
// makes nothing.
using NameFolder = std::function<QString(QWidget* dialog, const QString& parent, const QString& name)>;
// A folder to save into: as ExistingFolder, with one thing more that a user saving files
// expects, a button for a new folder in the folder shown. The button only names the
// folder (through `nameFolder`): the dialog shows the name, ready to be chosen, in its
// name field, and choosing it answers the new folder's path with *pending set. The folder
// does not exist yet; whoever saves there makes it, once the user has said yes to saving
// there. Nothing else becomes editable.
QString SaveFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options,
                   const NameFolder& nameFolder, bool* pending = nullptr);
// An existing file matching the filter, or empty when cancelled; runs modal.
QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options = {});

}

#endif
