/*
 * Finds tree items by their first-column text and drives a shown tree with the mouse; a null
 * parent or a missing text gives null or an empty list instead of failing.
 */
#include "common/tree_items.h"

#include <QtTest>

namespace qs::gui::test {

QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (parent->child(i)->text(0) == text) return parent->child(i);
  return nullptr;
}

QStringList ChildTexts(QTreeWidgetItem* parent) {
  QStringList texts;
  for (int i = 0; parent && i < parent->childCount(); ++i) texts << parent->child(i)->text(0);
  return texts;
}

QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text) {
  // MatchRecursive searches items at every depth, not only the top level; the front of the result
  // is taken as the one found.
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

bool ShowAndWait(QWidget& widget) {
  widget.resize(400, 700);
  widget.show();
  return QTest::qWaitForWindowExposed(&widget);
}

void DoubleClickItem(QTreeWidget& tree, QTreeWidgetItem* item) {
  // Scrolling first brings the item's visual rect into the viewport, so the double-click lands on
  // it.
  tree.scrollToItem(item);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

}  // namespace qs::gui::test
