/*
 * Builds the generation options dialog and exchanges its settings with the public members. The
 * constructor lays out the controls and ties the language list to m_nLanguage. On the first show
 * the list selects the preset language and the members are copied into the controls. OK copies the
 * controls back before closing. The language code is not part of that exchange: it follows each
 * selection change instead, so a caller sets every member after construction and before exec.
 */
#include "dialogs/gen_html_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/gui_text.h"
#include "dialogs/ok_cancel_row.h"
#include "dialogs/options_controls.h"

namespace qs::gui {

namespace {

QGroupBox* Group(const char* title, QWidget* parent) {
  return new QGroupBox(QString::fromUtf8(title), parent);
}

}  // namespace

GenHtmlDlg::GenHtmlDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog156"));
  setWindowTitle(QString::fromUtf8("选项"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  auto* layout = new QVBoxLayout(this);

  // The list holds the three page languages with their codes as item data; selecting one happens
  // on the first show, not here.
  QGroupBox* language = Group("您喜欢的语言类型:", this);
  m_comboLanguage = NewLanguageList(language);
  (new QVBoxLayout(language))->addWidget(m_comboLanguage);
  layout->addWidget(language);

  QGroupBox* title = Group("请指定此工程的标题", this);
  m_editTitle = new QLineEdit(title);
  m_editTitle->setObjectName(QStringLiteral("edit1031"));
  (new QVBoxLayout(title))->addWidget(m_editTitle);
  layout->addWidget(title);

  // Each group fills its array in the order protected, public, private, the same order in which
  // UpdateData pairs the boxes with the member flags.
  layout->addWidget(
      NewAccessGroup(QString::fromUtf8("显示函数类型:"), {1004, 1008, 1009}, m_checkFunctions, this));
  layout->addWidget(
      NewAccessGroup(QString::fromUtf8("显示变量类型:"), {1010, 1011, 1012}, m_checkVariables, this));

  QGroupBox* other = Group("其他", this);
  auto* otherLayout = new QVBoxLayout(other);
  auto* note = new QLabel(QString::fromUtf8("如果您需要重新创建整个文档，请选择下面这个选项。"), other);
  note->setWordWrap(true);
  otherLayout->addWidget(note);
  m_checkRebuild = new QCheckBox(QString::fromUtf8("彻底重新建立"), other);
  m_checkRebuild->setObjectName(QStringLiteral("check1017"));
  otherLayout->addWidget(m_checkRebuild);
  m_checkPngImages = new QCheckBox(QString::fromUtf8("PNG 图像"), other);
  m_checkPngImages->setObjectName(QStringLiteral("check1050"));
  otherLayout->addWidget(m_checkPngImages);
  m_checkSite = new QCheckBox(QString::fromUtf8("浏览器网站（UTF-8 HTML5，带目录、搜索和 SVG 图）"), other);
  m_checkSite->setObjectName(QStringLiteral("check1051"));
  m_checkSite->setToolTip(
      QString::fromUtf8("写出 Site_Eng、Site_Chs 或 Site_Cht 文件夹中的网站，而不是帮助文件所用的页面"));
  otherLayout->addWidget(m_checkSite);
  layout->addWidget(other);

  AddOkCancelRow(this, layout);
  // Connected only after the items are added, because adding the first item selects it; tracking
  // from the start would overwrite the caller's preset code with the first item's code.
  TrackLanguage(m_comboLanguage, &m_nLanguage);
}

void GenHtmlDlg::showEvent(QShowEvent* event) {
  // Done on the first show rather than in the constructor, since the caller presets the members
  // only between construction and exec; a later show keeps what the user has edited.
  if (!m_bInitialised) {
    m_bInitialised = true;
    // Selecting emits a change that writes back the same code; a code the list lacks leaves index
    // -1, which tracking ignores, so m_nLanguage keeps it.
    SelectLanguage(m_comboLanguage, m_nLanguage);
    UpdateData(false);
  }
  QDialog::showEvent(event);
}

void GenHtmlDlg::UpdateData(bool save) {
  ExchangeAccessChecks(save, m_checkFunctions,
                       {&m_bShowProtectedFunctions, &m_bShowPublicFunctions, &m_bShowPrivateFunctions});
  ExchangeAccessChecks(save, m_checkVariables,
                       {&m_bShowProtectedVariables, &m_bShowPublicVariables, &m_bShowPrivateVariables});
  if (save) {
    m_strTitle = ToProjectKeeping(m_editTitle->text(), m_strTitle);
    m_bRebuild = m_checkRebuild->isChecked();
    m_bPngImages = m_checkPngImages->isChecked();
    m_bSite = m_checkSite->isChecked();
  } else {
    m_editTitle->setText(FromProject(m_strTitle));
    m_checkRebuild->setChecked(m_bRebuild);
    m_checkPngImages->setChecked(m_bPngImages);
    m_checkSite->setChecked(m_bSite);
  }
}

// Only OK saves; Cancel closes without UpdateData, so the members keep the caller's values.
void GenHtmlDlg::accept() {
  UpdateData(true);
  QDialog::accept();
}

}  // namespace qs::gui
