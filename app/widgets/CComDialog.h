// The notice the user only acknowledges: icon, title, body and OK, and after a recovery
// the folder of the saved files as a link that opens it. It can be told to hide instead
// of closing, so that its owner shows it again, and it rebuilds its texts from the
// values in its re-translation store when the interface language changes.
#ifndef FENNICK_WIDGETS_CCOMDIALOG_H
#define FENNICK_WIDGETS_CCOMDIALOG_H

#include "KpStyleDialog.h"

#include <QString>

class CLabelTranslate;
namespace Ui {
class CComDialog;
}

class CComDialog : public KpStyleDialog {
    Q_OBJECT
public:
    // The slots of the store that the dialog reads back on a language change.
    enum StoreSlot : int32_t {
        FolderShown = 0,     // value: the folder text as shown
        Disconnected1 = 1,   // value 1: the first disconnection notice
        Disconnected2 = 2,   // value 2: the second
        Disconnected3 = 3,   // value 3: the third
        ScanComplete = 4,    // values 4 to 9: the end-of-scan notices
        SavedList0 = 0,      // list: folder ending in "/", "yyyy-MM-dd", "hh.mm.ss"
        SavedList1 = 1,      // list: the same, written before the recovery-finished notice
    };
    // The link the folder block carries; only it opens anything.
    static const char* const kOpenFolderLink;

    CComDialog(QString icon, QString title, QString text, QWidget* parent = nullptr);
    CComDialog(QString icon, QString title, QString text, bool hideOnClose, QWidget* parent = nullptr);
    ~CComDialog() override;

    // The body as the program's own rich text, in the frame the constructor gives the
    // body; the constructor's text is always shown as plain text.
    void SetBodyMarkup(const QString& markup);
    void SetLinkText(QString folder);
    // Rich text shown above the folder link from the next SetLinkText on (empty: none);
    // the caller escapes what comes from outside.
    void SetLinkLead(const QString& markup) { m_linkLead = markup; }
    void SetTitleAndText(QString title, QString text);
    void SetButtonText(QString text);
    bool GetBtnClicked() const { return m_leftThroughButton; }
    CLabelTranslate* GetTransLabel() const { return m_translate; }
    void InitConnect();

public slots:
    void SlotLabelTextClicked(QString link);
    void SlotCloseWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitImage();
    QString FolderBlock(const QString& shownFolder) const;

    Ui::CComDialog* m_ui;
    QString m_title;
    QString m_iconPath;
    QString m_body;
    QString m_folderPath;
    QString m_linkLead;
    int m_baseHeight = 0;
    int m_baseBodyHeight = 0;
    bool m_leftThroughButton = false;
    bool m_hideOnClose = false;
    CLabelTranslate* m_translate;
};

#endif
