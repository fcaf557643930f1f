// The two pieces of the scenario home page: a picture card with the name of one recovery
// scenario (CBackgroundWidget), and the dark panel that lies over a card while the mouse
// is on it, listing the cases the scenario covers (CTopWidget). Both take their texts
// again on a language change.
#ifndef FENNICK_MAINWINDOW_CBACKGROUNDWIDGET_H
#define FENNICK_MAINWINDOW_CBACKGROUNDWIDGET_H

#include "CController.h"
#include "CSelectionCards.h"

#include <QString>
#include <QWidget>

namespace Ui {
class CBackgroundWidget;
class CTopWidget;
}

class CBackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit CBackgroundWidget(QWidget* parent = nullptr);
    ~CBackgroundWidget() override;

    // The card's scenario and its translated name as title; a value that names no
    // scenario is kept and leaves the title as it is.
    void SetLabelText(ENRecoverySences scene);
    // The picture painted as the card's background.
    void SetWidgetImage(const QString& path);
    // The panel shown while the mouse is over the card (a child of the card, not owned
    // here). Without one, entering and leaving the card do nothing.
    void SetWidget(QWidget* overlay) { m_overlay = overlay; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CBackgroundWidget* m_ui;
    QWidget* m_overlay = nullptr;
    // -1 until a scenario is given.
    int m_scene = -1;
};

class CTopWidget : public QWidget {
    Q_OBJECT
public:
    explicit CTopWidget(QWidget* parent = nullptr);
    ~CTopWidget() override;

    // The bulleted list of the cases the scenario covers; a value that names no
    // scenario is kept and leaves the text as it is.
    void SetTopLabelText(ENRecoverySences scene);

signals:
    void SignalClicked();

protected:
    // A click counts when a button is released at exactly the pixel where it was pressed.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CTopWidget* m_ui;
    CardClick m_click;
    int m_scene = -1;
};

// Appends `text` to `out` in lines of 26 characters, each line after the first in a
// paragraph of its own with a small indent. With `flag`, a full last line also opens
// the next paragraph.
void InsertBrank(QString& out, QString text, bool flag);

#endif
