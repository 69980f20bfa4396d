/*
 * Fills the class tab from the open session's class model: a root, one item per class, and below
 * it the class's variables and functions, each item carrying the address of a CFindItemObj record
 * that the view owns in m_listFindItems. A double click turns an item back into its record through
 * RecordOf. OpenTarget then picks the implementing source file or the declaring header and the
 * text to search for. OpenProjectFileAndFind opens that file through the session and hands the
 * search to the active editor. The records must outlive the items that point at them, so the tree
 * is always cleared before the record list.
 */
#include "workspace/class_view.h"

#include <QMouseEvent>

#include "base/command_ids.h"
#include "base/gui_text.h"
#include "core/model/workspace.h"
#include "core/project/project_files.h"
#include "core/project/project_session.h"
#include "workspace/workspace_texts.h"

namespace qs::gui {

namespace {

// Member images come from VariableImage (7 to 9) and FunctionImage (4 to 6).
enum : int { kImageRoot = 0, kImageClass = 3 };

}  // namespace

int VariableImage(int access) {
  switch (access) {
    case ACCESS_PUBLIC:
      return 7;
    case ACCESS_PROTECTED:
      return 8;
    case ACCESS_PRIVATE:
      return 9;
    // Any other access value returns -1, and FillTree then gives that variable no item.
    default:
      return -1;
  }
}

int FunctionImage(int access) {
  switch (access) {
    case ACCESS_PUBLIC:
      return 4;
    case ACCESS_PROTECTED:
      return 5;
    // Every access other than public or protected, unknown values included, gets image 6, so a
    // function always gets an item.
    default:
      return 6;
  }
}

bool OpenProjectFileAndFind(std::string_view folder, const std::string& name, const QString& find) {
  FrameServices* frame = Frame();
  // Fails before anything is opened when there is no frame, no open project, or a name that
  // IsPlainFileName rejects.
  if (!frame || !frame->Session().IsProjectOpen() || !IsPlainFileName(name)) return false;
  ProjectSession& session = frame->Session();
  // The path is plain concatenation, so folder must already end with its separator.
  if (!PathExists(session.m_strProjectDir + std::string(folder) + name)) return false;
  // Any folder other than kSourceFolder is opened as a header file.
  const bool opened =
      folder == kSourceFolder ? session.OpenProjectSourceFile(name) : session.OpenProjectHeaderFile(name);
  if (!opened) return false;
  // The pending find is set before the command runs, so EditFindPending finds it. With no active
  // document the find stays pending, and true is still returned.
  frame->SetPendingFind(find);
  if (DocumentWindow* active = frame->ActiveDocument()) active->ExecuteCommand(cmd::EditFindPending);
  return true;
}

ClassView::ClassView(QWidget* parent) : WorkspaceTree(ClassViewImages(), parent) {
  setObjectName(QStringLiteral("tree101"));
  // Labels may be edited in place; the edit changes only the shown text.
  setEditTriggers(SelectedClicked | EditKeyPressed);
  if (OpenSession()) FillTree();
}

ClassView::~ClassView() {
  clear();  // the items point at the records
}

void ClassView::FillTree() {
  // Items go first, then the records their data points at.
  clear();
  m_listFindItems.clear();
  ProjectSession* session = OpenSession();
  if (!session) return;
  const CWorkSpaceObj& ws = session->WorkSpace();
  const int count = int(ws.m_listClasses.size());
  FrameProgress progress(QString::fromUtf8(wstext::kProgressClasses), count);

  WorkspaceItem* root = NewRootItem(FromPath(session->m_strProjectName) + " Classes", kImageRoot);
  const Qt::ItemFlags flags = root->flags() | Qt::ItemIsEditable;
  root->setFlags(flags);
  // Each record is a heap copy held by a unique_ptr, so its address stays valid while the vector
  // grows; that address is the item's data.
  auto record = [this](std::string_view find, std::string_view header, std::string_view source, int kind) {
    m_listFindItems.push_back(std::make_unique<CFindItemObj>(
        CFindItemObj{std::string(find), std::string(header), std::string(source), kind}));
    return reinterpret_cast<intptr_t>(m_listFindItems.back().get());
  };
  auto add = [&](QList<QTreeWidgetItem*>& list, std::string_view text, int image, intptr_t data) {
    WorkspaceItem* item = NewItem(FromProject(text), image, data);
    item->setFlags(flags);
    list.append(item);
    return item;
  };

  // The reserve is only an estimate; growing past it moves the pointers, not the records.
  m_listFindItems.reserve(ws.m_listClasses.size() * 8);
  QList<QTreeWidgetItem*> classes;
  classes.reserve(count);
  int done = 0;
  // The classes in analysis order: the analysis ranks the class list once,
  // and the rank list keeps the order it had before (the view never ranks).
  std::vector<const CFileObj*> inAnalysisOrder(ws.m_listClassesByRank.begin(), ws.m_listClassesByRank.end());
  // When the rank list does not hold one entry per class, the unranked class list order is used
  // instead.
  if (inAnalysisOrder.size() != ws.m_listClasses.size()) {
    inAnalysisOrder.clear();
    for (const auto& cls : ws.m_listClasses) inAnalysisOrder.push_back(cls.get());
  }
  for (const CFileObj* cls : inAnalysisOrder) {
    // A class record has no source file, so a class always opens its header.
    WorkspaceItem* item = add(classes, cls->m_strClassName, kImageClass,
                              record(cls->m_strDeclaration, cls->m_strHeaderFile, {}, CFindItemObj::kClass));
    QList<QTreeWidgetItem*> members;
    members.reserve(qsizetype(cls->m_listVariables.size() + cls->m_listFunctions.size()));
    for (const auto& v : cls->m_listVariables) {
      const int image = VariableImage(v->m_nAccess);
      if (image < 0) continue;
      add(members, v->m_strName, image,
          record(v->m_strDeclaration, v->m_strHeaderFile, {}, CFindItemObj::kVariable));
    }
    for (const auto& f : cls->m_listFunctions)
      add(members, f->m_strName, FunctionImage(f->m_nAccess),
          record(f->m_strDeclaration, f->m_strHeaderFile, f->m_strSourceFile, CFindItemObj::kFunction));
    item->addChildren(members);
    progress.SetPos(++done);
  }
  root->addChildren(classes);
  AddRoot(root);
}

const CFindItemObj* ClassView::RecordOf(const QTreeWidgetItem* item) {
  if (!dynamic_cast<const ClassView*>(item ? item->treeWidget() : nullptr)) return nullptr;
  return reinterpret_cast<const CFindItemObj*>(ItemDataOf(item));
}

bool ClassView::OpenTarget(const QTreeWidgetItem* item, std::string& folder, std::string& name,
                           QString& find) const {
  const CFindItemObj* r = RecordOf(item);
  ProjectSession* session = OpenSession();
  if (!r || !session) return false;
  // A function opens its source file only when that file is a plain name and exists there. For
  // example, item "Draw" searches for "::Draw(".
  if (r->m_nKind == CFindItemObj::kFunction && IsPlainFileName(r->m_strSourceFile) &&
      PathExists(session->m_strProjectDir + std::string(kSourceFolder) + r->m_strSourceFile)) {
    // In the implementation the definition is found by its qualified name.
    folder = kSourceFolder;
    name = r->m_strSourceFile;
    find = "::" + item->text(0) + "(";
    return true;
  }
  // Otherwise the header is used, and the result depends on the header existing. folder, name and
  // find are set even when false is returned.
  folder = kHeaderFolder;
  name = r->m_strHeaderFile;
  find = FromProject(r->m_strFind);
  return IsPlainFileName(name) && PathExists(session->m_strProjectDir + folder + name);
}

void ClassView::OpenItem(QTreeWidgetItem* item) {
  std::string folder, name;
  QString find;
  if (OpenTarget(item, folder, name, find)) OpenProjectFileAndFind(folder, name, find);
}

void ClassView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A click on empty space gives a null item, which RecordOf rejects. The base handler runs in
  // either case.
  OpenItem(itemAt(event->position().toPoint()));
  WorkspaceTree::mouseDoubleClickEvent(event);
}

}  // namespace qs::gui
