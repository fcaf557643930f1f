// The preview application's control: its launch values, its end of the notifications
// with the main program (on the main program's private bus, with every sender checked),
// what each notification does to the window, the Recover and dismissal flow, the
// language, and the watchdog that ends the program when the main program is gone.
#ifndef FENNICK_PREVIEW_APPDELEGATE_H
#define FENNICK_PREVIEW_APPDELEGATE_H

#include <QByteArray>
#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class NSWindowExtend;
class QDBusMessage;
class QTranslator;

// What the launch arguments give. The command line carries only the mode word and the
// language; the rest of a mode's arguments come from the main program over the bus,
// and the whole list (the program in position 0) is taken by its count as the launch
// arguments always were.
struct LaunchValues {
    QString static_filePath;
    QString static_OriginFilePath;
    QString static_largeFile;
    QString static_previewNoSupport;
    QString static_previewfileisbad;
    QString static_startprocess;
    QString static_fileinfoaddr;
    QString static_language;

    static LaunchValues FromArguments(const QStringList& arguments);
};

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The language names the main program sends, in the order of the language index.
    static const QStringList& ArrLanguage();

    AppDelegate();
    ~AppDelegate() override;

    // Joins the main program's bus (its address in the environment), claims the
    // preview's name and checks the owner of the main program's name. False when any of
    // this fails: another instance holds the name, or the main program's name belongs
    // to a process other than the one that started this one; the program then ends
    // without having made a window.
    bool Start(const QStringList& commandLine);
    QDBusConnection Bus() const;
    NSWindowExtend* Window() const { return window.get(); }

    // What the window shows, as "key=value" lines (for the test variant).
    QString Shown() const;

public slots:
    void BtnClick(int type);

private slots:
    void OnNotification(const QDBusMessage& message);
    void timerFunc();

private:
    enum Kind { LargeFile = 0, NoSupport = 1, BadData = 2, FilePreview = 3, DataPreview = 4 };

    // The window and its buttons, made once this process is the one preview.
    void BuildWindow();
    void applicationDidFinishLaunching(const LaunchValues& values);
    void TakeLaunchArguments(const QString& mode, const QStringList& rest);
    bool IsMainProgram(const QString& uniqueName) const;
    void Post(const char* name, const QString& object);

    void showMessage(Kind kind, const QString& object);
    void preview(const QString& path, const QString& origin);
    void previewFromData(const QString* base64, const QString& suffix, const QString& origin);
    void bringForward();
    void dismiss();
    void recover();
    void hiddenWindow();
    void UpdateLanguage(const QString& language);
    void recoverFinish();

    void setCloseBtn();
    void loadInitBtnStyle();
    void removeAllSubViews();
    void SetCaptions();
    void PutMessageText();
    // Finds the language by its exact name; true when it was known.
    bool TakeLanguage(const QString& name);
    void LoadCatalogue();
    QString MessageText(int kind) const;

    std::unique_ptr<NSWindowExtend> window;
    QString originFilePath;
    QString fileInfoAddr;
    int static_languageIndex = 0;
    int static_TitleIndex = 0;
    int static_recovertype = 0;

    // What is on show, for the test variant.
    QString m_shownFile;
    QString m_shownSuffix;
    QByteArray m_shownBytes;

    QTimer m_watchdog;
    QString m_mainProgram;
    QString m_mode;
    QString m_commandLanguage;
    bool m_launched = false;
    bool m_placed = false;
    QTranslator* m_translator = nullptr;
};

#endif
