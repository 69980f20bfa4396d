// The file list that takes drops from the desktop's file manager: the drop
// modes, links standing for their targets, duplicates, and a real drop of
// a text/uri-list.
#include <QApplication>
#include <QFontMetrics>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <filesystem>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "dialogs/wizard_file_drop_list.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Column 0 texts in row order, top row first.
QStringList Items(const CFileDropListCtrl& list) {
  QStringList items;
  for (int i = 0; i < list.topLevelItemCount(); ++i) items << list.topLevelItem(i)->text(0);
  return items;
}

// A folder with a.h, B.H, c.cpp, a subfolder and links of both kinds.
struct DropFolder {
  // link.h points to a.h and link2.h to link.h, a chain. broken.h points to a file that does not
  // exist, and loop1 and loop2 point at each other. shortcut.desktop is a Link entry whose URL is
  // c.cpp's file URL, and app.desktop is an Application entry.
  DropFolder() {
    for (const char* name : {"a.h", "B.H", "c.cpp"}) WriteBytes(Path(name).toStdString(), "x");
    std::filesystem::create_directory(Path("sub").toStdString());
    std::filesystem::create_symlink(Path("a.h").toStdString(), Path("link.h").toStdString());
    std::filesystem::create_symlink(Path("link.h").toStdString(), Path("link2.h").toStdString());
    std::filesystem::create_symlink(Path("gone.h").toStdString(), Path("broken.h").toStdString());
    std::filesystem::create_symlink(Path("loop1").toStdString(), Path("loop2").toStdString());
    std::filesystem::create_symlink(Path("loop2").toStdString(), Path("loop1").toStdString());
    WriteBytes(Path("shortcut.desktop").toStdString(),
               "[Desktop Entry]\nName=c\nType=Link\nURL=" +
                   QUrl::fromLocalFile(Path("c.cpp")).toString().toStdString() + "\n");
    WriteBytes(Path("app.desktop").toStdString(), "[Desktop Entry]\nType=Application\nExec=true\n");
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // The temporary folder and everything in it are removed when the DropFolder is destroyed.
  QTemporaryDir dir;
};

}  // namespace

class FileDropListTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Rows of one long folder start with their file names, the folder comes
  // after it shortened in the middle, and the whole path is the tooltip,
  // whichever way a row was added.
  void rowsShowTheFileNameFirstAndThePathAsTooltip() {
    const QString folder = QStringLiteral("/usr/include/wx-3.2/wx/generic/private/some/long/folder/");
    const QFontMetrics font(QApplication::font());
    const int width = font.horizontalAdvance(QStringLiteral("activityindicator.h")) * 3;
    const struct {
      QString path;
      QString starts;
    } rows[] = {{folder + "activityindicator.h", "activityindicator.h   /usr/"},
                {folder + "any.h", "any.h   /usr/"},
                {"/top.h", "top.h   /"}};
    for (const auto& row : rows) {
      // The width is three times a long file name. Each row must start with the name, three spaces
      // and the start of the folder, and must fit the width.
      const QString shown = CFileDropListCtrl::DisplayText(row.path, font, width);
      QVERIFY2(shown.startsWith(row.starts), qPrintable(shown));
      QVERIFY2(font.horizontalAdvance(shown) <= width, qPrintable(shown));
      if (row.path.startsWith(folder)) {
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));  // shortened in the middle
        QVERIFY2(shown.endsWith(QStringLiteral("folder/")), qPrintable(shown));
      }
    }
    // Too narrow for any folder: the name alone.
    QCOMPARE(CFileDropListCtrl::DisplayText(folder + "any.h", font, font.horizontalAdvance("any.h") + 5),
             QStringLiteral("any.h"));

    // One row is added through InsertFile and one by inserting an item directly. The loop checks
    // that both get the full path as tooltip and as text.
    CFileDropListCtrl list;
    list.setColumnCount(2);
    list.InsertFile(folder + "any.h");
    auto* added = new QTreeWidgetItem;
    added->setText(0, folder + "app.h");
    list.insertTopLevelItem(0, added);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = list.topLevelItem(i);
      QCOMPARE(item->toolTip(0), item->text(0));
      QVERIFY(item->text(0).startsWith(folder));  // the item keeps the full path
    }
  }

  void dropModes_data() {
    // The row names show mode as bits: 1 files, 2 folders, 3 both. 5 adds duplicates to files and
    // 17 adds the extension filter.
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("dropped");
    // New rows go to the top, so listed is the drop order reversed, minus refused paths.
    QTest::addColumn<QStringList>("listed");  // top first
    using L = QStringList;
    QTest::newRow("files only") << 1u << "" << L{"a.h", "sub", "c.cpp"} << L{"c.cpp", "a.h"};
    QTest::newRow("folders only") << 2u << "" << L{"a.h", "sub"} << L{"sub"};
    QTest::newRow("both") << 3u << "" << L{"a.h", "sub"} << L{"sub", "a.h"};
    // link.h resolves to a.h, so it counts as a duplicate.
    QTest::newRow("no duplicates") << 1u << "" << L{"a.h", "a.h", "link.h"} << L{"a.h"};
    QTest::newRow("duplicates") << 5u << "" << L{"a.h", "a.h"} << L{"a.h", "a.h"};
    // The extension matches regardless of case, so B.H is kept and c.cpp is refused.
    QTest::newRow("extension any case") << 17u << "h" << L{"a.h", "B.H", "c.cpp"} << L{"B.H", "a.h"};
    QTest::newRow("extension with dot") << 17u << ".CPP" << L{"a.h", "c.cpp"} << L{"c.cpp"};
    // A missing file, a broken link and a link loop are all dropped without a row.
    QTest::newRow("missing") << 1u << "" << L{"none.h", "broken.h", "loop1"} << L{};
    QTest::newRow("link chain") << 1u << "" << L{"link2.h"} << L{"a.h"};
    // A Link desktop entry stands for its URL's file, while an Application entry is listed as
    // itself.
    QTest::newRow("desktop link") << 1u << "" << L{"shortcut.desktop"} << L{"c.cpp"};
    QTest::newRow("desktop file itself") << 1u << "" << L{"app.desktop"} << L{"app.desktop"};
  }
  void dropModes() {
    QFETCH(uint, mode);
    QFETCH(QString, extension);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, listed);
    DropFolder folder;
    CFileDropListCtrl list;
    QVERIFY(list.SetDropMode(mode, extension));
    QStringList paths;
    for (const QString& name : dropped) paths << folder.Path(name.toLatin1().constData());
    list.DropPaths(paths);
    QStringList expected;
    for (const QString& name : listed) expected << folder.Path(name.toLatin1().constData());
    QCOMPARE(Items(list), expected);
  }

  void insertFileRefusesExactDuplicates() {
    CFileDropListCtrl list;
    QCOMPARE(list.InsertFile("/a/x.h"), 0);
    QCOMPARE(list.InsertFile("/a/y.h"), 0);
    // InsertFile returns the new row, always 0 here, or -1 when that exact path is already listed.
    QCOMPARE(list.InsertFile("/a/x.h"), -1);
    QCOMPARE(list.InsertFile("/a/X.h"), 0);  // the match is exact
    // The newest insertion is on top.
    QCOMPARE(Items(list), QStringList({"/a/X.h", "/a/y.h", "/a/x.h"}));
  }

  void callbackMode() {
    DropFolder folder;
    CFileDropListCtrl list;
    // Asking for callback mode without a callback fails. GetDropMode then reports files only.
    QVERIFY(!list.SetDropMode(CFileDropListCtrl::DL_ACCEPT_FILES | CFileDropListCtrl::DL_USE_CALLBACK));
    QCOMPARE(list.GetDropMode(), unsigned(CFileDropListCtrl::DL_ACCEPT_FILES));
    QStringList handed;
    QVERIFY(list.SetDropMode(CFileDropListCtrl::DL_ACCEPT_FILES | CFileDropListCtrl::DL_USE_CALLBACK,
                             QString(),
                             [&handed](CFileDropListCtrl*, const QString& path) { handed << path; }));
    // DropPaths returns how many paths were accepted. The link is handed over as its target a.h,
    // the folder is refused, and the callback replaces adding rows.
    QCOMPARE(list.DropPaths({folder.Path("link.h"), folder.Path("sub")}), 1);
    QCOMPARE(handed, QStringList({folder.Path("a.h")}));
    QCOMPARE(list.topLevelItemCount(), 0);
  }

  void dropFromTheFileManager() {
    DropFolder folder;
    CFileDropListCtrl list;
    list.resize(300, 200);
    list.show();
    // The mime data is owned here and outlives both events that point at it.
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(folder.Path("a.h")), QUrl::fromLocalFile(folder.Path("sub")),
                   QUrl(QStringLiteral("https://example.org/x.h"))});
    QVERIFY(mime->hasFormat(QStringLiteral("text/uri-list")));
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, where the item view receives drops. The enter must be
    // accepted for the drop to follow.
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // Only a.h is listed: the folder is refused in the default mode and the https URL is no local
    // file.
    QCOMPARE(Items(list), QStringList({folder.Path("a.h")}));
    // The same file dropped again is not listed twice.
    QDropEvent again(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &again);
    QCOMPARE(list.topLevelItemCount(), 1);
  }
};

static RegisterTest<FileDropListTest> registerFileDropListTest;
#include "file_drop_list_test.moc"
