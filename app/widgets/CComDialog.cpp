#include "CComDialog.h"

#include "ui_CComDialog.h"

#include "CLabelTranslate.h"
#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"

#include <QApplication>
#include <QCursor>
#include "OpenForLoginUser.h"
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>
#include <QToolTip>
#include <QUrl>

const char* const CComDialog::kOpenFolderLink = "OpenFloder";

CComDialog::CComDialog(QString icon, QString title, QString text, QWidget* parent)
    : CComDialog(icon, title, text, false, parent)
{
}

CComDialog::CComDialog(QString icon, QString title, QString text, bool hideOnClose, QWidget* parent)
    : KpStyleDialog(parent), m_ui(new Ui::CComDialog), m_title(title), m_iconPath(icon), m_body(text),
      m_hideOnClose(hideOnClose), m_translate(new CLabelTranslate())
{
    m_ui->setupUi(this);
    setFocus(Qt::OtherFocusReason);
    InitImage();
    InitConnect();
    // OK is its only answer: Return and Escape both give it, as a click does.
    SetAnswerButtons({m_ui->pushButton_OK}, m_ui->pushButton_OK, m_ui->pushButton_OK);
}

CComDialog::~CComDialog()
{
    delete m_ui;
    delete m_translate;
}

void CComDialog::InitImage()
{
    setWindowFlags(windowFlags() | FramelessFlags());
    setAttribute(Qt::WA_TranslucentBackground);
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(23));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_text->setFont(gSkin->GetFontStyle(15));
        m_ui->label_text->setStyleSheet(gSkin->GetColorStyle(13));
    }
    const QString exitNormal = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_normal"), 0);
    const QString exitHover = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_hover"), 0);
    const QString allDisable = CResourceMgr::GetPicResource(QStringLiteral("/Application/all_disable"), 0);
    m_ui->btnClose->setImages(exitNormal, exitHover, exitHover, QString());
    m_ui->btnMin->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->btnZoom->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->label_text->installEventFilter(this);
    m_ui->frame_title->setStyleSheet(
        QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; border-top-right-radius:4px;border-image: url(%1)}")
            .arg(CResourceMgr::GetPicResource(QStringLiteral("/Application/win_title_bg"), 0)));

    m_ui->pushButton_OK->setText(QObject::tr("OK"));
    if (gSkin != nullptr)
        m_ui->pushButton_OK->setFont(gSkin->GetFontStyle(15));
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_ui->pushButton_OK, "button100_normal.png", "button100_hover.png",
                           "button100_pressing.png", "button100_disable.png", white, white, white, white,
                           CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/"));

    m_ui->label_image->setPixmap(OwnImages::Pixmap(m_iconPath));
    // Title and body may carry outside text (the body of the recovery notice is the
    // chosen folder): both read as written. The program's own markup for the body goes
    // through SetBodyMarkup.
    m_ui->label_title->setTextFormat(Qt::PlainText);
    m_ui->label_title->setText(m_title);
    SetBodyMarkup(m_body.toHtmlEscaped());
}

void CComDialog::SetBodyMarkup(const QString& markup)
{
    m_body = QStringLiteral("<p style=\"line-height:20px;\">%1</p>").arg(markup);
    m_ui->label_text->setWordWrap(true);
    m_ui->label_text->setText(m_body);
    m_ui->label_text->setAlignment(Qt::AlignCenter);
}

void CComDialog::InitConnect()
{
    connect(m_ui->label_text, &QLabel::linkActivated, this, &CComDialog::SlotLabelTextClicked, Qt::UniqueConnection);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &CComDialog::SlotCloseWindow, Qt::UniqueConnection);
    connect(m_ui->pushButton_OK, &QPushButton::clicked, this, &CComDialog::SlotCloseWindow, Qt::UniqueConnection);
}

QString CComDialog::FolderBlock(const QString& shownFolder) const
{
    // The folder's name is the user's and the disk's, not markup: it is escaped before it
    // goes into the rich text, so it shows as written and cannot add links of its own.
    const QString lead = m_linkLead.isEmpty() ? QString() : QStringLiteral("<p style='margin:0'>%1</p>").arg(m_linkLead);
    return lead + QStringLiteral("<p style='line-height:20px'>") + QObject::tr("Files saving location: ") +
           QStringLiteral("</p>") +
           QStringLiteral("<p style='line-height:10px'><a href = \"%1\"><span style=\" underline; "
                          "color:#0070c9;\">%2</span></a></p>")
               .arg(QLatin1String(kOpenFolderLink), shownFolder.toHtmlEscaped());
}

void CComDialog::SetLinkText(QString folder)
{
    if (folder.isEmpty())
        return;
    m_folderPath = folder;
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(14);
    const QString shown = QFontMetrics(font).elidedText(folder, Qt::ElideRight, 300);
    m_translate->InSertMapIdAndVar(static_cast<emLabelVarID>(FolderShown), shown);
    if (m_baseHeight == 0) {
        m_baseHeight = minimumHeight();
        m_baseBodyHeight = m_ui->widget->minimumHeight();
    }
    if (!m_linkLead.isEmpty()) {
        // The dialog grows by the lines the lead takes, so that the link keeps its room.
        m_ui->label_text->setText(QStringLiteral("<p style='margin:0'>%1</p>").arg(m_linkLead));
        const int lead = m_ui->label_text->heightForWidth(m_ui->label_text->maximumWidth());
        m_ui->widget->setFixedHeight(m_baseBodyHeight + lead + 8);
        setFixedHeight(m_baseHeight + lead + 8);
    } else {
        m_ui->widget->setFixedHeight(m_baseBodyHeight);
        setFixedHeight(m_baseHeight);
    }
    m_ui->label_text->setText(FolderBlock(shown));
}

void CComDialog::SetTitleAndText(QString title, QString text)
{
    m_ui->label_title->setText(title);
    m_ui->label_text->setWordWrap(true);
    m_ui->label_text->setText(text);
}

void CComDialog::SetButtonText(QString text)
{
    m_ui->pushButton_OK->setText(text);
}

void CComDialog::SlotCloseWindow()
{
    m_leftThroughButton = true;
    if (m_hideOnClose)
        hide();
    else
        close();
}

void CComDialog::SlotLabelTextClicked(QString link)
{
    if (link != QLatin1String(kOpenFolderLink))
        return;
    platform::app::OpenForLoginUser(QUrl::fromLocalFile(m_folderPath));
}

bool CComDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->label_text && event->type() == QEvent::Enter && !m_folderPath.isEmpty()) {
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::ToolTipBase, QBrush(QColor(255, 255, 255, 255)));
        QToolTip::setPalette(palette);
        // Shown as rich text of its escaped self, so the path reads literally whatever
        // it holds.
        QToolTip::showText(QCursor::pos(),
                           QStringLiteral("<p style='white-space:pre'>%1</p>").arg(m_folderPath.toHtmlEscaped()));
    }
    return QObject::eventFilter(watched, event);
}

void CComDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;

    m_ui->label_text->setText(
        FolderBlock(m_translate->GetVarValue(static_cast<emLabelVarID>(FolderShown)).toString()));
    m_ui->pushButton_OK->setText(QObject::tr("OK"));

    auto value = [this](int id) { return m_translate->GetVarValue(static_cast<emLabelVarID>(id)).toInt(); };
    const QString error = QObject::tr("Error!");
    const QString complete = QObject::tr("Scan complete!");
    QString title;
    QString text;
    if (value(Disconnected1) == 1) {
        title = error;
        text = QObject::tr("The disk is unconnected, please make sure the device is connected! Or select another "
                           "external device.");
    } else if (value(Disconnected2) == 2) {
        title = error;
        text = QObject::tr("The disk is unconnected, please check and make sure it's connected!");
    } else if (value(Disconnected3) == 3) {
        title = error;
        text = QObject::tr("The disk is unconnected, please make sure it's connected!<span style = "
                           "'color:#ff7e17;'>Note:</span>The program will be back to the Home interface.");
    } else if (value(ScanComplete) >= 4 && value(ScanComplete) <= 9) {
        title = complete;
        switch (value(ScanComplete)) {
        case 4:
            text = QObject::tr("If some files were not found, please recover the found ones first and then enable "
                               "All-Round Recovery.");
            break;
        case 5:
            text = QObject::tr("Cannot find your lost files? Please select the All-Round Recovery Mode and try again.");
            break;
        case 6:
            text = QObject::tr("If some files were not found, please recover the found ones first and then enable "
                               "Deep Scan.");
            break;
        case 7:
            text = QObject::tr("Cannot find your lost files? Please enable Deep Scan and try again.");
            break;
        case 8:
            text = QObject::tr("Scan complete!");
            break;
        default:
            text = QObject::tr("No files found!");
            break;
        }
    } else {
        for (int id : {int(SavedList0), int(SavedList1)}) {
            const QList<QVariant> parts = m_translate->GetVarListValue(static_cast<emLabelVarListID>(id));
            if (parts.isEmpty())
                continue;
            // The folder the save created: chosen folder, "Fennick ", date, " at ", time.
            // A short list reads its missing parts as empty.
            const QString joined = parts.value(0).toString() + QObject::tr("Fennick ") + parts.value(1).toString() +
                                   QObject::tr(" at ") + parts.value(2).toString();
            title = QObject::tr("Congratulations! Files recovery completed!");
            text = joined.toHtmlEscaped();
            break;
        }
    }
    if (title.isEmpty())
        return;
    m_ui->label_title->setText(title);
    SetBodyMarkup(text);
}
