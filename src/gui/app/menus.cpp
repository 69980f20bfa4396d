/*
 * Builds the main window's menu bar, keyboard shortcuts and standard toolbar from static tables of
 * command ids. BuildMainMenu walks MainMenuTemplate and turns each command item into a QAction
 * owned by the window, recording it in a MainMenuActions. ApplyKeys then attaches the keys of
 * MainAccelerators and of the document area table to those actions, and creates window-level
 * actions for commands that have no menu item. BuildMainToolBar must run after BuildMainMenu,
 * because it only places actions already recorded there. Icons come from the desktop icon theme,
 * whose search paths are set up once, on the first icon lookup.
 */
#include "app/menus.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QToolBar>

#include "base/command_ids.h"

namespace qs::gui {

namespace {

// Cmd, Sep and Popup fill MenuItemDef so that IsSeparator and IsPopup tell the kinds apart: a
// separator has id 0 and a null text, a popup has id 0 with a text, and a command is expected to
// have a nonzero id.
MenuItemDef Cmd(int id, const char* text) { return {id, text, {}}; }
MenuItemDef Sep() { return {}; }
MenuItemDef Popup(const char* text, std::vector<MenuItemDef> items) { return {0, text, std::move(items)}; }

// The keys the window list of the document area answers itself (next and
// previous document window), kept with the menu items that show them.
const std::vector<AcceleratorDef>& DocumentAreaKeys() {
  // Built once on first call. ApplyKeys adds these keys after those of MainAccelerators, so an id
  // listed in both tables collects both tables' keys on the same action.
  static const std::vector<AcceleratorDef> keys = {
      {cmd::WindowNext, {"Ctrl+F6"}},
      {cmd::WindowPrev, {"Ctrl+Shift+F6"}},
  };
  return keys;
}

// The icon theme that fills what the desktop's theme lacks (Debian's
// adwaita-icon-theme): every button has a picture on any desktop.
constexpr char kFallbackIconTheme[] = "Adwaita";

// The theme's picture of each toolbar command, by the desktop's standard
// icon names.
const char* IconNameFor(int id) {
  // Commands without a picture give null, and IconFor then returns an empty icon. FileSave and
  // SaveAll share one name, and IconFor draws the SaveAll one doubled.
  switch (id) {
    case cmd::NewProject:
      return "document-new";
    case cmd::FileOpen:
      return "document-open";
    case cmd::FileSave:
    case cmd::SaveAll:
      return "document-save";
    case cmd::EditCut:
      return "edit-cut";
    case cmd::EditCopy:
      return "edit-copy";
    case cmd::EditPaste:
      return "edit-paste";
    case cmd::EditUndo:
      return "edit-undo";
    case cmd::EditRedo:
      return "edit-redo";
    case cmd::ViewWorkspace:
      return "format-indent-more";  // the tree of the workspace window
    case cmd::WindowList:
      return "preferences-system-windows";
    case cmd::ZoomIn:
      return "zoom-in";
    case cmd::ZoomOut:
      return "zoom-out";
    case cmd::AddFiles:
      return "list-add";
    case cmd::AddFolderFiles:
      return "folder-new";
    case cmd::ImportVcProject:
      return "insert-object";
    case cmd::OutputHtml:
      return "text-html";
    case cmd::GenerateHelp:
      return "help-browser";
    case cmd::HelpFinder:
      return "help-contents";
    default:
      return nullptr;
  }
}

// Two of a picture, the second in front and lower right ("save all").
QIcon Doubled(const QIcon& icon) {
  // Each size gets its own pixmap, so the icon is drawn for 16, 24 and 32 pixels rather than
  // scaled from one.
  QIcon doubled;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Each copy is three quarters of the full size. At 16 the part is 12: the first copy is drawn
    // at 0,0 and the second at 4,4, so the two overlap by 8 pixels.
    const int part = size * 3 / 4;
    painter.drawPixmap(0, 0, icon.pixmap(part, part));
    painter.drawPixmap(size - part, size - part, icon.pixmap(part, part));
    // Ends painting so the pixmap is finished before it goes into the icon.
    painter.end();
    doubled.addPixmap(pixmap);
  }
  return doubled;
}

// Makes the desktop's icon themes reachable (the themes' folders of the
// desktop's data folders, which a platform without a desktop does not
// name) with the program's theme behind the desktop's.
void UseIconThemes() {
  // Starts from Qt's current search paths and adds the "icons" folder of each generic data
  // location only when that folder exists and is not already listed.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString icons = data + QStringLiteral("/icons");
    if (!paths.contains(icons) && QFileInfo(icons).isDir()) paths << icons;
  }
  // The paths are written back only when something was added.
  if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
  // Without a desktop (no theme named) the program's theme is the whole
  // theme; with one, it only fills the desktop theme's gaps.
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QString::fromLatin1(kFallbackIconTheme));
  // The program's theme becomes the fallback whether or not it was also made the primary theme, so
  // a theme the desktop names stays primary and the program's fills its gaps.
  if (QIcon::fallbackThemeName() != QLatin1String(kFallbackIconTheme))
    QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackIconTheme));
}

QIcon IconFor(int id) {
  // Only commands that IconNameFor names get an icon. Returning before the static below means the
  // theme setup waits until the first named command asks for one.
  const char* name = IconNameFor(id);
  if (!name) return QIcon();
  // A static initialised by a comma expression runs UseIconThemes exactly once, on the first call
  // that reaches this line, under C++ static initialisation rules.
  static const bool themes = (UseIconThemes(), true);
  (void)themes;
  const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
  // A picture missing from the themes gives a null icon, which is returned as it is rather than
  // doubled.
  return id == cmd::SaveAll && !icon.isNull() ? Doubled(icon) : icon;
}

// The tooltip of an action: its prompt's tip, else its text without the
// key part and the "&" marks.
QString ToolTipFor(const QString& text, const QString& prompt) {
  // With a prompt like "status\ntip", the tooltip is the text after the first newline. A prompt
  // with no newline, including the empty one, falls back to the item text.
  const int newline = prompt.indexOf(QLatin1Char('\n'));
  if (newline >= 0) return prompt.mid(newline + 1);
  // Keeps the text before the first tab and removes every '&': "&Open...\tCtrl+O" gives "Open...".
  QString tip = text.section(QLatin1Char('\t'), 0, 0);
  tip.remove(QLatin1Char('&'));
  return tip;
}

QAction* MakeAction(QObject* parent, int id, const QString& text) {
  // The given parent owns the action: the window for menu and key actions, the submenu for a
  // recent-list placeholder.
  auto* action = new QAction(text, parent);
  // The object name "cmd<id>" and the id kept in data let other code find an action by its command
  // id.
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  const QString prompt = CommandPrompt(id);
  // The status tip is the prompt's first line, which is empty for commands without a prompt.
  action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
  action->setToolTip(ToolTipFor(text, prompt));
  action->setIcon(IconFor(id));
  // Icons show on toolbar buttons only, never beside menu items.
  action->setIconVisibleInMenu(false);
  return action;
}

// Recurses through popups. Every command action is parented to the window rather than to its menu,
// and each goes into both out.actions and out.byId, so a command listed twice gets two actions
// under one id.
void AddItems(QMenu* menu, const std::vector<MenuItemDef>& items, QMainWindow* window, MainMenuActions& out) {
  for (const MenuItemDef& item : items) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (item.IsPopup()) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(item.text));
      // An empty popup has first 0, matches neither recent list, and recurses over no items, which
      // leaves an empty submenu.
      const int first = item.items.empty() ? 0 : item.items.front().id;
      // A popup counts as a recent list by the id of its first item alone. Only that first item
      // becomes an action; it is owned by the submenu and kept out of out.actions and out.byId, so
      // Action never returns it.
      if (first == cmd::RecentFile1 || first == cmd::RecentProjectFirst) {
        // A recent list: its placeholder stands until the list is built.
        (first == cmd::RecentFile1 ? out.recentFiles : out.recentProjects) = sub;
        sub->addAction(MakeAction(sub, first, QString::fromUtf8(item.items.front().text)));
      } else {
        AddItems(sub, item.items, window, out);
      }
    } else {
      // The text after a tab in an item's text is display only; the working keys come from
      // ApplyKeys.
      QAction* action = MakeAction(window, item.id, QString::fromUtf8(item.text));
      menu->addAction(action);
      out.actions.append(action);
      out.byId[item.id].append(action);
    }
  }
}

// Must run after AddItems, because it looks up the menu actions by id and creates a new action
// only when none exists.
void ApplyKeys(QMainWindow* window, const std::vector<AcceleratorDef>& table, MainMenuActions& out) {
  for (const AcceleratorDef& accel : table) {
    // Only the first action of an id receives the keys, so a second menu item for the same command
    // gets no shortcut here.
    QAction* action = out.Action(accel.id);
    if (!action) {
      // A command only a key reaches: an action of the window itself.
      action = MakeAction(window, accel.id, QString());
      window->addAction(action);
      out.actions.append(action);
      out.byId[accel.id].append(action);
    }
    // Keys are appended to the action's existing ones, so a command listed in two tables keeps all
    // of its keys, in table order.
    QList<QKeySequence> keys = action->shortcuts();
    for (const char* key : accel.keys) keys.append(QKeySequence(QString::fromLatin1(key)));
    action->setShortcuts(keys);
    // Window context makes the keys work anywhere in the main window, including for the
    // window-level actions that appear in no menu.
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

}  // namespace

// Built once and kept for the program's life. Each top-level entry is a popup that becomes one
// menu of the bar. WindowTileHorz appears twice in the window popup, so byId holds two actions for
// it. The last item's text has QS_VERSION joined into it at compile time.
const std::vector<MenuItemDef>& MainMenuTemplate() {
  using namespace cmd;
  static const std::vector<MenuItemDef> menu = {
      Popup("文件(&F)", {Cmd(NewProject, "新建工程(&N)\tCtrl+N"),
                         Sep(),
                         Cmd(FileNew, "新建(&N)\tCtrl+F"),
                         Cmd(FileOpen, "打开(&O)...\tCtrl+O"),
                         Cmd(FileClose, "关闭(&C)"),
                         Sep(),
                         Cmd(OpenProject, "打开工程(&P)"),
                         Cmd(SaveProject, "保存工程(&V)"),
                         Cmd(CloseProject, "关闭工程(&E)"),
                         Sep(),
                         Cmd(FileSave, "保存(&S)\tCtrl+S"),
                         Cmd(FileSaveAs, "另存为(&A)..."),
                         Cmd(SaveAll, "全部保存(&E)"),
                         Sep(),
                         Cmd(FilePrint, "打印(&P)...\tCtrl+P"),
                         Cmd(FilePrintPreview, "打印预览(&V)"),
                         Cmd(FilePrintSetup, "打印设置(&R)..."),
                         Cmd(FileProperties, "属性(&I)"),
                         Sep(),
                         Popup("最近使用过的文件(&R)", {Cmd(RecentFile1, "最新文件")}),
                         Popup("最近使用过的工程(&R)", {Cmd(RecentProjectFirst, "当前工程文件(&R)...")}),
                         Sep(),
                         Cmd(AppExit, "退出(&X)")}),
      Popup("编辑(&E)",
            {Cmd(EditUndo, "撤消(&U)\tCtrl+Z"), Cmd(EditRedo, "重复(&R)\tCtrl+Y"), Sep(),
             Cmd(EditCut, "剪切(&T)\tCtrl+X"), Cmd(EditCopy, "复制(&C)\tCtrl+C"),
             Cmd(EditPaste, "粘贴(&P)\tCtrl+V"), Cmd(EditClear, "删除(&D)\tDelete"), Sep(),
             Cmd(EditSelectAll, "选择全部(&A)\tCtrl+A"), Cmd(EditDeleteAll, "全部删除(&L)"), Sep(),
             Cmd(EditFind, "查找(&F)...\tCtrl+F"), Cmd(EditReplace, "替换(&R)...\tCtrl+H"), Sep(),
             Cmd(EditGotoLine, "定位(&G)\tCtrl+G"), Sep(),
             Popup("高级操作(&A)", {Cmd(EditUpperCase, "将选择行转化为大写(&U)\tCtrl+Shift+U"),
                                    Cmd(EditLowerCase, "将选择行转化为小写(&L)\tCtrl+U"),
                                    Cmd(EditShowWhitespace, "显示格式符号(&W)\tCtrl+Shift+8"),
                                    Cmd(EditCommentOut, "将选择行注释掉(&A)\tCtrl+Shift+M"),
                                    Cmd(EditRemoveComment, "取消选择行前面的注释(&R)\tCtrl+Shift+R")}),
             Sep(),
             Popup("书签(&B)",
                   {Cmd(BookmarkSet, "设置书签(&S)\tCtrl+F2"), Cmd(BookmarkNext, "下一处书签(&N)\tF2"),
                    Cmd(BookmarkPrev, "前一处书签(&P)"), Cmd(BookmarkClearAll, "删除书签(&D)")})}),
      Popup("查看(&V)", {Cmd(ViewToolbar, "工具栏(&T)"), Cmd(ViewStatusBar, "状态栏(&S)"), Sep(),
                         Cmd(ViewWorkbook, "文件排列显示(&P)"), Sep(), Cmd(ViewFullScreen, "全屏显示(&F)"),
                         Cmd(ViewWorkspace, "对象列表窗口(&L)"), Sep(), Cmd(ZoomIn, "放大(&I)\t +"),
                         Cmd(ZoomOut, "缩小(&O)\t -")}),
      Popup("工程(&P)", {Cmd(AddFiles, "添加文件到当前工程(&A)\tF4"),
                         Cmd(AddFolderFiles, "从指定文件夹增加文件到工程中(&F)\tCtrl+F4"),
                         Cmd(ImportVcProject, "从指定的MSVC工程中添加文件(&P)..."), Sep(),
                         Cmd(OutputHtml, "输出为HTML格式的文档(&H)\tF5"),
                         Cmd(GenerateHelp, "自动产生HTML格式帮助系统(&A)\tF7"), Sep(),
                         Cmd(ProjectSettings, "工程设置(&S)\tShift+S")}),
      Popup("窗口(&W)",
            {Cmd(WindowNew, "新建窗口(&N)"), Sep(), Cmd(WindowNext, "下一个窗口(&N)\tCtrl+F6"),
             Cmd(WindowPrev, "前一个窗口(&P)\tCtrl+Shift+F6"), Cmd(WindowClose, "关闭窗口(&S)\tAlt+F4"),
             Cmd(WindowCloseAll, "关闭所有窗口(&C)"), Sep(), Cmd(WindowTileHorz, "水平平排窗口(&H)"),
             Cmd(WindowTileVert, "垂直排列窗口(&V)"), Sep(), Cmd(WindowCascade, "重叠窗口(&C)"),
             Cmd(WindowTileHorz, "平铺窗口(&T)"), Cmd(WindowArrange, "全部重排(&A)"), Sep(),
             Cmd(WindowList, "窗口管理(&W)...")}),
      Popup("帮助(&H)",
            {Cmd(HelpFinder, "Quillstack在线帮助(&H)\tF1"), Cmd(HelpContents, "目录和查找(&F)"),
             Cmd(HelpIndex, "索引和查找(&I)"), Sep(), Cmd(TipOfTheDay, "每日一帖(&D)..."), Sep(),
             Popup("网上Quillstack(&W)",
                   {Cmd(WebAuthor, "软件作者网站(&W)"), Cmd(WebHome, "Quillstack主页(&D)"),
                    Cmd(WebSupport, "Quillstack技术支持(&S)"), Cmd(WebFaq, "Quillstack的Faq(&Q)")}),
             Cmd(ProblemReport, "软件技术支持(&P)"), Sep(),
             Cmd(AppAbout, "关于Visual QuillstackV" QS_VERSION "(&A)...")}),
  };
  return menu;
}

// Each entry gives one command one or more keys; EditCopy, EditPaste, EditCut and EditUndo have
// two each. HelpContext, OrganiseFiles, NextPane and PrevPane have no item in MainMenuTemplate, so
// ApplyKeys makes each of them an action of the window.
const std::vector<AcceleratorDef>& MainAccelerators() {
  using namespace cmd;
  static const std::vector<AcceleratorDef> table = {
      {NewProject, {"Ctrl+N"}},
      {FileNew, {"Ctrl+F"}},
      {FileOpen, {"Ctrl+O"}},
      {FileSave, {"Ctrl+S"}},
      {ProjectSettings, {"Shift+S"}},
      {FilePrint, {"Ctrl+P"}},
      {EditGotoLine, {"Ctrl+G"}},
      {EditCopy, {"Ctrl+C", "Ctrl+Ins"}},
      {EditPaste, {"Ctrl+V", "Shift+Ins"}},
      {EditCut, {"Ctrl+X", "Shift+Del"}},
      {EditUndo, {"Ctrl+Z", "Alt+Backspace"}},
      {HelpFinder, {"F1"}},
      {HelpContext, {"Shift+F1"}},
      {AddFiles, {"F4"}},
      {AddFolderFiles, {"Ctrl+F4"}},
      {OrganiseFiles, {"Ctrl+Shift+F4"}},
      {OutputHtml, {"F5"}},
      {NextPane, {"F6"}},
      {PrevPane, {"Shift+F6"}},
      {GenerateHelp, {"F7"}},
  };
  return table;
}

// Ids in button order, with 0 marking a separator. BuildMainToolBar skips any id that has no
// action, but still adds every separator.
const std::vector<int>& ToolbarButtons() {
  using namespace cmd;
  static const std::vector<int> buttons = {
      NewProject,      0,         FileOpen,   FileSave,     SaveAll,  0,         EditCut,
      EditCopy,        EditPaste, 0,          EditUndo,     EditRedo, 0,         ViewWorkspace,
      WindowList,      0,         ZoomIn,     ZoomOut,      0,        AddFiles,  AddFolderFiles,
      ImportVcProject, 0,         OutputHtml, GenerateHelp, 0,        HelpFinder};
  return buttons;
}

// Only seven commands have a prompt, each in the form "status text\ntooltip". Every other id gets
// an empty string, which gives an empty status tip and a tooltip taken from the item text.
QString CommandPrompt(int id) {
  switch (id) {
    case cmd::NewProject:
      return QStringLiteral("创建一个新工程\n新工程");
    case cmd::AddFiles:
      return QStringLiteral("添加外部需要分析的代码文件到工程中\n添加文件到当前工程");
    case cmd::OutputHtml:
      return QStringLiteral("将当前的所有代码的信息用HTML格式的文件输出出来\n输出为HTML格式的文档");
    case cmd::GenerateHelp:
      return QStringLiteral(
          "将当前所有的HTML格式的文档制作成HTML格式的在线帮助系统\n自动产生HTML格式帮助系统");
    case cmd::ProjectSettings:
      return QStringLiteral("工程设置\n工程设置");
    case cmd::AddFolderFiles:
      return QStringLiteral("从外部指定的文件夹添加需要分析的代码文件到工程中\n从指定文件夹增加文件到工程中");
    case cmd::ImportVcProject:
      return QStringLiteral("从指定的MSVC工程中添加文件\n从指定的MSVC工程中添加文件");
    default:
      return QString();
  }
}

// An id that was never added, or whose list is empty, gives null.
QAction* MainMenuActions::Action(int id) const {
  auto it = byId.find(id);
  return it == byId.end() || it->isEmpty() ? nullptr : it->front();
}

// The returned struct holds raw pointers to actions and menus owned by the window, so they stay
// valid only as long as those objects live.
MainMenuActions BuildMainMenu(QMainWindow* window) {
  MainMenuActions out;
  QMenuBar* bar = window->menuBar();
  bar->setObjectName(QStringLiteral("menu128"));
  for (const MenuItemDef& popup : MainMenuTemplate()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(popup.text));
    AddItems(menu, popup.items, window, out);
  }
  // The main accelerators go first and the document area keys second, so the document area keys
  // are appended after them on a shared action.
  ApplyKeys(window, MainAccelerators(), out);
  ApplyKeys(window, DocumentAreaKeys(), out);
  // The window holds every action as well, so the keys keep working while
  // the menu bar is hidden (full screen).
  for (QAction* action : out.actions)
    if (!window->actions().contains(action)) window->addAction(action);
  return out;
}

// Uses the actions returned by BuildMainMenu, so each button is the same QAction as its menu item
// and shares its enabled and checked state.
QToolBar* BuildMainToolBar(QMainWindow* window, const MainMenuActions& actions) {
  auto* bar = new QToolBar(QStringLiteral("工具条"), window);
  bar->setObjectName(QStringLiteral("bar59392"));
  bar->setAllowedAreas(Qt::AllToolBarAreas);
  // Sixteen pixels matches the smallest pixmap that Doubled draws.
  bar->setIconSize(QSize(16, 16));
  for (int id : ToolbarButtons()) {
    if (id == 0)
      bar->addSeparator();
    else if (QAction* action = actions.Action(id))
      bar->addAction(action);
  }
  window->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

}  // namespace qs::gui
