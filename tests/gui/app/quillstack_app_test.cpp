// The application object: start-up with and without arguments, a project
// file on the command line, printing and unregistering switches, the
// running program's open request, dropped files, the tip of the day and its
// settings, the recent lists written at exit, and the helpers it fills
// (language map, shadow brush, plain document windows, help routing).
#include "app/quillstack_app.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

#include "app/desktop_registration.h"
#include "app/help_routing.h"
#include "app/main_frame.h"
#include "app/plain_documents.h"
#include "app/single_instance.h"
#include "base/command_ids.h"
#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "core/chart/canvas.h"
#include "core/project/ini_settings.h"
#include "core/project/project_session.h"
#include "core/project/recent_projects.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_code_view.h"
#include "editor/extension_languages.h"
#include "support/tip_dlg.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// A document window that records the commands sent to it (printing).
class RecordingWindow : public DocumentWindow {
 public:
  // Made by the printable kind that initTestCase registers for .prt files.
  explicit RecordingWindow(QString path) : m_path(std::move(path)) {}
  QString FilePath() const override { return m_path; }
  QString Title() const override { return QFileInfo(m_path).fileName(); }
  // Only id 57608 is enabled, and it is reported as handled, so the print path finds that command
  // available.
  bool UpdateCommand(int id, bool& enabled, bool& checked) const override {
    enabled = id == 57608;
    checked = false;
    return enabled;
  }
  bool ExecuteCommand(int id) override {
    // Every id sent is recorded, whether handled or not, so the test sees exactly which commands
    // reached the window.
    commands << id;
    return id == 57608;
  }
  // The list is static because the windows are made by the document-kind factory, out of the
  // test's reach; inline lets it be defined inside the class.
  static inline QList<int> commands;

 private:
  QString m_path;
};

}  // namespace

class QuillstackAppTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_data;  // the program's data folder of this test
  // Its texts list is what the tests inspect to see which message boxes appeared.
  std::unique_ptr<MessageLog> m_boxes;

  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // Writes the tip-of-the-day position and the show-at-start flag that the next InitInstance
  // reads.
  void SetTips(int current, int show) {
    QSettings settings;
    settings.setValue(kTipCurrentKey, current);
    settings.setValue(kTipShowKey, show);
  }

  // A project made the way the new-project command makes it.
  QString MakeProject(const QString& name) {
    // The session uses the test's data folder. For the name Demo the project goes in <dir>/Demo
    // and its file is <dir>/Demo/Demo.qsp; an empty string means NewProject failed.
    qs::ProjectSession session(ToPath(m_data));
    if (!session.NewProject(ProjectRequest(ToPath(Path(name)), ToPath(name)))) return QString();
    return Path(name + "/" + name + ".qsp");
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    // The trailing slash lets file names be appended directly, as in m_data + "todtest.tip".
    m_data = Path("data/");
    QDir().mkpath(m_data);
    // Three tips, so that the tip tests can show the count wrapping past the last one.
    QVERIFY(WriteBytes(m_data + "todtest.tip", "First tip.\nSecond tip.\nThird tip.\n"));
    // QUILLSTACK_DATA points the program at this folder for its data files, such as the tip file
    // and the help files.
    qputenv("QUILLSTACK_DATA", m_data.toLocal8Bit());
    m_boxes = std::make_unique<MessageLog>(IDOK);
    // Adds a kind for .prt files whose windows record the commands they receive; the print test
    // uses it.
    RegisterDocumentKind(
        {"printable",
         {".prt"},
         [](const QString& path, QString&) -> DocumentWindow* { return new RecordingWindow(path); },
         {}});
  }
  void cleanupTestCase() {
    m_boxes.reset();
    qunsetenv("QUILLSTACK_DATA");
  }
  void init() {
    // Each test starts with no recorded boxes and with tips off, so a start shows no tip dialog
    // unless the test turns tips on.
    m_boxes->texts.clear();
    SetTips(0, 0);
  }

  void startWithProjectFileOpensTheProject() {
    const QString qsp = MakeProject("Demo");
    QVERIFY(!qsp.isEmpty());
    {
      CQuillstackApp app;
      // A .qsp argument opens the project in the session rather than in a document window.
      QVERIFY(app.InitInstance({qsp}));
      QCOMPARE(App(), &app);
      QVERIFY(app.Session().IsProjectOpen());
      QCOMPARE(QString::fromStdString(app.Session().m_strProjectName), QString("Demo"));
      QCOMPARE(QString::fromStdString(app.Session().m_listRecentProjects.front()), qsp);
      QVERIFY(app.MainWindow()->isVisible());
      QVERIFY(app.MainFrame()->DocumentWindows().isEmpty());  // no document for a project file
      // Opening the same project again does nothing; another one opens.
      app.OpenDocumentFile(qsp);
      QCOMPARE(QString::fromStdString(app.Session().m_strProjectName), QString("Demo"));
      QCOMPARE(app.ExitInstance(), 0);
    }
    // On failure the message lists every box text, joined with |.
    QVERIFY2(m_boxes->texts.isEmpty(), qPrintable(m_boxes->texts.join('|')));
    // The exit stored the recent projects where the command line reads them.
    QSettings settings;
    // The recent projects are read back through the core's INI store from the same file that
    // QSettings wrote.
    qs::IniSettingsStore store(ToPath(settings.fileName()));
    qs::RecentProjectList recent;
    qs::LoadRecentProjects(store, recent);
    QVERIFY(!recent.empty());
    QCOMPARE(QString::fromStdString(recent.front()), qsp);
  }

  void startWithoutArgumentsGivesAnEmptyEditorDocument() {
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    const QList<DocumentWindow*> docs = app.MainFrame()->DocumentWindows();
    // With no arguments the start opens one untitled document, so its path is empty.
    QCOMPARE(docs.size(), 1);
    QVERIFY(docs[0]->FilePath().isEmpty());
    QCOMPARE(DocumentKindNamed("editor") != nullptr, true);
    app.ExitInstance();
  }

  // The empty document of the start is wired as one made with New: once
  // typed in, its commands are enabled and Ctrl+S asks for a name and saves.
  void startupDocumentIsAnOrdinaryDocument() {
    SetTips(0, 1);  // the tip of the day shows first, as for a new user
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The tip dialog appears after the main window, so the checks wait for it to show and then to
    // close.
    QTRY_VERIFY(app.StartupTipDialog());
    app.StartupTipDialog()->accept();
    QTRY_VERIFY(!app.StartupTipDialog());
    // The frame has to be active for the keyboard focus, and so the typed keys, to reach the
    // editor.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    auto* view = qobject_cast<CEditCodeView*>(frame->ActiveDocument());
    QVERIFY(view);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&view->Edit()));
    QTest::keyClicks(&view->Edit(), "int x;");
    QTest::qWait(300);  // the idle update of the commands
    for (int id : {cmd::FileSave, cmd::FileSaveAs, cmd::FileClose, cmd::FilePrint, cmd::EditUndo,
                   cmd::EditClear, cmd::EditSelectAll, cmd::EditFind, cmd::EditGotoLine}) {
      QAction* action = frame->CommandAction(id);
      QVERIFY2(action && action->isEnabled(), qPrintable(QString::number(id)));
    }
    QStringList asked;
    const QString saved = Path("startup.cpp");
    // The answerer stands in for the Save As dialog: it records the proposed name and returns the
    // path to save to, and the previous answerer is put back right after the key press.
    SaveAsAnswerer previous = SetSaveAsAnswerer([&](const QString& proposed) {
      asked << proposed;
      return saved;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    SetSaveAsAnswerer(previous);
    QCOMPARE(asked.size(), 1);
    // The saved file holds exactly what was typed, and the view now carries the new path.
    QCOMPARE(ReadBytes(saved), QByteArray("int x;"));
    QCOMPARE(view->FilePath(), saved);
    app.ExitInstance();
  }

  void startWithFileOpensItAndRemembersIt() {
    const QString file = Path("hello.h");
    QVERIFY(WriteBytes(file, "class CHello {};\n"));
    {
      CQuillstackApp app;
      QVERIFY(app.InitInstance({file}));
      QCOMPARE(app.MainFrame()->DocumentWindows().size(), 1);
      QCOMPARE(app.MainFrame()->ActiveDocument()->FilePath(), file);
      // The opened file is first in the recent list, index 0 being the newest.
      QCOMPARE(app.RecentFiles().value(0), file);
      // Opening it again activates the same window.
      QCOMPARE(app.OpenDocumentFile(file), app.MainFrame()->ActiveDocument());
      QCOMPARE(app.MainFrame()->DocumentWindows().size(), 1);
      app.ExitInstance();
    }
    // ExitInstance wrote the list under this settings key, with entries numbered from 1.
    QCOMPARE(QSettings().value("Recent File List/File1").toString(), file);
    // The next start reads the list back.
    CQuillstackApp again;
    QVERIFY(again.InitInstance({}));
    QCOMPARE(again.RecentFiles().value(0), file);
    again.ExitInstance();
  }

  void startWithMissingFileEnds() {
    CQuillstackApp app;
    // InitInstance returns false when the start should end, here after one box naming the missing
    // file.
    QVERIFY(!app.InitInstance({Path("missing.h")}));
    QCOMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts[0].contains("missing.h"));
    app.ExitInstance();
  }

  void printSwitchPrintsAndEnds() {
    RecordingWindow::commands.clear();
    const QString file = Path("page.prt");
    QVERIFY(WriteBytes(file, "x"));
    CQuillstackApp app;
    // --print opens the file through its kind, sends only 57608 and ends with exit code 0; --print
    // with no file ends with code 1.
    QVERIFY(!app.InitInstance({"--print", file}));
    QCOMPARE(RecordingWindow::commands, QList<int>({57608}));
    QCOMPARE(app.ExitCode(), 0);
    app.ExitInstance();
    CQuillstackApp nothing;
    QVERIFY(!nothing.InitInstance({"--print"}));
    QCOMPARE(nothing.ExitCode(), 1);
    nothing.ExitInstance();
  }

  void unregisterSwitchRemovesTheDesktopFiles() {
    CDesktopRegistration reg;
    reg.SetToolRunner({});
    // The registration is made first so that unregistering has files to remove; any result but
    // CannotWrite means the files are in place.
    QVERIFY(reg.Register("/usr/bin/quillstack") != RegisterResult::CannotWrite);
    QVERIFY(QFile::exists(reg.DesktopEntryPath()));
    CQuillstackApp app;
    QVERIFY(!app.InitInstance({"--unregister"}));
    QVERIFY(!QFile::exists(reg.DesktopEntryPath()));
    QVERIFY(!QFile::exists(reg.MimePackagePath()));
    QCOMPARE(
        m_boxes->texts,
        QStringList({"System registry entries have been removed and the INI file (if any) was deleted."}));
    QCOMPARE(app.ExitCode(), 0);
    app.ExitInstance();
  }

  void startRegistersOnTheDesktop() {
    CDesktopRegistration reg;
    // Removing the entry first makes the start's registration actually write it instead of finding
    // it unchanged.
    QFile::remove(reg.DesktopEntryPath());
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    QVERIFY(QFile::exists(reg.DesktopEntryPath()));
    QVERIFY(QFile::exists(reg.MimePackagePath()));
    app.ExitInstance();
  }

  void secondStartsFileOpensInTheRunningProgram() {
    const QString file = Path("second.h");
    QVERIFY(WriteBytes(file, "int x;\n"));
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    QVERIFY(app.SingleInstance() && app.SingleInstance()->IsListening());
    app.MainWindow()->showMinimized();
    // What a second start does before anything else.
    std::future<bool> sent = std::async(std::launch::async, [&] {
      return CSingleInstance(CSingleInstance::DefaultServerName()).SendOpen(file, 5000);
    });
    QTRY_VERIFY(app.MainFrame()->ActiveDocument() && app.MainFrame()->ActiveDocument()->FilePath() == file);
    QVERIFY(sent.get());
    // Opening a file through the running program also restores its minimized window.
    QVERIFY(!app.MainWindow()->isMinimized());
    QVERIFY(m_boxes->texts.isEmpty());  // no box with the path
    app.ExitInstance();
  }

  void droppedFilesOpen() {
    const QString file = Path("dropped.h");
    QVERIFY(WriteBytes(file, "int y;\n"));
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.MainWindow(), &enter);
    // The drag enter must be accepted, as Qt requires before it delivers a drop in a real drag.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.MainWindow(), &drop);
    QCOMPARE(app.MainFrame()->ActiveDocument()->FilePath(), file);
    app.ExitInstance();
  }

  // Rows give the stored tip, the Next presses, the tip shown at start and the value stored on
  // closing. With three tips, the tip shown is the stored one plus one, with 3 wrapping to 1; in
  // the last row tip 2 is shown, two presses go to 3 and then wrap to 1, and 1 is stored.
  void tipOfTheDayCountsAndStores_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("steps");  // next presses before closing
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("written");
    QTest::newRow("first start") << 0 << 0 << 1 << 1;
    QTest::newRow("one after the stored") << 1 << 0 << 2 << 2;
    QTest::newRow("past the last wraps to 1") << 3 << 0 << 1 << 1;
    QTest::newRow("stepping is stored") << 1 << 2 << 2 << 1;
  }
  void tipOfTheDayCountsAndStores() {
    QFETCH(int, stored);
    QFETCH(int, steps);
    QFETCH(int, shown);
    QFETCH(int, written);
    SetTips(stored, 1);
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    COurOwnTipDlg* tip = app.StartupTipDialog();
    QVERIFY(tip);
    QVERIFY(tip->TipFileFound());
    QCOMPARE(tip->GetCurrentTip(), shown);
    for (int i = 0; i < steps; ++i) tip->OnNextTip();
    tip->accept();
    // The stored value is the tip showing when the dialog closed, not the one shown at start.
    QCOMPARE(QSettings().value(kTipCurrentKey).toInt(), written);
    // Closing keeps the show-at-start flag on.
    QCOMPARE(QSettings().value(kTipShowKey).toInt(), 1);
    app.ExitInstance();
  }

  void tipsOffShowsNoTip() {
    SetTips(2, 0);
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    QVERIFY(!app.StartupTipDialog());
    // With tips off the stored position is not advanced.
    QCOMPARE(QSettings().value(kTipCurrentKey).toInt(), 2);
    app.ExitInstance();
  }

  void recentFileListKeepsFour() {
    CQuillstackApp app;
    // The list keeps four entries, newest first, and a repeated path moves to the front: after a
    // to e it is e, d, c, b, then c moves up, giving c, e, d, b.
    for (const char* name : {"a", "b", "c", "d", "e", "c"}) app.AddToRecentFileList(Path(name));
    QCOMPARE(app.RecentFiles(), QStringList({Path("c"), Path("e"), Path("d"), Path("b")}));
    // An entry that no longer opens leaves the list.
    QVERIFY(!app.OpenRecentFile(1));
    QCOMPARE(app.RecentFiles(), QStringList({Path("c"), Path("d"), Path("b")}));
    QVERIFY(!app.OpenRecentFile(7));
  }

  void languageMap_data() {
    // Extensions match regardless of case and must start with a dot; anything unmapped gives
    // Default.
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("language");
    QTest::newRow("cpp") << ".cpp"
                         << "C";
    QTest::newRow("upper case") << ".H"
                                << "C";
    QTest::newRow("idl") << ".odl"
                         << "IDL";
    QTest::newRow("java") << ".java"
                          << "JScript";
    QTest::newRow("vb") << ".frm"
                        << "VBScript";
    QTest::newRow("html") << ".html"
                          << "HTML";
    QTest::newRow("other") << ".txt"
                           << "Default";
    QTest::newRow("no dot") << "cpp"
                            << "Default";
  }
  void languageMap() {
    QFETCH(QString, ext);
    QFETCH(QString, language);
    QCOMPARE(LanguageForExtension(ext), language);
  }

  void shadowBrushIsTheChartsPattern() {
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    // The brush's texture has to match the chart's 8 x 8 shadow pattern pixel by pixel.
    const QImage image = app.ShadowBrush().textureImage();
    QCOMPARE(image.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const qs::COLORREF c = qs::ShadowPatternAt(x, y);
        // COLORREF keeps red in the low byte, then green, then blue, so the bytes are taken apart
        // in that order for qRgb.
        QCOMPARE(image.pixel(x, y), qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
    // The start also fills the extension-to-language map.
    QCOMPARE(app.ExtensionLanguages().value(".cpp"), QString("C"));
    app.ExitInstance();
  }

  void plainDocumentsShowFiles() {
    const QString text = Path("gbk.txt");
    // Bytes that are not UTF-8 must still come back as the Unicode text compared below.
    QVERIFY(WriteBytes(text, "\xb1\xea\xcc\xe2\n"));
    QString error;
    std::unique_ptr<CPlainTextWnd> wnd(CPlainTextWnd::Open(text, error));
    QVERIFY(wnd);
    QCOMPARE(wnd->Text(), QString::fromUtf8("标题\n"));
    QCOMPARE(wnd->Title(), QString("gbk.txt"));
    // A missing file gives no window and an error naming the file.
    QVERIFY(!CPlainTextWnd::Open(Path("nothing.txt"), error));
    QVERIFY(error.contains("nothing.txt"));

    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(Path("pic.bmp")));
    std::unique_ptr<CPlainPictureWnd> pic(CPlainPictureWnd::Open(Path("pic.bmp"), error));
    QVERIFY(pic);
    QCOMPARE(pic->Image().size(), QSize(3, 2));
    // Bytes that are no image make Open fail with the path in the error.
    QVERIFY(WriteBytes(Path("bad.bmp"), "not a picture"));
    QVERIFY(!CPlainPictureWnd::Open(Path("bad.bmp"), error));
    QVERIFY(error.contains("bad.bmp"));

    // The placeholders never replace a kind that is registered.
    RegisterPlainDocumentKinds();
    // The extension matches regardless of case.
    QCOMPARE(DocumentKindFor("/x/a.BMP")->name, QString("picture"));
    QCOMPARE(DocumentKindFor("/x/a.prt")->name, QString("printable"));
  }

  // The guide: the compiled help file with the desktop's viewer for it,
  // else its HTML pages in the browser, else a message.
  void helpOpensTheGuideOrSaysItIsMissing() {
    QList<QUrl> opened;
    UrlOpener previous = SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    const QString chm = m_data + "Pagelorn.chm";
    const QString index = m_data + "help/index.htm";
    QCOMPARE(ProgramHelpFile(), chm);
    QCOMPARE(ProgramHelpIndexPage(), index);
    // With neither file present, OpenProgramHelp fails with one box naming the .chm path and opens
    // nothing.
    QVERIFY(!OpenProgramHelp(nullptr));
    QCOMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts[0].contains(chm));
    QVERIFY(opened.isEmpty());

    QDir().mkpath(m_data + "help");
    QVERIFY(WriteBytes(index, "<html></html>"));
    QVERIFY(WriteBytes(chm, "ITSF"));
    const QString type = QStringLiteral("application/vnd.ms-htmlhelp");
    // Whether the desktop has a default for the type decides the route, so the browser case is
    // only checked where none is set.
    if (DesktopDefaultFor(type).isEmpty()) {
      // No viewer for .chm files on this desktop: the browser.
      QVERIFY(OpenProgramHelp(nullptr));
      QCOMPARE(opened.takeFirst(), QUrl::fromLocalFile(index));
    }
    // A viewer installed and set as the user's default for the type: the
    // help file. (The desktop's own tool, where installed, takes a default
    // only when its desktop entry names a program that exists.)
    const QString mimeapps =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          "/applications/chmviewer.desktop";
    QDir().mkpath(QFileInfo(mimeapps).path());
    QDir().mkpath(QFileInfo(entry).path());
    // The test writes its own mimeapps.list and removes it afterwards, so it must not find one
    // already there.
    QVERIFY(!QFile::exists(mimeapps));
    QVERIFY(WriteBytes(entry,
                       "[Desktop Entry]\nType=Application\nName=CHM viewer\nExec=true %f\n"
                       "MimeType=application/vnd.ms-htmlhelp;\n"));
    QVERIFY(WriteBytes(mimeapps, "[Default Applications]\napplication/vnd.ms-htmlhelp=chmviewer.desktop\n"));
    QCOMPARE(DesktopDefaultFor(type), QString("chmviewer.desktop"));
    QVERIFY(OpenProgramHelp(nullptr));
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(chm)}));
    QFile::remove(mimeapps);
    QFile::remove(entry);
    // The successful opens added no further box.
    QCOMPARE(m_boxes->texts.size(), 1);
    // The previous opener is restored for later tests.
    SetUrlOpener(previous);
  }

  // Start-up loads Qt's Chinese words: the toolkit's own dialogs and
  // standard buttons speak the program's language.
  void toolkitDialogsAreInChinese() {
    CQuillstackApp app;
    QVERIFY(app.InitInstance({}));
    // The standard buttons take their texts from the toolkit translations that the start loaded.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QString::fromUtf8("确定"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString::fromUtf8("保存"));
    QFileDialog dialog;
    // Qt's own dialog is forced so that its widgets, such as lookInLabel, exist to be checked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    QVERIFY(lookIn);
    // The label must equal the toolkit's translation and differ from the English source text.
    QCOMPARE(lookIn->text(), QCoreApplication::translate("QFileDialog", "Look in:"));
    QVERIFY2(lookIn->text() != "Look in:", qPrintable(lookIn->text()));
    QCOMPARE(app.ExitInstance(), 0);
  }
};

static RegisterTest<QuillstackAppTest> registerQuillstackAppTest;
#include "quillstack_app_test.moc"
