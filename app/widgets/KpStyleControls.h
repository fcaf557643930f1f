// Small restyled standard controls: a line edit that reports hover and focus, a link
// label whose underline follows the mouse, a scroll area and a table with thin scroll
// bars, an image label, and an item delegate without focus frame.
#ifndef FENNICK_WIDGETS_KPSTYLECONTROLS_H
#define FENNICK_WIDGETS_KPSTYLECONTROLS_H

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableWidget>

class KpStyleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KpStyleLineEdit(QWidget* parent = nullptr);
    virtual void UpdataView();

signals:
    void signalUpdate();
    void mouseEnter();
    void mouseLeave();
    void focusEnter();
    void focusLeave();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// Rich text whose style says "text-decoration:none" shows its underline while hovered.
class KpStyleLink : public QLabel {
    Q_OBJECT
public:
    explicit KpStyleLink(QWidget* parent = nullptr);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class KpStyleScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit KpStyleScrollArea(QWidget* parent = nullptr);

signals:
    // The accumulated distance the contents moved; starts at (0, 0).
    void signalScrollPoint(int x, int y);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    int m_offsetX = 0;
    int m_offsetY = 0;
};

class KpStyleTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit KpStyleTableWidget(QWidget* parent = nullptr);
};

// A label that paints an image, scaled over its whole area, on top of its own content.
class KpDrawLabel : public QLabel {
    Q_OBJECT
public:
    explicit KpDrawLabel(QWidget* parent = nullptr);
    void setImages(const QString& path);
    void setDrawRect(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imagePath;
    QRect m_drawRect;
};

class CNoFocusDelegate : public QStyledItemDelegate {
public:
    CNoFocusDelegate();
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

#endif
