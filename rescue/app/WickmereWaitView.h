// The rescue copier's wait box: a fixed 400 x 166 frameless dialog with a small animation
// and one text, run modally while the selection is sized.
#ifndef WICKMERE_WAITVIEW_H
#define WICKMERE_WAITVIEW_H

#include "KpStyleDialog.h"

class QLabel;
class QMovie;

class CSearchWaitView : public KpStyleDialog {
    Q_OBJECT
public:
    explicit CSearchWaitView(QWidget* parent = nullptr);
    ~CSearchWaitView() override;

    void SetText(const QString& text, const QString& second);
    void ChangeGifStatus(bool run);
    QString Text() const;

private:
    QLabel* m_gif = nullptr;
    QLabel* m_text = nullptr;
    QMovie* m_movie = nullptr;
};

#endif
