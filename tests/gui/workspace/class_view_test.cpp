// The class and hierarchy trees: fills, images by access, find records, the
// files a double click opens and the search it leaves for the editor.
#include "workspace/class_view.h"

#include <QtTest>

#include "base/command_ids.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/model/workspace.h"
#include "workspace/class_view_struct.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Three classes: CLeft has members at each access level for the image check, and CBoth derives
// from both CLeft and CRight for the hierarchy check.
const char* kShapes =
    "class CLeft : public CObject\n"
    "{\n"
    "public:\n"
    "\tCLeft();\n"
    "\tint m_nPublic;\n"
    "protected:\n"
    "\tint m_nProtected;\n"
    "\tvoid Helper(int nCount);\n"
    "private:\n"
    "\tint m_nPrivate;\n"
    "\tvoid Secret();\n"
    "};\n"
    "\n"
    "class CRight : public CObject\n"
    "{\n"
    "public:\n"
    "\tvoid Paint();\n"
    "};\n"
    "\n"
    "class CBoth : public CLeft, public CRight\n"
    "{\n"
    "public:\n"
    "\tvoid Both();\n"
    "};\n";

// COther derives from CLeft, and Other.h gets no source file, so Lone has no definition to open.
const char* kOther =
    "class COther : public CLeft\n"
    "{\n"
    "public:\n"
    "\tvoid Lone();\n"
    "};\n";

// A project with Shapes.h (and its Shapes.cpp) and Other.h (no source).
std::string MakeProject(FakeFrame& frame) {
  const std::string dir = frame.NewProject();
  // The headers are written before AnalyseProjectHeaders, so the analysis sees them.
  WriteBytes(dir + "Header Files/Shapes.h", kShapes);
  WriteBytes(dir + "Header Files/Other.h", kOther);
  // Only Helper is defined here, so it is the only member whose record names a source file.
  WriteBytes(dir + "Source Code/Shapes.cpp", "void CLeft::Helper(int nCount)\n{\n}\n");
  frame.Session().AnalyseProjectHeaders();
  return dir;
}

}  // namespace

class ClassViewTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void classTreeInAnalysisOrderWithImagesByAccess() {
    FakeFrame frame;
    MakeProject(frame);
    ClassView view;
    QCOMPARE(view.topLevelItemCount(), 1);
    QTreeWidgetItem* root = view.topLevelItem(0);
    QCOMPARE(root->text(0), QString("Demo Classes"));
    // The root uses image 0 and carries no find record, which is why opening it later does
    // nothing.
    QCOMPARE(ImageOf(root), 0);
    QVERIFY(!ClassView::RecordOf(root));
    QVERIFY(root->isExpanded());
    // Other.h is listed before Shapes.h.
    QCOMPARE(ChildTexts(root), QStringList({"COther", "CLeft", "CRight", "CBoth"}));
    QTreeWidgetItem* left = ChildNamed(root, "CLeft");
    QCOMPARE(ImageOf(left), 3);
    // Variables come before functions, and each group keeps its declaration order.
    QCOMPARE(ChildTexts(left),
             QStringList({"m_nPublic", "m_nProtected", "m_nPrivate", "CLeft", "Helper", "Secret"}));
    // Variables use 7, 8 and 9 for public, protected and private. Functions use 4, 5 and 6, so the
    // public constructor CLeft gets 4, protected Helper 5 and private Secret 6.
    const QList<int> images = {7, 8, 9, 4, 5, 6};
    for (int i = 0; i < left->childCount(); ++i) QCOMPARE(ImageOf(left->child(i)), images[i]);

    const CFindItemObj* cls = ClassView::RecordOf(left);
    QVERIFY(cls);
    QCOMPARE(cls->m_nKind, int(CFindItemObj::kClass));
    QCOMPARE(cls->m_strHeaderFile, std::string("Shapes.h"));
    // A class record's search text is the class declaration that the workspace stored during
    // analysis.
    QCOMPARE(cls->m_strFind, std::string(frame.Session().WorkSpace().FindClass("CLeft")->m_strDeclaration));
    const CFindItemObj* var = ClassView::RecordOf(left->child(1));
    QCOMPARE(var->m_nKind, int(CFindItemObj::kVariable));
    const CFindItemObj* fn = ClassView::RecordOf(ChildNamed(left, "Helper"));
    QCOMPARE(fn->m_nKind, int(CFindItemObj::kFunction));
    QCOMPARE(fn->m_strSourceFile, std::string("Shapes.cpp"));

    // Labels can be edited in place.
    QVERIFY(left->flags() & Qt::ItemIsEditable);
    // There is one progress text, an upper bound of 4 for the four classes, one position per class
    // from 1 to 4, and a single end.
    QCOMPARE(frame.progressTexts, QStringList{QString::fromUtf8("正在提取类信息...")});
    QCOMPARE(frame.progressUppers, QList<int>{4});
    QCOMPARE(frame.progressPositions, QList<int>({1, 2, 3, 4}));
    QCOMPARE(frame.progressEnds, 1);
  }

  void variablesOfUnknownAccessGetNoItem() {
    // An unknown access value maps to -1, meaning the variable gets no item.
    QCOMPARE(VariableImage(999), -1);
    QCOMPARE(VariableImage(ACCESS_PUBLIC), 7);
    QCOMPARE(FunctionImage(ACCESS_PROTECTED), 5);
  }

  void hierarchyListsAClassUnderEachProjectBase() {
    FakeFrame frame;
    MakeProject(frame);
    ClassViewStruct view;
    QTreeWidgetItem* root = view.topLevelItem(0);
    QCOMPARE(root->text(0), QString("Demo Classes"));
    // The item data values 900 for the root and 1000 for CObject are compared exactly as they
    // stand.
    QCOMPARE(ItemDataOf(root), intptr_t(900));
    QCOMPARE(ChildTexts(root), QStringList{"CObject"});
    QTreeWidgetItem* object = root->child(0);
    QCOMPARE(ItemDataOf(object), intptr_t(1000));
    QCOMPARE(ImageOf(object), 3);
    QTreeWidgetItem* left = ChildNamed(object, "CLeft");
    QTreeWidgetItem* right = ChildNamed(object, "CRight");
    QVERIFY(left && right);
    // A class with two project bases is listed under each of them, which is why findItems below
    // finds CBoth twice.
    QVERIFY(ChildNamed(left, "CBoth"));
    QVERIFY(ChildNamed(left, "COther"));
    QVERIFY(ChildNamed(right, "CBoth"));
    QCOMPARE(view.findItems("CBoth", Qt::MatchExactly | Qt::MatchRecursive).size(), 2);
    QCOMPARE(frame.progressTexts, QStringList{QString::fromUtf8("正在装载类结构层次信息...")});
  }

  void hierarchyOfACycleOfBasesEnds() {
    FakeFrame frame;
    const std::string dir = frame.NewProject();
    // CA and CB derive from each other, so a naive walk down the bases would never end.
    WriteBytes(dir + "Header Files/Loop.h",
               "class CTop : public CObject\n{\n};\n"
               "class CA : public CTop, public CB\n{\n};\n"
               "class CB : public CA\n{\n};\n");
    frame.Session().AnalyseProjectHeaders();
    ClassViewStruct view;
    // CObject > CTop > CA > CB > CA (listed, not descended into).
    QTreeWidgetItem* a = ChildNamed(ChildNamed(ChildNamed(view.topLevelItem(0), "CObject"), "CTop"), "CA");
    QVERIFY(a);
    QTreeWidgetItem* again = ChildNamed(ChildNamed(a, "CB"), "CA");
    QVERIFY(again);
    // The repeated CA has no children; this shows the descent stops at a class already on the
    // path, which keeps the fill finite.
    QCOMPARE(again->childCount(), 0);
  }

  void withoutClassesOnlyTheRoots() {
    FakeFrame frame;
    const std::string dir = frame.NewProject();
    // The header holds only a free function, so the analysis finds no class.
    WriteBytes(dir + "Header Files/Plain.h", "int Free(int n);\n");
    frame.Session().AnalyseProjectHeaders();
    ClassView classes;
    ClassViewStruct hierarchy;
    QCOMPARE(classes.topLevelItemCount(), 1);
    QCOMPARE(classes.topLevelItem(0)->childCount(), 0);
    QCOMPARE(hierarchy.topLevelItem(0)->childCount(), 0);
  }

  void doubleClickOpensAndLeavesThePendingFind_data() {
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("find");  // "" : the record's declaration
    QTest::newRow("class") << "CLeft"
                           << ""
                           << "Header Files/Shapes.h"
                           << "";
    QTest::newRow("variable") << "CLeft"
                              << "m_nPrivate"
                              << "Header Files/Shapes.h"
                              << "";
    QTest::newRow("function with a source file") << "CLeft"
                                                 << "Helper"
                                                 << "Source Code/Shapes.cpp"
                                                 << "::Helper(";
    QTest::newRow("function without one") << "COther"
                                          << "Lone"
                                          << "Header Files/Other.h"
                                          << "";
  }
  void doubleClickOpensAndLeavesThePendingFind() {
    QFETCH(QString, cls);
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QString, find);
    FakeFrame frame;
    const std::string dir = MakeProject(frame);
    ClassView view;
    // The view is shown and waited for so that the double click lands on a visible item.
    QVERIFY(ShowAndWait(view));
    QTreeWidgetItem* target = ChildNamed(view.topLevelItem(0), cls);
    if (!item.isEmpty()) {
      // The class is expanded first so that the member item is visible for the double click.
      target->setExpanded(true);
      target = ChildNamed(target, item);
    }
    DoubleClickItem(view, target);
    QCOMPARE(frame.opened, QStringList{QString::fromStdString(dir) + file});
    const QString expected =
        find.isEmpty() ? QString::fromStdString(ClassView::RecordOf(target)->m_strFind) : find;
    QVERIFY(frame.pending);
    QCOMPARE(frame.pendingFind, expected);
    // After opening the file, the view sends EditFindPending to the active document so that the
    // editor runs the stored search.
    QCOMPARE(static_cast<FakeDocument*>(frame.ActiveDocument())->m_received,
             QList<int>{cmd::EditFindPending});
  }

  void doubleClickOnTheRootOrAMissingFileDoesNothing() {
    FakeFrame frame;
    const std::string dir = MakeProject(frame);
    ClassView view;
    // The root has no record, so opening it opens nothing.
    view.OpenItem(view.topLevelItem(0));
    QFile::remove(QString::fromStdString(dir + "Header Files/Other.h"));
    MessageLog boxes;
    // The record names a header that no longer exists, so nothing is opened, no search is left and
    // no message box appears.
    view.OpenItem(ChildNamed(view.topLevelItem(0), "COther"));
    QVERIFY(frame.opened.isEmpty());
    QVERIFY(!frame.pending);
    QVERIFY(boxes.texts.isEmpty());
  }

  void hierarchyDoubleClickFindsTheClassDeclaration() {
    FakeFrame frame;
    const std::string dir = MakeProject(frame);
    ClassViewStruct view;
    QTreeWidgetItem* both = view.findItems("CBoth", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    view.OpenItem(both);
    QCOMPARE(frame.opened, QStringList{QString::fromStdString(dir + "Header Files/Shapes.h")});
    QCOMPARE(frame.pendingFind, QString::fromStdString(std::string(
                                    frame.Session().WorkSpace().FindClass("CBoth")->m_strDeclaration)));
    // A name that is no project class (the chart root CObject) opens nothing.
    view.OpenItem(view.findItems("CObject", Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QCOMPARE(frame.opened.size(), 1);
  }
};

static RegisterTest<ClassViewTest> registerClassViewTest;
#include "class_view_test.moc"
