/*
 * Builds the four-page new-project wizard: page 0 takes the type, name and folder, page 1 the
 * title, language and component library, page 2 the source files, page 3 the author details and
 * description. Each page checks and copies its controls into its own members in OnWizardNext or
 * OnWizardFinish, and these members outlive the page windows, so CNewProjectMain::Request can
 * gather them after exec. Page 1 stores the chosen language on the wizard, and page 3 reads it
 * from there when shown to choose its default description. A process-wide file chooser hook can
 * replace the standard dialog behind page 2's add button.
 */
#include "dialogs/wizard_new_project.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/analysis/component_registry.h"
#include "core/platform/cstr.h"
#include "core/project/project_messages.h"
#include "core/project/project_session.h"
#include "dialogs/options_controls.h"
#include "dialogs/wizard_controls.h"
#include "dialogs/wizard_file_drop_list.h"
#include "support/file_dialog.h"

namespace qs::gui {

namespace {

// The add button's filter.
constexpr const char* kSourceFilesFilter =
    "Source Files "
    "(.c;.cc;.cxx;.cpp;.def;.rc;.rc2;.h;.hpp;.hxx;.inl;.hm)|*.c;*.cc;*.cxx;*.cpp;*.def;*.rc;*.rc2;*.h;"
    "*.hpp;*.hxx;*.inl;*.hm|Header Files (.h;.hpp;.hxx;.inl;.hm)|*.h;*.hpp;*.hxx;*.inl;*.hm|Resource Files "
    "(.ico;.bmp;.cur;.gif;.jpg)|*.ico;*.bmp;*.cur;*.gif;*.jpg|Supported Documents "
    "(...)|*.lsp;*.bas;*.vb;*.vbs;*.frm;*.dsm;*.bat;*.btm;*.cmd;*.c;*.cc;*.cpp;*.cxx;*.h;*.hpp;*.hxx;*.hm;*."
    "inl;*."
    "rh;*.tlh;*.tli;*.xs;*.dcl;*.dcc;*.f;*.f90;*.f9p;*.fpp;*.html;*.htm;*.shtml;*.ihtml;*.ssi;*.rul;*.java;*."
    "jav;*."
    "pas;*.pl;*.txt;*.doc;*.diz;*.py;*.rc;*.dlg;*.rex|All Files (*.*)|*.*||";

// Chinese literals in the pages are UTF-8, so every caption passes through here.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// An information box with only OK, used for every input check a page refuses.
void ShowInformation(QWidget* owner, std::string_view message) {
  MessageBox(owner, FromUtf8(message), MB_OK | MB_ICONINFORMATION);
}

// The wizard's picture on the left of pages 1 to 3.
QLabel* WizardPicture(QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QStringLiteral("static311"));
  picture->setPixmap(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(64, 64));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  picture->setFrameShape(QFrame::StyledPanel);
  picture->setMinimumWidth(96);
  return picture;
}

// A page laid out as the picture on the left and body on the right.
QVBoxLayout* PictureLayout(QWidget* page) {
  // The returned body belongs to the row and gets all spare width, the picture keeping its own.
  auto* row = new QHBoxLayout(page);
  row->addWidget(WizardPicture(page));
  auto* body = new QVBoxLayout;
  row->addLayout(body, 1);
  return body;
}

// Draws an entry's tab-separated parts as columns, each starting at the
// next tab stop (tabStopDlu dialog units apart; at most 60 percent of the
// row when the list is narrower) and cut short with "..." when too long.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(int tabStopDlu, QObject* parent) : QStyledItemDelegate(parent), m_nTabStopDlu(tabStopDlu) {}

  // The item's background, selection and focus are drawn with the text cleared, then each
  // tab-separated part is drawn in its own cell. Example: average character 8 px and 160 units
  // give 8*160/4 = 320 px; in a 400 px text area 60 percent caps it to 240, so part one gets 236
  // px and part two runs from 240 px to the right edge.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList parts = opt.text.split(u'\t');
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    // A dialog unit is a quarter of the dialog font's average character.
    const int dlu = QFontMetrics(QApplication::font()).averageCharWidth() * m_nTabStopDlu / 4;
    // The minimum of 1 keeps x advancing even when the text area has no width.
    const int stop = std::max(1, std::min(dlu, text.width() * 60 / 100));
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(opt.font);
    int x = text.left();
    for (qsizetype i = 0; i < parts.size() && x <= text.right(); ++i, x += stop) {
      // A part before the last keeps 4 px free before the next stop; the last part takes whatever
      // remains of the row.
      const int width = i + 1 < parts.size() ? stop - 4 : text.right() + 1 - x;
      const QRect cell(x, text.top(), width, text.height());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        metrics.elidedText(parts[i], Qt::ElideRight, width));
    }
    painter->restore();
  }

 private:
  int m_nTabStopDlu;
};

// A function-local static shared by every page 2; while it is empty, the add button opens the
// standard file dialog.
CNewProjectPage2::FileChooser& FileChooserHook() {
  static CNewProjectPage2::FileChooser chooser;
  return chooser;
}

}  // namespace

// ---- page 0 -------------------------------------------------------------------

void CNewProjectPage0::CreateControls() {
  setObjectName(QStringLiteral("dialog131"));
  auto* grid = new QGridLayout(this);

  m_listType = new QListWidget(this);
  m_listType->setObjectName(QStringLiteral("list1226"));
  m_listType->setViewMode(QListView::IconMode);
  m_listType->setIconSize(QSize(32, 32));
  m_listType->setMovement(QListView::Static);
  m_listType->setSelectionMode(QAbstractItemView::SingleSelection);
  // The only type offered; its UserRole value kProjectTypeDefault is what OnWizardNext stores and
  // what UpdateHint tests for.
  auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), FromUtf8(kMsgNewProjectType));
  item->setData(Qt::UserRole, kProjectTypeDefault);
  m_listType->addItem(item);
  m_listType->setCurrentItem(item);
  item->setSelected(true);
  // Clicks reach the list's viewport, not the list, so the filter goes there, and the viewport's
  // pointer is kept for comparing.
  m_pTypeViewport = m_listType->viewport();
  m_pTypeViewport->installEventFilter(this);

  m_staticHint = new QLabel(Text("提示:系统将为您创建一个新工程"), this);
  m_staticHint->setObjectName(QStringLiteral("static1227"));
  m_staticPath = new QLabel(this);
  m_staticPath->setObjectName(QStringLiteral("static1228"));
  m_staticPath->setFont(DialogFixedFont());
  m_staticPath->setTextFormat(Qt::PlainText);

  m_editName = NewFixedEdit(1031, this);
  m_editLocation = NewFixedEdit(1033, this);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName(QStringLiteral("browse1033"));

  grid->addWidget(NewBuddyLabel("类型:", m_listType, this), 0, 0, 1, 2);
  grid->addWidget(m_listType, 1, 0, 4, 1);
  grid->addWidget(NewBuddyLabel("工程名称(&N):", m_editName, this), 1, 1, 1, 2);
  grid->addWidget(m_editName, 2, 1, 1, 2);
  grid->addWidget(NewBuddyLabel("文件位置(&L):", m_editLocation, this), 3, 1, 1, 2);
  grid->addWidget(m_editLocation, 4, 1);
  grid->addWidget(browse, 4, 2);
  grid->addWidget(m_staticHint, 5, 0, 1, 3);
  grid->addWidget(m_staticPath, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(7, 1);

  // The folder the program works in, ending in "/"; beside the open
  // project rather than inside it.
  const QString location = FromPath(NewProjectLocation(
      ToPath(QDir::currentPath()), Frame() ? Frame()->Session().m_strProjectDir : std::string()));
  // The text is set before the textChanged connections exist, so UpdatePathText is called by hand
  // below.
  m_editLocation->setText(location);
  m_strLocation = ToPath(location);

  connect(m_editName, &QLineEdit::textChanged, this, &CNewProjectPage0::UpdatePathText);
  connect(m_editLocation, &QLineEdit::textChanged, this, &CNewProjectPage0::UpdatePathText);
  connect(browse, &QPushButton::clicked, this, &CNewProjectPage0::OnBrowse);
  UpdatePathText();
  // Set on every build of the controls, so the first activation after each build focuses the name
  // edit; std::exchange in OnSetActive clears it, so coming back with Back leaves the focus alone.
  m_bFocusName = true;
}

void CNewProjectPage0::OnSetActive() {
  // The name edit takes the focus once the new page is on the screen.
  if (!std::exchange(m_bFocusName, false)) return;
  m_editName->setFocus();
}

QString CNewProjectPage0::PathText(const QString& location, const QString& name) {
  // A name starting with "C" loses that letter here: location "/home/u/" and name "CDemo" show
  // "Path:/home/u/Demo", while "Demo" shows the same.
  return QStringLiteral("Path:") + location + (name.startsWith(u'C') ? name.mid(1) : name);
}

void CNewProjectPage0::UpdatePathText() {
  m_staticPath->setText(PathText(m_editLocation->text(), m_editName->text()));
}

bool CNewProjectPage0::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's events also come while the list is being destroyed:
  // only its own pointer is compared, and only clicks look at the list.
  if (watched == m_pTypeViewport && event->type() == QEvent::MouseButtonRelease) UpdateHint();
  // The event always carries on to the base filter, so the list still handles the click.
  return CNewWizPage::eventFilter(watched, event);
}

void CNewProjectPage0::UpdateHint() {
  const QList<QListWidgetItem*> selected = m_listType->selectedItems();
  // Only the default type's item gets the hint; with nothing selected the hint is emptied.
  const bool known =
      !selected.isEmpty() && selected.front()->data(Qt::UserRole).toInt() == kProjectTypeDefault;
  m_staticHint->setText(known ? FromUtf8(kMsgNewProjectHint) : QString());
}

void CNewProjectPage0::OnBrowse() {
  QString folder = QFileDialog::getExistingDirectory(this, Text("文件位置"), m_editLocation->text());
  if (folder.isEmpty()) return;
  // A chosen "/home/u/work" becomes "/home/u/work/", so the path line joins folder and name with a
  // separator; a cancelled dialog leaves the edit unchanged.
  if (!folder.endsWith(u'/')) folder += u'/';
  m_editLocation->setText(folder);
}

// The checks run in order: a selected type, a valid trimmed name, a non-empty folder, a valid
// location; the first failure returns -1 and keeps the wizard on this page.
int CNewProjectPage0::OnWizardNext() {
  const QList<QListWidgetItem*> selected = m_listType->selectedItems();
  if (selected.isEmpty()) {
    ShowInformation(this, kMsgChooseProjectType);
    return -1;
  }
  m_nType = selected.front()->data(Qt::UserRole).toInt();

  m_strName = cs::Trimmed(ToProject(m_editName->text()));
  if (WizardCheck check = CheckProjectName(m_strName); !check.ok) {
    m_editName->setFocus();
    ShowInformation(this, check.message);
    return -1;
  }
  const std::string location = ToPath(m_editLocation->text());
  // An empty folder only takes the focus back, with no message.
  if (location.empty()) {
    m_editLocation->setFocus();
    return -1;
  }
  // m_strLocation, later passed on by Request, is what ProjectLocationFor derives from folder and
  // name; the check below is given the folder as typed.
  m_strLocation = ProjectLocationFor(location, m_strName);
  if (WizardCheck check = CheckProjectLocation(location, m_strName); !check.ok) {
    m_editName->setFocus();
    ShowInformation(this, check.message);
    return -1;
  }
  return 0;
}

// ---- page 1 -------------------------------------------------------------------

CNewProjectPage1::CNewProjectPage1(const ComponentRegistry* registry, QWidget* parent)
    : CNewWizPage(parent), m_strTitle(DefaultNewProjectRequest().title), m_pRegistry(registry) {}

void CNewProjectPage1::CreateControls() {
  setObjectName(QStringLiteral("dialog132"));
  QVBoxLayout* body = PictureLayout(this);

  auto* welcome = new QLabel(Text("欢迎使用Quillstack新建工程向导，此向导将为您创建一个新工程文件。"), this);
  welcome->setWordWrap(true);
  body->addWidget(welcome);

  m_editTitle = NewFixedEdit(1031, this);
  // The title edit starts with the same default title the member was built with.
  m_editTitle->setText(FromProject(DefaultNewProjectRequest().title));
  body->addWidget(NewBuddyLabel("请在下面指定新工程的标题：", m_editTitle, this));
  body->addWidget(m_editTitle);

  m_comboLanguage = NewLanguageList(this);
  m_comboLanguage->setFont(DialogFixedFont());
  TrackLanguage(m_comboLanguage, &m_nLanguage);
  m_comboLanguage->setCurrentIndex(2);
  body->addWidget(NewBuddyLabel("请选择您喜欢的语言:", m_comboLanguage, this));
  body->addWidget(m_comboLanguage);

  m_listComponent = new QListWidget(this);
  m_listComponent->setObjectName(QStringLiteral("list1226"));
  m_listComponent->setFont(DialogFixedFont());
  // One tab stop at 160 dialog units: the catalogue file in a column of
  // its own beside the library's name.
  m_listComponent->setItemDelegate(new TabStopDelegate(160, m_listComponent));
  auto add = [this](const QString& text, int id) {
    auto* item = new QListWidgetItem(text, m_listComponent);
    item->setData(Qt::UserRole, id);
  };
  // The id 0 "none" entry is always first and starts selected; registry entries follow with their
  // own ids.
  add(Text("无"), 0);
  if (m_pRegistry)
    for (const CGenMenuObj& entry : m_pRegistry->m_entries)
      add(ComponentEntryText(FromProject(entry.m_strName), FromProject(entry.m_strFile)), entry.m_nID);
  m_listComponent->setCurrentRow(0);
  body->addWidget(NewBuddyLabel("第三方组件:", m_listComponent, this));
  body->addWidget(m_listComponent, 1);
}

// The tab splits name from catalogue file for TabStopDelegate: "Lib" and "lib.cat" give
// "Lib\tlib.cat".
QString CNewProjectPage1::ComponentEntryText(const QString& name, const QString& file) {
  return name + u'\t' + file;
}

int CNewProjectPage1::OnWizardNext() {
  // ToProjectKeeping is given the current title along with the edit's text, and its result becomes
  // the title.
  m_strTitle = ToProjectKeeping(m_editTitle->text(), m_strTitle);
  if (const int index = m_comboLanguage->currentIndex(); index >= 0) {
    m_nLanguage = m_comboLanguage->itemData(index).toInt();
    // Copied onto the wizard as well, since page 3 reads the language from there in OnSetActive.
    if (m_pWizard) m_pWizard->m_nLanguage = m_nLanguage;
  }
  const QList<QListWidgetItem*> selected = m_listComponent->selectedItems();
  const int component = selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt();
  const ComponentRegistry none;
  // No selection is refused at once; otherwise the id is checked against the registry, or against
  // an empty one when the wizard has none.
  const WizardCheck check = selected.isEmpty() ? WizardCheck{false, kMsgChooseComponent}
                                               : CheckComponent(m_pRegistry ? *m_pRegistry : none, component);
  if (!check.ok) {
    ShowInformation(this, check.message);
    return -1;
  }
  // The component id is recorded only once the check has passed.
  m_nComponent = component;
  return 0;
}

// ---- page 2 -------------------------------------------------------------------

CNewProjectPage2::FileChooser CNewProjectPage2::SetFileChooser(FileChooser chooser) {
  // The previous chooser is returned so the caller can put it back.
  FileChooser previous = std::move(FileChooserHook());
  FileChooserHook() = std::move(chooser);
  return previous;
}

void CNewProjectPage2::CreateControls() {
  setObjectName(QStringLiteral("dialog153"));
  QVBoxLayout* body = PictureLayout(this);

  body->addWidget(new QLabel(Text("请在下面的列表中添加您需要处理的C++代码："), this));
  m_listFilesCtrl = new CFileDropListCtrl(this);
  m_listFilesCtrl->setObjectName(QStringLiteral("list1226"));
  m_listFilesCtrl->setColumnCount(2);
  m_listFilesCtrl->setHeaderLabels({Text("文件名"), Text("描述")});
  m_listFilesCtrl->setIconSize(QSize(16, 16));
  // Files only: folders are refused, a path already listed is refused, and any extension is taken.
  m_listFilesCtrl->SetDropMode(CFileDropListCtrl::DL_ACCEPT_FILES);
  m_listFilesCtrl->setMinimumSize(360, 160);
  m_listFilesCtrl->header()->setStretchLastSection(false);
  // The filter sees the list's resizes so the column widths follow the list.
  m_listFilesCtrl->installEventFilter(this);

  auto* row = new QHBoxLayout;
  row->addWidget(m_listFilesCtrl, 1);
  auto* buttons = new QVBoxLayout;
  auto* add = new QPushButton(Text("添加(&A)"), this);
  add->setObjectName(QStringLiteral("button1001"));
  auto* clear = new QPushButton(Text("清除重来(&C)"), this);
  clear->setObjectName(QStringLiteral("button1007"));
  buttons->addWidget(add);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  row->addLayout(buttons);
  body->addLayout(row, 1);

  auto* hint = new QGroupBox(Text("提示"), this);
  auto* hintText = new QLabel(Text("你可以直接从文件管理器通过拖拉的方式中来完成添加。"), hint);
  hintText->setWordWrap(true);
  (new QVBoxLayout(hint))->addWidget(hintText);
  body->addWidget(hint);

  connect(add, &QPushButton::clicked, this, &CNewProjectPage2::OnAdd);
  connect(clear, &QPushButton::clicked, this, &CNewProjectPage2::OnClear);
}

void CNewProjectPage2::SizeColumns() {
  // The client width without a scroll bar, so the widths stay when one
  // comes and goes.
  const int width = m_listFilesCtrl->contentsRect().width();
  // Before the list is laid out its width can be 0, and the columns are left alone then.
  if (width <= 0) return;
  // The name column takes 60 percent, the description the rest less a
  // vertical scroll bar.
  const int name = width * 60 / 100;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_listFilesCtrl);
  m_listFilesCtrl->setColumnWidth(0, name);
  m_listFilesCtrl->setColumnWidth(1, std::max(0, width - name - scrollBar));
}

bool CNewProjectPage2::eventFilter(QObject* watched, QEvent* event) {
  if (m_listFilesCtrl && watched == m_listFilesCtrl && event->type() == QEvent::Resize) SizeColumns();
  return CNewWizPage::eventFilter(watched, event);
}

void CNewProjectPage2::OnAdd() {
  const QString filter = QString::fromLatin1(kSourceFilesFilter);
  QStringList files;
  // The hook, when set, takes the place of the multi-select file dialog; a cancelled dialog adds
  // nothing.
  if (FileChooserHook()) {
    files = FileChooserHook()(this, filter);
  } else {
    CMyFileDialog dialog(true, QString(), QString(),
                         CMyFileDialog::OFN_EXPLORER | CMyFileDialog::OFN_FILEMUSTEXIST |
                             CMyFileDialog::OFN_HIDEREADONLY | CMyFileDialog::OFN_ALLOWMULTISELECT,
                         filter, this);
    if (dialog.exec() == QDialog::Accepted) files = dialog.GetPathNames();
  }
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const QString& file : files) {
    auto* item = new QTreeWidgetItem;
    item->setIcon(0, icon);
    item->setText(0, file);
    item->setText(1, QStringLiteral("Source Code file"));
    // Items go straight in at the top without InsertFile's duplicate test, so the last chosen file
    // ends up first and a file can be listed twice.
    m_listFilesCtrl->insertTopLevelItem(0, item);
  }
}

void CNewProjectPage2::OnClear() { m_listFilesCtrl->clear(); }

int CNewProjectPage2::OnWizardNext() {
  // The list is rebuilt top to bottom on each Next; rows with empty text are left out, and the
  // page never refuses.
  m_listFiles.clear();
  for (int i = 0; i < m_listFilesCtrl->topLevelItemCount(); ++i) {
    const QString text = m_listFilesCtrl->topLevelItem(i)->text(0);
    if (!text.isEmpty()) m_listFiles << text;
  }
  return 0;
}

// ---- page 3 -------------------------------------------------------------------

void CNewProjectPage3::CreateControls() {
  setObjectName(QStringLiteral("dialog154"));
  QVBoxLayout* body = PictureLayout(this);

  auto* intro = new QLabel(Text("此向导现在将为您创建一个新的Quillstack工程文件，如果您需要更改前面的设置，您"
                                "可以通过单击\"前一步\"按钮返回"
                                "到前面的设置页面。单击\"完成\"按钮来完成此向导任务。"),
                           this);
  intro->setWordWrap(true);
  body->addWidget(intro);

  auto* grid = new QGridLayout;
  m_editAuthor = NewFixedEdit(1032, this);
  m_editDepartment = NewFixedEdit(1033, this);
  m_editEmail = NewFixedEdit(1034, this);
  m_editUrl = NewFixedEdit(1035, this);
  m_editCompany = NewFixedEdit(1023, this);
  m_editCopyright = NewFixedEdit(1024, this);
  const struct {
    const char* label;
    QLineEdit* edit;
  } rows[] = {{"作者(&A):", m_editAuthor},      {"部门(&D):", m_editDepartment},
              {"&E-Mail:", m_editEmail},        {"URL:", m_editUrl},
              {"公司名称(&M):", m_editCompany}, {"版权说明(&C):", m_editCopyright}};
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(NewBuddyLabel(row.label, row.edit, this), r, 0);
    grid->addWidget(row.edit, r++, 1);
  }
  body->addLayout(grid);

  m_editDescription = new QPlainTextEdit(this);
  m_editDescription->setObjectName(QStringLiteral("edit1031"));
  m_editDescription->setFont(DialogFixedFont());
  body->addWidget(NewBuddyLabel("请输入对此工程的说明：", m_editDescription, this));
  body->addWidget(m_editDescription, 1);

  m_editDescription->setPlainText(FromProject(m_strDescription));
  m_editDepartment->setText(FromProject(m_strDepartment));
  m_editEmail->setText(FromProject(m_strEmail));
  m_editUrl->setText(FromProject(m_strUrl));
  m_editAuthor->setText(QStringLiteral("Author Name"));
  m_editCompany->setText(QStringLiteral("Author Company Name"));
  m_editCopyright->setText(QStringLiteral("(C)Copyright ? 2000,All Rights Reversed"));
}

void CNewProjectPage3::OnSetActive() {
  // Without a wizard the language is taken as 0.
  const int language = m_pWizard ? m_pWizard->m_nLanguage : 0;
  if (language == m_nShownLanguage) return;
  // Another language since the last visit: its default description
  // replaces whatever the edit holds.
  m_nShownLanguage = language;
  m_strDescription = DefaultProjectDescription(language);
  m_editDescription->setPlainText(FromProject(m_strDescription));
}

bool CNewProjectPage3::OnWizardFinish() {
  // Each edit's text is copied, with the member's old value handed to ToProjectKeeping, and the
  // page never refuses Finish.
  m_strDescription = ToProjectKeeping(m_editDescription->toPlainText(), m_strDescription);
  m_strAuthor = ToProjectKeeping(m_editAuthor->text(), m_strAuthor);
  m_strDepartment = ToProjectKeeping(m_editDepartment->text(), m_strDepartment);
  m_strEmail = ToProjectKeeping(m_editEmail->text(), m_strEmail);
  m_strUrl = ToProjectKeeping(m_editUrl->text(), m_strUrl);
  m_strCompany = ToProjectKeeping(m_editCompany->text(), m_strCompany);
  m_strCopyright = ToProjectKeeping(m_editCopyright->text(), m_strCopyright);
  return true;
}

// ---- the wizard -----------------------------------------------------------------

CNewProjectMain::CNewProjectMain(const ComponentRegistry* registry, QWidget* parent)
    : CNewWizDialog(parent), m_page1(registry) {
  setObjectName(QStringLiteral("dialog130"));
  setWindowTitle(Text("新工程"));
  SetPlaceholder(1225);
  // The order of AddPage is the order Next follows; each id matches the page's object name
  // "dialog<id>" and is what PageById looks for.
  AddPage(&m_page0, 131);
  AddPage(&m_page1, 132);
  AddPage(&m_page2, 153);
  AddPage(&m_page3, 154);
}

CNewProjectMain::~CNewProjectMain() = default;

// Reads only page members, which survive the destruction of the controls at the end of exec, so it
// works after the wizard has closed.
NewProjectRequest CNewProjectMain::Request() const {
  NewProjectRequest request;
  request.location = m_page0.m_strLocation;
  request.name = m_page0.m_strName;
  request.type = m_page0.m_nType;
  request.title = m_page1.m_strTitle;
  request.language = m_page1.m_nLanguage;
  request.component = m_page1.m_nComponent;
  // Page 2 keeps its files as shown; each is converted with ToPath here.
  for (const QString& file : m_page2.m_listFiles) request.files.push_back(ToPath(file));
  request.description = m_page3.m_strDescription;
  request.author = m_page3.m_strAuthor;
  request.department = m_page3.m_strDepartment;
  request.email = m_page3.m_strEmail;
  request.url = m_page3.m_strUrl;
  request.company = m_page3.m_strCompany;
  request.copyright = m_page3.m_strCopyright;
  return request;
}

}  // namespace qs::gui
