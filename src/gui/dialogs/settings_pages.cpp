/*
 * Builds the three settings pages and the small controls they use. Each page keeps public members
 * that the caller fills before the dialog starts. OnInitDialog copies those members into the
 * controls, and OnOK copies the controls back; the general page also records whether the language
 * changed. The chart page mirrors its four colour pickers and its shadow controls into its members
 * while the user works, and it pushes them to a preview widget on each change. A spin control
 * steps a number in a buddy edit within a range, and a helper parses the shadow size from the
 * edit's text.
 */
#include "dialogs/settings_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/gui_text.h"
#include "core/model/workspace.h"
#include "dialogs/options_controls.h"
#include "dialogs/settings_preview.h"
#include "dialogs/wizard_controls.h"
#include "support/colour_picker.h"

namespace qs::gui {

namespace {

QLabel* Note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

// The chart page's colours: member, picker id, label, and the project's
// default colour that "Automatic" stands for.
struct ChartColour {
  COLORREF CProjectSettingDlg1::*member;
  int id;
  const char* label;
  // The project setting whose default value replaces an Automatic choice.
  COLORREF CWorkSpaceObj::*setting;
};
constexpr ChartColour kColours[4] = {
    {&CProjectSettingDlg1::m_crBackground, 1001, "背景颜色:", &CWorkSpaceObj::m_clrChartBackground},
    {&CProjectSettingDlg1::m_crBaseClass, 1020, "所有基类颜色:", &CWorkSpaceObj::m_clrBaseClass},
    {&CProjectSettingDlg1::m_crDerivedClass, 1007, "所有继承类颜色:", &CWorkSpaceObj::m_clrDerivedClass},
    {&CProjectSettingDlg1::m_crComponentClass, 1021,
     "第三方组件类颜色:", &CWorkSpaceObj::m_clrComponentClass},
};

// Reads the default from a project object that is default-constructed once on first use, so the
// defaults come only from the project type's initialisers.
COLORREF DefaultColour(const ChartColour& colour) {
  static const CWorkSpaceObj defaults;
  return defaults.*colour.setting;
}

}  // namespace

// ---- up-down control ----------------------------------------------------------

CSpinButtonCtrl::CSpinButtonCtrl(int id, QWidget* parent) : QWidget(parent) {
  // The id is used only in the object name.
  setObjectName(QStringLiteral("spin%1").arg(id));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Builds the up arrow first and then the down arrow. Each click steps by the arrow's sign, and
  // auto-repeat keeps stepping while the arrow is held.
  for (int step : {1, -1}) {
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(step > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    arrow->setFixedSize(16, 11);
    column->addWidget(arrow);
    connect(arrow, &QToolButton::clicked, this, [this, step] { Step(step); });
  }
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
}

int CSpinButtonCtrl::GetPos() const {
  // The bounds are ordered first, so a range given upside down still clamps correctly.
  const int lower = std::min(m_nLower, m_nUpper), upper = std::max(m_nLower, m_nUpper);
  int pos = m_nPos;
  if (m_pBuddy) {
    bool ok = false;
    // A number in the buddy, read in the control's base, takes priority over the stored position.
    // With range 0..20, "25" gives 20, and "abc" gives the stored position clamped to the range.
    const int typed = m_pBuddy->text().trimmed().toInt(&ok, m_nBase);
    if (ok) pos = typed;
  }
  return std::clamp(pos, lower, upper);
}

void CSpinButtonCtrl::SetPos(int pos) { m_nPos = pos; }

void CSpinButtonCtrl::Step(int steps) {
  const int lower = std::min(m_nLower, m_nUpper), upper = std::max(m_nLower, m_nUpper);
  // Steps from the clamped position, so at 20 with range 0..20 the up arrow leaves 20. The result
  // is written into the buddy's text, which on the chart page fires its text-changed handler.
  m_nPos = std::clamp(GetPos() + steps, lower, upper);
  if (m_pBuddy) m_pBuddy->setText(QString::number(m_nPos, m_nBase));
}

// empty is taken from the untrimmed text, so an edit holding only blanks counts as non-empty and
// yields 0.
int ShadowSizeFromText(const QString& text, bool* empty) {
  const QString trimmed = text.trimmed();
  if (empty) *empty = text.isEmpty();
  bool ok = false;
  const int value = trimmed.toInt(&ok, 10);
  // Non-numbers give 0 rather than an error: " 7 " gives 7, and "7px" gives 0.
  return ok ? value : 0;
}

// ---- page 0 -------------------------------------------------------------------

CProjectSettingDlg::CProjectSettingDlg(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dialog162"));
  auto* layout = new QVBoxLayout(this);

  m_editTitle = NewFixedEdit(1031, this);
  layout->addWidget(NewBuddyLabel("标题：", m_editTitle, this));
  layout->addWidget(m_editTitle);

  // The three ids create the group's boxes. UpdateData pairs them, in order, with the protected,
  // public and private flags.
  layout->addWidget(
      NewAccessGroup(QString::fromUtf8("显示函数类型"), {1004, 1008, 1009}, m_checkFunctions, this));
  layout->addWidget(
      NewAccessGroup(QString::fromUtf8("显示变量类型"), {1010, 1011, 1012}, m_checkVariables, this));

  auto* language = new QGroupBox(QString::fromUtf8("请选择您喜欢的语言"), this);
  m_comboLanguage = NewLanguageList(language);
  m_comboLanguage->setFont(DialogFixedFont());
  (new QVBoxLayout(language))->addWidget(m_comboLanguage);
  layout->addWidget(language);

  m_editDescription = new QPlainTextEdit(this);
  m_editDescription->setObjectName(QStringLiteral("edit1032"));
  m_editDescription->setFont(DialogFixedFont());
  layout->addWidget(NewBuddyLabel("说明：", m_editDescription, this));
  layout->addWidget(m_editDescription, 1);
}

void CProjectSettingDlg::OnInitDialog() {
  // The combo shows the member's language before tracking begins. After that, m_nLanguage follows
  // the combo directly, and OnOK compares it with m_nOldLanguage.
  SelectLanguage(m_comboLanguage, m_nLanguage);
  // From now on a new selection takes effect at once.
  TrackLanguage(m_comboLanguage, &m_nLanguage);
  UpdateData(false);
}

void CProjectSettingDlg::UpdateData(bool save) {
  ExchangeAccessChecks(save, m_checkFunctions,
                       {&m_bProtectedFunctions, &m_bPublicFunctions, &m_bPrivateFunctions});
  ExchangeAccessChecks(save, m_checkVariables,
                       {&m_bProtectedVariables, &m_bPublicVariables, &m_bPrivateVariables});
  if (save) {
    // Edited text goes back through ToProjectKeeping, with the current member passed along. The
    // members stay in the project's code page, and FromProject converts them for display.
    m_strTitle = ToProjectKeeping(m_editTitle->text(), m_strTitle);
    m_strDescription = ToProjectKeeping(m_editDescription->toPlainText(), m_strDescription);
  } else {
    m_editTitle->setText(FromProject(m_strTitle));
    m_editDescription->setPlainText(FromProject(m_strDescription));
  }
}

void CProjectSettingDlg::OnOK() {
  UpdateData(true);
  // The combo's tracking has already written the language, so only the changed flag is computed
  // here.
  m_bLanguageChanged = m_nLanguage != m_nOldLanguage;
}

// ---- page 1 -------------------------------------------------------------------

CProjectSettingDlg1::CProjectSettingDlg1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dialog169"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Note("   在下面您可以设置类结构流程图的外观。在设置完成后您需要重新产生帮助系统文件才能够察看得到效果.",
           this));

  auto* look = new QGroupBox(QString::fromUtf8("外观"), this);
  auto* grid = new QGridLayout(look);
  // There are two pickers per row: i / 2 gives the row and (i % 2) * 2 gives the label column. For
  // example, picker 3 sits in row 1, with its label in column 2 and the picker in column 3.
  for (int i = 0; i < 4; ++i) {
    m_pickers[i] = new CColourPicker(kColours[i].id, look);
    // The preview follows the selection while the palette is open.
    m_pickers[i]->SetSelectionMode(true);
    grid->addWidget(NewBuddyLabel(kColours[i].label, m_pickers[i], look), i / 2, (i % 2) * 2);
    grid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
  }
  m_checkShadow = new QCheckBox(QString::fromUtf8("显示阴影"), look);
  m_checkShadow->setObjectName(QStringLiteral("check1004"));
  m_editShadowSize = NewFixedEdit(1031, look);
  m_editShadowSize->setMaximumWidth(60);
  m_spinShadowSize = new CSpinButtonCtrl(1025, look);
  m_spinShadowSize->SetBuddy(m_editShadowSize);
  auto* shadow = new QHBoxLayout;
  shadow->addWidget(m_checkShadow);
  shadow->addStretch(1);
  shadow->addWidget(NewBuddyLabel("阴影大小:", m_editShadowSize, look));
  shadow->addWidget(m_editShadowSize);
  shadow->addWidget(m_spinShadowSize);
  // The shadow row spans all four columns below the two colour rows.
  grid->addLayout(shadow, 2, 0, 1, 4);
  layout->addWidget(look);

  m_pPreview = new CChartPreview(this);
  layout->addWidget(m_pPreview, 0, Qt::AlignHCenter);
  layout->addStretch(1);

  for (CColourPicker* picker : m_pickers) {
    // Selection, close-up and cancel repaint; the drop-down only takes the
    // colours.
    connect(picker, &CColourPicker::SelChange, this, [this] { Repaint(); });
    connect(picker, &CColourPicker::CloseUp, this, [this] { Repaint(); });
    connect(picker, &CColourPicker::SelEndCancel, this, [this] { Repaint(); });
    connect(picker, &CColourPicker::DropDown, this, [this] { CopyColours(); });
  }
  // The handler is connected to clicked, not toggled, so only the user's clicks flip m_bShadow;
  // setChecked in OnInitDialog leaves the member alone.
  connect(m_checkShadow, &QCheckBox::clicked, this, &CProjectSettingDlg1::OnShadowClicked);
}

void CProjectSettingDlg1::OnInitDialog() {
  for (int i = 0; i < 4; ++i) {
    // The opening colours are kept so CopyColours can tell a project value that was already
    // CLR_DEFAULT from an Automatic chosen now.
    m_crOpened[i] = this->*kColours[i].member;
    m_pickers[i]->SetColour(m_crOpened[i]);
  }
  m_spinShadowSize->SetBase(10);
  m_spinShadowSize->SetRange(0, 20);
  m_spinShadowSize->SetPos(m_nShadowSize);
  m_checkShadow->setChecked(m_bShadow != 0);
  // Disconnecting before setText stops the initial text from running OnShadowSizeChanged. It also
  // stops a repeated OnInitDialog from adding a duplicate connection.
  disconnect(m_editShadowSize, nullptr, this, nullptr);
  m_editShadowSize->setText(QString::number(m_nShadowSize));
  connect(m_editShadowSize, &QLineEdit::textChanged, this, &CProjectSettingDlg1::OnShadowSizeChanged);
  Repaint();
}

void CProjectSettingDlg1::CopyColours() {
  for (int i = 0; i < 4; ++i) {
    // For example, a background opened as 0xFFFFFF and switched to Automatic takes the project's
    // default, while one opened as CLR_DEFAULT stays CLR_DEFAULT.
    COLORREF colour = m_pickers[i]->GetColour();
    // "Automatic" chosen here gives the setting's default colour; a value
    // the project already held is kept as it is.
    if (colour == CLR_DEFAULT && m_crOpened[i] != CLR_DEFAULT) colour = DefaultColour(kColours[i]);
    this->*kColours[i].member = colour;
  }
}

void CProjectSettingDlg1::Repaint() {
  // The pickers are copied first, so the preview shows the colours being selected rather than the
  // last stored ones.
  CopyColours();
  ChartPreviewLook look;
  look.background = m_crBackground;
  look.baseClass = m_crBaseClass;
  look.derivedClass = m_crDerivedClass;
  look.componentClass = m_crComponentClass;
  look.shadow = m_bShadow != 0;
  look.shadowSize = m_nShadowSize;
  m_pPreview->SetLook(look);
}

void CProjectSettingDlg1::OnShadowClicked() {
  // Toggles the member instead of reading the box. The two stay in step because, after
  // OnInitDialog's setChecked, only clicks change the box.
  m_bShadow = m_bShadow ? 0 : 1;
  Repaint();
}

void CProjectSettingDlg1::OnShadowSizeChanged(const QString& text) {
  bool empty = false;
  const int size = ShadowSizeFromText(text, &empty);
  // An empty edit leaves the size unchanged while the user retypes, and the preview keeps the old
  // size. Text of only blanks, or non-numeric text, sets 0.
  if (!empty) m_nShadowSize = size;
  Repaint();
}

void CProjectSettingDlg1::OnOK() {
  CopyColours();
  // The box's state, not the toggled member, decides the final value.
  m_bShadow = m_checkShadow->isChecked() ? 1 : 0;
  // Typed values outside the arrows' range are taken as they are.
  m_nShadowSize = ShadowSizeFromText(m_editShadowSize->text());
}

// ---- page 2 -------------------------------------------------------------------

namespace {
constexpr struct {
  std::string CProjectSettingDlg2::*member;
  int id;
  const char* label;
} kAuthorFields[6] = {
    {&CProjectSettingDlg2::m_strAuthor, 1032, "作者(&A):"},
    {&CProjectSettingDlg2::m_strDepartment, 1033, "部门(&D):"},
    {&CProjectSettingDlg2::m_strEmail, 1034, "&E-Mail:"},
    {&CProjectSettingDlg2::m_strUrl, 1035, "URL:"},
    {&CProjectSettingDlg2::m_strCompany, 1023, "公司名称(&M):"},
    {&CProjectSettingDlg2::m_strCopyright, 1024, "版权说明(&C):"},
};
}  // namespace

CProjectSettingDlg2::CProjectSettingDlg2(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dialog171"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Note("  "
           "请在下面依次输入作者、作者所在的部门、E-"
           "MAIL、URL、公司名称以及关于当前的帮助系统的版权申明。这些信息将在自"
           "动放在产生的HTML文档中。",
           this));
  auto* grid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    m_edits[i] = NewFixedEdit(kAuthorFields[i].id, this);
    grid->addWidget(NewBuddyLabel(kAuthorFields[i].label, m_edits[i], this), i, 0);
    grid->addWidget(m_edits[i], i, 1);
  }
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CProjectSettingDlg2::OnInitDialog() {
  // Each field is converted from the project's code page for display.
  for (int i = 0; i < 6; ++i) m_edits[i]->setText(FromProject(this->*kAuthorFields[i].member));
}

void CProjectSettingDlg2::OnOK() {
  // Each edit is converted back with the current member passed along, in the same way the general
  // page handles title and description.
  for (int i = 0; i < 6; ++i) {
    std::string& member = this->*kAuthorFields[i].member;
    member = ToProjectKeeping(m_edits[i]->text(), member);
  }
}

}  // namespace qs::gui
