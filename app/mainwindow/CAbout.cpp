#include "CAbout.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OpenForLoginUser.h"
#include "ProductInfo.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace {

// The skin every screen shares; a default one where none was set up (tools, tests).
const KpStyleSkin& Skin()
{
    static const KpStyleSkin fallback;
    return gSkin != nullptr ? *gSkin : fallback;
}

QString Pic(const char* name) { return CResourceMgr::GetPicResource(QLatin1String(name), 0); }

// A link that shows its address, underlined only while the mouse is over it.
QString LinkText(const QString& address)
{
    return QStringLiteral("<a href=\"%1\"><span style=\"line-height:24px;text-decoration:none;color:#0070c9;\">%1</span></a>")
        .arg(address.toHtmlEscaped());
}

}  // namespace

CAbout::CAbout(QWidget* parent) : KpStyleDialog(parent)
{
    ui.setupUi(this);
    // KpStyleDialog has made the window frameless and translucent and taken the focus;
    // its mouse handlers drag the box and its key handler keeps Escape and Return from
    // closing it.
    InitData();
    InitImage();
    InitConnect();
    connect(ui.btnClose, &QPushButton::clicked, this, &CAbout::SlotCloseWindow);
}

CAbout::~CAbout() = default;

void CAbout::InitData()
{
    const KpStyleSkin& skin = Skin();
    ui.label_title->setText(tr("About"));
    ui.label_title->setFont(skin.GetFontStyle(15));
    ui.label_title->setStyleSheet(skin.GetColorStyle(13));
    ui.labelName->setText(tr("Ostrel Fennick"));
    ui.labelDesc->setText(tr("Recover your lost & deleted files with the highest recovery rate!"));
    ui.labelVersion->setText(tr("Version: ") + QLatin1String(ProductInfo::kVersion));
    ui.widget_2->setStyleSheet(QStringLiteral("background-color : white;"));
    ui.labelDesc2->setText(
        tr("<html><head/><body><p style=\"line-height:22px;\">%1</p></body></html>")
            .arg(tr("Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and "
                    "memories from computers, disks and memory cards.")));
}

void CAbout::InitImage()
{
    const KpStyleSkin& skin = Skin();
    ui.btnClose->setImages(Pic("/Application/exit_normal"), Pic("/Application/exit_hover"),
                           Pic("/Application/exit_hover"), QString());
    const QString disabled = Pic("/Application/all_disable");
    ui.btnMin->setImages(disabled, disabled, disabled, disabled);
    ui.btnZoom->setImages(disabled, disabled, disabled, disabled);
    ui.labelGif->setImages(Pic("/Application/fennick_icon50"));
    ui.frame_title->setStyleSheet(QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; "
                                                 "border-top-right-radius:4px;border-image: url(%1)}")
                                      .arg(Pic("/Application/win_title_bg")));

    ui.labelName->setFont(skin.GetFontStyle(23));
    ui.labelName->setStyleSheet(skin.GetColorStyle(13));
    ui.labelDesc->setFont(skin.GetFontStyle(15));
    ui.labelDesc->setStyleSheet(skin.GetColorStyle(2));
    ui.labelDesc2->setStyleSheet(skin.GetColorStyle(2));
    ui.labelCom->setFont(skin.GetFontStyle(11));
    ui.labelCom->setStyleSheet(skin.GetColorStyle(2));
    ui.labelVersion->setStyleSheet(skin.GetColorStyle(13));

    for (QLabel* label : {ui.labelSupport, ui.labelHome}) {
        label->setFont(skin.GetFontStyle(15));
        label->setStyleSheet(skin.GetColorStyle(2));
    }
    ui.labelSupport->setText(tr("Support: "));
    ui.labelHome->setText(tr("Home: "));

    const QString support = QLatin1String(ProductInfo::kSite) + QLatin1String(ProductInfo::kSupportPage);
    const QString home = QLatin1String(ProductInfo::kHomePage);
    for (QLabel* link : {static_cast<QLabel*>(ui.labelSupportLink), static_cast<QLabel*>(ui.labelHomeLink)}) {
        link->setFont(skin.GetFontStyle(15));
        // Opened for the login user, not by this (root) process.
        link->setOpenExternalLinks(false);
        connect(link, &QLabel::linkActivated, this,
                [](const QString& address) { platform::app::OpenForLoginUser(QUrl(address, QUrl::TolerantMode)); });
    }
    ui.labelSupportLink->setText(LinkText(support));
    ui.labelHomeLink->setText(LinkText(home));
    FitLayout();
}

void CAbout::FitLayout()
{
    // The captions share one width, so the links start in one column; every part of the
    // two rows sits at the top of its row, where the links' rich text puts its line.
    const int captionWidth = std::max(ui.labelSupport->sizeHint().width(), ui.labelHome->sizeHint().width());
    for (QLabel* label : {ui.labelSupport, ui.labelHome}) {
        label->setFixedWidth(captionWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (QLabel* link : {static_cast<QLabel*>(ui.labelSupportLink), static_cast<QLabel*>(ui.labelHomeLink)})
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The body holds its content with about the same room below as above it, and the
    // box follows: a longer description (or language) makes it taller, never clipped.
    QLayout* content = ui.layoutWidget->layout();
    content->activate();
    const int contentWidth = ui.layoutWidget->width();
    const int contentHeight = content->hasHeightForWidth() ? content->totalHeightForWidth(contentWidth)
                                                           : content->totalSizeHint().height();
    const int top = ui.layoutWidget->y();
    ui.layoutWidget->setGeometry(ui.layoutWidget->x(), top, contentWidth, contentHeight);
    // The content's closing spacer gives the room below.
    const int body = top + contentHeight;
    const int grow = body - ui.widget_2->height();
    ui.widget_2->setFixedHeight(body);
    setFixedSize(width(), height() + grow);
}

void CAbout::SlotCloseWindow() { close(); }

void CAbout::changeEvent(QEvent* event)
{
    KpStyleDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        InitData();
        InitImage();
    }
}
