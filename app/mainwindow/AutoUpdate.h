// The update dialog: asks the update service whether a newer version exists, shows its
// release notes and opens the download page from its Update button. The program never
// downloads or installs anything itself.
#ifndef FENNICK_APP_MAINWINDOW_AUTOUPDATE_H
#define FENNICK_APP_MAINWINDOW_AUTOUPDATE_H

#include "KpStyleDialog.h"

#include <QString>

class Ui_AutoUpdate;
class libAutoUpdate;

class AutoUpdate : public KpStyleDialog {
    Q_OBJECT
public:
    explicit AutoUpdate(QWidget* parent = nullptr);
    ~AutoUpdate() override;

    // Whether the service's version text names a later version than this program's:
    // compared number by number ("10.0.0" is later than "4.0.0"); blanks and line breaks
    // around it do not count; a text that is not a dotted row of numbers never is.
    static bool IsNewerVersion(const QString& version);

    // 0 until a newer version is known, 1 while the release notes are awaited, 4 while
    // the download address is awaited.
    int CheckState() const { return m_checkState; }
    QString UpdateLink() const { return m_updateLink; }
    libAutoUpdate* Query() const { return m_pAutoUpdate; }

public slots:
    void slotCheckUpdate(int type, QString body);
    void slotUpdateLink();
    void SlotCloseWindow();

private slots:
    void slotCheckFailed(QString reason);

private:
    void initData();

    Ui_AutoUpdate* ui = nullptr;
    int m_checkState = 0;
    // Answers taken in this check: an answer that names an address answering with the
    // same kind again must not keep the check fetching for ever.
    int m_answers = 0;
    libAutoUpdate* m_pAutoUpdate = nullptr;
    QString m_updateLink;
};

#endif
