// The one object behind the help menu: opens the product's web pages, starts the
// feedback and crash-report applications, runs the About box and the update dialog, and
// opens the first-run page once after installation.
#ifndef FENNICK_APP_MAINWINDOW_CMAINVIEWSLOT_H
#define FENNICK_APP_MAINWINDOW_CMAINVIEWSLOT_H

#include <QObject>
#include <QString>
#include <QStringList>

class AutoUpdate;
class CAbout;

class CMainViewSlot : public QObject {
    Q_OBJECT
public:
    ~CMainViewSlot() override;

    // The shared instance, created on the first call as a child of the application.
    static CMainViewSlot* GetInstence();

    // Starts the crash-report application (at every start of the main window).
    void CreateCrashReport();
    // Opens the first-run page when the installation's marker says it is due.
    void SlotFirstEnter();

    // The About box and the update dialog once made (null before); for tests and
    // screenshots.
    CAbout* AboutBox() const { return m_pAbout; }
    AutoUpdate* UpdateDialog() const { return m_pAutoUpdate; }

    // The token handed to the helper applications, from the settings file beside the
    // executable; empty when the file holds none.
    static QString ReportToken();
    // The path of the first-run marker file: "info.plist" in the folder above the
    // application folder.
    static QString FirstRunMarkerPath();

public slots:
    void SlotFeedback();
    void SlotTutorial();
    void SlotReview();
    void SlotQuestion();
    void SlotContact();
    void SlotFacebook();
    void SlotTwitter();
    void SlotCheckUpdate(int type, QString body);
    void SlotCheckUpdateDialog();
    void SlotAbout();

private:
    explicit CMainViewSlot(QObject* parent);

    // Opens the address the menu-URL file gives for `key`, else the built-in page.
    static void OpenLink(const QString& key, const QString& builtIn);
    // Starts the executable of a helper bundle beside the program with the arguments;
    // false (and a log line) when the bundle is not there or could not be started.
    static bool StartHelperApplication(const QString& bundle, const QStringList& arguments);
    void ShowUpdateDialog();

    static CMainViewSlot* s_pMainViewSlotObj;
    AutoUpdate* m_pAutoUpdate = nullptr;
    CAbout* m_pAbout = nullptr;
};

#endif
