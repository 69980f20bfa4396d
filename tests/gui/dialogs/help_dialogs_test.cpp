// The help build: the dialog's defaults, its default page list and its OK
// checks in order; the command writing the three files and handing the
// project on (a stand-in CHM compiler on PATH); the folder choice dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "base/message_box_dialog.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "core/generator/generation_run.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/project/project_messages.h"
#include "dialogs/auto_gen_help_dlg.h"
#include "dialogs/gen_help_dlg.h"
#include "dialogs/help_build_pro_dlg.h"
#include "dialogs/help_command_dlg.h"
#include "support/fake_help_compiler.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Ends the whole run with qFatal when the named control is missing, so no step below works on
// null.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

// A folder put in front of PATH's usual folders while it lives, holding a
// stand-in "chmcmd" made from script (none when script is empty); the
// script finds the file it is to write in $out.
class FakeCompiler {
 public:
  // Saves PATH first; the script gets a shell line and the kCompiledFileOfProject text ahead of
  // it.
  explicit FakeCompiler(const std::string& script) : m_oldPath(qgetenv("PATH")) {
    if (!script.empty()) {
      const std::string path = m_bin.filePath("chmcmd").toStdString();
      WriteBytes(path, "#!/bin/sh\n" + std::string(testsupport::kCompiledFileOfProject) + script);
      // owner_all gives the owner read, write and execute, so the shell line lets the folder's
      // chmcmd run as a program.
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Only this folder: neither a desktop association nor a real compiler
    // takes the project.
    qputenv("PATH", m_bin.path().toLocal8Bit());
  }
  // Puts the saved PATH back, so later tests see the usual folders again.
  ~FakeCompiler() { qputenv("PATH", m_oldPath); }
  FakeCompiler(const FakeCompiler&) = delete;
  FakeCompiler& operator=(const FakeCompiler&) = delete;

 private:
  // Destroyed after the destructor body has reset PATH, taking the script with it.
  QTemporaryDir m_bin;
  QByteArray m_oldPath;
};

// Writes the project's pages in its language, as the output command does.
void GeneratePages(FakeFrame& frame) {
  // Uses the project's own language, so the pages land in the page folder the help dialog lists
  // for that language.
  GenerationOptions options;
  options.projectDir = frame.ProjectDir();
  options.language = frame.Session().WorkSpace().m_nLanguage;
  // On failure QVERIFY returns only from this helper; QtTest records the failure and the calling
  // test goes on.
  QVERIFY(RunGeneration(frame.Session().WorkSpace(), options).Ok());
}

// Clicks the control named button1, the OK button, which runs the dialog's checks.
void PressOk(QDialog* dlg) { Child<QPushButton>(dlg, "button1")->click(); }

// The settings of a project named Demo, as the command presets them.
void PresetDemo(CGenHelpDlg& dlg, const std::string& title) {
  // The five names follow the project name Demo, as the command fills them for a project of that
  // name.
  dlg.m_strTitle = title;
  dlg.m_strProjectFile = "Demo.hhp";
  dlg.m_strContentsFile = "Demo.hhc";
  dlg.m_strIndexFile = "Demo.hhk";
  dlg.m_strCompiledFile = "Demo.chm";
  dlg.m_strDefaultTopic = "index.htm";
}

}  // namespace

// Covers the help options dialog, the whole help command with a FakeCompiler on PATH, the message
// box details and the folder choice dialog.
class HelpDialogsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void dialogShowsTheSettingsAndThePages() {
    QTemporaryDir dir;
    const std::string project = dir.path().toStdString() + "/";
    // Only names ending in .htm, in any case, may reach the list: notes.txt is left out, about.HTM
    // and _x.htm stay.
    for (const char* page : {"Index.htm", "Hierarchy_Chart.htm", "about.HTM", "notes.txt", "_x.htm"})
      WriteBytes(project + "Output_GB5/Htmls/" + page, "");
    // Language 1001 makes the dialog list the Output_GB5 page folder, where the pages above were
    // written.
    CGenHelpDlg dlg(project, 1001);
    PresetDemo(dlg, ToProject(QString::fromUtf8("帮助")));
    dlg.open();
    QCOMPARE(dlg.objectName(), QString("dialog167"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("HTML帮助系统"));
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1219")->text(), QString::fromUtf8("帮助"));
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1034")->text(), QString("Demo.hhp"));
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1018")->text(), QString("Demo.hhc"));
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1019")->text(), QString("Demo.hhk"));
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1020")->text(), QString("Demo.chm"));
    // Every field shows 40 characters.
    for (const char* name : {"edit1219", "edit1034", "edit1018", "edit1019", "edit1020", "combo1000"}) {
      QWidget* field = Child<QWidget>(&dlg, name);
      // The field must be wider than forty x characters in its own font.
      QVERIFY2(field->width() > field->fontMetrics().horizontalAdvance(QString(40, 'x')), name);
    }
    // The .htm pages of the language's page folder in listing order; the
    // first that begins with the preset, ignoring case, is selected.
    auto* list = Child<QComboBox>(&dlg, "combo1000");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    QCOMPARE(items, (QStringList{"about.HTM", "Hierarchy_Chart.htm", "Index.htm", "_x.htm"}));
    // Index.htm is selected because it begins with the preset index.htm when case is ignored.
    QCOMPARE(list->currentText(), QString("Index.htm"));
    list->setCurrentIndex(0);
    // Choosing an item writes the default topic at once, before any OK.
    QCOMPARE(dlg.m_strDefaultTopic, std::string("about.HTM"));
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_strTitle, ToProject(QString::fromUtf8("帮助")));
    QCOMPARE(dlg.m_strDefaultTopic, std::string("about.HTM"));
  }

  // Every setting empty: each OK names the first one still missing and puts
  // the focus on its control, in the fixed order, until all are filled.
  void okChecksInOrder() {
    QTemporaryDir dir;
    const std::string project = dir.path().toStdString() + "/";
    WriteBytes(project + "Output_Eng/Htmls/Index.htm", "");
    CGenHelpDlg dlg(project, 1002);
    // A preset that no page begins with leaves the list unselected, so the very first OK has a
    // setting to report.
    dlg.m_strDefaultTopic = "nothing";
    dlg.show();
    // The dialog must be the active window, or hasFocus below could not see where the focus went.
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(Child<QComboBox>(&dlg, "combo1000")->currentIndex(), -1);  // no page begins with "nothing"

    MessageLog messages;
    const struct {
      int id;
      const char* control;
    } order[] = {{1000, "combo1000"}, {1018, "edit1018"}, {1019, "edit1019"},
                 {1034, "edit1034"},  {1219, "edit1219"}, {1020, "edit1020"}};
    for (const auto& step : order) {
      PressOk(&dlg);
      QVERIFY(dlg.isVisible());
      // takeFirst empties the log each round, so a size of 1 means exactly one new box per OK.
      QCOMPARE(messages.texts.size(), 1);
      QCOMPARE(messages.texts.takeFirst(), FromUtf8(HelpSettingMissingMessage(step.id)));
      QCOMPARE(messages.types.takeFirst() & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
      QWidget* control = Child<QWidget>(&dlg, step.control);
      QVERIFY2(control->hasFocus(), step.control);
      // The list gets its first page and each edit the text x, just enough to pass that check.
      if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(0);
      else
        static_cast<QLineEdit*>(control)->setText("x");
    }
    PressOk(&dlg);
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Index.htm is the only page in the folder, so index 0 chose it.
    QCOMPARE(dlg.m_strDefaultTopic, std::string("Index.htm"));
  }

  // Each name is something other than a plain file name directly in the output folder: a parent
  // step, a subfolder, the parent itself, an absolute path.
  void fileNamesStayInTheOutputFolder_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("project file") << "edit1034"
                                  << "../Demo.hhp";
    QTest::newRow("contents") << "edit1018"
                              << "sub/Demo.hhc";
    QTest::newRow("index") << "edit1019"
                           << "..";
    QTest::newRow("compiled") << "edit1020"
                              << "/tmp/Demo.chm";
  }
  void fileNamesStayInTheOutputFolder() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const std::string project = dir.path().toStdString() + "/";
    WriteBytes(project + "Output_Eng/Htmls/Index.htm", "");
    CGenHelpDlg dlg(project, 1002);
    PresetDemo(dlg, "T");
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* edit = Child<QLineEdit>(&dlg, qPrintable(control));
    edit->setText(name);
    MessageLog messages;
    PressOk(&dlg);
    QVERIFY(dlg.isVisible());
    QCOMPARE(messages.texts.size(), 1);
    // The refusal message must quote the name that was typed.
    QVERIFY2(messages.texts.front().contains(name), qPrintable(messages.texts.front()));
    QVERIFY(edit->hasFocus());
  }

  // A new project named Demo: the defaults, the generated Index.htm chosen
  // as default page, the three files beside the page folder, the project
  // compiled by the CHM compiler found on PATH.
  void commandWritesAndCompilesTheHelpProject() {
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    // Cleared so the check below shows that the command itself marks the workspace modified.
    ws.m_bModified = 0;
    // The script writes one line into the file named in $out, which turns out as Demo.chm.
    FakeCompiler compiler("echo compiled > \"$out\"\n");
    MessageLog messages;

    // Registered before the command runs; it acts on the dialog once the command shows it modally.
    WhenModal<CGenHelpDlg>([](CGenHelpDlg* dlg) {
      QCOMPARE(Child<QLineEdit>(dlg, "edit1034")->text(), QString("Demo.hhp"));
      QCOMPARE(Child<QLineEdit>(dlg, "edit1018")->text(), QString("Demo.hhc"));
      QCOMPARE(Child<QLineEdit>(dlg, "edit1019")->text(), QString("Demo.hhk"));
      QCOMPARE(Child<QLineEdit>(dlg, "edit1020")->text(), QString("Demo.chm"));
      QCOMPARE(Child<QLineEdit>(dlg, "edit1219")->text(), QString("Sketchpad"));
      QCOMPARE(Child<QComboBox>(dlg, "combo1000")->currentText(), QString("Index.htm"));
      Child<QLineEdit>(dlg, "edit1219")->setText(QString::fromUtf8("草图帮助"));
      PressOk(dlg);
    });
    // True whenever the dialog was accepted, even when compiling fails as the later tests show;
    // false after Cancel.
    QVERIFY(RunGenerateHelpCommand(nullptr));

    QCOMPARE(ws.m_strHelpDefaultTopic, std::string("Index.htm"));
    QCOMPARE(ws.m_strHelpTitle, ToProject(QString::fromUtf8("草图帮助")));
    QCOMPARE(ws.m_strHelpProjectFile, std::string("Demo.hhp"));
    QCOMPARE(ws.m_bModified, 1);
    const std::string folder = frame.ProjectDir() + "Output_Eng/";
    const std::string hhp = ReadBytes(folder + "Demo.hhp");
    // The project file names pages with backslash paths under Htmls and ends its lines with CRLF.
    QVERIFY(hhp.find("Default topic=Htmls\\Index.htm\r\n") != std::string::npos);
    QVERIFY(hhp.find("Title=" + ToProject(QString::fromUtf8("草图帮助")) + "\r\n") != std::string::npos);
    QVERIFY(ReadBytes(folder + "Demo.hhc").find("Htmls\\Index.htm") != std::string::npos);
    QVERIFY(ReadBytes(folder + "Demo.hhk").find("Htmls\\Index.htm") != std::string::npos);
    QCOMPARE(ReadBytes(folder + "Demo.chm"), std::string("compiled\n"));
    QVERIFY(messages.texts.isEmpty());
    // One output view refresh, without switching to its tab.
    QCOMPARE(frame.outputRefreshes, QList<bool>{false});
    // Exactly one text reaches status pane 0; the timer test below checks its wording.
    QCOMPARE(frame.PaneTexts(0).size(), 1);
  }

  // What cannot take the help project is said; the help files stay.
  void handingOnFailuresAreShown_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    // An empty script leaves no compiler on PATH at all; the other two rows exit with code 2 or
    // kill their own shell with signal 9.
    QTest::newRow("no compiler") << ""
                                 << QString::fromUtf8(
                                        "没有安装帮助编译程序 chmcmd，它包含在 Debian 软件包 fp-utils 中");
    QTest::newRow("compiler fails")
        << "echo broken project\nexit 2\n"
        << QString::fromUtf8("帮助文件 Demo.chm 没有编译成：帮助编译程序出错退出（退出代码 2）。");
    QTest::newRow("compiler killed")
        << "kill -9 $$\n"
        << QString::fromUtf8("帮助文件 Demo.chm 没有编译成：帮助编译程序被信号 9（Killed）结束。");
  }
  void handingOnFailuresAreShown() {
    QFETCH(QString, script);
    QFETCH(QString, message);
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    FakeCompiler compiler(script.toStdString());
    MessageLog messages;
    WhenModal<CGenHelpDlg>(PressOk);
    QVERIFY(RunGenerateHelpCommand(nullptr));
    QCOMPARE(messages.texts.size(), 1);
    // startsWith, since the message may go on after its leading sentence.
    QVERIFY2(messages.texts.front().startsWith(message), qPrintable(messages.texts.front()));
    QCOMPARE(messages.types.front() & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    // The project file is written before the compile, so it stays even when the compile fails.
    QVERIFY(Exists(frame.ProjectDir() + "Output_Eng/Demo.hhp"));
    QCOMPARE(frame.outputRefreshes, QList<bool>{false});
  }

  // A compile that fails on a missing page says so in one sentence, keeps
  // the compiled file of an earlier compile, and leaves no empty one where
  // there was none; the compiler's lines are not in the sentence.
  void failedCompileKeepsTheEarlierHelpFileAndNamesTheMissingPage() {
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    const std::string chm = frame.ProjectDir() + "Output_Eng/Demo.chm";
    // The script empties $out, prints a missing-page warning and exits with 217; the message must
    // name the page given in that warning.
    FakeCompiler compiler(
        ": > \"$out\"\necho 'Warning: File Htmls/CShape/Member Functions/Draw.htm does not exist'\nexit "
        "217\n");
    // Two rounds: first with no Demo.chm, then with one holding known bytes that must survive the
    // failed compile.
    for (bool earlier : {false, true}) {
      if (earlier) WriteBytes(chm, "good chm");
      MessageLog messages;
      WhenModal<CGenHelpDlg>(PressOk);
      QVERIFY(RunGenerateHelpCommand(nullptr));
      QCOMPARE(messages.texts.size(), 1);
      QCOMPARE(messages.texts.front(),
               QString::fromUtf8(
                   "帮助文件 Demo.chm 没有编译成：找不到页面 Htmls/CShape/Member Functions/Draw.htm%1。")
                   .arg(earlier ? QString::fromUtf8("，原有的帮助文件保持不变") : QString()));
      if (earlier)
        QCOMPARE(ReadBytes(chm), std::string("good chm"));
      else
        QVERIFY(!Exists(chm));
    }
  }

  // The details of a box sit behind its details button, left of the others.
  void detailsShowAndHideBelowTheButtons() {
    CMessageBoxDialog box(nullptr, QString::fromUtf8("帮助文件没有编译成。"), "Quillstack",
                          MB_ICONINFORMATION);
    // Height before any details are set; it must stay the same while the details are closed.
    const QSize closed = box.size();
    box.SetDetails("Warning: line one\nline two");
    QPushButton* details = box.DetailsButton();
    QVERIFY(details);
    QCOMPARE(details->text(), QString::fromUtf8("详细信息(&D)"));
    // The details button ends at or left of the first of the other buttons.
    QVERIFY(details->x() + details->width() <= box.Buttons().front()->x());
    QVERIFY(!box.DetailsText()->isVisibleTo(&box));
    QCOMPARE(box.height(), closed.height());
    details->click();
    QVERIFY(box.DetailsText()->isVisibleTo(&box));
    QCOMPARE(box.DetailsText()->toPlainText(), QString("Warning: line one\nline two"));
    QVERIFY(box.DetailsText()->isReadOnly());
    QVERIFY(box.height() > closed.height());
    // The opened text's bottom lies inside the box, so the box grew enough to show it whole.
    QVERIFY(box.DetailsText()->geometry().bottom() < box.height());
    details->click();
    QCOMPARE(box.height(), closed.height());
  }

  // The compile runs on a worker behind the progress dialog: the event loop
  // keeps serving a timer (and so repainting) all the while.
  void compileRunsWhileTheEventLoopServesATimer() {
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    // The script sleeps 1.5 seconds before writing, long enough to count timer ticks meanwhile.
    FakeCompiler compiler("/bin/sleep 1.5\necho compiled > \"$out\"\n");
    MessageLog messages;
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // Every 20 ms; over 1.5 s a loop that keeps running gives about 75 ticks, and the test asks
    // for only 25.
    timer.start(20);
    bool animated = false;
    QString status;
    WhenModal<CGenHelpDlg>([&](CGenHelpDlg* dlg) {
      // Nested so the progress dialog's handler is registered while the options dialog is up,
      // before OK starts the compile.
      WhenModal<CHelpBuildProDlg>([&](CHelpBuildProDlg* progress) {
        animated = progress->AnimationPlaying();
        // QTRY keeps the event loop running while the worker compiles, until the status line names
        // the project file.
        QTRY_VERIFY(progress->StatusLine().contains("Demo.hhp"));
        status = progress->StatusLine();
      });
      PressOk(dlg);
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(RunGenerateHelpCommand(nullptr));
    // The command returns only after the compile ended, so at least the script's sleep has passed.
    QVERIFY(clock.elapsed() >= 1500);
    QVERIFY2(ticks >= 25, qPrintable(QString::number(ticks)));
    QVERIFY(animated);
    QCOMPARE(status, QString::fromUtf8("正在编译帮助文件 Demo.hhp ..."));
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(ReadBytes(frame.ProjectDir() + "Output_Eng/Demo.chm"), std::string("compiled\n"));
    QCOMPARE(frame.PaneTexts(0), QStringList{QString::fromUtf8("已编译 ") + FromPath(frame.ProjectDir()) +
                                             "Output_Eng/Demo.chm"});
    QCOMPARE(frame.outputRefreshes, QList<bool>{false});
  }

  // Esc while the compiler runs ends it (and the process it started) and
  // says so; the help project files stay.
  void escEndsTheCompilerAndSaysSo() {
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    QTemporaryDir scratch;
    const std::string pidFile = scratch.filePath("pid").toStdString();
    // The script starts a long sleep in the background, writes its pid and waits, so ending the
    // compiler must also end that child.
    FakeCompiler compiler("/bin/sleep 300 &\necho $! > '" + pidFile + "'\nwait\n");
    MessageLog messages;
    WhenModal<CGenHelpDlg>([&](CGenHelpDlg* dlg) {
      WhenModal<CHelpBuildProDlg>([&](CHelpBuildProDlg* progress) {
        // Esc is sent only once the pid file holds a number, so the child has surely started.
        QTRY_VERIFY_WITH_TIMEOUT(!ReadBytes(pidFile).empty(), 20000);
        QTest::keyClick(progress, Qt::Key_Escape);
      });
      PressOk(dlg);
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(RunGenerateHelpCommand(nullptr));
    // Far below the 300 s sleep, so Esc ended the compile instead of the sleep running out.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.front().startsWith(QString::fromUtf8("帮助文件的编译已停止")),
             qPrintable(messages.texts.front()));
    const std::string stat = "/proc/" + std::to_string(std::stoi(ReadBytes(pidFile))) + "/stat";
    // The child is gone once its /proc stat is empty or shows state Z, a finished process not yet
    // reaped.
    QTRY_VERIFY(ReadBytes(stat).empty() || ReadBytes(stat).find(") Z ") != std::string::npos);
    QVERIFY(Exists(frame.ProjectDir() + "Output_Eng/Demo.hhp"));
    QCOMPARE(frame.outputRefreshes, QList<bool>{false});
  }

  void cancelWritesNothing() {
    FakeFrame frame;
    frame.NewSampleProject();
    GeneratePages(frame);
    frame.Session().WorkSpace().m_bModified = 0;
    // reject() closes the dialog as Cancel would.
    WhenModal<CGenHelpDlg>([](CGenHelpDlg* dlg) { dlg->reject(); });
    // After Cancel the command returns false, writes no project file and leaves the modified flag
    // and the output view alone.
    QVERIFY(!RunGenerateHelpCommand(nullptr));
    QVERIFY(!Exists(frame.ProjectDir() + "Output_Eng/Demo.hhp"));
    QCOMPARE(frame.Session().WorkSpace().m_bModified, 0);
    QVERIFY(frame.outputRefreshes.isEmpty());
  }

  // No pages were generated, so the page list is empty and the first check, for setting 1000,
  // refuses OK.
  void noPagesStopAtTheFirstCheck() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages;
    WhenModal<CGenHelpDlg>([&](CGenHelpDlg* dlg) {
      QCOMPARE(Child<QComboBox>(dlg, "combo1000")->count(), 0);
      PressOk(dlg);
      QVERIFY(dlg->isVisible());
      dlg->reject();
    });
    QVERIFY(!RunGenerateHelpCommand(nullptr));
    // Exactly one message: the page check comes first, and reject closes the dialog right after
    // it.
    QCOMPARE(messages.texts, QStringList{FromUtf8(HelpSettingMissingMessage(1000))});
  }

  // The folder edit is enabled only while subfolder search is checked, and OK needs a folder
  // before it accepts.
  void folderChoice() {
    CAutoGenHelpDlg dlg;
    QVERIFY(!dlg.m_bSearchSubfolders);
    dlg.m_strCurrentPath = "/p/Output_Eng/Htmls/CA";
    dlg.open();
    QCOMPARE(dlg.objectName(), QString("dialog163"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("请选择一个文件夹"));
    auto* current = Child<QLineEdit>(&dlg, "edit1031");
    auto* folder = Child<QLineEdit>(&dlg, "edit1032");
    auto* check = Child<QCheckBox>(&dlg, "check1004");
    QCOMPARE(current->text(), QString("/p/Output_Eng/Htmls/CA"));
    QVERIFY(current->isReadOnly());
    QCOMPARE(check->text(), QString::fromUtf8("搜索子文件夹"));
    QVERIFY(!folder->isEnabled());
    check->setChecked(true);
    QVERIFY(folder->isEnabled());
    // The member follows the check box at once, before OK.
    QVERIFY(dlg.m_bSearchSubfolders);

    MessageLog messages;
    PressOk(&dlg);  // no folder yet: said, and the dialog stays
    QCOMPARE(messages.texts,
             QStringList{QString::fromUtf8("在您按下\"下一步\"按钮之前，请先选择一个文件路径。")});
    QVERIFY(dlg.isVisible());
    folder->setText("/src/pages");
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_strFolder, QString("/src/pages"));
    QVERIFY(dlg.m_bSearchSubfolders);
  }
};

// The static registrant adds this class to the list that RunRegisteredTests runs.
static RegisterTest<HelpDialogsTest> registerHelpDialogsTest;
#include "help_dialogs_test.moc"
