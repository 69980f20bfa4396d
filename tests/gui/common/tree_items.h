// Tree items as the tests reach them: by text, and by the mouse on a shown
// tree.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

namespace qs::gui::test {

// The first child of parent with that text (null for none); the texts of
// parent's children in order (none for a null parent).
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text);
QStringList ChildTexts(QTreeWidgetItem* parent);
// The first item of the tree with that text, at any depth (null for none).
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text);
// Shows a widget at a tree's size; false when it did not get exposed.
bool ShowAndWait(QWidget& widget);
// Double-clicks an item of a shown tree.
void DoubleClickItem(QTreeWidget& tree, QTreeWidgetItem* item);

}  // namespace qs::gui::test
