// Two small check-box widgets: a one-line check row, and the card of one file
// category (picture, title, description) that reports ticking with the category's key.
#ifndef FENNICK_WIDGETS_CCHECKBOXCARDS_H
#define FENNICK_WIDGETS_CCHECKBOXCARDS_H

#include <QString>
#include <QWidget>

namespace Ui {
class CCheckBoxWidget;
class CFileTypeCheckBox;
}

// The style sheet of the image check box: unchecked, checked, partly checked (each with
// its hover image) and disabled.
QString CheckBoxImageStyleSheet();

class CCheckBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit CCheckBoxWidget(QWidget* parent = nullptr);
    ~CCheckBoxWidget() override;

    void InitView();
    void SetChecked(bool checked);
    void SetCheckState(Qt::CheckState state);

signals:
    void SignalClickedCheckBox(bool checked);

public slots:
    void SlotClickedCheckBox(bool checked);

private:
    Ui::CCheckBoxWidget* m_ui;
};

enum emFileType : int32_t {
    FileTypeNone = 0,
    FileTypePhoto = 1,
    FileTypeAudio = 2,
    FileTypeVideo = 3,
    FileTypeDocument = 4,
    FileTypeArchive = 5,
    FileTypeOthers = 6,
};

class CFileTypeCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit CFileTypeCheckBox(QWidget* parent = nullptr);
    ~CFileTypeCheckBox() override;

    void InitView();
    void InitData();
    // Connects the check box a second time; the constructor already did.
    void InitConnect();
    void SetTitle(emFileType type);
    void SetImage(const QString& path);
    void SetCheckBox(bool checked);
    bool GetCheckBox() const;
    QString GetFileTypeSuffix() const { return m_key; }

signals:
    void SignalCheckBoxChange(bool checked, QString key);

public slots:
    void SlotCheckBoxChange(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::CFileTypeCheckBox* m_ui;
    QString m_key;
    emFileType m_type = FileTypeNone;
};

#endif
