// The output tree: its fill from the output folders, opening files, and the
// folder and file commands acting on disk and in the tree.
#include "workspace/database_view.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/model/workspace.h"
#include "core/platform/file_system.h"
#include "dialogs/file_rename_dlg.h"
#include "dialogs/folder_new_dlg.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Collects the image of each direct child, in tree order.
QList<int> Images(QTreeWidgetItem* parent) {
  QList<int> images;
  for (int i = 0; i < parent->childCount(); ++i) images.append(ImageOf(parent->child(i)));
  return images;
}

// An output tree of language folder lang below dir.
void MakeOutput(const std::string& dir, const std::string& lang) {
  // Every page file holds "page " followed by its relative path, so later reads can tell an
  // untouched original from a copy.
  const std::string h = dir + lang + "/Htmls/";
  for (const char* f :
       {"Index.htm", "Hierarchy_Chart.htm", "pic.png", "readme.html", "style.css",
        "Image2/A_Hierarchy_Chart.bmp", "Image2/icon.gif", "Image2/page.htm", "CLeft/CLeft.htm",
        "CLeft/Member Functions/Helper.htm", "CLeft/Member Vars/m_n.htm", "CLeft/image2/deep.bmp"})
    WriteBytes(h + f, std::string("page ") + f);
  // These files sit directly in the language folder. Each holds its own name, and they include the
  // hidden, txt and html cases that the tree leaves out.
  for (const char* f : {"Demo.hhp", "Demo.hhc", "Demo.hhk", "Demo.chm", "top.htm", "top.html", "chart.bmp",
                        "x.png", "notes.txt", ".hidden.htm"})
    WriteBytes(dir + lang + "/" + f, f);
}

// A project "Demo" with an English output tree; h is its page folder.
struct OutputProject {
  FakeFrame frame;
  std::string dir = frame.NewProject();
  // Members are initialised in declaration order, so dir exists before h. The comma operator
  // writes the output tree first and then yields the page folder path.
  std::string h = (MakeOutput(dir, "Output_Eng"), dir + "Output_Eng/Htmls/");
};

// Collects the URLs handed to the desktop once setUrlHandler routes "file" URLs to its open slot.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public Q_SLOTS:
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

class DatabaseViewTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void emptyWithoutProject() {
    FakeFrame frame;
    DatabaseView view;
    // With no project open, a refresh leaves the tree empty.
    view.Refresh();
    QCOMPARE(view.topLevelItemCount(), 0);
  }

  void treeOfTheLanguagesOutput() {
    OutputProject project;
    const std::string& dir = project.dir;
    DatabaseView view;
    QCOMPARE(view.topLevelItemCount(), 1);
    QTreeWidgetItem* root = view.topLevelItem(0);
    QCOMPARE(root->text(0), QString("Demo Output_Eng"));
    QCOMPARE(ImageOf(root), 0);
    QVERIFY(!DatabaseView::RecordOf(root));
    QVERIFY(root->isExpanded());
    // Help files by extension; html, txt and hidden files are not shown.
    QCOMPARE(ChildTexts(root), QStringList({"HTML Files", "Diagrams", "chart.bmp", "Demo.chm", "Demo.hhc",
                                            "Demo.hhk", "Demo.hhp", "top.htm", "x.png"}));
    // Images by kind: 4 for the two folders, 5 for bmp, 1 for chm, 6, 7 and 8 for hhc, hhk and
    // hhp, 3 for htm and 9 for png.
    QCOMPARE(Images(root), QList<int>({4, 4, 5, 1, 6, 7, 8, 3, 9}));
    QCOMPARE(DatabaseView::RecordOf(ChildNamed(root, "Demo.hhp"))->m_strFilePath,
             dir + "Output_Eng/Demo.hhp");

    QTreeWidgetItem* html = view.HtmlFilesItem();
    const CItemFileObj* htmlRecord = DatabaseView::RecordOf(html);
    // The page folder's record is flagged as a folder and its path ends with a slash, while the
    // subfolder paths below do not.
    QCOMPARE(htmlRecord->m_bFolder, 1);
    QCOMPARE(htmlRecord->m_strFilePath, dir + "Output_Eng/Htmls/");
    // Files first, then subfolders; the chart pictures' Image2 is left out.
    QCOMPARE(ChildTexts(html), QStringList({"Hierarchy_Chart.htm", "Index.htm", "pic.png", "readme.html",
                                            "style.css", "CLeft"}));
    // htm files use 3, png uses 9, html and css fall back to 10, and the CLeft folder uses 4.
    QCOMPARE(Images(html), QList<int>({3, 3, 9, 10, 10, 4}));
    QTreeWidgetItem* cls = ChildNamed(html, "CLeft");
    QCOMPARE(DatabaseView::RecordOf(cls)->m_strFilePath, dir + "Output_Eng/Htmls/CLeft");
    // A deeper image2 is an ordinary folder.
    QCOMPARE(ChildTexts(cls), QStringList({"CLeft.htm", "image2", "Member Functions", "Member Vars"}));
    QCOMPARE(ChildTexts(ChildNamed(cls, "image2")), QStringList{"deep.bmp"});
    // Below a deeper image2 folder, a bmp gets the fallback image 10 rather than the 5 it gets
    // under Diagrams.
    QCOMPARE(Images(ChildNamed(cls, "image2")), QList<int>{10});

    QTreeWidgetItem* diagrams = view.DiagramsItem();
    // Diagrams has no record; the menu test below shows it gets no context menu.
    QVERIFY(!DatabaseView::RecordOf(diagrams));
    // Diagrams lists every file of the Image2 folder, the htm page included.
    QCOMPARE(ChildTexts(diagrams), QStringList({"A_Hierarchy_Chart.bmp", "icon.gif", "page.htm"}));
    QCOMPARE(Images(diagrams), QList<int>({5, 9, 3}));
  }

  // Filling the tree anew (after an output run) keeps open what was open
  // and closed what was closed, where it still is; a new folder is closed.
  void refreshKeepsTheOpenFolders() {
    OutputProject project;
    DatabaseView view;
    view.HtmlFilesItem()->setExpanded(true);
    ChildNamed(view.HtmlFilesItem(), "CLeft")->setExpanded(true);
    QVERIFY(!view.DiagramsItem()->isExpanded());
    // A folder that did not exist at the first fill appears at the refresh.
    std::filesystem::create_directories(project.dir + "Output_Eng/Htmls/CNew/Member Vars");
    view.Refresh();
    QTreeWidgetItem* html = view.HtmlFilesItem();
    QVERIFY(view.topLevelItem(0)->isExpanded());
    QVERIFY(html->isExpanded());
    QVERIFY(ChildNamed(html, "CLeft")->isExpanded());
    // image2 was never opened, so it stays closed.
    QVERIFY(!ChildNamed(ChildNamed(html, "CLeft"), "image2")->isExpanded());
    QVERIFY(!ChildNamed(html, "CNew")->isExpanded());
    QVERIFY(!view.DiagramsItem()->isExpanded());
    // Closed again, it stays closed.
    html->setExpanded(false);
    view.Refresh();
    QVERIFY(!view.HtmlFilesItem()->isExpanded());
    QVERIFY(view.topLevelItem(0)->isExpanded());
  }

  void rootAndFoldersFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("1000") << 1000 << "Output_Chs";
    QTest::newRow("1001") << 1001 << "Output_GB5";
    QTest::newRow("1002") << 1002 << "Output_Eng";
    // A language value outside the table falls back to the same folder as 1000.
    QTest::newRow("other") << 7 << "Output_Chs";
  }
  void rootAndFoldersFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, folder);
    FakeFrame frame;
    const std::string dir = frame.NewProject();
    // The language is set before the view is built, because the view fills itself when it is
    // constructed.
    frame.Session().WorkSpace().m_nLanguage = language;
    MakeOutput(dir, folder.toStdString());
    DatabaseView view;
    QCOMPARE(view.topLevelItem(0)->text(0), "Demo " + folder);
    QCOMPARE(DatabaseView::RecordOf(view.HtmlFilesItem())->m_strFilePath,
             dir + folder.toStdString() + "/Htmls/");
    // The count of 6 is the five page files plus CLeft; Image2 is left out.
    QCOMPARE(view.HtmlFilesItem()->childCount(), 6);
  }

  void openShowsPicturesAndHandsTheRestToTheDesktop() {
    OutputProject project;
    FakeFrame& frame = project.frame;
    const std::string& dir = project.dir;
    DatabaseView view;
    QVERIFY(ShowAndWait(view));
    UrlCatcher catcher;
    // File URLs now go to the catcher instead of starting a real desktop program.
    QDesktopServices::setUrlHandler("file", &catcher, "open");

    QTreeWidgetItem* chart = ChildNamed(view.DiagramsItem(), "A_Hierarchy_Chart.bmp");
    view.setCurrentItem(chart);
    // A bitmap opens inside the frame, so it is recorded in frame.opened.
    DoubleClickItem(view, chart);
    QCOMPARE(frame.opened,
             QStringList{QString::fromStdString(dir + "Output_Eng/Htmls/Image2/A_Hierarchy_Chart.bmp")});

    // PNG files, which a run may write as its charts, open in the picture
    // view too; a page goes to the desktop.
    QTreeWidgetItem* png = ChildNamed(view.HtmlFilesItem(), "pic.png");
    view.setCurrentItem(png);
    // Return on the current item opens it the same way a double click does.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(frame.opened.size(), 2);
    QCOMPARE(frame.opened.back(), QString::fromStdString(dir + "Output_Eng/Htmls/pic.png"));
    QTreeWidgetItem* page = ChildNamed(view.HtmlFilesItem(), "readme.html");
    view.setCurrentItem(page);
    QTest::keyClick(&view, Qt::Key_Return);
    // The html page goes to the desktop as a local file URL and is not added to frame.opened.
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(dir + "Output_Eng/Htmls/readme.html"))});
    // The handler is removed so that later tests open files normally again.
    QDesktopServices::unsetUrlHandler("file");

    // Folders open nothing; a missing picture shows message 157.
    view.setCurrentItem(view.HtmlFilesItem());
    // The current item is a folder, so opening it does nothing.
    view.OnOpen();
    QFile::remove(QString::fromStdString(dir + "Output_Eng/chart.bmp"));
    view.setCurrentItem(ChildNamed(view.topLevelItem(0), "chart.bmp"));
    MessageLog boxes;
    view.OnOpen();
    // The file is gone, so its message box is shown and nothing else is opened.
    QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("您选择的文件不存在，请确认。")});
    QCOMPARE(frame.opened.size(), 2);
  }

  void newFolderIsMadeOnDiskAndSortedIn() {
    OutputProject project;
    const std::string& dir = project.dir;
    DatabaseView view;
    view.setCurrentItem(view.HtmlFilesItem());
    // The handler is registered before the command and runs on the dialog once it is modal; it
    // fills edit1031 and presses button1.
    WhenModal<CNewFolderDlg>([](CNewFolderDlg* dlg) {
      dlg->findChild<QLineEdit*>("edit1031")->setText("Added");
      dlg->findChild<QPushButton*>("button1")->click();
    });
    view.OnNewFolder();
    QVERIFY(IsFolder(dir + "Output_Eng/Htmls/Added"));
    QTreeWidgetItem* added = ChildNamed(view.HtmlFilesItem(), "Added");
    QVERIFY(added);
    QCOMPARE(ImageOf(added), 4);
    QCOMPARE(DatabaseView::RecordOf(added)->m_strFilePath, dir + "Output_Eng/Htmls/Added");
    // The new folder lands at index 0, ahead of every file, because it is placed by its text
    // rather than by the files-first order of the fill.
    QCOMPARE(view.HtmlFilesItem()->indexOfChild(added), 0);  // sorted by text

    // A file item takes no new folder.
    view.setCurrentItem(ChildNamed(view.HtmlFilesItem(), "Index.htm"));
    // The command is disabled on a file item, and OnNewFolder then opens no dialog.
    QVERIFY(!view.IsCommandEnabled(32819));
    view.OnNewFolder();  // returns at once: no dialog
  }

  void renameFilesAndFolders() {
    OutputProject project;
    const std::string& dir = project.dir;
    const std::string& h = project.h;
    DatabaseView view;
    QTreeWidgetItem* html = view.HtmlFilesItem();

    QTreeWidgetItem* index = ChildNamed(html, "Index.htm");
    // A rename moves the file on disk and updates both the item text and the record path.
    QVERIFY(view.RenameItem(index, "Start.htm"));
    QCOMPARE(index->text(0), QString("Start.htm"));
    QCOMPARE(DatabaseView::RecordOf(index)->m_strFilePath, h + "Start.htm");
    QVERIFY(Exists(h + "Start.htm") && !Exists(h + "Index.htm"));

    // A taken name, a name leading elsewhere: nothing changes.
    for (const char* name : {"Hierarchy_Chart.htm", "../Start.htm", "..", "sub/x.htm"}) {
      QVERIFY2(!view.RenameItem(index, name), name);
      QCOMPARE(index->text(0), QString("Start.htm"));
    }
    // The sibling that already had the name keeps its original content, so the refused rename
    // overwrote nothing.
    QCOMPARE(ReadBytes(h + "Hierarchy_Chart.htm"), std::string("page Hierarchy_Chart.htm"));
    QVERIFY(!Exists(dir + "Output_Eng/Start.htm"));

    // A folder is listed anew at the end of its parent.
    view.setCurrentItem(ChildNamed(html, "CLeft"));
    // The dialog shows the old name in edit1031 and takes the new name from edit1032.
    WhenModal<CReNameFileDlg>([](CReNameFileDlg* dlg) {
      QCOMPARE(dlg->findChild<QLineEdit*>("edit1031")->text(), QString("CLeft"));
      dlg->findChild<QLineEdit*>("edit1032")->setText("CMoved");
      dlg->accept();
    });
    view.OnRename();
    QVERIFY(IsFolder(h + "CMoved") && !Exists(h + "CLeft"));
    // The renamed folder is moved to the end of its parent and its contents are listed again.
    QTreeWidgetItem* moved = html->child(html->childCount() - 1);
    QCOMPARE(moved->text(0), QString("CMoved"));
    QCOMPARE(DatabaseView::RecordOf(moved)->m_strFilePath, h + "CMoved");
    QCOMPARE(ChildTexts(moved), QStringList({"CLeft.htm", "image2", "Member Functions", "Member Vars"}));

    // Not on "HTML Files", the help files or the pictures under "Diagrams".
    QVERIFY(!view.RenameItem(html, "Pages"));
    QVERIFY(!view.RenameItem(ChildNamed(view.topLevelItem(0), "Demo.hhp"), "Other.hhp"));
    // The picture keeps its file on disk, which is checked on the next line along with the help
    // file.
    QVERIFY(!view.RenameItem(ChildNamed(view.DiagramsItem(), "icon.gif"), "i.gif"));
    QVERIFY(Exists(dir + "Output_Eng/Demo.hhp") && Exists(h + "Image2/icon.gif"));
  }

  void deleteAsksThenRemovesFilesAndFolders() {
    OutputProject project;
    const std::string& dir = project.dir;
    const std::string& h = project.h;
    DatabaseView view;
    QTreeWidgetItem* html = view.HtmlFilesItem();
    // Every message box is answered No and its text and type are recorded; SetAnswer changes the
    // answer later.
    MessageLog boxes(IDNO);

    view.setCurrentItem(ChildNamed(html, "style.css"));
    view.OnDelete();
    QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("您真的要从您的工程中删除此文件吗?")});
    QVERIFY(Exists(h + "style.css") && ChildNamed(html, "style.css"));

    boxes.SetAnswer(IDYES);
    view.setCurrentItem(ChildNamed(html, "style.css"));
    // keyClick sends both press and release, so the delete that runs on release happens here.
    QTest::keyClick(&view, Qt::Key_Delete);  // on the key's release
    QVERIFY(!Exists(h + "style.css") && !ChildNamed(html, "style.css"));

    view.setCurrentItem(ChildNamed(html, "CLeft"));
    view.OnDelete();
    // The answer is still Yes, so the folder is removed with all its contents, and its item goes
    // too.
    QVERIFY(!Exists(h + "CLeft") && !ChildNamed(html, "CLeft"));

    // A file gone already keeps its item.
    QFile::remove(QString::fromStdString(h + "pic.png"));
    view.setCurrentItem(ChildNamed(html, "pic.png"));
    // The file is already missing from disk, so its item stays in the tree.
    view.OnDelete();
    QVERIFY(ChildNamed(html, "pic.png"));

    // Nothing is asked or deleted for "HTML Files" or the help files.
    boxes.texts.clear();
    view.setCurrentItem(html);
    view.OnDelete();
    view.setCurrentItem(ChildNamed(view.topLevelItem(0), "Demo.hhc"));
    view.OnDelete();
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(Exists(dir + "Output_Eng/Demo.hhc") && IsFolder(h));
  }

  void addHtmlFilesAsksBeforeReplacing() {
    OutputProject project;
    FakeFrame& frame = project.frame;
    const std::string& h = project.h;
    const std::string src = frame.Folder() + "src/";
    WriteBytes(src + "Index.htm", "new index");
    WriteBytes(src + "aaa.html", "new page");
    DatabaseView view;
    QTreeWidgetItem* html = view.HtmlFilesItem();
    const int before = html->childCount();
    MessageLog boxes(IDNO);
    // Index.htm exists already, so the user is asked with a yes/no box and the No answer keeps the
    // original. aaa.html is new and is copied without a question.
    view.AddHtmlFiles(html,
                      {QString::fromStdString(src + "Index.htm"), QString::fromStdString(src + "aaa.html")});
    QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("文件Index.htm 已经在您的工程中存在，您要覆盖吗？")});
    QCOMPARE(boxes.types.value(0), unsigned(MB_YESNO | MB_ICONINFORMATION));
    QCOMPARE(ReadBytes(h + "Index.htm"), std::string("page Index.htm"));
    QCOMPARE(ReadBytes(h + "aaa.html"), std::string("new page"));
    QCOMPARE(html->childCount(), before + 1);
    // The new page sorts to the front and gets image 3.
    QCOMPARE(html->child(0)->text(0), QString("aaa.html"));  // sorted
    QCOMPARE(ImageOf(html->child(0)), 3);
    // Declining the overwrite adds no second Index.htm item.
    QCOMPARE(view.findItems("Index.htm", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);

    boxes.SetAnswer(IDYES);
    view.AddHtmlFiles(html, {QString::fromStdString(src + "Index.htm")});
    // A Yes answer overwrites the existing page with the source file.
    QCOMPARE(ReadBytes(h + "Index.htm"), std::string("new index"));
  }

  void addFolderFilesCopiesWithoutReplacing() {
    OutputProject project;
    FakeFrame& frame = project.frame;
    const std::string& h = project.h;
    // The source path has no trailing slash; the file paths below add their own.
    const std::string src = frame.Folder() + "web";
    WriteBytes(src + "/one.htm", "one");
    WriteBytes(src + "/CLeft.htm", "other");
    WriteBytes(src + "/sub/two.htm", "two");
    DatabaseView view;
    QTreeWidgetItem* html = view.HtmlFilesItem();
    QTreeWidgetItem* cls = ChildNamed(html, "CLeft");
    cls->setExpanded(true);
    // With subfolders included, the source files are copied into CLeft recursively. The existing
    // CLeft.htm is not replaced, as the next checks show.
    QTreeWidgetItem* item = view.AddFolderFiles(cls, QString::fromStdString(src), true);
    QVERIFY(item);
    QCOMPARE(ReadBytes(h + "CLeft/one.htm"), std::string("one"));
    QCOMPARE(ReadBytes(h + "CLeft/sub/two.htm"), std::string("two"));
    QCOMPARE(ReadBytes(h + "CLeft/CLeft.htm"), std::string("page CLeft/CLeft.htm"));
    // The returned item is the folder listed anew at the end of its parent, and it comes back
    // closed even though it was open before.
    QCOMPARE(html->child(html->childCount() - 1), item);
    QCOMPARE(item->text(0), QString("CLeft"));
    QVERIFY(!item->isExpanded());
    QVERIFY(ChildNamed(item, "one.htm") && ChildNamed(ChildNamed(item, "sub"), "two.htm"));

    // Without subfolders only the folder's own files; an empty source copies nothing.
    QTreeWidgetItem* vars = ChildNamed(item, "Member Vars");
    // Without subfolders, only the top-level files of the source are copied, and the sub folder is
    // not.
    QTreeWidgetItem* again = view.AddFolderFiles(vars, QString::fromStdString(src), false);
    QVERIFY(ChildNamed(again, "one.htm") && !ChildNamed(again, "sub"));
    // A blank source path copies nothing and returns a null item.
    QVERIFY(!view.AddFolderFiles(again, "  ", true));
  }

  void contextMenuFollowsTheRecord() {
    OutputProject project;
    DatabaseView view;
    QVERIFY(ShowAndWait(view));
    struct Case {
      QTreeWidgetItem* item;
      bool menu;
      bool folder;
    };
    // Each case is an item, whether it gets a context menu, and whether it counts as a folder.
    // Only the page folder and its files get a menu.
    const Case cases[] = {
        {view.HtmlFilesItem(), true, true},
        {ChildNamed(view.HtmlFilesItem(), "Index.htm"), true, false},
        {view.DiagramsItem(), false, false},
        {view.topLevelItem(0), false, false},
    };
    for (const Case& c : cases) {
      view.scrollToItem(c.item);
      // The item is scrolled into view and right-clicked at its centre, which also makes it the
      // current item.
      QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.visualItemRect(c.item).center());
      // The menu that opened is read from the active popup; a null result means no menu appeared.
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QCOMPARE(menu != nullptr, c.menu);
      if (!menu) continue;
      QCOMPARE(view.currentItem(), c.item);
      QList<int> ids;
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) ids.append(a->data().toInt());
      // Separators are skipped and each action's data holds its command id, so the menu order is
      // fixed.
      QCOMPARE(ids, QList<int>({32819, 32820, 32821, 32817, 32822, 32818}));
      auto enabled = [&](int id) {
        return menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id))->isEnabled();
      };
      // 32817 is enabled only on a file, and 32819 to 32821 only on a folder; 32818 and 32822 are
      // enabled in both cases.
      QCOMPARE(enabled(32817), !c.folder);
      for (int id : {32819, 32820, 32821}) QCOMPARE(enabled(id), c.folder);
      QVERIFY(enabled(32818) && enabled(32822));
      QCOMPARE(menu->findChild<QAction*>("cmd32819")->text(), QString::fromUtf8("新文件夹(&N).."));
      // The menu is closed so that the next case does not find this one as the active popup.
      menu->close();
    }
  }
};

// This static object registers the test class with the shared runner when the program starts.
static RegisterTest<DatabaseViewTest> registerDatabaseViewTest;
#include "database_view_test.moc"
