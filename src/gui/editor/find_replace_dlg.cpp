/*
 * Builds the editor's modeless find dialog, or, with replace set, its replace dialog. The dialog
 * holds only the search inputs and passes each button press on through the findNext,
 * replaceCurrent and replaceAll signals. On each signal the owner reads the inputs back with
 * Options() and, for replacing, ReplaceText(); SetOptions() fills them in before showing. The
 * replace variant adds a second field and two replace buttons but has no direction group, so it
 * always reports forward. Search buttons are disabled while the find field is empty.
 */
#include "editor/find_replace_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qs::gui {

namespace {

// Names each button "button<id>", so ids 1, 2, 1024 and 1025 become button1, button2, button1024
// and button1025; the enabling lambda below tells Cancel apart by the name button2.
QPushButton* Button(QWidget* parent, const QString& text, int id) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("button%1").arg(id));
  return button;
}

}  // namespace

CFindReplaceDlg::CFindReplaceDlg(bool replace, QWidget* parent) : QDialog(parent), m_bReplace(replace) {
  setObjectName(replace ? QStringLiteral("dialog1541") : QStringLiteral("dialog1540"));
  setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
  setModal(false);

  auto* fields = new QGridLayout;
  m_pFind = new QLineEdit(this);
  m_pFind->setObjectName(QStringLiteral("edit1152"));
  auto* findLabel = new QLabel(QStringLiteral("查找内容(&N):"), this);
  findLabel->setBuddy(m_pFind);
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(m_pFind, 0, 1);
  if (replace) {
    m_pReplace = new QLineEdit(this);
    m_pReplace->setObjectName(QStringLiteral("edit1153"));
    auto* replaceLabel = new QLabel(QStringLiteral("替换为(&P):"), this);
    replaceLabel->setBuddy(m_pReplace);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(m_pReplace, 1, 1);
  }
  m_pWholeWord = new QCheckBox(QStringLiteral("全字匹配(&W)"), this);
  m_pWholeWord->setObjectName(QStringLiteral("check1040"));
  m_pMatchCase = new QCheckBox(QStringLiteral("区分大小写(&C)"), this);
  m_pMatchCase->setObjectName(QStringLiteral("check1041"));
  auto* checks = new QVBoxLayout;
  checks->addWidget(m_pWholeWord);
  checks->addWidget(m_pMatchCase);
  auto* options = new QHBoxLayout;
  options->addLayout(checks);
  if (!replace) {
    auto* direction = new QGroupBox(QStringLiteral("方向"), this);
    m_pUp = new QRadioButton(QStringLiteral("向上(&U)"), direction);
    m_pUp->setObjectName(QStringLiteral("radio1056"));
    m_pDown = new QRadioButton(QStringLiteral("向下(&D)"), direction);
    m_pDown->setObjectName(QStringLiteral("radio1057"));
    // Down starts checked so a fresh find dialog searches forward, matching the FindOptions
    // default.
    m_pDown->setChecked(true);
    auto* box = new QHBoxLayout(direction);
    box->addWidget(m_pUp);
    box->addWidget(m_pDown);
    options->addWidget(direction);
  }
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  left->addStretch();

  auto* buttons = new QVBoxLayout;
  QPushButton* next = Button(this, QStringLiteral("查找下一个(&F)"), 1);
  next->setDefault(true);
  buttons->addWidget(next);
  connect(next, &QPushButton::clicked, this, &CFindReplaceDlg::findNext);
  if (replace) {
    QPushButton* one = Button(this, QStringLiteral("替换(&R)"), 1024);
    QPushButton* all = Button(this, QStringLiteral("全部替换(&A)"), 1025);
    buttons->addWidget(one);
    buttons->addWidget(all);
    connect(one, &QPushButton::clicked, this, &CFindReplaceDlg::replaceCurrent);
    connect(all, &QPushButton::clicked, this, &CFindReplaceDlg::replaceAll);
  }
  QPushButton* cancel = Button(this, QStringLiteral("取消"), 2);
  buttons->addWidget(cancel);
  buttons->addStretch();
  connect(cancel, &QPushButton::clicked, this, &CFindReplaceDlg::reject);

  // The buttons that search are enabled while there is something to find.
  auto update = [this, buttons] {
    // Cancel is recognised only by its object name "button2"; giving it another id would disable
    // it along with the search buttons. The stretch item has no widget, so the cast yields null
    // and it is skipped.
    for (int i = 0; i < buttons->count(); ++i)
      if (auto* b = qobject_cast<QPushButton*>(buttons->itemAt(i)->widget()))
        if (b->objectName() != QLatin1String("button2")) b->setEnabled(!m_pFind->text().isEmpty());
  };
  connect(m_pFind, &QLineEdit::textChanged, this, update);
  // Run once now because the field starts empty and no textChanged arrives until the user types.
  update();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
}

FindOptions CFindReplaceDlg::Options() const {
  FindOptions options;
  options.text = m_pFind->text();
  options.matchCase = m_pMatchCase->isChecked();
  options.wholeWord = m_pWholeWord->isChecked();
  // True when there is no Up button (replace dialog) or it is unchecked, so the replace dialog
  // always reports forward.
  options.forward = !m_pUp || !m_pUp->isChecked();
  return options;
}

void CFindReplaceDlg::SetOptions(const FindOptions& options) {
  m_pFind->setText(options.text);
  // Selected so the first keystroke replaces the prefilled text.
  m_pFind->selectAll();
  m_pMatchCase->setChecked(options.matchCase);
  m_pWholeWord->setChecked(options.wholeWord);
  // Only the find dialog has the radio buttons; checking one unchecks its sibling, since both
  // share the group box.
  if (m_pUp) (options.forward ? m_pDown : m_pUp)->setChecked(true);
}

// The find dialog has no replace field and gives an empty string.
QString CFindReplaceDlg::ReplaceText() const { return m_pReplace ? m_pReplace->text() : QString(); }

}  // namespace qs::gui
