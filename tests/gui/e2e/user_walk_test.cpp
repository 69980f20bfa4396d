// The program as a user meets it: the running program, driven through its
// menus, dialogs, workspace trees and document windows, takes one project
// from the new-project wizard to pages in every language, the compiled
// help project, a page and a chart opened, a header edited and saved, and
// the project closed and opened again with its windows. The steps run in
// order on one program and one project.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "app/main_frame.h"
#include "base/command_ids.h"
#include "base/desktop_open.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "dialogs/gen_help_dlg.h"
#include "dialogs/gen_html_dlg.h"
#include "dialogs/wizard_new_project.h"
#include "editor/code_edit.h"
#include "editor/edit_code_view.h"
#include "viewers/class_hir_view.h"
#include "viewers/class_hit_doc.h"
#include "workspace/class_view.h"
#include "workspace/class_view_struct.h"
#include "workspace/database_view.h"
#include "workspace/file_view.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

const QString kProject = QStringLiteral("Gallery");

// Picks files in the program's file dialog as a user does: the folder,
// the names typed into the name field, then Open.
void PickFiles(QFileDialog* dialog, const QString& folder, const QStringList& names) {
  dialog->setDirectory(folder);
  QStringList quoted;
  for (const QString& name : names) quoted << u'"' + name + u'"';
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(edit);
  edit->setText(names.size() == 1 ? names.front() : quoted.join(u' '));
  auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QVERIFY(box);
  QPushButton* open = box->button(QDialogButtonBox::Open);
  QVERIFY(open);
  QTRY_VERIFY(open->isEnabled());
  open->click();
}

QStringList FileNames(const QString& folder, const QString& pattern) {
  return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// Brings a workspace tab to the front by clicking its tab.
void ClickTab(ProjectWorkspaceWnd* workspace, QWidget* page) {
  QTabBar* bar = workspace->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(workspace->indexOf(page)).center());
  QCOMPARE(workspace->currentWidget(), page);
}

// Double-clicks an item of a workspace tree, its folders opened first.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
  QVERIFY(item);
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
  tree->scrollToItem(item);
  tree->setCurrentItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Width and height from a Windows bitmap's information header.
QSize BitmapSize(const QString& path) {
  const QByteArray bytes = ReadBytes(path);
  if (bytes.size() < 26 || !bytes.startsWith("BM")) return {};
  auto le32 = [&](int at) {
    return qint32(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8 | quint8(bytes[at + 2]) << 16 |
                  quint32(quint8(bytes[at + 3])) << 24);
  };
  return {le32(18), qAbs(le32(22))};
}

// Only the given programs are found on PATH while it lives.
class OnlyOnPath {
 public:
  explicit OnlyOnPath(const QStringList& programs) : m_old(qgetenv("PATH")) {
    for (const QString& program : programs) {
      const QString found = QStandardPaths::findExecutable(program);
      if (!found.isEmpty()) QFile::link(found, m_bin.filePath(program));
    }
    qputenv("PATH", m_bin.path().toLocal8Bit());
  }
  ~OnlyOnPath() { qputenv("PATH", m_old); }
  OnlyOnPath(const OnlyOnPath&) = delete;
  OnlyOnPath& operator=(const OnlyOnPath&) = delete;

 private:
  QTemporaryDir m_bin;
  QByteArray m_old;
};

}  // namespace

class UserWalkTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FrameFixture> m_f;
  QString m_folder;  // the project folder, ending in "/"
  QList<QUrl> m_desktopOpened;
  UrlOpener m_previousOpener;

  ProjectWorkspaceWnd* Workspace() const { return m_f->frame.Workspace(); }
  CWorkSpaceObj& Project() const { return m_f->session.WorkSpace(); }
  QString Pages(const char* language) const { return m_folder + language + "/Htmls/"; }

  QStringList DocumentTitles() const {
    QStringList titles;
    for (DocumentWindow* document : m_f->frame.DocumentWindows()) titles << document->Title();
    return titles;
  }

  void ExpectNoMessages() { QVERIFY2(m_f->messages.isEmpty(), qPrintable(m_f->messages.join('\n'))); }

  // The output command with the language at index in the options dialog.
  void Generate(int languageIndex) {
    WhenModal<GenHtmlDlg>([languageIndex](GenHtmlDlg* dialog) {
      dialog->findChild<QComboBox*>(QStringLiteral("combo1000"))->setCurrentIndex(languageIndex);
      dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    m_f->Trigger(cmd::OutputHtml);
  }

 private Q_SLOTS:
  void initTestCase() {
    m_previousOpener = SetUrlOpener([this](const QUrl& url) {
      m_desktopOpened << url;
      return true;
    });
    m_f = std::make_unique<FrameFixture>();
    m_folder = m_f->Location(kProject) + u'/';
    QVERIFY(QTest::qWaitForWindowExposed(&m_f->frame));
    m_f->frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->frame));
    QCOMPARE(m_f->frame.windowTitle(), QStringLiteral("Visual Pagelorn"));
  }

  void cleanupTestCase() {
    m_f.reset();
    SetUrlOpener(m_previousOpener);
  }

  // New project: the wizard's four pages, with the sample library's
  // headers and sources chosen in the file dialog of the third page.
  void newProjectThroughTheWizard() {
    const QString location = m_f->temp.path() + u'/';
    const QString headers = SampleFolder() + "Header Files";
    const QString sources = SampleFolder() + "Source Code";
    int listed = 0;
    WhenModal<CNewProjectMain>([&](CNewProjectMain* wizard) {
      wizard->m_page0.findChild<QLineEdit*>(QStringLiteral("edit1033"))->setText(location);
      wizard->m_page0.findChild<QLineEdit*>(QStringLiteral("edit1031"))->setText(kProject);
      wizard->Button(ID_WIZNEXT)->click();
      wizard->m_page1.findChild<QLineEdit*>(QStringLiteral("edit1031"))->setText(QStringLiteral("Sketchpad"));
      wizard->Button(ID_WIZNEXT)->click();
      auto* add = wizard->m_page2.findChild<QPushButton*>(QStringLiteral("button1001"));
      WhenModal<QFileDialog>(
          [&](QFileDialog* dialog) { PickFiles(dialog, headers, FileNames(headers, "*.h")); });
      add->click();
      WhenModal<QFileDialog>(
          [&](QFileDialog* dialog) { PickFiles(dialog, sources, FileNames(sources, "*.cpp")); });
      add->click();
      listed = wizard->m_page2.findChild<QTreeWidget*>()->topLevelItemCount();
      wizard->Button(ID_WIZNEXT)->click();
      wizard->Button(ID_WIZFINISH)->click();
    });
    m_f->Trigger(cmd::NewProject);

    const int headerCount = int(FileNames(headers, "*.h").size());
    const int sourceCount = int(FileNames(sources, "*.cpp").size());
    QCOMPARE(listed, headerCount + sourceCount);
    QCOMPARE(FromPath(m_f->session.m_strProjectDir), m_folder);
    QVERIFY(QFile::exists(m_folder + kProject + ".qsp"));
    QCOMPARE(FileNames(m_folder + "Header Files", "*.h").size(), headerCount);
    QCOMPARE(FileNames(m_folder + "Source Code", "*.cpp").size(), sourceCount);
    QCOMPARE(ReadBytes(m_folder + "Header Files/Shape.h"), ReadBytes(headers + "/Shape.h"));
    QCOMPARE(Project().m_strTitle, std::string("Sketchpad"));
    m_f->frame.UpdateCommandUI();
    QCOMPARE(m_f->frame.windowTitle(), kProject + QStringLiteral(" - Visual Pagelorn"));
    ExpectNoMessages();
  }

  // The headers were analysed: classes with their members in the class
  // view, their derivation in the hierarchy view, the files in the file
  // view.
  void headersAreAnalysedIntoTheViews() {
    const int classes = int(Project().m_listClasses.size());
    QVERIFY(classes > 10);
    ClassView* classView = Workspace()->ClassesView();
    ClickTab(Workspace(), classView);
    QCOMPARE(classView->topLevelItem(0)->childCount(), classes);
    QTreeWidgetItem* layer = ChildNamed(classView->topLevelItem(0), "CLayer");
    QVERIFY(layer);
    QVERIFY(ChildTexts(layer).contains("SetVisible"));

    ClassViewStruct* hierarchy = Workspace()->HierarchyView();
    ClickTab(Workspace(), hierarchy);
    QTreeWidgetItem* shape = FindItem(*hierarchy, "CShape");
    QVERIFY(shape);
    QVERIFY(ChildTexts(shape).contains("CClosedShape"));

    FileView* files = Workspace()->FilesView();
    ClickTab(Workspace(), files);
    QCOMPARE(files->HeaderFolderItem()->childCount(),
             int(FileNames(m_folder + "Header Files", "*.h").size()));
    QVERIFY(ChildTexts(files->SourceFolderItem()).contains("Layer.cpp"));
  }

  // F5 in each language: the options dialog, the progress dialog, the page
  // tree in the language's folder and code page, the output tab in front.
  void pagesInEachLanguage() {
    const struct {
      int index;
      int code;
      const char* folder;
      const char* charset;
    } runs[] = {
        {0, 1000, "Output_Chs", "charset=gb2312"},
        {1, 1001, "Output_GB5", "charset=big5"},
        {2, 1002, "Output_Eng", "charset=iso-8859-1"},
    };
    for (const auto& run : runs) {
      Generate(run.index);
      QCOMPARE(Project().m_nLanguage, run.code);
      const QString pages = Pages(run.folder);
      QVERIFY2(ReadBytes(pages + "Index.htm").contains(run.charset), run.folder);
      QVERIFY(QFile::exists(pages + "Hierarchy_Chart.htm"));
      QVERIFY(BitmapSize(pages + "Image2/A_Hierarchy_Chart.bmp").isValid());
      QVERIFY(QFile::exists(pages + "CLayer/CLayer.htm"));
      DatabaseView* output = Workspace()->OutputView();
      QCOMPARE(Workspace()->currentWidget(), output);
      QVERIFY(ChildTexts(output->HtmlFilesItem()).contains("Index.htm"));
      QVERIFY(ChildTexts(output->DiagramsItem()).contains("A_Hierarchy_Chart.bmp"));
    }
    ExpectNoMessages();
  }

  // F7: the help dialog's defaults, the project, contents and index files,
  // compiled by the help compiler into a help file the output view lists.
  void helpProjectIsWrittenAndCompiled() {
    QVERIFY2(!QStandardPaths::findExecutable("chmcmd").isEmpty(),
             "the help compiler chmcmd is not installed");
    OnlyOnPath path({"chmcmd"});
    WhenModal<CGenHelpDlg>([](CGenHelpDlg* dialog) {
      QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edit1034"))->text(), kProject + ".hhp");
      dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    m_f->Trigger(cmd::GenerateHelp);
    const QString folder = m_folder + "Output_Eng/";
    for (const char* ext : {".hhp", ".hhc", ".hhk"}) QVERIFY2(QFile::exists(folder + kProject + ext), ext);
    QVERIFY(ReadBytes(folder + kProject + ".hhp").contains("Default topic=Htmls\\Index.htm\r\n"));
    QVERIFY(ReadBytes(folder + kProject + ".chm").startsWith("ITSF"));
    QCOMPARE(Project().m_strHelpProjectFile, ToPath(kProject + ".hhp"));
    QVERIFY(ChildTexts(Workspace()->OutputView()->topLevelItem(0)).contains(kProject + ".chm"));
    ExpectNoMessages();
  }

  // From the output tab a page goes to the desktop's browser; File > Open
  // shows it in the editor; the chart opens in the picture view (zoomable).
  void pageAndChartAreOpened() {
    DatabaseView* output = Workspace()->OutputView();
    ClickTab(Workspace(), output);
    const QString pages = Pages("Output_Eng");
    m_desktopOpened.clear();
    DoubleClick(output, ChildNamed(output->HtmlFilesItem(), "Index.htm"));
    QCOMPARE(m_desktopOpened, QList<QUrl>{QUrl::fromLocalFile(pages + "Index.htm")});

    WhenModal<QFileDialog>([&](QFileDialog* dialog) { PickFiles(dialog, pages, {"Index.htm"}); });
    m_f->Trigger(cmd::FileOpen);
    auto* page = qobject_cast<CEditCodeView*>(m_f->frame.ActiveDocument());
    QVERIFY(page);
    QCOMPARE(page->FilePath(), pages + "Index.htm");
    QCOMPARE(page->Edit().LanguageName(), QStringLiteral("HTML"));
    QVERIFY(page->Edit().text().contains(QStringLiteral("charset=iso-8859-1")));

    DoubleClick(output, ChildNamed(output->DiagramsItem(), "A_Hierarchy_Chart.bmp"));
    auto* chart = qobject_cast<CClassHirView*>(m_f->frame.ActiveDocument());
    QVERIFY(chart);
    QCOMPARE(chart->FilePath(), pages + "Image2/A_Hierarchy_Chart.bmp");
    QCOMPARE(chart->Document().Picture().Size(), BitmapSize(pages + "Image2/A_Hierarchy_Chart.bmp"));
    m_f->Trigger(cmd::ZoomIn);
    QCOMPARE(chart->ZoomStep(), 1);
    ExpectNoMessages();
  }

  // A header opened from the file view, a class typed in and saved: the
  // class and hierarchy views show it, and the next output run documents it.
  void editedHeaderRefreshesTheViews() {
    FileView* files = Workspace()->FilesView();
    ClickTab(Workspace(), files);
    DoubleClick(files, ChildNamed(files->HeaderFolderItem(), "Layer.h"));
    auto* editor = qobject_cast<CEditCodeView*>(m_f->frame.ActiveDocument());
    QVERIFY(editor);
    QCOMPARE(editor->FilePath(), m_folder + "Header Files/Layer.h");
    KtExtSECCodeEdit& edit = editor->Edit();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    for (const char* line : {"class CStamp : public CShape", "{", "public:", "void Press();", "};"}) {
      QTest::keyClick(&edit, Qt::Key_Return);
      QTest::keyClicks(&edit, QString::fromLatin1(line));
    }
    QTest::keyClick(&edit, Qt::Key_Return);
    QVERIFY(editor->IsModified());
    QVERIFY(editor->Title().endsWith(u'*'));
    QVERIFY(!FindItem(*Workspace()->ClassesView(), "CStamp"));

    m_f->Trigger(cmd::FileSave);
    QVERIFY(!editor->IsModified());
    QVERIFY(ReadBytes(m_folder + "Header Files/Layer.h").contains("class CStamp : public CShape"));
    QTreeWidgetItem* stamp = ChildNamed(Workspace()->ClassesView()->topLevelItem(0), "CStamp");
    QVERIFY(stamp);
    QCOMPARE(ChildTexts(stamp), QStringList{"Press"});
    QVERIFY(ChildTexts(FindItem(*Workspace()->HierarchyView(), "CShape")).contains("CStamp"));

    Generate(2);
    QVERIFY(QFile::exists(Pages("Output_Eng") + "CStamp/CStamp.htm"));
    ExpectNoMessages();
  }

  // Close project: the documents and trees go; the recent-projects menu
  // opens it again with its header and page windows, the header on top.
  void closeAndReopenWithItsWindows() {
    QCOMPARE(DocumentTitles(), QStringList({"Layer.h", "A_Hierarchy_Chart.bmp", "Index.htm"}));
    m_f->Trigger(cmd::CloseProject);
    QVERIFY(m_f->frame.DocumentWindows().isEmpty());
    QCOMPARE(Workspace()->ClassesView()->topLevelItemCount(), 0);
    QCOMPARE(Workspace()->OutputView()->topLevelItemCount(), 0);
    m_f->frame.UpdateCommandUI();
    QCOMPARE(m_f->frame.windowTitle(), QStringLiteral("Visual Pagelorn"));

    QMenu* recent = m_f->frame.Menus().recentProjects;
    QVERIFY(recent);
    recent->popup(m_f->frame.geometry().center());
    auto* first = recent->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::RecentProjectFirst));
    QVERIFY(first);
    QVERIFY(first->text().endsWith(kProject + ".qsp"));
    recent->hide();
    first->trigger();

    QCOMPARE(FromPath(m_f->session.m_strProjectDir), m_folder);
    // The chart is not among the kinds reopened; the active window returns
    // on top.
    QCOMPARE(DocumentTitles(), QStringList({"Layer.h", "Index.htm"}));
    auto* header = qobject_cast<CEditCodeView*>(m_f->frame.ActiveDocument());
    QVERIFY(header);
    QCOMPARE(header->FilePath(), m_folder + "Header Files/Layer.h");
    QVERIFY(header->Edit().text().contains(QStringLiteral("class CStamp")));
    QVERIFY(ChildNamed(Workspace()->ClassesView()->topLevelItem(0), "CStamp"));
    QCOMPARE(Project().m_nLanguage, 1002);
    QCOMPARE(Project().m_strHelpProjectFile, ToPath(kProject + ".hhp"));
    QVERIFY(ChildTexts(Workspace()->OutputView()->topLevelItem(0)).contains(kProject + ".chm"));
    ExpectNoMessages();
  }
};

int main(int argc, char** argv) {
  return RunIsolatedTests(argc, argv, [](int count, char** args) {
    UserWalkTest test;
    return QTest::qExec(&test, count, args);
  });
}

#include "user_walk_test.moc"
