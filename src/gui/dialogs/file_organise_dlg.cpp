/*
 * Lists the plain files of the project's header or source folder and deletes the selected one at
 * once. The combo's item data holds kHeaderFiles or kSourceFiles. Choosing an entry stores that id
 * in m_nFileType and refills the list, and FolderPath derives the folder from the id. Each item
 * keeps the file name's bytes under kNameRole, so a deletion uses the name as the file system
 * spells it, not the displayed text. m_bChanged tells the caller that a file was deleted.
 */
#include "dialogs/file_organise_dlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/gui_text.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"
#include "core/project/project_files.h"

namespace qs::gui {

namespace {
// The displayed text passes through FromPath, so the raw name bytes are stored separately under
// this role for the delete.
constexpr int kNameRole = Qt::UserRole;  // the file name as the file system spells it
}

COrgSourceFileDlg::COrgSourceFileDlg(const std::string& projectDir, QWidget* parent)
    : QDialog(parent), m_strProjectDir(projectDir) {
  setObjectName(QStringLiteral("dialog147"));
  setWindowTitle(QString::fromUtf8("组织文件"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QString::fromUtf8("文件类型:"), this));
  m_comboType = new QComboBox(this);
  m_comboType->setObjectName(QStringLiteral("combo1000"));
  m_comboType->setFont(fixed);
  m_comboType->addItem(QStringLiteral("Header Files"), int(kHeaderFiles));
  m_comboType->addItem(QStringLiteral("Source Code"), int(kSourceFiles));
  // Index 0 matches the kHeaderFiles default of m_nFileType. It is set before the signal is
  // connected, so it does not trigger a refill.
  m_comboType->setCurrentIndex(0);
  left->addWidget(m_comboType);
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  m_listFiles = new QListWidget(group);
  m_listFiles->setObjectName(QStringLiteral("list1226"));
  m_listFiles->setFont(fixed);
  groupLayout->addWidget(m_listFiles);
  left->addWidget(group, 1);
  layout->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  auto* remove = new QPushButton(QString::fromUtf8("删除(&R)"), this);
  remove->setObjectName(QStringLiteral("button1001"));
  auto* exit = new QPushButton(QString::fromUtf8("退出(&E)"), this);
  exit->setObjectName(QStringLiteral("button1"));
  exit->setDefault(true);
  // A rename button that was never finished: present, hidden, inert.
  auto* rename = new QPushButton(QStringLiteral("&Rename"), this);
  rename->setObjectName(QStringLiteral("button1020"));
  rename->hide();
  buttons->addWidget(remove);
  buttons->addWidget(exit);
  buttons->addWidget(rename);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The constructor fills the list itself once everything is connected.
  connect(m_comboType, &QComboBox::currentIndexChanged, this, &COrgSourceFileDlg::OnTypeChanged);
  connect(remove, &QPushButton::clicked, this, &COrgSourceFileDlg::OnDelete);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  FillList();
}

std::string COrgSourceFileDlg::FolderPath() const {
  // Any id other than kSourceFiles selects the header folder.
  return m_strProjectDir + std::string(m_nFileType == kSourceFiles ? kSourceFolder : kHeaderFolder);
}

void COrgSourceFileDlg::FillList() {
  m_listFiles->clear();
  for (const std::string& path : ListPlainFiles(FolderPath())) {
    const std::string name = KtExtFileSystem::FileNameOf(path);
    auto* item = new QListWidgetItem(FromPath(name), m_listFiles);
    // The name bytes are stored unchanged, so OnDelete rebuilds exactly the path that was listed.
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
}

void COrgSourceFileDlg::OnTypeChanged(int index) {
  m_nFileType = m_comboType->itemData(index).toInt();
  FillList();
}

void COrgSourceFileDlg::OnDelete() {
  const int row = m_listFiles->currentRow();
  QListWidgetItem* item = m_listFiles->item(row);
  // Nothing happens when there is no current row (-1) or the current item is not selected.
  if (!item || !item->isSelected()) return;
  const std::string name = item->data(kNameRole).toByteArray().toStdString();
  const std::string path = FolderPath() + name;
  // The file is deleted only if the name is a plain file name and the path exists. The list entry
  // is removed and m_bChanged is set in every case.
  if (IsPlainFileName(name) && PathExists(path)) KtExtFileSystem::DeleteOneFile(path);
  delete m_listFiles->takeItem(row);
  // Selection moves to the row above: deleting row 3 selects row 2, and deleting row 0 selects the
  // new row 0.
  if (m_listFiles->count() > 0) m_listFiles->setCurrentRow(row > 0 ? row - 1 : 0);
  m_bChanged = 1;
}

}  // namespace qs::gui
