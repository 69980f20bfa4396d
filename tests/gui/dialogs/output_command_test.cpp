// The output command from end to end: the options dialog, the store-back
// into the project, the progress dialog with its worker, the tree on disk,
// Esc in the middle of a run and the frame's output view refresh.
#include "dialogs/output_command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "base/gui_text.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "core/model/workspace.h"
#include "core/platform/file_system.h"
#include "dialogs/copy_file_pro_dlg.h"
#include "dialogs/gen_html_dlg.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Class pages written below a page folder: files named like their folder.
int ClassPages(const std::string& pages) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(pages, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && Exists(entry.path().string() + "/" + name + ".htm")) ++count;
  }
  return count;
}

// Files below a folder and its subfolders.
int FilesBelow(const std::string& folder) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) ++count;
  return count;
}

// Presses OK in the options dialog after changing it as given.
void ConfirmOptions(std::function<void(GenHtmlDlg*)> change) {
  WhenModal<GenHtmlDlg>([change](GenHtmlDlg* dlg) {
    if (change) change(dlg);
    dlg->findChild<QPushButton*>("button1")->click();
  });
}

// Watches the status texts of runs on the run's threads and holds the run
// at the first text that match accepts: act then runs on the interface
// thread with the progress dialog, and the run goes on once it returns.
class RunHold {
 public:
  RunHold(std::function<bool(const std::string&)> match, std::function<void(CCopyFileProDlg*)> act)
      : m_match(std::move(match)), m_act(std::move(act)) {
    CCopyFileThread::SetStatusObserver([this](const std::string& text) { Observe(text); });
  }
  ~RunHold() { CCopyFileThread::SetStatusObserver({}); }
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;

  bool Held() const { return m_held; }
  bool Saw(const std::string& text) {
    std::lock_guard lock(m_mutex);
    return std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end();
  }

 private:
  void Observe(const std::string& text) {
    {
      std::lock_guard lock(m_mutex);
      m_texts.push_back(text);
    }
    if (!m_match(text) || m_held.exchange(true)) return;
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          m_act(qobject_cast<CCopyFileProDlg*>(QApplication::activeModalWidget()));
          m_resume.release();
        },
        Qt::QueuedConnection);
    m_resume.acquire();
  }

  std::function<bool(const std::string&)> m_match;
  std::function<void(CCopyFileProDlg*)> m_act;
  QSemaphore m_resume;
  std::atomic<bool> m_held{false};
  std::mutex m_mutex;
  std::vector<std::string> m_texts;
};

bool IsPageText(const std::string& text) { return text.size() > 4 && text.ends_with(".htm"); }

}  // namespace

class OutputCommandTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void nothingWithoutAProject() {
    QVERIFY(!RunOutputHtmlCommand(nullptr));  // no frame at all
    FakeFrame frame;
    bool shown = false;
    WhenModal<QDialog>(
        [&](QDialog* dlg) {
          shown = true;
          dlg->reject();
        },
        200);
    QVERIFY(!RunOutputHtmlCommand(nullptr));
    QTest::qWait(300);
    QVERIFY(!shown);
    QVERIFY(frame.outputRefreshes.isEmpty());
  }

  void cancelledOptionsChangeNothing() {
    FakeFrame frame;
    frame.NewSampleProject();
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    ws.m_bModified = 0;
    WhenModal<GenHtmlDlg>([](GenHtmlDlg* dlg) {
      dlg->findChild<QComboBox*>("combo1000")->setCurrentIndex(0);
      dlg->findChild<QPushButton*>("button2")->click();
    });
    QVERIFY(!RunOutputHtmlCommand(nullptr));
    QCOMPARE(ws.m_nLanguage, 1002);
    QCOMPARE(ws.m_bModified, 0);
    QVERIFY(!Exists(frame.ProjectDir() + "Output_Eng/Htmls/Index.htm"));
    QVERIFY(frame.outputRefreshes.isEmpty());
  }

  void runWritesTheTreeOfTheChosenLanguage() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages;
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    const int classes = int(ws.m_listClasses.size());
    QVERIFY(classes > 10);
    const std::string dir = frame.ProjectDir();
    // Rebuilding removes what is left of an earlier run of that language,
    // never the help files beside the page folder.
    WriteBytes(dir + "Output_Chs/Htmls/Stale/Stale.htm", "old");
    WriteBytes(dir + "Output_Chs/Demo.hhp", "help");

    bool progressShown = false, playing = false, closable = true, stays = false;
    RunHold hold([](const std::string&) { return true; },
                 [&](CCopyFileProDlg* progress) {
                   QVERIFY(progress);
                   progressShown = progress->isModal() && progress->isVisible();
                   playing = progress->AnimationPlaying();
                   closable = progress->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                   progress->close();  // the caption bar's close is ignored
                   stays = progress->isVisible();
                 });
    ConfirmOptions([&](GenHtmlDlg* dlg) {
      // The dialog shows the project's settings; the rebuild option is off.
      QCOMPARE(dlg->findChild<QComboBox*>("combo1000")->currentIndex(), 2);
      QCOMPARE(dlg->findChild<QLineEdit*>("edit1031")->text(), QString("Sketchpad"));
      QVERIFY(!dlg->findChild<QCheckBox*>("check1017")->isChecked());
      dlg->findChild<QComboBox*>("combo1000")->setCurrentIndex(0);
      dlg->findChild<QLineEdit*>("edit1031")->setText(QString::fromUtf8("绘图库"));
      dlg->findChild<QCheckBox*>("check1009")->setChecked(false);
      dlg->findChild<QCheckBox*>("check1017")->setChecked(true);
    });
    QVERIFY(RunOutputHtmlCommand(nullptr));

    QCOMPARE(ws.m_nLanguage, 1000);
    QCOMPARE(ws.m_strTitle, ToProject(QString::fromUtf8("绘图库")));
    QCOMPARE(ws.m_bShowPrivateFunctions, 0);
    QCOMPARE(ws.m_bShowPublicFunctions, 1);
    QCOMPARE(ws.m_bModified, 1);
    QVERIFY(progressShown);
    QVERIFY(playing);
    QVERIFY(!closable);
    QVERIFY(stays);

    const std::string pages = dir + "Output_Chs/Htmls/";
    QVERIFY(Exists(pages + "Index.htm"));
    QVERIFY(Exists(pages + "Hierarchy_Chart.htm"));
    QVERIFY(Exists(pages + "Image2/A_Hierarchy_Chart.bmp"));
    QCOMPARE(ClassPages(pages), classes);
    QVERIFY(!Exists(pages + "Stale"));
    QCOMPARE(ReadBytes(dir + "Output_Chs/Demo.hhp"), std::string("help"));
    QVERIFY(!Exists(dir + "Output_Eng/Htmls"));
    QVERIFY(ReadBytes(pages + "Index.htm").find(ToProject(QString::fromUtf8("绘图库"))) != std::string::npos);

    QCOMPARE(frame.outputRefreshes, QList<bool>{true});
    QVERIFY(messages.texts.isEmpty());
    QVERIFY(hold.Saw(ws.m_listClasses.front()->m_strClassName + ".htm"));
    // The status bar says what the run did: every file new, the stale page
    // of the rebuilt tree removed.
    QVERIFY(!frame.PaneTexts(0).isEmpty());
    const QRegularExpression counts(
        QString::fromUtf8("^([0-9,]+) 个文件：写入 ([0-9,]+) 个，未变 0 个，删除 1 个$"));
    const QRegularExpressionMatch match = counts.match(frame.PaneTexts(0).last());
    QVERIFY2(match.hasMatch(), qPrintable(frame.PaneTexts(0).last()));
    QCOMPARE(match.captured(1), match.captured(2));
  }

  // Esc while the worker is held inside its first class page: the run stops
  // before the next class, the dialog closes, the pages written so far
  // stay, and the next run works as usual.
  void escStopsTheRunBetweenTwoPages() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages;
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    const int classes = int(ws.m_listClasses.size());
    const std::string pages = frame.ProjectDir() + "Output_Eng/Htmls/";

    bool answered = false;
    {
      RunHold hold(IsPageText, [&](CCopyFileProDlg* progress) {
        QVERIFY(progress);
        QTest::keyClick(progress, Qt::Key_Escape);
        answered = progress->isVisible();  // up until the worker has stopped
      });
      ConfirmOptions({});
      QVERIFY(RunOutputHtmlCommand(nullptr));
      QVERIFY(hold.Held());
    }
    QVERIFY(answered);
    QVERIFY(Exists(pages + "Index.htm"));
    const int written = ClassPages(pages);
    QVERIFY2(written >= 1 && written < classes, qPrintable(QString::number(written)));
    QCOMPARE(frame.outputRefreshes, QList<bool>{true});
    QVERIFY(messages.texts.isEmpty());

    ConfirmOptions({});
    QVERIFY(RunOutputHtmlCommand(nullptr));
    QCOMPARE(ClassPages(pages), classes);
  }

  // The bar counts the files: once the run knows how many, it shows the
  // files done of the files to do, and the line under it says so.
  void progressShowsTheFilesDoneOfTheFilesToDo() {
    FakeFrame frame;
    frame.NewSampleProject();
    int total = -1, value = -1;
    bool playing = true;
    QString phase;
    RunHold hold(IsPageText, [&](CCopyFileProDlg* progress) {
      QVERIFY(progress);
      playing = progress->AnimationPlaying();
      total = progress->ProgressTotal();
      value = progress->ProgressValue();
      phase = progress->PhaseLine();
    });
    ConfirmOptions({});
    QVERIFY(RunOutputHtmlCommand(nullptr));
    QVERIFY(hold.Held());
    QVERIFY(!playing);
    // Every file the run left, counted before it was written.
    QCOMPARE(total, FilesBelow(frame.ProjectDir() + "Output_Eng/Htmls"));
    QVERIFY2(value >= 2 && value < total, qPrintable(QString::number(value)));
    const QRegularExpression line(QString::fromUtf8("^已完成 ([0-9,]+) / ([0-9,]+) 个文件$"));
    const QRegularExpressionMatch match = line.match(phase);
    QVERIFY2(match.hasMatch(), qPrintable(phase));
    QCOMPARE(match.captured(1).remove(',').toInt(), value);
    QCOMPARE(match.captured(2).remove(',').toInt(), total);
  }

  // Esc while a rebuild removes the old tree: the folder in hand goes, the
  // rest of the old tree stays, nothing is written, and the window says it
  // stops.
  void escWhileTheOldTreeIsRemovedStopsThere() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages;
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    const std::string pages = frame.ProjectDir() + "Output_Eng/Htmls/";
    ConfirmOptions({});
    QVERIFY(RunOutputHtmlCommand(nullptr));
    const int files = FilesBelow(pages);
    QVERIFY(files > 100);

    QString phaseBefore, phaseAfter, caption;
    {
      RunHold hold([](const std::string& text) { return text.starts_with(kRemovingStatus); },
                   [&](CCopyFileProDlg* progress) {
                     QVERIFY(progress);
                     phaseBefore = progress->PhaseLine();
                     QTest::keyClick(progress, Qt::Key_Escape);
                     phaseAfter = progress->PhaseLine();
                     caption = progress->windowTitle();
                   });
      ConfirmOptions([](GenHtmlDlg* dlg) { dlg->findChild<QCheckBox*>("check1017")->setChecked(true); });
      QVERIFY(RunOutputHtmlCommand(nullptr));
      QVERIFY(hold.Held());
    }
    QCOMPARE(phaseBefore, QString::fromUtf8("正在删除上次输出的文件..."));
    QVERIFY2(phaseAfter.startsWith(QString::fromUtf8("正在停止输出")), qPrintable(phaseAfter));
    QCOMPARE(caption, phaseAfter);
    // Only the files of the first folder removed went; nothing was written.
    const int left = FilesBelow(pages);
    QVERIFY2(left < files && left > files - 100, qPrintable(QString::number(left)));
    QCOMPARE(ClassPages(pages), int(ws.m_listClasses.size()));
    QVERIFY(Exists(pages + "Index.htm"));
    QVERIFY(messages.texts.isEmpty());
    QVERIFY2(frame.PaneTexts(0).last().startsWith(QString::fromUtf8("输出已停止")),
             qPrintable(frame.PaneTexts(0).last()));
  }

  // The PNG choice is kept in the program's settings, never in the project
  // file, and shown again by the next run's dialog; the run writes PNG
  // charts and the pages name them.
  void pngChoiceIsKeptInTheSettings() {
    FakeFrame frame;
    frame.NewSampleProject();
    const std::string pages = frame.ProjectDir() + "Output_Eng/Htmls/";
    const std::string projectFile = frame.Session().ProjectFilePath();
    const std::string storedProject = ReadBytes(projectFile);
    const struct {
      bool shown;  // the check box as the dialog opens
      bool png;    // as the user leaves it
    } runs[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& run : runs) {
      bool shown = !run.shown;
      ConfirmOptions([&](GenHtmlDlg* dlg) {
        auto* check = dlg->findChild<QCheckBox*>("check1050");
        shown = check->isChecked();
        check->setChecked(run.png);
      });
      QVERIFY(RunOutputHtmlCommand(nullptr));
      QCOMPARE(shown, run.shown);
      QCOMPARE(frame.Settings().value(kImageFormatKey).toString(), QString(run.png ? "png" : "bmp"));
      const std::string chart = run.png ? "A_Hierarchy_Chart.png" : "A_Hierarchy_Chart.bmp";
      QVERIFY(Exists(pages + "Image2/" + chart));
      QVERIFY(ReadBytes(pages + "Hierarchy_Chart.htm").find("Image2/" + chart) != std::string::npos);
    }
    QCOMPARE(ReadBytes(projectFile), storedProject);
  }

  // The site choice writes the browser site instead of the page set, shows
  // it in the output view and offers to open it (declined here: no browser
  // is started by a test).
  void siteChoiceWritesTheSiteAndOffersToOpenIt() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages(IDNO);
    ConfirmOptions([](GenHtmlDlg* dlg) { dlg->findChild<QCheckBox*>("check1051")->setChecked(true); });
    QVERIFY(RunOutputHtmlCommand(nullptr));
    const std::string site = frame.ProjectDir() + "Site_Eng/";
    QVERIFY(Exists(site + "index.html"));
    QVERIFY(Exists(site + "classes/CShape.html"));
    QVERIFY(!Exists(frame.ProjectDir() + "Output_Eng/Htmls/Index.htm"));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.front().contains(FromPath(site + "index.html")),
             qPrintable(messages.texts.front()));
    QVERIFY(!frame.outputRefreshes.isEmpty());
    QVERIFY2(frame.PaneTexts(0).last().startsWith(QString::fromUtf8("网站：")),
             qPrintable(frame.PaneTexts(0).last()));
  }

  void progressDialogReportsTheRun() {
    FakeFrame frame;
    frame.NewSampleProject();
    CWorkSpaceObj& ws = frame.Session().WorkSpace();
    CCopyFileProDlg dlg(frame.ProjectDir(), false, ws, 1002);
    QCOMPARE(dlg.objectName(), QString("dialog152"));
    QCOMPARE(dlg.OutputFolder(), frame.ProjectDir() + "Output_Eng/Htmls/");
    QCOMPARE(dlg.palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(dlg.findChild<QWidget*>("animate1005"));
    QCOMPARE(dlg.StatusLine(), QString("Please wait..."));
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.open();
    QVERIFY(dlg.WorkerStarted());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.front().front().toInt(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QVERIFY(!dlg.AnimationPlaying());
    QVERIFY(dlg.Result().Ok());
    QCOMPARE(dlg.Result().classPages, int(ws.m_listClasses.size()));
    // The last text shown is one of the run's own.
    QVERIFY(dlg.StatusLine().endsWith(".htm") || dlg.StatusLine().startsWith("Creating"));
  }

  void unwritableOutputIsReported() {
    FakeFrame frame;
    frame.NewSampleProject();
    MessageLog messages;
    // A file where the page folder should be: nothing can be written.
    WriteBytes(frame.ProjectDir() + "Output_Eng/Htmls", "not a folder");
    ConfirmOptions({});
    QVERIFY(RunOutputHtmlCommand(nullptr));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.front().startsWith(QString::fromUtf8("页面的文件没有全部写出")),
             qPrintable(messages.texts.front()));
  }
};

static RegisterTest<OutputCommandTest> registerOutputCommandTest;
#include "output_command_test.moc"
