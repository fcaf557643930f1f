// The program's question-and-notice box: an icon, a word-wrapped message and up to four
// buttons (Yes, No, OK, Cancel) chosen by code bits. The caller runs it with exec() and
// then asks which button closed it; the close button of its title row gives 0. Return
// answers with the focused button (Yes, else OK, when the box opens), Escape with
// Cancel, else No, else the box's only button: the same code as the click.
#ifndef FENNICK_WIDGETS_KPMESSAGEBOX_H
#define FENNICK_WIDGETS_KPMESSAGEBOX_H

#include "KpStyleDialog.h"

#include <QString>
#include <QStringList>

class CLabelTranslate;
namespace Ui {
class KpMessageBox;
}

class KpMessageBox : public KpStyleDialog {
    Q_OBJECT
public:
    enum KpMessageBox_Style : int32_t { Yes = 1, No = 2, Ok = 4, Cancel = 8 };

    KpMessageBox(const QString& text, int flags, QWidget* parent = nullptr);
    ~KpMessageBox() override;

    // Fills %1, %2 ... of a message pattern with texts from outside the program (names
    // read from a disk, paths): each is escaped, so it shows as written and can carry
    // neither markup nor a link into the rich-text message.
    static QString ComposeText(const QString& pattern, const QStringList& outsideTexts);

    int GetClickedBtn() const { return m_clickedCode; }
    void SetBtnText(const KpMessageBox_Style& code, const QString& text);
    // Makes the button of `code` the one Return gives and the focus starts on (a
    // question whose yes may cost the user data starts on Cancel).
    void SetDefaultBtn(KpMessageBox_Style code);
    void SetButtonText(QString yes, QString no, QString ok, QString cancel);
    void setIcon(QString path);
    void hideIcon();
    void SetDialogInfomationContent(const QString& text);
    void SetTitle(QString text);
    void setBoxSize(int minWidth, int minHeight, int maxWidth, int maxHeight);
    void setBoxContentSize(int minWidth, int minHeight, int maxWidth, int maxHeight);
    CLabelTranslate* GetTransLabel() const { return m_translate; }

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    // Opens the message's link when it is a web address; anything else is refused.
    virtual void slotLink(QString link);

private slots:
    void slotClose_yes();
    void slotClose_no();
    void slotClose_ok();
    void slotClose_cancel();
    void SlotCloseWindow();

private:
    void InitImage();
    void ChooseAnswerButtons();
    void FitMessage();
    void CloseWith(int code);

    QString m_message;
    int m_flags;
    int m_clickedCode = 0;
    CLabelTranslate* m_translate;
    Ui::KpMessageBox* m_ui;
};

#endif
