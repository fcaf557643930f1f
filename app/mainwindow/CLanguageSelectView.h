// The language chooser: lists the interface languages that "Language/main/language.ini"
// offers, preselects the one in use and, on OK, stores the choice in the language
// preference file and reports it, so that the running program switches to it.
#ifndef FENNICK_APP_MAINWINDOW_CLANGUAGESELECTVIEW_H
#define FENNICK_APP_MAINWINDOW_CLANGUAGESELECTVIEW_H

#include "KpStyleShadow.h"
#include "ui_CLanguageSelectView.h"

#include <QDialog>
#include <QMap>
#include <QString>

class CLanguageSelectView : public QDialog {
    Q_OBJECT
public:
    explicit CLanguageSelectView(QWidget* parent = nullptr);
    ~CLanguageSelectView() override;

    // Closes every window and starts the program again; nothing calls it, a language
    // change never restarts the program.
    void newProcess();

    // The language the chooser started with (empty when none could be told).
    QString CurrentLanguage() const { return m_curLanguage; }

signals:
    void SignalLanguageChange(QString language);

public slots:
    void SlotWriteText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void InitData();
    // The first language, in key order, whose display name is `text`; empty when none.
    QString KeyOfDisplayName(const QString& text) const;

    Ui_CLanguageSelectView ui;
    // Language name (the key of language.ini's section "Language") to display name,
    // ordered by key.
    QMap<QString, QString> m_languages;
    QString m_curLanguage;
    KpStyleShadow m_shadow;
};

#endif
