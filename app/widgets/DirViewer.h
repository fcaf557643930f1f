// The folder chooser: a frameless dialog over the folder tree with a path field whose OK
// button is enabled only while the field holds a valid choice for the dialog's mode.
#ifndef FENNICK_WIDGETS_DIRVIEWER_H
#define FENNICK_WIDGETS_DIRVIEWER_H

#include "CDirModel.h"
#include "KpStyleDialog.h"

#include <QStringList>

namespace Ui {
class DirViewerClass;
}

enum SelectModel : int32_t {
    SelectVirFile = 0,
    SelectScanPath = 1,
    SelectRecoverPath = 2,
};

class DirViewer : public KpStyleDialog {
    Q_OBJECT
public:
    DirViewer(const QString& title, const QString& tip, SelectModel mode, QWidget* parent = nullptr);
    ~DirViewer() override;

    void SetFilterList(QStringList& list);
    QString GetLocationPath() const;
    void OnReloadComputer();
    bool checkVirFile(const QString& path) const;
    bool checkScanPath(const QString& path) const;
    bool checkRecoverPath(const QString& path) const;
    void InitView();
    void InitImage();
    void SetTreeStyleSheet();

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

private slots:
    void SlotExpanded(const QModelIndex& index);
    void SlotCollapsed(const QModelIndex& index);
    void SlotClicked(const QModelIndex& index);
    void SlotOK();
    void SlotTextChanged(const QString& text);

private:
    Ui::DirViewerClass* m_ui;
    CDirModel m_model;
    int m_nSelectModel = 0;
    QStringList m_listFilter;
};

#endif
