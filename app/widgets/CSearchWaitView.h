// The wait box: an animated "searching" image and one line of text, no buttons. Its
// owner sets the text, starts the animation and shows it, and hides it when the work
// is done.
#ifndef FENNICK_WIDGETS_CSEARCHWAITVIEW_H
#define FENNICK_WIDGETS_CSEARCHWAITVIEW_H

#include "KpStyleDialog.h"

#include <QString>

class QMovie;
namespace Ui {
class CSearchWaitView;
}

class CSearchWaitView : public KpStyleDialog {
    Q_OBJECT
public:
    // Texts wider than this wrap inside a label of exactly this width.
    static const int kMaxTextWidth = 250;

    explicit CSearchWaitView(QWidget* parent = nullptr);
    ~CSearchWaitView() override;

    void InitView();
    void InitData();
    // The title goes to a row that is never shown.
    void SetText(QString text, QString title);
    void ChangeGifStatus(bool run);

private:
    Ui::CSearchWaitView* m_ui;
    QMovie* m_movie = nullptr;
};

#endif
