#include "KpStyleWidgetTitle.h"

#include "CResourceMgr.h"
#include "KpStyleButton.h"
#include "KpStyleControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

KpStyleWidgetTitle::KpStyleWidgetTitle(QWidget* parent) : KpStyleWidget(parent)
{
    setupUi();
    InitImage();
    connect(m_closeButton, &QPushButton::clicked, this, &KpStyleWidget::slotClosePWidget);
    m_logo->hide();
}

KpStyleWidgetTitle::~KpStyleWidgetTitle() = default;

void KpStyleWidgetTitle::setupUi()
{
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(15, 0, 15, 0);
    auto makeButton = [this]() {
        auto* button = new KpStyleButton(this);
        button->setFixedSize(12, 12);
        button->setFlat(true);
        return button;
    };
    m_closeButton = makeButton();
    m_secondButton = makeButton();
    m_thirdButton = makeButton();
    m_caption = new QLabel(this);
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    m_logo = new KpDrawLabel(this);
    m_logo->setScaledContents(true);
    m_logo->setAttribute(Qt::WA_TranslucentBackground);
    m_layout->addWidget(m_closeButton);
    m_layout->addWidget(m_secondButton);
    m_layout->addWidget(m_thirdButton);
    m_layout->addItem(new QSpacerItem(180, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_layout->addWidget(m_caption);
    m_layout->addItem(new QSpacerItem(220, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void KpStyleWidgetTitle::InitImage()
{
    setBackgroundImage(CResourceMgr::GetPicResource(QStringLiteral("/Application/titleMenuBar35"), 0));
    m_logo->setImages(QStringLiteral(":/KpRSC/logo.png"));
    const QString root = CResourceMgr::GetSkinPathEx();
    m_closeButton->setImages(root + "/close_mac1.png", root + "/close_mac2.png", root + "/close_mac3.png", QString());
    m_secondButton->setImages(root + "/repeat.png", root + "/repeat.png", root + "/repeat.png", QString());
    m_thirdButton->setImages(root + "/repeat.png", root + "/repeat.png", root + "/repeat.png", QString());
    QFont font(QStringLiteral("Lucida Grande"), 13, QFont::Normal, false);
    m_caption->setFont(font);
    m_caption->setStyleSheet(QStringLiteral("color: rgb(72, 72, 72); "));
}

void KpStyleWidgetTitle::setText(const QString& text)
{
    m_caption->setText(text);
}

void KpStyleWidgetTitle::HideCloseButton()
{
    m_closeButton->hide();
}

void KpStyleWidgetTitle::ShowCloseButton()
{
    m_closeButton->show();
}
