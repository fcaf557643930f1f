// The About box: the product's name, icon, slogan and version, a few words on the maker
// and two links, to the maker's support page and the product's home page.
#ifndef FENNICK_APP_MAINWINDOW_CABOUT_H
#define FENNICK_APP_MAINWINDOW_CABOUT_H

#include "KpStyleDialog.h"
#include "ui_CAbout.h"

class CAbout : public KpStyleDialog {
    Q_OBJECT
public:
    explicit CAbout(QWidget* parent = nullptr);
    ~CAbout() override;

public slots:
    void SlotCloseWindow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitData();
    void InitImage();
    void InitConnect() {}
    // Lines the two links up under each other, level with their captions, and makes the
    // box as tall as what it holds in the current language.
    void FitLayout();

    Ui_CAbout ui;
};

#endif
