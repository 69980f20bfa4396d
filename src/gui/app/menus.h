// Menu 128 of the main window, its accelerator table and the standard
// toolbar. Every command item is a QAction with the object name "cmd<id>"
// and the id as its data; the toolbar shows the same actions, so a command
// is enabled, checked and run in one place.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;

namespace qs::gui {

// One entry of a menu template: a command (id and text), a separator (id 0,
// no text) or a popup (id 0, text and items).
struct MenuItemDef {
  int id = 0;
  const char* text = nullptr;
  std::vector<MenuItemDef> items;
  bool IsSeparator() const { return id == 0 && !text; }
  bool IsPopup() const { return id == 0 && text; }
};

// Menu 128 (the document menus 129 to 131 are the same menu).
const std::vector<MenuItemDef>& MainMenuTemplate();

// Accelerator table 128: the keys of each command, in table order.
struct AcceleratorDef {
  int id;
  std::vector<const char*> keys;  // QKeySequence portable texts
};
const std::vector<AcceleratorDef>& MainAccelerators();

// The standard toolbar's buttons, 0 for a separator.
const std::vector<int>& ToolbarButtons();

// The status-bar prompt and tooltip of a command ("prompt\ntip"), "" when
// it has none.
QString CommandPrompt(int id);

// What BuildMainMenu made.
struct MainMenuActions {
  // Every command action, in menu order, then those only the accelerators
  // reach; an id listed twice in the menu has two actions. The entries of
  // the two recent lists are not among them: their menus own them and build
  // them anew from the lists.
  QList<QAction*> actions;
  QHash<int, QList<QAction*>> byId;
  QMenu* recentFiles = nullptr;     // "最近使用过的文件(&R)"
  QMenu* recentProjects = nullptr;  // "最近使用过的工程(&R)"

  // The first action of id, or null.
  QAction* Action(int id) const;
};

// Builds menu 128 into window's menu bar, gives the actions the keys of the
// accelerator table (commands without a menu item get actions of their own
// on window) and the prompts of their commands.
MainMenuActions BuildMainMenu(QMainWindow* window);

// The standard toolbar (title "工具条", object name "bar59392") with the
// buttons of ToolbarButtons, docked at the top.
QToolBar* BuildMainToolBar(QMainWindow* window, const MainMenuActions& actions);

}  // namespace qs::gui
