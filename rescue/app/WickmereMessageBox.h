// The rescue copier's message box: a fixed 490 x 300 frameless dialog with an icon, a
// centred, word-wrapped message and up to four buttons (Yes 1, No 2, OK 4, Cancel 8).
#ifndef WICKMERE_MESSAGEBOX_H
#define WICKMERE_MESSAGEBOX_H

#include "KpStyleDialog.h"

#include <QString>

class QLabel;
class QPushButton;

enum KpMessageBox_Style {
    KpMessageBox_Yes = 1,
    KpMessageBox_No = 2,
    KpMessageBox_OK = 4,
    KpMessageBox_Cancel = 8,
};

class KpMessageBox : public KpStyleDialog {
    Q_OBJECT
public:
    KpMessageBox(const QString& text, int buttons, QWidget* parent = nullptr);
    ~KpMessageBox() override;

    void SetBtnText(KpMessageBox_Style code, const QString& text);
    void SetButtonText(const QString& yes, const QString& no, const QString& ok, const QString& cancel);
    void SetTitle(const QString& text);
    void SetDialogInfomationContent(const QString& text);
    void setIcon(const QString& path);
    // The code of the button that closed the box; 0 when closed otherwise.
    int GetClickedBtn() const { return m_clicked; }
    // The message as shown (plain text, for tests and the log).
    QString Text() const { return m_text; }

private:
    QPushButton* ButtonOf(int code) const;

    QLabel* m_icon = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_buttons[4] = {};
    QString m_text;
    int m_clicked = 0;
};

#endif
