// The radio card of a common place to scan (the desktop, the documents folder, the
// trash): indicator, icon and title. Like the disk cards it only reports a click.
#ifndef FENNICK_WIDGETS_CCOMMONLOCATIONCHECKBOX_H
#define FENNICK_WIDGETS_CCOMMONLOCATIONCHECKBOX_H

#include "CSelectionCards.h"

#include <QString>
#include <QWidget>

namespace Ui {
class CCommonLocationCheckBox;
}

enum emTitle : int32_t {
    TitleNone = 0,
    TitleDesktop = 1,
    TitleMyDocument = 2,
    TitleTrash = 3,
};

class CCommonLocationCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit CCommonLocationCheckBox(QWidget* parent = nullptr);
    ~CCommonLocationCheckBox() override;

    void SetTitle(emTitle title);
    void SetStringLiteral(const QString& key) { m_strKey = key; }
    QString GetFolderName() const { return m_strKey; }
    void SetImage(const QString& path);
    // The file system of the place's volume when the engine does not read it ("ext4"): a
    // short note under the title says that only Deep Scan finds its files. Empty: none.
    void SetUnreadFileSystem(const QString& fileSystem);
    void SetChecked(bool checked);
    bool GetChecked() const;
    // Connects the indicator and the labels a second time; the constructor already did.
    void InitData();

signals:
    void SignalCheckedChange(QString key, int kind);

public slots:
    void SlotCheckedChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitView();

    Ui::CCommonLocationCheckBox* m_ui;
    QString m_strKey;
    CardClick m_click;
    emTitle m_title = TitleNone;
    QString m_unreadFileSystem;
    class QLabel* m_pNote = nullptr;
};

#endif
