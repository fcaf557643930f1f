#include "ReadOnlyChooser.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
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

namespace {

// The save folder's dialog. A new folder is only named while the dialog runs: its name
// stands in the name field, and the dialog's own acceptance (which takes only folders that
// exist) is passed by while the field still names it in the folder it was named in.
class SaveFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void SetPending(const QString& parent, const QString& name, const QString& path)
    {
        m_pendingParent = parent;
        m_pendingName = name;
        m_pendingPath = path;
        if (QLineEdit* field = NameField()) {
            field->setText(name);
            field->selectAll();
            field->setFocus();
        }
        KeepChooseEnabled();
    }
    // Whether choosing now chooses the named folder.
    bool ChoosesPending() const
    {
        const QLineEdit* field = NameField();
        return !m_pendingPath.isEmpty() && field != nullptr && field->text() == m_pendingName &&
               directory().absolutePath() == m_pendingParent;
    }
    bool ChosePending() const { return m_chosePending; }
    QString PendingPath() const { return m_pendingPath; }

    // Qt's own dialog turns the choose button off for a name that is no existing folder,
    // whenever it looks again; it is turned back on while the named folder is shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == ChooseButton() && !ChooseButton()->isEnabled() &&
            ChoosesPending())
            ChooseButton()->setEnabled(true);
        return QFileDialog::eventFilter(watched, event);
    }

protected:
    void accept() override
    {
        if (ChoosesPending()) {
            m_chosePending = true;
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    QPushButton* ChooseButton() const
    {
        auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box != nullptr ? box->button(QDialogButtonBox::Open) : nullptr;
    }
    void KeepChooseEnabled()
    {
        QPushButton* choose = ChooseButton();
        if (choose == nullptr)
            return;
        if (!m_watching) {
            choose->installEventFilter(this);
            m_watching = true;
        }
        if (ChoosesPending())
            choose->setEnabled(true);
    }

    QString m_pendingParent;
    QString m_pendingName;
    QString m_pendingPath;
    bool m_chosePending = false;
    bool m_watching = false;
};

// Qt's own new-folder button follows the read-only model (always off) and would make the
// folder with this program's rights; ours takes its place and only names the folder.
void AddNewFolderButton(SaveFolderDialog& dialog, const NameFolder& nameFolder)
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
    QObject::connect(button, &QToolButton::clicked, &dialog, [&dialog, nameFolder] {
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
        const QString parent = dialog.directory().absolutePath();
        const QString path = nameFolder(&dialog, parent, name);
        if (path.isEmpty())
            return;
        dialog.SetPending(parent, QFileInfo(path).fileName(), path);
    });
}

}  // namespace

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
                   const NameFolder& nameFolder, bool* pending)
{
    SaveFolderDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(Options(options));
    if (nameFolder)
        AddNewFolderButton(dialog, nameFolder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const bool named = accepted && dialog.ChosePending();
    if (pending != nullptr)
        *pending = named;
    if (!accepted)
        return QString();
    return named ? dialog.PendingPath() : dialog.selectedFiles().value(0);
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
