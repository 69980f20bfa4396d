// Menu 128, its keys and the toolbar; the title rule; which commands are
// enabled with and without a project, and how edit commands reach the
// active document.
#include <QAction>
#include <QDockWidget>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include "app/main_frame.h"
#include "app/menus.h"
#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "base/command_ids.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"

using namespace qs::gui;

namespace {

// The command items of a menu in order, submenus walked in place, as
// "id text" (separators as "-").
QStringList MenuItems(const QMenu* menu) {
  // Each action becomes one entry. A submenu is written as ">" plus its title, then its own
  // entries from a recursive walk, then "<". The nesting therefore flattens into one list that
  // compares item by item with TemplateItems. An action with no data reads as id 0.
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator())
      items << "-";
    else if (action->menu())
      items << ">" + action->text() << MenuItems(action->menu()) << "<";
    else
      items << QString::number(action->data().toInt()) + " " + action->text();
  }
  return items;
}

// Builds the same flat list as MenuItems, but from the MenuItemDef tree, with the texts converted
// from UTF-8. Equal output from both means the same order, ids, texts and nesting.
QStringList TemplateItems(const std::vector<MenuItemDef>& items) {
  QStringList out;
  for (const MenuItemDef& item : items) {
    if (item.IsSeparator())
      out << "-";
    else if (item.IsPopup())
      out << ">" + QString::fromUtf8(item.text) << TemplateItems(item.items) << "<";
    else
      out << QString::number(item.id) + " " + QString::fromUtf8(item.text);
  }
  return out;
}

// The items with the contents of the two recent-list submenus left out.
QStringList WithoutRecentLists(const QStringList& items) {
  // Example: [">最近使用过的文件(&R)", "1 a", "2 b", "<", "9 x"] becomes [">最近使用过的文件(&R)", "<", "9 x"].
  // Each header and its closing "<" stay, and only the entries between them go.
  QStringList out;
  bool skipping = false;
  for (const QString& item : items) {
    if (skipping) {
      // The flag drops at the first "<". That "<" is then kept by falling through to the append
      // below.
      skipping = item != "<";
      if (skipping) continue;
    }
    out << item;
    // The flag is set only after the header has been appended, so the header itself stays in the
    // output.
    if (item == ">最近使用过的文件(&R)" || item == ">最近使用过的工程(&R)") skipping = true;
  }
  return out;
}

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void menuHoldsEveryItemOfTheTemplate() {
    FrameFixture f;
    const QList<QAction*> popups = f.frame.menuBar()->actions();
    // The menu bar has one top-level action per popup of the template, in the same order, so index
    // i matches on both sides.
    QCOMPARE(popups.size(), qsizetype(MainMenuTemplate().size()));
    for (size_t i = 0; i < MainMenuTemplate().size(); ++i) {
      const MenuItemDef& popup = MainMenuTemplate()[i];
      QCOMPARE(popups[int(i)]->text(), QString::fromUtf8(popup.text));
      QStringList expected = TemplateItems(popup.items);
      QStringList shown = MenuItems(popups[int(i)]->menu());
      // The two recent lists are built from their lists when shown.
      QCOMPARE(WithoutRecentLists(shown), WithoutRecentLists(expected));
    }
    // A few items byte for byte, with their object names and data.
    const struct {
      int id;
      const char* text;
    } items[] = {
        {cmd::NewProject, "新建工程(&N)\tCtrl+N"},
        {cmd::AddFolderFiles, "从指定文件夹增加文件到工程中(&F)\tCtrl+F4"},
        {cmd::ZoomIn, "放大(&I)\t +"},
        {cmd::WindowPrev, "前一个窗口(&P)\tCtrl+Shift+F6"},  // the key it answers
        {cmd::AppAbout, "关于Visual QuillstackV" QS_TEST_VERSION "(&A)..."},
    };
    for (const auto& item : items) {
      // Each command's action can be found by its object name, "cmd" followed by the decimal id.
      auto* action = f.frame.findChild<QAction*>(QString("cmd%1").arg(item.id));
      QVERIFY(action);
      // The full text is compared, including the tab and the key text after it. The data must also
      // hold the id, because MenuItems and CommandAction identify actions by it.
      QCOMPARE(action->text(), QString::fromUtf8(item.text));
      QCOMPARE(action->data().toInt(), item.id);
    }
    // 57651 is listed twice (both tile horizontally).
    QCOMPARE(f.frame.Menus().byId.value(cmd::WindowTileHorz).size(), 2);
  }

  void acceleratorsReachTheirCommands() {
    FrameFixture f;
    const struct {
      const char* key;
      int id;
    } keys[] = {
        {"Ctrl+N", cmd::NewProject},       {"Ctrl+F", cmd::FileNew},
        {"Ctrl+O", cmd::FileOpen},         {"Ctrl+S", cmd::FileSave},
        {"Shift+S", cmd::ProjectSettings}, {"Ctrl+P", cmd::FilePrint},
        {"Ctrl+G", cmd::EditGotoLine},     {"Ctrl+Ins", cmd::EditCopy},
        {"Shift+Ins", cmd::EditPaste},     {"Shift+Del", cmd::EditCut},
        {"Alt+Backspace", cmd::EditUndo},  {"F1", cmd::HelpFinder},
        {"Shift+F1", cmd::HelpContext},    {"F4", cmd::AddFiles},
        {"Ctrl+F4", cmd::AddFolderFiles},  {"Ctrl+Shift+F4", cmd::OrganiseFiles},
        {"F5", cmd::OutputHtml},           {"F6", cmd::NextPane},
        {"Shift+F6", cmd::PrevPane},       {"F7", cmd::GenerateHelp},
    };
    for (const auto& key : keys) {
      // CommandAction looks up the action by command id. A null result fails with the key's name
      // as the message.
      QAction* action = f.frame.CommandAction(key.id);
      QVERIFY2(action, key.key);
      // An action may have several shortcuts; only this key has to be among them. The key is
      // parsed from portable text such as "Ctrl+Ins".
      QVERIFY2(action->shortcuts().contains(QKeySequence(QString::fromLatin1(key.key))), key.key);
    }
    // Find shows Ctrl+F in its text, but the key belongs to File New.
    QVERIFY(f.frame.CommandAction(cmd::EditFind)->shortcuts().isEmpty());
    // F4 runs the add-files command through the window's shortcut.
    QString project = f.MakeSampleProject("Keys", false);
    // A project is opened first, because AddFiles is disabled without one (see
    // enablingWithAndWithoutProject).
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    int asked = 0;
    // The chooser is replaced so that no real dialog opens. It only counts calls, and its empty
    // list is taken as a cancelled dialog.
    CProjectCommands::SetFileChooser([&](QWidget*, const FileDialogRequest&) {
      ++asked;
      return QStringList();
    });
    f.frame.show();
    f.frame.activateWindow();
    // A key click reaches the window's shortcuts only while the window is active, so the test
    // waits for that.
    QVERIFY(QTest::qWaitForWindowActive(&f.frame));
    // The actions' state is brought up to date with the newly opened project before the key is
    // sent.
    f.frame.UpdateCommandUI();
    QTest::keyClick(&f.frame, Qt::Key_F4);
    QCOMPARE(asked, 1);
    // An empty function puts back the default chooser, so later tests do not see this counter.
    CProjectCommands::SetFileChooser({});
  }

  // Every entry fits its menu: its text and its key side by side, with
  // room between them, inside the menu's items.
  void menusHoldTheirWidestEntry() {
    FrameFixture f;
    // findChildren searches recursively, so submenus are measured as well as top-level popups.
    for (QMenu* menu : f.frame.menuBar()->findChildren<QMenu*>()) {
      // Polishing applies the style's font before it is measured.
      menu->ensurePolished();
      const QFontMetrics metrics(menu->font());
      for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QString text = action->text();
        // "新建工程(&N)\tCtrl+N" gives shown "新建工程(N)" and key "Ctrl+N". The "&" is removed because
        // the mnemonic marker is not drawn.
        const QString shown = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        const QString key = text.section(QLatin1Char('\t'), 1);
        // needed = width of the text, plus, when there is a key, one line height as the gap and
        // then the key's width. A bare item needs only its text's width.
        const int needed = metrics.horizontalAdvance(shown) +
                           (key.isEmpty() ? 0 : metrics.height() + metrics.horizontalAdvance(key));
        // The item must be strictly wider than needed.
        QVERIFY2(menu->actionGeometry(action).width() > needed, qPrintable(text));
      }
    }
  }

  void toolbarButtonsInOrder() {
    FrameFixture f;
    // The toolbar is found by its object name, "bar" followed by its number.
    QToolBar* bar = f.frame.findChild<QToolBar*>("bar59392");
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), QString("工具条"));
    QList<int> ids;
    // Separators are recorded as 0, which is how they appear in the expected list.
    for (QAction* action : bar->actions()) ids << (action->isSeparator() ? 0 : action->data().toInt());
    const QList<int> expected = {32771, 0,     57601, 57603, 32775, 0,     57635, 57634, 57637,
                                 0,     57643, 57644, 0,     32793, 32783, 0,     32832, 32833,
                                 0,     32799, 32809, 32825, 0,     32800, 32802, 0,     57670};
    QCOMPARE(ids, expected);
    // Every button shows a picture of the icon theme (save all: two of
    // save's), none missing.
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      const QIcon icon = action->icon();
      QVERIFY2(!icon.pixmap(16, 16).isNull(), qPrintable(action->objectName()));
      // A non-empty icon name means the icon came from the theme. SaveAll is the only button
      // allowed without one.
      QVERIFY2(!icon.name().isEmpty() || action->data().toInt() == cmd::SaveAll,
               qPrintable(action->objectName()));
    }
    // The status tip and the tool tip are two separate texts for the same command.
    QCOMPARE(f.frame.CommandAction(cmd::AddFiles)->statusTip(),
             QString("添加外部需要分析的代码文件到工程中"));
    QCOMPARE(f.frame.CommandAction(cmd::AddFiles)->toolTip(), QString("添加文件到当前工程"));
  }

  void frameParts() {
    FrameFixture f;
    // The global Frame() accessor must return this very frame, seen through its FrameServices
    // base.
    QCOMPARE(Frame(), static_cast<FrameServices*>(&f.frame));
    QDockWidget* bar = f.frame.findChild<QDockWidget*>("bar2003");
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), QString("工程管理器"));
    QCOMPARE(f.frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    QCOMPARE(f.frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    // A checked ViewWorkbook goes with the tabbed view. Triggering it switches to free subwindows
    // and clears the check.
    QVERIFY(f.IsChecked(cmd::ViewWorkbook));
    f.Trigger(cmd::ViewWorkbook);
    QCOMPARE(f.frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
    QVERIFY(!f.IsChecked(cmd::ViewWorkbook));
    // Every document window is shown maximised.
    FakeDocument* doc = f.AddDocument("a.h");
    // The document's parent widget is its MDI subwindow, which is the one maximised.
    QVERIFY(doc->parentWidget()->isMaximized());
  }

  void titleFollowsTheProject() {
    FrameFixture f;
    // With no project open, the title is the application name alone.
    QCOMPARE(f.frame.windowTitle(), QString("Visual Pagelorn"));
    const QString project = f.MakeSampleProject("Demo", false);
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    QCOMPARE(f.frame.windowTitle(), QString("Demo - Visual Pagelorn"));
    // Whatever document is active.
    f.AddDocument("Shape.h");
    // The command UI is refreshed so that any change from the active document would take effect.
    // The title still names only the project.
    f.frame.UpdateCommandUI();
    QCOMPARE(f.frame.windowTitle(), QString("Demo - Visual Pagelorn"));
    f.Trigger(cmd::CloseProject);
    QCOMPARE(f.frame.windowTitle(), QString("Visual Pagelorn"));
  }

  void enablingWithAndWithoutProject() {
    const struct {
      int id;
      bool without, with;
    } rows[] = {
        {cmd::FileOpen, true, true},        {cmd::OpenProject, true, true},
        {cmd::SaveAll, true, true},         {cmd::SaveProject, false, true},
        {cmd::CloseProject, false, true},   {cmd::AddFiles, false, true},
        {cmd::AddFolderFiles, false, true}, {cmd::ImportVcProject, false, true},
        {cmd::OutputHtml, false, true},     {cmd::GenerateHelp, false, true},
        {cmd::OrganiseFiles, false, true},  {cmd::ProjectSettings, false, true},
        {cmd::NewProject, true, true},      {cmd::FileProperties, false, false},
        {cmd::HelpIndex, false, false},     {cmd::ProblemReport, true, true},
        {cmd::WindowList, true, true},      {cmd::WindowCloseAll, true, true},
        {cmd::WindowNext, false, false},    {cmd::WindowClose, false, false},
        {cmd::EditCopy, false, false},      {cmd::ZoomIn, false, false},
        {cmd::TipOfTheDay, true, true},     {cmd::WebHome, true, true},
        {cmd::AppAbout, true, true},        {cmd::AppExit, true, true},
    };
    FrameFixture f;
    // First pass: no project is open, so each row's "without" value must hold.
    for (const auto& row : rows)
      QVERIFY2(f.IsEnabled(row.id) == row.without, qPrintable(QString::number(row.id)));
    // Second pass: the same rows after a project is opened, checked against "with".
    QVERIFY(f.frame.ProjectCommands().OpenProject(f.MakeSampleProject("Enable", false)));
    for (const auto& row : rows)
      QVERIFY2(f.IsEnabled(row.id) == row.with, qPrintable(QString::number(row.id)));
    // A disabled command does not run, whatever calls it.
    f.Trigger(cmd::CloseProject);
    // Once the project is closed, SaveProject is disabled again. ExecuteCommand then returns false
    // instead of running it.
    QVERIFY(!f.frame.ExecuteCommand(cmd::SaveProject));
  }

  void newProjectRunsTheWizard() {
    FrameFixture f;
    const NewProjectWizard previous =
        CProjectCommands::SetNewProjectWizard([&](QWidget*, qs::NewProjectRequest& request) {
          request.location = ToPath(f.Location("Work/Demo"));
          request.name = "Demo";
          for (const QString& header : SampleHeaders()) request.files.push_back(ToPath(header));
          return true;
        });
    QVERIFY(f.IsEnabled(cmd::NewProject));
    f.Trigger(cmd::NewProject);
    const QString file = f.Location("Work/Demo/Demo.qsp");
    // The project file is named after the project and placed in the chosen location.
    QVERIFY(QFile::exists(file));
    QCOMPARE(f.frame.windowTitle(), QString("Demo - Visual Pagelorn"));
    QCOMPARE(FromPath(f.session.m_listRecentProjects.front()), file);
    // The headers copied in were analysed.
    QCOMPARE(f.session.WorkSpace().m_listClasses.size(), size_t(30));
    // Exit from the wizard changes nothing.
    CProjectCommands::SetNewProjectWizard([](QWidget*, qs::NewProjectRequest&) { return false; });
    f.Trigger(cmd::NewProject);
    QCOMPARE(f.frame.windowTitle(), QString("Demo - Visual Pagelorn"));
    CProjectCommands::SetNewProjectWizard(previous);
  }

  void documentCommandsGoToTheActiveDocument() {
    FrameFixture f;
    QVERIFY(!f.IsEnabled(cmd::EditCopy));
    FakeDocument* plain = f.AddDocument("plain.txt");
    // A document that takes no commands leaves EditCopy disabled.
    QVERIFY(!f.IsEnabled(cmd::EditCopy));
    // The second argument lists the commands this document takes. Being active, it enables them
    // and receives them when triggered.
    FakeDocument* editor = f.AddDocument("edit.cpp", {cmd::EditCopy, cmd::ZoomIn});
    QVERIFY(f.IsEnabled(cmd::EditCopy));
    QVERIFY(f.IsEnabled(cmd::ZoomIn));
    f.Trigger(cmd::EditCopy);
    QCOMPARE(editor->m_executed, QList<int>{cmd::EditCopy});
    // A document may take a frame command too: it answers first.
    editor->m_handled.insert(cmd::WindowList);
    f.Trigger(cmd::WindowList);
    QCOMPARE(editor->m_executed.back(), cmd::WindowList);
    // With the plain document active, EditCopy is disabled and refused. The editor's record stays
    // at two entries: EditCopy and WindowList.
    f.frame.ActivateDocument(plain);
    QVERIFY(!f.IsEnabled(cmd::EditCopy));
    QVERIFY(!f.frame.ExecuteCommand(cmd::EditCopy));
    QCOMPARE(editor->m_executed.size(), 2);
  }

  void handlersConnectedLater() {
    FrameFixture f;
    QVERIFY(f.IsEnabled(cmd::ProblemReport));
    // Without a handler, the command reads as disabled.
    f.frame.RemoveCommandHandler(cmd::ProblemReport);
    QVERIFY(!f.IsEnabled(cmd::ProblemReport));
    int runs = 0;
    // Only the first member, the function that runs the command, is given. The other two are left
    // empty.
    f.frame.SetCommandHandler(cmd::ProblemReport, {[&] { ++runs; }, {}, {}});
    QVERIFY(f.IsEnabled(cmd::ProblemReport));
    f.Trigger(cmd::ProblemReport);
    QCOMPARE(runs, 1);
  }
};

static RegisterTest<CommandsTest> registerCommandsTest;
#include "commands_test.moc"
