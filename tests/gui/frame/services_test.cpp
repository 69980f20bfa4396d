// The frame's services: the status bar's panes and progress display, the
// pending find, the titles of the open windows, flashing until focused,
// full-screen mode and the refresh of the project views.
#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <thread>

#include "app/help_routing.h"
#include "app/main_frame.h"
#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "app/status_bar.h"
#include "base/command_ids.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "workspace/project_workspace_wnd.h"
#include "workspace/workspace_bar_width.h"

using namespace qs::gui;

// Takes the addresses the desktop would have opened.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList opened;
  Q_INVOKABLE void open(const QUrl& url) { opened.append(url.toString()); }
};

class ServicesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void statusBarPanes() {
    MySECCustomStatusBar::SetLockStateReader([] {
      return MySECCustomStatusBar::LockState{true, false, std::nullopt};
    });
    FrameFixture f;
    MySECCustomStatusBar* bar = f.frame.StatusBar();
    QCOMPARE(bar->PaneText(1), QString(43, ' '));
    QCOMPARE(bar->PaneText(2), QString("大写"));  // caps lock on
    QCOMPARE(bar->PaneText(3), QString());        // num lock off
    QCOMPARE(bar->PaneText(4), QString("滚动"));  // cannot tell: greyed
    QVERIFY(!bar->PaneLabel(4)->isEnabled());
    QCOMPARE(bar->PaneLabel(1)->width(), bar->TextWidth(QString(43, ' ')));
    // A longer text widens the pane so that all of it shows; a shorter one
    // leaves the width.
    const QString picture = QString::fromUtf8(" 1340 x  840 (3297Kb) 300%");
    bar->SetPaneText(1, picture);
    QCOMPARE(bar->PaneLabel(1)->width(), std::max(bar->TextWidth(picture), bar->TextWidth(QString(43, ' '))));
    const int wide = bar->PaneLabel(1)->width();
    bar->SetPaneText(1, "x");
    QCOMPARE(bar->PaneLabel(1)->width(), wide);
    MySECCustomStatusBar::SetLockStateReader({});
    // Command prompts go to the message pane.
    f.frame.CommandAction(cmd::AddFiles)->showStatusText(&f.frame);
    QCOMPARE(bar->PaneText(0), QString("添加外部需要分析的代码文件到工程中"));
    f.frame.SetPaneText(1, "Ln 3, Col 4");
    QCOMPARE(bar->PaneText(1), QString("Ln 3, Col 4"));
    // A window's caret position (or picture size) goes with the last window.
    f.AddDocument("a.h");
    f.AddDocument("b.h");
    f.frame.SetPaneText(1, "Ln 1, Col 25");
    f.Trigger(cmd::WindowClose);
    QTest::qWait(20);
    QCOMPARE(bar->PaneText(1), QString("Ln 1, Col 25"));
    f.Trigger(cmd::WindowClose);
    QTRY_COMPARE(bar->PaneText(1), QString(43, ' '));
  }

  // F1 opens the user guide: the compiled help file where the desktop has a
  // viewer for it, else the guide's first page in the browser.
  void f1OpensTheGuide() {
    FrameFixture f;
    QList<QUrl> opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    f.Trigger(cmd::HelpFinder);
    SetUrlOpener(previous);
    QCOMPARE(opened.size(), 1);
    const QString file = opened.front().toLocalFile();
    QVERIFY2(file == ProgramHelpFile() || file == ProgramHelpIndexPage(), qPrintable(file));
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('|')));
  }

  void progressDisplay() {
    FrameFixture f;
    f.frame.show();
    MySECCustomStatusBar* bar = f.frame.StatusBar();
    bar->SetPaneText(0, "Ready");
    f.frame.SetProgressPos(3);  // nothing runs: nothing happens
    QVERIFY(!bar->ProgressCtrl());

    f.frame.BeginProgress("Reading", 0, 10);
    QProgressBar* progress = bar->ProgressCtrl();
    QVERIFY(progress);
    QCOMPARE(bar->PaneText(0), QString("Reading "));
    QCOMPARE(bar->PaneLabel(0)->maximumWidth(), bar->TextWidth("Reading "));
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 10);
    QCOMPARE(progress->value(), 0);
    QVERIFY(progress->geometry().left() > bar->PaneLabel(0)->maximumWidth());
    QCOMPARE(progress->geometry().right(), bar->width() - 2);
    f.frame.SetProgressPos(7);
    QCOMPARE(progress->value(), 7);
    // A second start keeps the first saved pane.
    f.frame.BeginProgress("Again", 0, 5);
    QCOMPARE(bar->ProgressCtrl(), progress);
    f.frame.EndProgress();
    QVERIFY(!bar->ProgressCtrl());
    QCOMPARE(bar->PaneText(0), QString("Ready"));
    QVERIFY(bar->PaneLabel(0)->maximumWidth() > 10000);
    f.frame.EndProgress();  // idle: nothing
    QCOMPARE(bar->PaneText(0), QString("Ready"));
  }

  void refreshAnalysesThroughTheStatusBar() {
    FrameFixture f;
    f.frame.RefreshProjectViews();  // no project: nothing to analyse
    QVERIFY(f.session.WorkSpace().m_listClasses.empty());
    QVERIFY(f.frame.ProjectCommands().OpenProject(f.MakeSampleProject("Refresh")));
    f.session.WorkSpace().RemoveAllClasses();
    f.frame.RefreshProjectViews();
    QCOMPARE(f.session.WorkSpace().m_listClasses.size(), size_t(30));
    QVERIFY(!f.frame.StatusBar()->ProgressCtrl());  // the display ended
  }

  void outputViewRefresh() {
    FrameFixture f;
    f.frame.Workspace()->setCurrentIndex(ProjectWorkspaceWnd::kClassTab);
    f.frame.RefreshOutputView(false);
    QCOMPARE(f.frame.Workspace()->currentIndex(), int(ProjectWorkspaceWnd::kClassTab));
    f.frame.RefreshOutputView(true);
    QCOMPARE(f.frame.Workspace()->currentIndex(), int(ProjectWorkspaceWnd::kOutputTab));
  }

  void pendingFindIsTakenOnce() {
    FrameFixture f;
    QString text;
    QVERIFY(!f.frame.TakePendingFind(text));
    f.frame.SetPendingFind("CShape::Draw");
    QVERIFY(f.frame.m_bPendingFind);
    QVERIFY(f.frame.TakePendingFind(text));
    QCOMPARE(text, QString("CShape::Draw"));
    QVERIFY(!f.frame.TakePendingFind(text));
    QVERIFY(f.frame.m_strPendingFind.isEmpty());
  }

  void openWindowTitlesEndWithTheActiveOne() {
    FrameFixture f;
    qs::CStringList titles{"stale"};
    f.frame.CollectOpenWindowTitles(titles);
    QVERIFY(titles.empty());
    FakeDocument* a = f.AddDocument("a.h");
    f.AddDocument(QString::fromUtf8("图形.h"));
    f.AddDocument("c.h");
    QCOMPARE(f.frame.OpenWindowTitles(), (QStringList{"a.h", QString::fromUtf8("图形.h"), "c.h"}));
    f.frame.ActivateDocument(a);
    QCOMPARE(f.frame.OpenWindowTitles(), (QStringList{QString::fromUtf8("图形.h"), "c.h", "a.h"}));
    // In the project code page, each at most 256 characters.
    a->SetTitle(QString(300, 'x'));
    f.frame.CollectOpenWindowTitles(titles);
    QCOMPARE(titles, (qs::CStringList{"\xcd\xbc\xd0\xce.h", "c.h", std::string(256, 'x')}));
  }

  void flashesUntilFocused() {
    FrameFixture f;
    // Another window has the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    std::thread watcher([&] { f.frame.FlashUntilFocused(); });
    watcher.join();
    QVERIFY(!f.frame.IsFlashing());  // the request waits for the UI thread
    QCoreApplication::processEvents();
    QVERIFY(f.frame.IsFlashing());
    f.frame.show();
    f.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.frame));
    QTRY_VERIFY(!f.frame.IsFlashing());
  }

  void fullScreenMode() {
    FrameFixture f;
    f.frame.show();
    QVERIFY(!f.IsChecked(cmd::ViewFullScreen));
    f.Trigger(cmd::ViewFullScreen);
    QVERIFY(f.frame.IsFullScreenMode());
    QVERIFY(f.IsChecked(cmd::ViewFullScreen));
    QVERIFY(f.frame.menuBar()->isHidden());
    // Again: nothing happens.
    f.Trigger(cmd::ViewFullScreen);
    QVERIFY(f.frame.IsFullScreenMode());
    auto* back = f.frame.findChild<QPushButton*>("fullScreenButton");
    QVERIFY(back);
    QCOMPARE(back->text(), QString("&Full Screen"));
    back->click();
    QVERIFY(!f.frame.IsFullScreenMode());
    QVERIFY(!f.frame.menuBar()->isHidden());
    QVERIFY(!f.IsChecked(cmd::ViewFullScreen));
  }

  void tipOfTheDayFromTheMenu() {
    FrameFixture f;
    f.app.Settings().setValue("SampleTip/CurrentTip", 2);
    f.app.Settings().setValue(QLatin1String(kTipCurrentKey), 7);
    f.frame.m_bTipsAtStartup = false;
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    f.Trigger(cmd::TipOfTheDay);
    // The tip after the stored one was shown; nothing is written back.
    QCOMPARE(f.frame.m_nLastTip, 3);
    QVERIFY(!f.frame.m_bTipsAtStartup);
    QCOMPARE(f.app.Settings().value("SampleTip/CurrentTip").toInt(), 2);
    QCOMPARE(f.app.Settings().value(QLatin1String(kTipCurrentKey)).toInt(), 7);
  }

  // The workspace bar first shows all four tabs with their labels; the
  // width it is given comes back after the window was made as small as it
  // goes, and at the next start.
  void workspaceBarKeepsItsWidth() {
    constexpr int kWidth = 340;
    {
      FrameFixture f;
      f.frame.showNormal();
      f.frame.setGeometry(0, 0, 1000, 600);
      QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
      QDockWidget* bar = f.frame.WorkspaceBar();
      QTRY_COMPARE(bar->width(), f.frame.DefaultWorkspaceWidth());
      const QTabBar* tabs = ProjectWorkspaceWnd::Current()->tabBar();
      QVERIFY(tabs->sizeHint().width() <= tabs->width());
      QVERIFY(tabs->tabRect(ProjectWorkspaceWnd::kOutputTab).right() < tabs->width());

      f.frame.WorkspaceWidth()->SetWidth(kWidth);
      QTRY_COMPARE(bar->width(), kWidth);
      f.frame.resize(f.frame.minimumSize().expandedTo(QSize(1, 1)));
      QTRY_VERIFY(bar->width() < kWidth);
      f.frame.resize(1000, 600);
      QTRY_COMPARE(bar->width(), kWidth);
      QVERIFY(f.frame.close());
    }
    FrameFixture g(true);
    g.frame.showNormal();
    g.frame.setGeometry(0, 0, 1000, 600);
    QVERIFY(QTest::qWaitForWindowExposed(&g.frame));
    QTRY_COMPARE(g.frame.WorkspaceBar()->width(), kWidth);
  }

  void barToggles() {
    FrameFixture f;
    for (int id : {cmd::ViewToolbar, cmd::ViewStatusBar, cmd::ViewWorkspace}) {
      QVERIFY2(f.IsChecked(id), qPrintable(QString::number(id)));
      f.Trigger(id);
      QVERIFY2(!f.IsChecked(id), qPrintable(QString::number(id)));
      f.Trigger(id);
      QVERIFY(f.IsChecked(id));
    }
  }

  void webCommandsOpenOneAddress() {
    FrameFixture f;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    for (int id : {cmd::WebAuthor, cmd::WebHome, cmd::WebSupport, cmd::WebFaq}) f.Trigger(id);
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(catcher.opened, QStringList(4, f.frame.WebAddress()));
    QVERIFY(f.frame.WebAddress().startsWith("http://"));
    f.app.Settings().setValue(QLatin1String(kWebSiteKey), "http://example.org/");
    QCOMPARE(f.frame.WebAddress(), QString("http://example.org/"));
    f.app.Settings().remove(QLatin1String(kWebSiteKey));
  }
};

static RegisterTest<ServicesTest> registerServicesTest;
#include "services_test.moc"
