/*
 * Collects the HTML help project settings: a title, four file names and a default topic chosen
 * from the language's page folder. The caller presets the m_str fields, and OnInitDialog copies
 * them into the controls on first show and fills the topic combo, whose items keep each page
 * name's raw bytes. accept reads the edits back and checks completeness through
 * FirstMissingHelpSetting on a scratch CWorkSpaceObj. It then requires the four file names to be
 * plain names. Any failure shows a message, focuses the control named by its id, and keeps the
 * dialog open.
 */
#include "dialogs/gen_help_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

namespace {

// Wide enough for 40 characters of text, frame and margins included.
void ShowFortyCharacters(QWidget* field) {
  // For example, if 'x' is 7 pixels wide, the minimum width is 40 × 7 + 16 = 296 pixels.
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('x'))) + 16);
}

// id gives both the object name "edit<id>" and the number Control maps back to this edit. Each
// call appends a row at rowCount(), so rows follow call order.
QLineEdit* AddEdit(QGridLayout* grid, int id, const char* label, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  ShowFortyCharacters(edit);
  auto* text = new QLabel(QString::fromUtf8(label), parent);
  // The buddy lets the label's & mnemonic move focus to the edit.
  text->setBuddy(edit);
  const int row = grid->rowCount();
  grid->addWidget(text, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

}  // namespace

CGenHelpDlg::CGenHelpDlg(std::string projectDir, int language, QWidget* parent)
    : QDialog(parent), m_strProjectDir(std::move(projectDir)), m_nLanguage(language) {
  setObjectName(QStringLiteral("dialog167"));
  setWindowTitle(QString::fromUtf8("HTML帮助系统"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QString::fromUtf8(
          "   "
          "请在下面输入您对此帮助系统工程文件的描述文本，这些信息将用于创建新的HTML格式帮助系统的工程文件。"),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* grid = new QGridLayout;
  m_editTitle = AddEdit(grid, 1219, "标题(&T)", this);
  m_editProjectFile = AddEdit(grid, 1034, "工程文件名称&P(*.hhp):", this);
  m_editContentsFile = AddEdit(grid, 1018, "帮助主题文件名称&O(*.hhc):", this);
  m_editIndexFile = AddEdit(grid, 1019, "帮助系统索引文件名称&I(*.hhk):", this);
  m_editCompiledFile = AddEdit(grid, 1020, "编译后的帮助系统文件名称&C(*.chm)", this);
  m_comboDefaultTopic = new QComboBox(this);
  m_comboDefaultTopic->setObjectName(QStringLiteral("combo1000"));
  ShowFortyCharacters(m_comboDefaultTopic);
  auto* topicLabel = new QLabel(QString::fromUtf8("缺省显示页文件名称&D:"), this);
  topicLabel->setBuddy(m_comboDefaultTopic);
  const int row = grid->rowCount();
  grid->addWidget(topicLabel, row, 0);
  grid->addWidget(m_comboDefaultTopic, row, 1);
  layout->addLayout(grid);

  AddOkCancelRow(this, layout);
  // This is connected after construction; OnInitDialog blocks the combo's signals while it refills
  // the combo.
  connect(m_comboDefaultTopic, &QComboBox::currentIndexChanged, this, &CGenHelpDlg::OnSelchangeDefaultTopic);
}

void CGenHelpDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CGenHelpDlg::OnInitDialog() {
  m_editTitle->setText(FromProject(m_strTitle));
  m_editProjectFile->setText(FromProject(m_strProjectFile));
  m_editContentsFile->setText(FromProject(m_strContentsFile));
  m_editIndexFile->setText(FromProject(m_strIndexFile));
  m_editCompiledFile->setText(FromProject(m_strCompiledFile));

  // The pages of the language's page folder, in listing order; each item
  // keeps the name's bytes, which become the default topic as they are.
  const std::vector<std::string> pages = ListDefaultTopicCandidates(m_strProjectDir, m_nLanguage);
  // Blocking keeps clear and addItem from calling OnSelchangeDefaultTopic and overwriting the
  // preset topic before it is matched.
  const QSignalBlocker block(m_comboDefaultTopic);
  m_comboDefaultTopic->clear();
  for (const std::string& page : pages)
    m_comboDefaultTopic->addItem(FromProject(page), QByteArray(page.data(), qsizetype(page.size())));
  // When nothing matches, the index is negative: the combo shows no selection and
  // m_strDefaultTopic keeps its preset.
  const int match = MatchDefaultTopic(pages, m_strDefaultTopic);
  m_comboDefaultTopic->setCurrentIndex(match);
  // On a match, the topic takes the page name exactly as listed.
  if (match >= 0) m_strDefaultTopic = pages[size_t(match)];
}

void CGenHelpDlg::OnSelchangeDefaultTopic(int index) {
  // Index -1, from an empty combo or no selection, clears the topic.
  m_strDefaultTopic =
      index >= 0 ? m_comboDefaultTopic->itemData(index).toByteArray().toStdString() : std::string();
}

// Maps the ids given to AddEdit, and the combo's 1000, back to their controls. An unknown id
// yields null, so Refuse then shows its message without moving focus.
QWidget* CGenHelpDlg::Control(int id) const {
  switch (id) {
    case 1000:
      return m_comboDefaultTopic;
    case 1018:
      return m_editContentsFile;
    case 1019:
      return m_editIndexFile;
    case 1034:
      return m_editProjectFile;
    case 1219:
      return m_editTitle;
    case 1020:
      return m_editCompiledFile;
    default:
      return nullptr;
  }
}

void CGenHelpDlg::Refuse(int id, const QString& message) {
  MessageBox(this, message, MB_ICONINFORMATION);
  if (QWidget* control = Control(id)) control->setFocus(Qt::OtherFocusReason);
}

void CGenHelpDlg::accept() {
  m_strTitle = ToProjectKeeping(m_editTitle->text(), m_strTitle);
  m_strProjectFile = ToProjectKeeping(m_editProjectFile->text(), m_strProjectFile);
  m_strContentsFile = ToProjectKeeping(m_editContentsFile->text(), m_strContentsFile);
  m_strIndexFile = ToProjectKeeping(m_editIndexFile->text(), m_strIndexFile);
  m_strCompiledFile = ToProjectKeeping(m_editCompiledFile->text(), m_strCompiledFile);
  // The topic is read again from the combo, because its signal may not have fired since
  // OnInitDialog.
  OnSelchangeDefaultTopic(m_comboDefaultTopic->currentIndex());

  // A scratch workspace used only for the completeness check; it is discarded when accept returns.
  CWorkSpaceObj settings;
  settings.m_strHelpTitle = m_strTitle;
  settings.m_strHelpProjectFile = m_strProjectFile;
  settings.m_strHelpContentsFile = m_strContentsFile;
  settings.m_strHelpIndexFile = m_strIndexFile;
  settings.m_strHelpCompiledFile = m_strCompiledFile;
  settings.m_strHelpDefaultTopic = m_strDefaultTopic;
  // A nonzero result is the control id of the first missing setting, which picks both the message
  // and the control focused; 0 means every setting is present.
  if (const int missing = FirstMissingHelpSetting(settings)) {
    Refuse(missing, FromUtf8(HelpSettingMissingMessage(missing)));
    return;
  }
  // The help files are written into the language folder and nowhere else.
  const std::pair<int, const std::string*> names[] = {{1034, &m_strProjectFile},
                                                      {1018, &m_strContentsFile},
                                                      {1019, &m_strIndexFile},
                                                      {1020, &m_strCompiledFile}};
  // The names are checked in the order listed and the first that fails is refused; the title is
  // not checked here.
  for (const auto& [id, name] : names) {
    if (!IsPlainFileName(*name)) {
      Refuse(id, QStringLiteral("\"%1\" is not a plain file name: the help files are written into the "
                                "output folder only.")
                     .arg(FromProject(*name)));
      return;
    }
  }
  QDialog::accept();
}

}  // namespace qs::gui
