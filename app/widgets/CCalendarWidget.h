// The drop-down month calendar of the date fields: a fixed-size calendar with its own
// header row (year and month steps around a caption in the program's language), day
// names in the system's language, weeks from Monday and no focus frames.
#ifndef FENNICK_WIDGETS_CCALENDARWIDGET_H
#define FENNICK_WIDGETS_CCALENDARWIDGET_H

#include <QCalendarWidget>
#include <QProxyStyle>

class QLabel;
class QPushButton;

// Draws everything as the default style does except the focus rectangle.
class QCustomStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    ~QCustomStyle() override = default;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

class CCalendarWidget : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CCalendarWidget(QWidget* parent = nullptr);
    ~CCalendarWidget() override = default;

    void InitControl();
    void InitTopWidget();
    void SetDataLabelTimeText(int year, int month);
    bool IsWidgetShow() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnButtonClicked();

private:
    QPushButton* m_leftYearBtn = nullptr;
    QPushButton* m_leftMonthBtn = nullptr;
    QPushButton* m_rightYearBtn = nullptr;
    QPushButton* m_rightMonthBtn = nullptr;
    QLabel* m_dataLabel = nullptr;
    int m_year = 0;
    int m_month = 0;
};

#endif
