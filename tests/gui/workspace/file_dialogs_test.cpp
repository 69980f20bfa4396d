// The file and folder dialogs, the folder-copy worker and the commands that
// run them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <stop_token>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/model/workspace.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"
#include "dialogs/file_organise_dlg.h"
#include "dialogs/file_rename_dlg.h"
#include "dialogs/folder_add_live_dlg.h"
#include "dialogs/folder_copy_progress_dlg.h"
#include "dialogs/folder_new_dlg.h"
#include "workspace/class_view.h"
#include "workspace/file_commands.h"
#include "workspace/file_view.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Collects each row's text in row order, so a test can check whether an entry is still listed
// after a removal; an empty list gives an empty QStringList.
QStringList ListTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}

// Counts the files the worker reports and asks it to stop at the given one.
class StopAt : public StatusText {
 public:
  // Holds a reference to the caller's stop_source, which must outlive this object; at is the
  // 1-based number of the SetText call that requests the stop.
  StopAt(std::stop_source& source, int at) : m_source(source), m_at(at) {}
  // The text is ignored and only the calls are counted: with at 2, the first call leaves count at
  // 1 and the second makes it 2 and requests the stop; count keeps rising afterwards, so the
  // request is made once.
  void SetText(const std::string&) override {
    if (++count == m_at) m_source.request_stop();
  }
  int count = 0;

 private:
  std::stop_source& m_source;
  int m_at;
};

}  // namespace

// Each slot builds the dialog, worker or command it checks on its own, with its own FakeFrame or
// temporary folder, so no slot depends on files or state left by another.
class FileDialogsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row pairs a filter index with the extension list the dialog should store after OK; row
  // "first" shows that the stored order differs from the order in the filter text, and "*.*"
  // stores the single entry "*".
  void addLiveFolderDialog_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("first") << 0 << QStringList({"c", "cpp", "cxx", "tli", "h", "hpp", "tlh", "inl", "rc"});
    QTest::newRow(".h;.inl") << 3 << QStringList({"h", "inl"});
    QTest::newRow(".h;.inl;.cpp") << 8 << QStringList({"h", "cpp", "inl"});
    QTest::newRow("*.*") << 9 << QStringList({"*"});
  }
  // Walks the add-folder dialog from its defaults, through OK following the folder edit, to
  // accepting and reading back the folder, the recurse flag and the extensions.
  void addLiveFolderDialog() {
    QFETCH(int, index);
    QFETCH(QStringList, extensions);
    CAddLiveFolderDlg dlg;
    QCOMPARE(dlg.objectName(), QString("dialog149"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("添加文件到工程"));
    auto* combo = dlg.findChild<QComboBox*>("combo1000");
    auto* edit = dlg.findChild<QLineEdit*>("edit1031");
    auto* check = dlg.findChild<QCheckBox*>("check1004");
    auto* ok = dlg.findChild<QPushButton*>("button1");
    QVERIFY(combo && edit && check && ok);
    QCOMPARE(check->text(), QString::fromUtf8("搜索子文件夹"));
    QVERIFY(!check->isChecked());
    QCOMPARE(combo->count(), 10);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QString(".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli"));
    QCOMPARE(combo->itemData(9).toInt(), 103);
    QCOMPARE(combo->itemData(3).toInt(), 104);
    // OK follows the edit only: disabled while it is empty, enabled once it has text, disabled
    // again after clearing.
    QVERIFY(!ok->isEnabled());
    edit->setText("/some/folder");
    QVERIFY(ok->isEnabled());
    edit->clear();
    QVERIFY(!ok->isEnabled());
    edit->setText("/some/folder");
    combo->setCurrentIndex(index);
    // The box starts unchecked, so one click sets m_bRecurse to 1, an int rather than a bool.
    check->click();
    QCOMPARE(dlg.m_bRecurse, 1);
    ok->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_strFolder, QString("/some/folder"));
    QStringList got;
    // m_listExtensions holds std::string entries; converting them to a QStringList lets QCOMPARE
    // print both lists when they differ.
    for (const std::string& e : dlg.m_listExtensions) got.append(QString::fromStdString(e));
    QCOMPARE(got, extensions);
  }

  // The organiser lists the files of the folder chosen in the combo and deletes a file on disk as
  // soon as Remove is clicked, not when the dialog closes.
  void organiserListsAndDeletesAtOnce() {
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(true, true));
    COrgSourceFileDlg dlg(dir);
    QCOMPARE(dlg.objectName(), QString("dialog147"));
    auto* combo = dlg.findChild<QComboBox*>("combo1000");
    auto* list = dlg.findChild<QListWidget*>("list1226");
    auto* remove = dlg.findChild<QPushButton*>("button1001");
    QVERIFY(combo && list && remove);
    QCOMPARE(remove->text(), QString::fromUtf8("删除(&R)"));
    QCOMPARE(dlg.findChild<QPushButton*>("button1")->text(), QString::fromUtf8("退出(&E)"));
    QVERIFY(dlg.findChild<QPushButton*>("button1020")->isHidden());
    QCOMPARE(combo->itemText(0), QString("Header Files"));
    QCOMPARE(combo->itemData(1).toInt(), 2000);
    // The first combo entry is Header Files, so the list starts with one row per sample header.
    QCOMPARE(list->count(), int(SampleFiles(true, false).size()));
    QCOMPARE(list->item(0)->text(), QString("ClosedShape.h"));

    // Nothing selected: nothing happens.
    remove->click();
    // m_bChanged is an int flag that only a real removal sets to 1.
    QCOMPARE(dlg.m_bChanged, 0);

    list->setCurrentRow(2);
    // Both texts are taken before the click, because the removal shifts the rows below the removed
    // one.
    const QString third = list->item(2)->text();
    const QString second = list->item(1)->text();
    remove->click();
    QVERIFY(!Exists(dir + "Header Files/" + third.toStdString()));
    QVERIFY(!ListTexts(list).contains(third));
    QCOMPARE(list->currentItem()->text(), second);  // the entry before
    QCOMPARE(dlg.m_bChanged, 1);

    // An entry whose file is gone already just leaves the list.
    list->setCurrentRow(0);
    // The file is deleted behind the dialog's back; Remove still drops the row, and with no row
    // before row 0 the current row stays 0, now the former second entry.
    QFile::remove(QString::fromStdString(dir + "Header Files/" + list->item(0)->text().toStdString()));
    remove->click();
    QCOMPARE(list->currentRow(), 0);

    // Index 1 carries 2000 as its item data, which becomes m_nFileType, and the list reloads with
    // the sample sources.
    combo->setCurrentIndex(1);
    QCOMPARE(dlg.m_nFileType, 2000);
    QCOMPARE(list->count(), int(SampleFiles(false, true).size()));
    QCOMPARE(list->item(0)->text(), QString("ClosedShape.cpp"));
  }

  // Here the organise command returns true after the dialog deleted a file and false when it
  // closes unchanged; a deletion makes the headers be analysed again, so CLayer leaves the
  // workspace model, the file tree and the class tree.
  void organiseCommandReanalysesAfterADeletion() {
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(true, true));
    ProjectWorkspaceWnd wnd;
    const int files = wnd.FilesView()->HeaderFolderItem()->childCount();
    QVERIFY(frame.Session().WorkSpace().FindClass("CLayer"));
    // The action is armed before the command runs, because the command's modal dialog blocks until
    // it is closed.
    WhenModal<COrgSourceFileDlg>([](COrgSourceFileDlg* modal) {
      auto* list = modal->findChild<QListWidget*>("list1226");
      list->setCurrentItem(list->findItems("Layer.h", Qt::MatchExactly).value(0));
      modal->findChild<QPushButton*>("button1001")->click();
      modal->findChild<QPushButton*>("button1")->click();
    });
    QVERIFY(RunOrganiseFilesCommand(nullptr));
    QVERIFY(!frame.Session().WorkSpace().FindClass("CLayer"));
    QCOMPARE(wnd.FilesView()->HeaderFolderItem()->childCount(), files - 1);
    // findItems without Qt::MatchRecursive searches top-level items only, so the loop below also
    // checks the children of the first root.
    QVERIFY(wnd.ClassesView()->findItems("CLayer", Qt::MatchExactly).isEmpty());
    QTreeWidgetItem* root = wnd.ClassesView()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) QVERIFY(root->child(i)->text(0) != "CLayer");

    // Without a change nothing is analysed again.
    WhenModal<COrgSourceFileDlg>(
        [](COrgSourceFileDlg* modal) { modal->findChild<QPushButton*>("button1")->click(); });
    QVERIFY(!RunOrganiseFilesCommand(nullptr));
  }

  // The source folder holds A.h and A.cpp at the top and B.h in deep/; with the ".h" filter and
  // recursion, both headers reach Header Files, the .cpp is left out, and the analysis finds CB.
  void addFolderCommandAddsTheChosenTypes() {
    FakeFrame frame;
    const std::string dir = frame.NewProject();
    const std::string src = frame.Folder() + "lib";
    WriteBytes(src + "/A.h", "class CA : public CObject\n{\n};\n");
    WriteBytes(src + "/A.cpp", "// a\n");
    WriteBytes(src + "/deep/B.h", "class CB : public CA\n{\n};\n");
    WhenModal<CAddLiveFolderDlg>([src](CAddLiveFolderDlg* modal) {
      modal->findChild<QLineEdit*>("edit1031")->setText(QString::fromStdString(src));
      modal->findChild<QComboBox*>("combo1000")->setCurrentIndex(5);  // ".h"
      modal->findChild<QCheckBox*>("check1004")->click();
      modal->findChild<QPushButton*>("button1")->click();
    });
    QVERIFY(RunAddFolderCommand(nullptr));
    QVERIFY(Exists(dir + "Header Files/A.h") && Exists(dir + "Header Files/B.h"));
    QVERIFY(!Exists(dir + "Source Code/A.cpp"));
    QVERIFY(frame.Session().WorkSpace().FindClass("CB"));

    // Cancel closes the dialog through button2, and the command then returns false.
    WhenModal<CAddLiveFolderDlg>(
        [](CAddLiveFolderDlg* modal) { modal->findChild<QPushButton*>("button2")->click(); });
    QVERIFY(!RunAddFolderCommand(nullptr));
  }

  // The frame has no project opened through NewProject, and both commands return false.
  void commandsNeedAnOpenProject() {
    FakeFrame frame;
    QVERIFY(!RunOrganiseFilesCommand(nullptr));
    QVERIFY(!RunAddFolderCommand(nullptr));
  }

  void newFolderDialog_data() {
    QTest::addColumn<QString>("name");
    // An empty message means the folder must be created; otherwise it is the exact text of the
    // single message box expected.
    QTest::addColumn<QString>("message");  // "" : created
    const QString exists = QString::fromUtf8(kMsgFolderExists);
    const QString bad = QString::fromUtf8(kMsgBadFolderName);
    QTest::newRow("new") << "Pages"
                         << "";
    QTest::newRow("taken") << "Taken" << exists;
    QTest::newRow("a?b is a name here") << "a?b"
                                        << "";
    QTest::newRow("slash") << "a/b" << bad;
    QTest::newRow("leading up") << "../Escaped" << bad;
    // ".." resolves to the folder above the parent, which exists, so it is expected to give the
    // exists message rather than the bad-name one.
    QTest::newRow("dot dot") << ".." << exists;
    QTest::newRow("nul") << QString("x") + QChar(0) + "y" << bad;
    QTest::newRow("too long") << QString(300, 'n') << bad;
  }
  void newFolderDialog() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir temp;
    const std::string parent = temp.filePath("out/Htmls/").toStdString();  // made by the dialog
    // Writing Taken/x.htm makes Taken an existing folder for the "taken" row.
    WriteBytes(parent + "Taken/x.htm", "x");
    CNewFolderDlg dlg;
    QCOMPARE(dlg.objectName(), QString("dialog164"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("文件夹"));
    // m_strParent keeps its trailing slash, which is why the accepted branch appends "/" to the
    // created folder's directory before comparing.
    dlg.m_strParent = parent;
    auto* edit = dlg.findChild<QLineEdit*>("edit1031");
    auto* ok = dlg.findChild<QPushButton*>("button1");
    QVERIFY(!ok->isEnabled());
    edit->setText(name);
    QVERIFY(ok->isEnabled());
    // The log records the text and type of every message box until the end of this scope.
    MessageLog boxes;
    // open() shows the dialog without a local event loop, so ok->click() returns and the test can
    // see whether the dialog stayed visible.
    dlg.open();
    ok->click();
    if (message.isEmpty()) {
      QVERIFY(boxes.texts.isEmpty());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QVERIFY(IsFolder(dlg.CreatedPath()));
      QCOMPARE(QFileInfo(QString::fromStdString(dlg.CreatedPath())).dir().absolutePath() + "/",
               QString::fromStdString(parent));
    } else {
      QCOMPARE(boxes.texts, QStringList{message});
      QCOMPARE(boxes.types.value(0), unsigned(MB_OK | MB_ICONINFORMATION));
      QVERIFY(dlg.isVisible());
    }
    // Checked for every row: the "../Escaped" name must not create a folder beside out/Htmls.
    QVERIFY(!Exists(temp.filePath("out/Escaped").toStdString()));
    // Closes the dialog that stays open after a message.
    dlg.reject();
  }

  void newFolderMessagesAsWritten() {
    // Pins the bad-name message as UTF-8 text, so any change to the constant shows up here.
    QCOMPARE(QString::fromUtf8(kMsgBadFolderName),
             QString::fromUtf8("文件夹名称不能包含如下字符或者字符串 \\ / ; * ? \" < > |请确认。"));
  }

  // The old name is shown read-only and the new-name edit starts with the same text; OK is
  // disabled while the edit is empty, and accepting changes only m_strNewName.
  void renameDialog() {
    CReNameFileDlg dlg;
    QCOMPARE(dlg.objectName(), QString("dialog166"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("重命名"));
    dlg.m_strOldName = dlg.m_strNewName = "Index.htm";
    dlg.open();
    auto* old = dlg.findChild<QLineEdit*>("edit1031");
    auto* edit = dlg.findChild<QLineEdit*>("edit1032");
    auto* ok = dlg.findChild<QPushButton*>("button1");
    // Both names are set before open(), and the edits show them after it.
    QCOMPARE(old->text(), QString("Index.htm"));
    QVERIFY(old->isReadOnly());
    QCOMPARE(edit->text(), QString("Index.htm"));
    QVERIFY(ok->isEnabled());
    edit->clear();
    QVERIFY(!ok->isEnabled());
    edit->setText("Start.htm");
    ok->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_strNewName, QString("Start.htm"));
    QCOMPARE(dlg.m_strOldName, QString("Index.htm"));
  }

  void copyDialogCopiesAndNeverReplaces_data() {
    QTest::addColumn<bool>("recurse");
    QTest::newRow("tree") << true;
    QTest::newRow("folder only") << false;
  }
  // dst already holds a.htm with other content: the copy leaves it as it was, adds b.htm, and adds
  // sub/c.htm only when recursing.
  void copyDialogCopiesAndNeverReplaces() {
    QFETCH(bool, recurse);
    QTemporaryDir temp;
    const std::string src = temp.filePath("src").toStdString();
    const std::string dst = temp.filePath("dst").toStdString();
    WriteBytes(src + "/a.htm", "new a");
    WriteBytes(src + "/b.htm", "new b");
    WriteBytes(src + "/sub/c.htm", "new c");
    WriteBytes(dst + "/a.htm", "old a");
    CAddFolderProressDlg dlg;
    QCOMPARE(dlg.objectName(), QString("dialog165"));
    QVERIFY(dlg.findChild<QWidget*>("animate1005"));
    QVERIFY(dlg.findChild<QLabel*>("static1006")->isHidden());
    dlg.m_strSource = src;
    dlg.m_strTarget = dst;
    dlg.m_bRecurse = recurse;
    // exec() runs its own event loop; the dialog accepts itself when the copy ends, so no input is
    // needed.
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));  // closes itself when done
    QVERIFY(dlg.WorkerStarted());
    QCOMPARE(ReadBytes(dst + "/a.htm"), std::string("old a"));
    QCOMPARE(ReadBytes(dst + "/b.htm"), std::string("new b"));
    QCOMPARE(Exists(dst + "/sub/c.htm"), recurse);
  }

  // Six files of 20000 bytes, with a stop requested at the second reported file: Run returns
  // false, and between one and five files are copied, each at full size.
  void copyStopsBetweenTwoFiles() {
    QTemporaryDir temp;
    const std::string src = temp.filePath("src").toStdString();
    const std::string dst = temp.filePath("dst").toStdString();
    for (int i = 0; i < 6; ++i) WriteBytes(src + "/f" + std::to_string(i) + ".htm", std::string(20000, 'x'));
    // Each pass copies into its own subfolder, so the flat run and the tree run never see each
    // other's files.
    KtExtFileSystem::CreateFolders(dst);
    for (bool recurse : {false, true}) {
      CAddFolderThread worker;
      worker.m_strSource = src;
      worker.m_strTarget = dst + (recurse ? "/tree" : "/flat");
      worker.m_bRecurse = recurse;
      KtExtFileSystem::CreateFolders(worker.m_strTarget);
      // A new stop_source is made for each pass, since a stop request on a std::stop_source cannot
      // be withdrawn.
      std::stop_source stop;
      StopAt status(stop, 2);
      QVERIFY(!worker.Run(stop.get_token(), &status));
      const std::vector<std::string> copied = ListPlainFiles(worker.m_strTarget);
      QVERIFY(!copied.empty());
      QVERIFY(copied.size() < 6);
      for (const std::string& f : copied) QCOMPARE(ReadBytes(f).size(), size_t(20000));  // no half files
    }
  }

  void cancelEndsTheDialogAndKeepsWhatWasCopied() {
    QTemporaryDir temp;
    const std::string src = temp.filePath("src").toStdString();
    const std::string dst = temp.filePath("dst").toStdString();
    // 200 files give the copy enough work that it may still be running when Escape arrives; the
    // checks below allow either case.
    for (int i = 0; i < 200; ++i) WriteBytes(src + "/f" + std::to_string(i) + ".htm", std::string(4096, 'y'));
    CAddFolderProressDlg dlg;
    dlg.m_strSource = src;
    dlg.m_strTarget = dst;
    dlg.open();
    // Either the animation plays while copying, or the copy has already ended and the dialog has
    // closed.
    QVERIFY(dlg.AnimationPlaying() || !dlg.isVisible());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!dlg.AnimationPlaying());
    // Whatever reached dst before the cancel is complete, 4096 bytes per file.
    for (const std::string& f : ListPlainFiles(dst)) QCOMPARE(ReadBytes(f).size(), size_t(4096));
    // The caption bar's close is ignored while it runs.
    CAddFolderProressDlg second;
    second.m_strSource = src;
    second.m_strTarget = temp.filePath("dst2").toStdString();
    second.open();
    second.close();
    // The close is either ignored while the copy runs, or the copy has already finished and
    // accepted the dialog.
    QVERIFY(second.isVisible() || second.result() == QDialog::Accepted);
    second.reject();
  }
};

// A static object that registers the class, so the test runner finds and runs it.
static RegisterTest<FileDialogsTest> registerFileDialogsTest;
#include "file_dialogs_test.moc"
