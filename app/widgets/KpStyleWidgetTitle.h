// A title bar with a ready-made row: close button, two further small buttons and a
// caption, painted and dragged as a KpStyleWidget.
#ifndef FENNICK_WIDGETS_KPSTYLEWIDGETTITLE_H
#define FENNICK_WIDGETS_KPSTYLEWIDGETTITLE_H

#include "KpStyleWidget.h"

class QHBoxLayout;
class QLabel;
class KpDrawLabel;
class KpStyleButton;

class KpStyleWidgetTitle : public KpStyleWidget {
    Q_OBJECT
public:
    explicit KpStyleWidgetTitle(QWidget* parent = nullptr);
    ~KpStyleWidgetTitle() override;

    void setupUi();
    void InitImage();
    void setText(const QString& text);
    void HideCloseButton();
    void ShowCloseButton();
    void ClearLogo() {}

private:
    QHBoxLayout* m_layout = nullptr;
    KpStyleButton* m_closeButton = nullptr;
    KpStyleButton* m_secondButton = nullptr;
    KpStyleButton* m_thirdButton = nullptr;
    QLabel* m_caption = nullptr;
    KpDrawLabel* m_logo = nullptr;
};

#endif
