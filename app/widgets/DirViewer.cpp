#include "DirViewer.h"

#include "ui_DirViewerClass.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"
#include "PlainToolTip.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>

namespace {

QString Pic(const char* name)
{
    return CResourceMgr::GetPicResource(QString::fromLatin1(name), 0);
}

}

DirViewer::DirViewer(const QString& title, const QString& tip, SelectModel mode, QWidget* parent)
    : KpStyleDialog(parent), m_ui(new Ui::DirViewerClass), m_model(nullptr)
{
    m_ui->setupUi(this);
    InitView();
    InitImage();
    m_nSelectModel = mode;
    m_ui->label_Title->setText(title);
    m_ui->label_Tip->setText(tip);
    m_ui->label_Tip->setWordWrap(true);
    if (tip.isEmpty())
        m_ui->label_Tip->hide();
    connect(m_ui->btnClose, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_ui->btnOK, SIGNAL(clicked()), this, SLOT(SlotOK()));
    connect(m_ui->lineEdit, SIGNAL(textChanged(QString)), this, SLOT(SlotTextChanged(QString)));
    emit m_ui->treeView->clicked(m_model.IndexOfDesktop());
    // An empty desktop path sends no textChanged; the button must still follow the mode.
    SlotTextChanged(m_ui->lineEdit->text());
}

DirViewer::~DirViewer()
{
    // The view lets go of the model before the model (a member) goes.
    m_ui->treeView->setModel(nullptr);
    delete m_ui;
}

bool DirViewer::nativeEvent(const QByteArray&, void*, long*)
{
    return false;
}

void DirViewer::InitView()
{
    connect(m_ui->treeView, SIGNAL(expanded(QModelIndex)), this, SLOT(SlotExpanded(QModelIndex)));
    connect(m_ui->treeView, SIGNAL(collapsed(QModelIndex)), this, SLOT(SlotCollapsed(QModelIndex)));
    connect(m_ui->treeView, SIGNAL(clicked(QModelIndex)), this, SLOT(SlotClicked(QModelIndex)));
    m_ui->treeView->setModel(&m_model);
    m_ui->treeView->setItemDelegate(new CDirDelegate(m_ui->treeView));
    m_ui->treeView->header()->hide();
    SetTreeStyleSheet();
    m_ui->treeView->expand(m_model.IndexOfComputer());
    m_ui->treeView->resizeColumnToContents(0);
    m_ui->treeView->setCurrentIndex(m_model.IndexOfDesktop());
}

void DirViewer::SetTreeStyleSheet()
{
    if (gSkin != nullptr)
        m_ui->treeView->setFont(gSkin->GetFontStyle(11));
    m_ui->treeView->setStyleSheet(
        QStringLiteral("QTreeView{border:none; outline:none; }QTreeView::item{height:30px; border:none; "
                       "background-color:transparent;color: #484848;}") +
        QStringLiteral("QTreeView::branch:open:has-children:!has-siblings,QTreeView::branch:open:has-children:has-"
                       "siblings{image: url(%1);}QTreeView::branch:has-children:!has-siblings:closed,QTreeView::"
                       "branch:closed:has-children:has-siblings {image: url(%2);}")
            .arg(Pic("/button/dropdown_open"), Pic("/button/dropdown_collapse")) +
        QStringLiteral("QTreeView::item:selected{background-color:transparent; background: #fff2e7;}") +
        QStringLiteral("QTreeView::item:hover{background-color:transparent; background: #fff2e7;}"));
    m_ui->treeView->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal{margin: 0px;background:#ffffff;  height:6px; min-height:6;}QScrollBar::handle:"
        "horizontal{background:#c6c6c6; border:0; width:6;min-width:6;border-radius:3px;}QScrollBar::handle:"
        "horizontal:hover{background:#d3d3d3; border:0;}QScrollBar::sub-line:horizontal{background:transparent;"
        "width:0px;height:0px;border:0;}QScrollBar::add-line:horizontal{background:transparent;width:0px;height:"
        "0px;border:0;}"));
    m_ui->treeView->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QTreeView QScrollBar:vertical{margin: 0px;background:#ffffff; width: 6px;height:180px; max-width:6; "
        "min-height:180;}QTreeView QScrollBar::handle:vertical{background:#c6c6c6; border:0; height:40;min-height:"
        "40;border-radius:3px;}QTreeView QScrollBar::handle:vertical:hover{background:#d3d3d3; border:0;}QTreeView "
        "QScrollBar::sub-line:vertical{background:transparent;width:0px;height:0px;border:0;}QTreeView QScrollBar::"
        "add-line:vertical{background:transparent;width:0px;height:0px;border:0;}"));
    m_ui->treeView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_ui->treeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ui->treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->treeView->header()->setStretchLastSection(false);
}

void DirViewer::InitImage()
{
    setWindowFlags(windowFlags() | FramelessFlags());
    setAttribute(Qt::WA_TranslucentBackground);
    m_ui->btnClose->setImages(Pic("/Application/win_close_normal"), Pic("/Application/win_close_hover"),
                           Pic("/Application/win_close_pressing"), QString());
    m_ui->frameTitle->setStyleSheet(QStringLiteral("QFrame#frameTitle{border-top-left-radius:4px; "
                                                "border-top-right-radius:4px;border-image: url(%1)}")
                                     .arg(Pic("/Application/win_title_bg")));
    m_ui->label_icon->setPixmap(OwnImages::Pixmap(Pic("/Application/fennick_icon50")));
    m_ui->btnOK->setText(QObject::tr("OK"));
    m_ui->labelText->setText(QObject::tr("Input Path"));
    const QString normal = gSkin != nullptr ? gSkin->GetColorStyle(18) : QString();
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_ui->btnOK, "button80_2_normal.png", "button80_hover.png", "button80_pressing.png",
                           "button80_disable.png", normal, white, white, white,
                           CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/"));
    if (gSkin != nullptr) {
        m_ui->label_Title->setFont(gSkin->GetFontStyle(23));
        m_ui->label_Title->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_Tip->setFont(gSkin->GetFontStyle(15));
        m_ui->label_Tip->setStyleSheet(gSkin->GetColorStyle(16));
        m_ui->btnOK->setFont(gSkin->GetFontStyle(15));
        m_ui->labelText->setFont(gSkin->GetFontStyle(15));
        m_ui->labelText->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->lineEdit->setFont(gSkin->GetFontStyle(15));
    }
    m_ui->lineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{color:#999999; padding-bottom:2px; padding : 0px 10px 0px 10px; border:1px solid #858585; "
        "border-radius:2px;}QLineEdit::!enabled{color:#999999; padding-bottom:2px; padding-left:10px; border:1px "
        "solid #c3c3c3; border-radius:2px;}"));
}

void DirViewer::SlotClicked(const QModelIndex& index)
{
    CDirNode* node = m_model.nodeFromIndex(index);
    if (node == nullptr)
        return;
    QString text = node->m_fileInfo.filePath().isEmpty() ? QString() : node->m_fileInfo.absoluteFilePath();
    if (text.isEmpty())
        text = node->m_strName;
    m_ui->lineEdit->setText(text);
    m_ui->lineEdit->setToolTip(PlainToolTip(text));
}

void DirViewer::SlotTextChanged(const QString& text)
{
    bool valid = false;
    if (!text.isEmpty()) {
        switch (m_nSelectModel) {
        case SelectVirFile:
            valid = checkVirFile(text);
            break;
        case SelectScanPath:
            valid = checkScanPath(text);
            break;
        case SelectRecoverPath:
            valid = checkRecoverPath(text);
            break;
        default:
            break;
        }
    }
    m_ui->btnOK->setEnabled(valid);
}

bool DirViewer::checkVirFile(const QString& path) const
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString suffix = path.mid(dot + 1);
    if (!m_listFilter.contains(suffix, Qt::CaseInsensitive))
        return false;
    return QFileInfo(path).isFile();
}

bool DirViewer::checkScanPath(const QString& path) const
{
    if (path == QObject::tr("Trash"))
        return true;
    return QFileInfo(path).isDir();
}

bool DirViewer::checkRecoverPath(const QString& path) const
{
    return QFileInfo(path).isDir();
}

void DirViewer::SlotOK()
{
    accept();
}

void DirViewer::SlotExpanded(const QModelIndex& index)
{
    m_model.LoadGrandChild(index);
}

void DirViewer::SlotCollapsed(const QModelIndex& index)
{
    m_model.ClearGrandChild(index);
}

QString DirViewer::GetLocationPath() const
{
    return m_ui->lineEdit->text();
}

void DirViewer::SetFilterList(QStringList& list)
{
    m_model.SetFilterList(list);
    m_listFilter = list;
    OnReloadComputer();
}

void DirViewer::OnReloadComputer()
{
    emit m_ui->treeView->clicked(m_model.IndexOfDesktop());
    SlotTextChanged(m_ui->lineEdit->text());
    m_ui->treeView->setCurrentIndex(m_model.IndexOfDesktop());
    m_ui->treeView->collapse(m_model.IndexOfComputer());
    m_ui->treeView->expand(m_model.IndexOfComputer());
    m_ui->treeView->resizeColumnToContents(0);
}
