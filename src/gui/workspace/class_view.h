// The class tab of the workspace window: each class of the class model with
// its member variables and member functions, marked by access. A double
// click opens the declaring header (or the implementing source file) and
// leaves the declaration as the editor's pending find.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace_tree.h"

namespace qs::gui {

// What a class-view item opens and searches for. The texts are copies, so a
// record stays valid when the class model is analysed again.
struct CFindItemObj {
  enum : int { kClass = 1000, kFunction = 1001, kVariable = 1002 };
  std::string m_strFind;        // the declaration to search for
  std::string m_strHeaderFile;  // file name in "Header Files"
  std::string m_strSourceFile;  // file name in "Source Code" (functions)
  int m_nKind = kClass;
};

class ClassView : public WorkspaceTree {
  Q_OBJECT
 public:
  explicit ClassView(QWidget* parent = nullptr);
  ~ClassView() override;

  // Root "<project> Classes", then every class in class-list order with its
  // variables and functions in declaration order; empty with no project open.
  void FillTree() override;

  // The record of an item (null for the root or a foreign item).
  static const CFindItemObj* RecordOf(const QTreeWidgetItem* item);

  // The file an item opens and the text then searched for; false for an
  // item without a record or when the file is missing.
  bool OpenTarget(const QTreeWidgetItem* item, std::string& folder, std::string& name, QString& find) const;
  // Opens the item's file and hands the search to the editor.
  void OpenItem(QTreeWidgetItem* item);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::vector<std::unique_ptr<CFindItemObj>> m_listFindItems;
};

// Opens folder ("Header Files/" or "Source Code/") + name of the open project
// when it exists, then sets the frame's pending find to find and tells the
// active document window to search for it. False when nothing was opened.
bool OpenProjectFileAndFind(std::string_view folder, const std::string& name, const QString& find);

// Images of the class view by member access (-1: a variable of unknown
// access gets no item).
int VariableImage(int access);
int FunctionImage(int access);

}  // namespace qs::gui
