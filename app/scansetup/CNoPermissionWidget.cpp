#include "CNoPermissionWidget.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OpenForLoginUser.h"
#include "ui_CNoPermissionWidget.h"

#include <QDebug>
#include <QEvent>
#include <QUrl>

namespace {

const char kGuideLink[] = "Guide";

}  // namespace

CNoPermissionWidget::CNoPermissionWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CNoPermissionWidget)
{
    ui->setupUi(this);
    InitView();
    connect(ui->label_Tips2, &QLabel::linkActivated, this, &CNoPermissionWidget::SlotOpenGuide);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &CNoPermissionWidget::SignalBackWidget);
}

CNoPermissionWidget::~CNoPermissionWidget() { delete ui; }

QString CNoPermissionWidget::GuideAddress()
{
    return QStringLiteral("https://support.apple.com/en-us/HT201314");
}

void CNoPermissionWidget::SlotOpenGuide(QString link)
{
    if (link != QLatin1String(kGuideLink))
        return;
    if (!platform::app::OpenForLoginUser(QUrl(GuideAddress())))
        qWarning().noquote() << "Protection page: the guide could not be opened";
}

void CNoPermissionWidget::InitView()
{
    SetLabelText();
    // The form's 14 points are the target's points, one pixel each: on a 96-dpi screen
    // they would grow by a third and push the pictures into the tips.
    for (QLabel* label : {ui->label_Step1, ui->label_Step2, ui->label_Step3}) {
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
    }
    const struct {
        KpDrawLabel* label;
        const char* picture;
    } pictures[] = {{ui->label_Error, "/Application/tips_error24"}, {ui->StepImg, "/Application/step123"},
                    {ui->Step1Img, "/Application/step1_img"},       {ui->Step2Img, "/Application/step2_img"},
                    {ui->Step3Img, "/Application/step3_img"},       {ui->TipsImg, "/Application/tips_mini"}};
    for (const auto& picture : pictures)
        picture.label->setImages(CResourceMgr::GetPicResource(QString::fromLatin1(picture.picture), 0));

    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString white = gSkin ? gSkin->GetColorStyle(4) : QString();
    if (gSkin)
        ui->pushButton_OK->setFont(gSkin->GetFontStyle(15));
    LL::SetPushButtonStyle(ui->pushButton_OK, QStringLiteral("button110_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QStringLiteral("button110_disable.png"), white, white, white, white, folder);
}

void CNoPermissionWidget::SetLabelText()
{
    SetTexts();
    if (!gSkin)
        return;
    for (QLabel* label : {ui->label_Title, ui->label_Tips1, ui->label_Tips2})
        label->setFont(gSkin->GetFontStyle(15));
    ui->label_Title->setStyleSheet(gSkin->GetColorStyle(18));
    ui->label_Tips1->setStyleSheet(gSkin->GetColorStyle(13));
    ui->label_Tips2->setStyleSheet(gSkin->GetColorStyle(13));
}

void CNoPermissionWidget::SetTexts()
{
    // Each text is one catalogue entry, markup included, so that a translation can order
    // its emphasised words as its language needs.
    ui->label_Title->setText(QObject::tr(
        "Startup disk is not accessible on \"macOS High Sierra\". To run data recovery on \"macOS High Sierra\" "
        "please \"disable System Integrity Protection\" first."));
    ui->label_Step1->setText(QObject::tr(
        "<html><head/><body><p><span style=\" color:#484848;\">Step 1 Reboot the Mac and hold down </span>"
        "<span style=\" font-weight:600; color:#000000;\">\"Command+R\"</span><span style=\" color:#484848;\"> "
        "keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.</span>"
        "</p></body></html>"));
    ui->label_Step2->setText(QObject::tr(
        "<html><head/><body><p><span style=\" color:#484848;\">Step 2 When the </span>"
        "<span style=\" font-weight:600; color:#000000;\">\"OS X Utilities\"</span><span style=\" "
        "color:#484848;\"> screen appears, pull down the </span><span style=\" font-weight:600; "
        "color:#000000;\">\"Utilities\"</span><span style=\" color:#484848;\"> menu at the top of the screen "
        "instead, and choose </span><span style=\" font-weight:600; color:#000000;\">\"Terminal\"</span>"
        "<span style=\" color:#484848;\">.</span></p></body></html>"));
    ui->label_Step3->setText(QObject::tr(
        "<html><head/><body><p><span style=\" color:#484848;\">Step 3 In the </span>"
        "<span style=\" font-weight:600; color:#000000;\">\"Terminal\"</span><span style=\" color:#484848;\"> "
        "window, type in </span><span style=\" font-weight:600; color:#000000;\">\"csrutil disable\";</span>"
        "<span style=\" color:#484848;\"> and press </span><span style=\" font-weight:600; "
        "color:#000000;\">\"Enter\"</span><span style=\" color:#484848;\"> then restart your Mac.</span>"
        "</p></body></html>"));
    // The trailing blanks belong to the text: they keep the label as wide as the row.
    ui->label_Tips1->setText(QObject::tr(
        "1. It needs to restart your Mac in the setup process, please take a picture of these steps first."
        "                                                                    "
        "                                                                "));
    ui->label_Tips2->setText(QObject::tr(
        "<p>2. If your Mac failed to enter Recovery mode, please refer to <a href = \"Guide\"><span style=\" "
        "underline; color:#0070c9;\">Apple's Official Guide</span></a> for macOS Recovery.</p>"));
}

void CNoPermissionWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}
