// The file tree: its items, opening, deleting, the context menu and the
// include line dragged from a header.
#include "workspace/file_view.h"

#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/model/workspace.h"
#include "workspace/class_view.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Scrolls first so the item's rectangle lies inside the viewport; the centre is in viewport
// coordinates, as mouse events on viewport() and mapToGlobal expect.
QPoint CentreOf(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.scrollToItem(item);
  return tree.visualItemRect(item).center();
}

}  // namespace

class FileViewTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void itemsOfAProjectWithAndWithoutHeaders_data() {
    QTest::addColumn<bool>("headers");
    QTest::newRow("sources only") << false;
    QTest::newRow("headers and sources") << true;
  }
  // The root is "Demo Files" with data 1000 and image 4; the two folders have data 1000, image 0
  // and are expanded; sources have data 2000 and image 2, and a header added later gets 3000.
  void itemsOfAProjectWithAndWithoutHeaders() {
    QFETCH(bool, headers);
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(headers, true));
    FileView view;
    QCOMPARE(view.topLevelItemCount(), 1);
    QTreeWidgetItem* root = view.topLevelItem(0);
    QCOMPARE(root->text(0), QString("Demo Files"));
    QCOMPARE(ItemDataOf(root), intptr_t(1000));
    QCOMPARE(ImageOf(root), 4);
    QVERIFY(root->font(0).bold());
    QCOMPARE(root->childCount(), 2);
    QTreeWidgetItem* source = view.SourceFolderItem();
    QTreeWidgetItem* header = view.HeaderFolderItem();
    QCOMPARE(source, root->child(0));
    QCOMPARE(header, root->child(1));
    QCOMPARE(source->text(0), QString("Source Files"));
    QCOMPARE(header->text(0), QString("Header Files"));
    for (QTreeWidgetItem* folder : {source, header}) {
      QCOMPARE(ItemDataOf(folder), intptr_t(1000));
      QCOMPARE(ImageOf(folder), 0);
      QVERIFY(folder->isExpanded());
    }
    QVERIFY(root->isExpanded());
    QCOMPARE(source->childCount(), int(SampleFiles(false, true).size()));
    QCOMPARE(header->childCount(), headers ? int(SampleFiles(true, false).size()) : 0);
    for (int i = 0; i < source->childCount(); ++i) {
      QCOMPARE(ItemDataOf(source->child(i)), intptr_t(2000));
      QCOMPARE(ImageOf(source->child(i)), 2);
    }
    // Listing order: case-insensitive, "_" after the letters.
    QCOMPARE(source->child(0)->text(0), QString("ClosedShape.cpp"));

    // A header added later is listed after a refresh, as a header item.
    WriteBytes(dir + "Header Files/_Late.h", "// late\n");
    view.Refresh();
    // Refresh rebuilds the items, so the folder pointer is fetched again instead of reusing the
    // old one.
    header = view.HeaderFolderItem();
    // "_" sorts after the letters, so _Late.h is the last header.
    QTreeWidgetItem* last = header->child(header->childCount() - 1);
    QCOMPARE(last->text(0), QString("_Late.h"));
    QCOMPARE(ItemDataOf(last), intptr_t(3000));
  }

  void doubleClickAndEnterOpenTheItemUnderThePointer() {
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(true, true));
    FileView view;
    // The view must be shown and exposed so that item rectangles are real and mouse and key events
    // reach it.
    QVERIFY(ShowAndWait(view));
    QTreeWidgetItem* cpp = FindItem(view, "Layer.cpp");
    QTreeWidgetItem* h = FindItem(view, "Layer.h");
    QVERIFY(cpp && h);
    DoubleClickItem(view, cpp);
    QCOMPARE(frame.opened.value(0), QString::fromStdString(dir + "Source Code/Layer.cpp"));

    // Enter opens the item under the pointer, not the selected one.
    view.setCurrentItem(cpp);
    // Moves the real cursor over Layer.h while Layer.cpp is current, so Return has to open
    // Layer.h.
    QCursor::setPos(view.viewport()->mapToGlobal(CentreOf(view, h)));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(frame.opened.value(1), QString::fromStdString(dir + "Header Files/Layer.h"));

    // Folder items and the root open nothing.
    DoubleClickItem(view, view.HeaderFolderItem());
    DoubleClickItem(view, view.topLevelItem(0));
    // Still only the two file paths were opened.
    QCOMPARE(frame.opened.size(), 2);
    QVERIFY(view.HeaderFolderItem()->isExpanded());  // the double click was not the tree's
  }

  void deleteAsksAndReanalysesAfterAHeader() {
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(true, true));
    ProjectWorkspaceWnd wnd;
    FileView& view = *wnd.FilesView();
    // Class count under the first class root, taken before anything is deleted.
    const int classes = wnd.ClassesView()->topLevelItem(0)->childCount();
    // Every message box is answered No until SetAnswer changes the answer.
    MessageLog boxes(IDNO);

    // No: file and item stay.
    view.setCurrentItem(FindItem(view, "Layer.h"));
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("您真的要从您的工程中删除此文件吗?")});
    QCOMPARE(boxes.types.value(0), unsigned(MB_YESNO | MB_ICONINFORMATION));
    QVERIFY(QFile::exists(QString::fromStdString(dir + "Header Files/Layer.h")));
    QVERIFY(FindItem(view, "Layer.h"));

    // Yes on a header: both go, the headers are analysed again and the
    // class views follow.
    boxes.SetAnswer(IDYES);
    view.setCurrentItem(FindItem(view, "Layer.h"));
    // DeleteItem asks the same question that the Delete key does; this time the answer is Yes.
    view.DeleteItem(view.currentItem());
    QVERIFY(!QFile::exists(QString::fromStdString(dir + "Header Files/Layer.h")));
    QVERIFY(!FindItem(view, "Layer.h"));
    QVERIFY(!frame.Session().WorkSpace().FindClass("CLayer"));
    QCOMPARE(wnd.ClassesView()->topLevelItem(0)->childCount(), classes - 1);

    // Yes on a source file: the class model is not touched.
    const size_t before = frame.Session().WorkSpace().m_listClasses.size();
    view.DeleteItem(FindItem(view, "Layer.cpp"));
    QVERIFY(!QFile::exists(QString::fromStdString(dir + "Source Code/Layer.cpp")));
    QCOMPARE(frame.Session().WorkSpace().m_listClasses.size(), before);

    // Folder items are never deleted, and ask nothing.
    boxes.texts.clear();
    view.DeleteItem(view.HeaderFolderItem());
    view.DeleteItem(view.topLevelItem(0));
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(QDir(QString::fromStdString(dir + "Header Files")).exists());
  }

  void contextMenuEnabling_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("file");
    QTest::newRow("source file") << "Layer.cpp" << true;
    QTest::newRow("header") << "Layer.h" << true;
    QTest::newRow("folder") << "Source Files" << false;
    QTest::newRow("root") << "Demo Files" << false;
  }
  // A right click at the item's centre makes it current and opens the menu: five actions besides
  // separators, in a fixed order, with open and delete enabled only for files and the three add
  // commands enabled for every row.
  void contextMenuEnabling() {
    QFETCH(QString, item);
    QFETCH(bool, file);
    FakeFrame frame;
    frame.NewProject("Demo", SampleFiles(true, true));
    FileView view;
    QVERIFY(ShowAndWait(view));
    QTreeWidgetItem* target = FindItem(view, item);
    QVERIFY(target);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, CentreOf(view, target));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(view.currentItem(), target);  // the commands act on this item
    const QList<int> ids = {32817, 32823, 32824, 32825, 32818};
    QList<int> shown;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) shown.append(a->data().toInt());
    QCOMPARE(shown, ids);
    // Menu actions are found by the object name "cmd" followed by their id.
    auto action = [&](int id) { return menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id)); };
    QCOMPARE(action(32817)->text(), QString::fromUtf8("打开(&O)"));
    QCOMPARE(action(32818)->text(), QString::fromUtf8("删除(&R)"));
    QCOMPARE(action(32823)->text(), QString::fromUtf8("添加文件到当前工程(&A)\tF4"));
    QCOMPARE(action(32817)->isEnabled(), file);
    QCOMPARE(action(32818)->isEnabled(), file);
    for (int id : {32823, 32824, 32825}) QVERIFY(action(id)->isEnabled());
    // Closes the popup so the next data row starts without one.
    menu->close();
  }

  // Triggering the menu's cmd32823 must trigger the main window's action named cmd32799, found by
  // object name; the counter shows it fired once.
  void addCommandsReachTheFramesCommands() {
    FakeFrame frame;
    frame.NewProject();
    auto* addFiles = new QAction(frame.MainWindow());
    addFiles->setObjectName("cmd32799");
    int triggered = 0;
    QObject::connect(addFiles, &QAction::triggered, [&] { ++triggered; });
    FileView view;
    QMenu* menu = view.CreateContextMenu(view.topLevelItem(0));
    menu->findChild<QAction*>("cmd32823")->trigger();
    QCOMPARE(triggered, 1);
    // The test deletes the menu returned by CreateContextMenu.
    delete menu;
  }

  // Only the ".h" extension drags, in either case; ".hpp" and ".cpp" give no data.
  void headersDragAsAnIncludeLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drags");
    QTest::newRow(".h") << "Layer.h" << true;
    QTest::newRow(".H") << "OLD.H" << true;
    QTest::newRow(".hpp") << "Modern.hpp" << false;
    QTest::newRow(".cpp") << "Layer.cpp" << false;
  }
  void headersDragAsAnIncludeLine() {
    QFETCH(QString, name);
    QFETCH(bool, drags);
    QTreeWidgetItem item(QStringList{name});
    // CreateIncludeDragData is static and works on a bare item outside any tree; it returns null
    // for files that are not headers.
    std::unique_ptr<QMimeData> mime(FileView::CreateIncludeDragData(&item));
    QCOMPARE(mime != nullptr, drags);
    if (drags) {
      QVERIFY(mime->hasText());
      // The include line with the quoted item text, with a tab, CR and LF on each side.
      QCOMPARE(mime->text(), "\t\r\n#include \"" + name + "\"\t\r\n");
    }
  }
};

// Registers the class with the shared runner.
static RegisterTest<FileViewTest> registerFileViewTest;
#include "file_view_test.moc"
