// A white panel with a picture above one line of text, laid by its owner over a result
// pane that has nothing to show: either the scan found nothing ("No Items!") or the
// filter leaves nothing ("No matching items found! ..."). It remembers which, so that
// a language change translates the text again, also while it is hidden.
#ifndef FENNICK_RESULTPANES_CNOTFOUNDORNOITEMVIEW_H
#define FENNICK_RESULTPANES_CNOTFOUNDORNOITEMVIEW_H

#include <QWidget>

class CLabelTranslate;
namespace Ui {
class CNotFoundOrNoItemView;
}

class CNotFoundOrNoItemView : public QWidget {
    Q_OBJECT
public:
    // What the panel says; None until the first set-up call.
    enum Shown { None = 0, NoItems = 1, NotFound = 2 };

    explicit CNotFoundOrNoItemView(QWidget* parent = nullptr);
    ~CNotFoundOrNoItemView() override;
    CNotFoundOrNoItemView(const CNotFoundOrNoItemView&) = delete;
    CNotFoundOrNoItemView& operator=(const CNotFoundOrNoItemView&) = delete;

    void SetNoItemView();
    void SetNotFoundView();
    Shown GetShown() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowText();

    CLabelTranslate* m_translate;
    Ui::CNotFoundOrNoItemView* m_ui;
};

#endif
