/*
 * Builds a folder's line from a tree node, copying the name and count once and keeping the node
 * pointer for later reads of its check state. A user's click travels from the box through
 * SlotCheckStateChange to SignalCheckStateChange. States set from code do not take that path,
 * because a check box emits clicked only for user action, so an owner can bring the box in line
 * with the tree without being told of its own change.
 */
#include "CDirTreeCheckBox.h"

#include "FennickDebug.h"
#include "ui_CDirTreeCheckBox.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "ListCheckBoxStyle.h"
#include "ListToolTip.h"
#include "OwnImages.h"

#include <QDebug>

// A null node gives an empty name and a count of 0. Node and item are kept as plain pointers and
// not deleted here, so the node must outlive any call of UpdateCheckBoxState.
CDirTreeCheckBox::CDirTreeCheckBox(TREEVIEWTYPE* node, QTreeWidgetItem* item, QWidget* parent)
    : QWidget(parent),
      m_ui(new Ui::CDirTreeCheckBox),
      m_pItem(item),
      m_strDirName(node ? node->strName : QString()),
      m_nFileCount(node ? node->nFileCount : 0),
      m_pNode(node)
{
    m_ui->setupUi(this);
    setFixedHeight(28);
    setMinimumWidth(260);
    m_ui->checkBox->setEnabled(false);
    m_ui->checkBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row));
    m_ui->label_image->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/files_view/files20_icon"), 0)));
    m_ui->label_image->setScaledContents(true);
    // Folder names come from a disk: shown as written, never as markup.
    m_ui->label_dirName->setTextFormat(Qt::PlainText);
    m_ui->label_dirName->setAttribute(Qt::WA_TranslucentBackground);
    m_ui->label_dirName->setStyleSheet(QStringLiteral("background:transparent;") +
                                       (gSkin ? gSkin->GetColorStyle(13) : QStringLiteral("color:rgb(72, 72, 72);")));
    if (gSkin)
        m_ui->label_dirName->setFont(gSkin->GetFontStyle(11));
    SetText();
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotCheckStateChange(bool)));
}

CDirTreeCheckBox::~CDirTreeCheckBox()
{
    delete m_ui;
}

QCheckBox* CDirTreeCheckBox::CheckBox() const
{
    return m_ui->checkBox;
}

QLabel* CDirTreeCheckBox::NameLabel() const
{
    return m_ui->label_dirName;
}

void CDirTreeCheckBox::SetText()
{
    const int slash = m_strDirName.lastIndexOf(QLatin1Char('/'));
    // A folder "All Files/Photo" with 12 files reads "Photo(12)". The name is joined on after arg
    // has run, so a "%1" inside a folder name stays as written.
    const QString text = (slash < 0 ? m_strDirName : m_strDirName.mid(slash + 1)) +
                         QStringLiteral("(%1)").arg(m_nFileCount);
    m_ui->label_dirName->setText(text);
    m_ui->label_dirName->setToolTip(ListToolTipText(text));
}

void CDirTreeCheckBox::SetFileCount(long long count)
{
    m_nFileCount = count;
    SetText();
}

Qt::CheckState CDirTreeCheckBox::CheckState() const
{
    return m_ui->checkBox->checkState();
}

void CDirTreeCheckBox::SetCheckState(Qt::CheckState state)
{
    m_ui->checkBox->setCheckState(state);
}

void CDirTreeCheckBox::SetChecked(bool checked)
{
    m_ui->checkBox->setChecked(checked);
}

void CDirTreeCheckBox::SetEnabled(bool enabled)
{
    m_ui->checkBox->setEnabled(enabled);
}

bool CDirTreeCheckBox::IsCheckable() const
{
    return m_ui->checkBox->isCheckable();
}

// A null node, or a state that is none of the three Qt values, leaves the box as it was.
void CDirTreeCheckBox::UpdateCheckBoxState()
{
    if (!m_pNode)
        return;
    const int state = m_pNode->nCheckState;
    if (state == Qt::Unchecked || state == Qt::PartiallyChecked || state == Qt::Checked)
        m_ui->checkBox->setCheckState(static_cast<Qt::CheckState>(state));
}

// The constructor has already made this connection; the unique flag keeps a click from being
// reported twice.
void CDirTreeCheckBox::InitConnect()
{
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotCheckStateChange(bool)), Qt::UniqueConnection);
}

void CDirTreeCheckBox::SlotCheckStateChange(bool checked)
{
    qCDebug(fennickDebug) << "CDirTreeCheckBox: check box of" << m_strDirName << "clicked:" << checked;
    emit SignalCheckStateChange(m_pItem, checked, m_pNode);
}
