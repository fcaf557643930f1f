#include "ReadOnlyChooser.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLayout>
#include <QToolButton>

namespace readonlychooser {
namespace {

QString Run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

}

// The box layout that holds `widget`, below `layout`, and the widget's place in it.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget, int* at)
{
    if (layout == nullptr)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            auto* box = qobject_cast<QBoxLayout*>(layout);
            *at = i;
            return box;
        }
        if (QBoxLayout* inner = BoxHolding(item->layout(), widget, at))
            return inner;
    }
    return nullptr;
}

// Qt's own new-folder button follows the read-only model (always off) and would make the
// folder with this program's rights; ours takes its place and asks the caller to make it.
void AddNewFolderButton(QFileDialog& dialog, const MakeFolder& makeFolder)
{
    auto* qtButton = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
    auto* button = new QToolButton(&dialog);
    button->setObjectName(QStringLiteral("makeFolderButton"));
    button->setToolTip(QObject::tr("New Folder"));
    button->setAccessibleName(QObject::tr("New Folder"));
    button->setAutoRaise(true);
    int at = 0;
    QBoxLayout* box = qtButton != nullptr ? BoxHolding(dialog.layout(), qtButton, &at) : nullptr;
    if (qtButton != nullptr) {
        button->setIcon(qtButton->icon());
        button->setIconSize(qtButton->iconSize());
        qtButton->hide();
    } else {
        button->setText(QObject::tr("New Folder"));
    }
    if (box != nullptr)
        box->insertWidget(at + 1, button);
    else if (dialog.layout() != nullptr)
        dialog.layout()->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, &dialog, [&dialog, makeFolder] {
        QInputDialog ask(&dialog);
        ask.setWindowTitle(QObject::tr("New Folder"));
        ask.setLabelText(QObject::tr("Name of the new folder:"));
        ask.setOkButtonText(QObject::tr("OK"));
        ask.setCancelButtonText(QObject::tr("Cancel"));
        if (ask.exec() != QDialog::Accepted)
            return;
        const QString name = ask.textValue().trimmed();
        if (name.isEmpty())
            return;
        const QString made = makeFolder(&dialog, dialog.directory().absolutePath(), name);
        if (made.isEmpty())
            return;
        dialog.setDirectory(made);
    });
}

QFileDialog::Options Options(QFileDialog::Options options)
{
    return options | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
}

QString ExistingFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start);
    // The file mode first: setting it resets "show folders only".
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(Options(options));
    return Run(dialog);
}

QString SaveFolder(QWidget* parent, const QString& title, const QString& start, QFileDialog::Options options,
                   const MakeFolder& makeFolder)
{
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(Options(options));
    if (makeFolder)
        AddNewFolderButton(dialog, makeFolder);
    return Run(dialog);
}

QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(Options(options));
    return Run(dialog);
}

}
