#include "workspace/class_view_struct.h"

#include <QMouseEvent>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/gui_text.h"
#include "core/model/workspace.h"
#include "core/project/project_files.h"
#include "core/project/project_session.h"
#include "workspace/class_view.h"
#include "workspace/workspace_texts.h"

namespace qs::gui {

namespace {

enum : int { kImageRoot = 0, kImageClass = 3 };

// One class item whose derived classes are being listed.
struct Level {
  QTreeWidgetItem* item;
  std::string_view name;
  std::vector<CFileObj*> derived;
  size_t next = 0;
};

}  // namespace

ClassViewStruct::ClassViewStruct(QWidget* parent) : WorkspaceTree(ClassViewImages(), parent) {
  setObjectName(QStringLiteral("tree70005"));
  setEditTriggers(SelectedClicked | EditKeyPressed);
  if (OpenSession()) FillTree();
}

void ClassViewStruct::FillTree() {
  clear();
  ProjectSession* session = OpenSession();
  if (!session) return;
  CWorkSpaceObj& ws = session->WorkSpace();
  WorkspaceItem* root = NewRootItem(FromPath(session->m_strProjectName) + " Classes", kImageRoot, kRootData);
  const Qt::ItemFlags flags = root->flags() | Qt::ItemIsEditable;
  root->setFlags(flags);

  // The roots and their order come from the project's analysis; filling
  // the view reads them and changes nothing.
  const int count = int(ws.m_listChartRoots.size());
  FrameProgress progress(QString::fromUtf8(wstext::kProgressHierarchy), count);
  auto add = [&](QTreeWidgetItem* parent, std::string_view name) {
    WorkspaceItem* item = NewItem(FromProject(name), kImageClass, kClassData);
    item->setFlags(flags);
    parent->addChild(item);
    return item;
  };

  // Depth first with an explicit stack: inheritance chains of any length are
  // walked without deep recursion, and a class met again on its own chain
  // (a cycle of bases) is listed but not descended into.
  std::vector<Level> stack;
  std::unordered_set<std::string_view> onChain;
  auto descend = [&](QTreeWidgetItem* item, std::string_view name) {
    Level level{item, name, {}, 0};
    ws.GetDerivedClasses(level.derived, std::string(name));
    if (level.derived.empty() || !onChain.insert(name).second) return;
    stack.push_back(std::move(level));
  };
  int done = 0;
  for (const std::string& name : ws.m_listChartRoots) {
    descend(add(root, name), name);
    while (!stack.empty()) {
      Level& top = stack.back();
      if (top.next == top.derived.size()) {
        onChain.erase(top.name);
        stack.pop_back();
        continue;
      }
      const CFileObj* derived = top.derived[top.next++];
      std::string_view derivedName = derived->m_strClassName;
      descend(add(top.item, derivedName), derivedName);
    }
    progress.SetPos(++done);
  }
  AddRoot(root);
}

void ClassViewStruct::OpenItem(QTreeWidgetItem* item) {
  ProjectSession* session = OpenSession();
  if (!item || !session) return;
  const CFileObj* record = session->WorkSpace().FindClass(ToProject(item->text(0)));
  if (!record) return;
  OpenProjectFileAndFind(kHeaderFolder, std::string(record->m_strHeaderFile),
                         FromProject(record->m_strDeclaration));
}

void ClassViewStruct::mouseDoubleClickEvent(QMouseEvent* event) {
  OpenItem(itemAt(event->position().toPoint()));
  WorkspaceTree::mouseDoubleClickEvent(event);
}

}  // namespace qs::gui
