// The project settings: the dialog's three tabs on copies of the project,
// OK storing everything and marking the project modified, the output view
// rebuilt only for a new language, Cancel changing nothing, the shadow size
// edit and its arrows, the colour notifications and the chart preview.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "base/gui_text.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "core/model/workspace.h"
#include "dialogs/settings_command.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_preview.h"
#include "support/colour_picker.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// A project with a value of its own in every setting the dialog shows.
void FillProject(CWorkSpaceObj& ws) {
  // 1001 shows as combo index 1 in dialogShowsTheProject.
  ws.m_nLanguage = 1001;
  ws.m_strTitle = "Title";
  ws.m_strDescription = "About it";
  // These two cleared flags show as the two unchecked boxes on the first tab.
  ws.m_bShowPrivateFunctions = 0;
  ws.m_bShowPublicVariables = 0;
  // Four distinct colours, so each picker can be matched to its member by value.
  ws.m_clrChartBackground = 0x00102030;
  ws.m_clrBaseClass = 0x00405060;
  ws.m_clrDerivedClass = 0x00708090;
  ws.m_clrComponentClass = 0x00A0B0C0;
  ws.m_bShowShadow = 1;
  ws.m_nShadowSize = 7;
  ws.m_strAuthor = "Ann";
  ws.m_strDepartment = "Docs";
  ws.m_strEmail = "mailto:ann@example.org";
  ws.m_strHomePage = "http://example.org";
  ws.m_strCompany = "Example";
  ws.m_strCopyright = "(C) Ann";
  // Cleared so okStoresEveryField can see OK set it to 1.
  ws.m_bModified = 0;
}

// Every stored setting the dialog covers, as text, to compare projects.
QStringList Snapshot(const CWorkSpaceObj& ws) {
  // Integers, then colours in hex, then strings, in a fixed order; two snapshots are equal only if
  // every listed member matches, the modified flag included.
  QStringList s;
  for (int32_t v : {ws.m_nLanguage, ws.m_bShowProtectedFunctions, ws.m_bShowPublicFunctions,
                    ws.m_bShowPrivateFunctions, ws.m_bShowProtectedVariables, ws.m_bShowPublicVariables,
                    ws.m_bShowPrivateVariables, ws.m_bShowShadow, ws.m_nShadowSize, ws.m_bModified})
    s << QString::number(v);
  for (COLORREF c :
       {ws.m_clrChartBackground, ws.m_clrBaseClass, ws.m_clrDerivedClass, ws.m_clrComponentClass})
    s << QString::number(c, 16);
  for (const std::string* t : {&ws.m_strTitle, &ws.m_strDescription, &ws.m_strAuthor, &ws.m_strDepartment,
                               &ws.m_strEmail, &ws.m_strHomePage, &ws.m_strCompany, &ws.m_strCopyright})
    s << QString::fromStdString(*t);
  return s;
}

// Runs the command, changes the dialog and presses OK or Cancel.
bool RunSettings(std::function<void(CMainProjectSetDlg*)> change, bool ok = true) {
  // The handler must be in place before the command opens the modal dialog; button1 is OK and
  // button2 is Cancel.
  WhenModal<CMainProjectSetDlg>([change, ok](CMainProjectSetDlg* dialog) {
    // A null change just presses the button.
    if (change) change(dialog);
    Find<QPushButton>(dialog, ok ? "button1" : "button2")->click();
  });
  // True after OK, false after Cancel, as the tests below assert.
  return RunProjectSettingsCommand(nullptr);
}

struct SettingsProject {
  SettingsProject() {
    // The project must be open before FillProject, since Ws() reaches the open project's
    // workspace.
    frame.NewProject();
    FillProject(Ws());
  }
  CWorkSpaceObj& Ws() { return frame.Session().WorkSpace(); }
  FakeFrame frame;
};

}  // namespace

class ProjectSettingsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void dialogShowsTheProject() {
    SettingsProject p;
    CMainProjectSetDlg dialog;
    // The dialog is filled from the workspace before it is shown, as the command does.
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("dialog168"));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("设置"));
    QTabWidget* tabs = dialog.TabWindow();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString::fromUtf8("常用"));
    QCOMPARE(tabs->tabText(1), QString::fromUtf8("图表"));
    QCOMPARE(tabs->tabText(2), QString::fromUtf8("作者"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Find<QPushButton>(&dialog, "button1")->text(), QString::fromUtf8("确定(&O)"));

    QWidget* general = &dialog.m_page0;
    QCOMPARE(Find<QComboBox>(general, "combo1000")->currentIndex(), 1);
    QCOMPARE(Find<QLineEdit>(general, "edit1031")->text(), QStringLiteral("Title"));
    QCOMPARE(Find<QPlainTextEdit>(general, "edit1032")->toPlainText(), QStringLiteral("About it"));
    const struct {
      const char* name;
      bool checked;
    } checks[] = {{"check1004", true}, {"check1008", true},  {"check1009", false},
                  {"check1010", true}, {"check1011", false}, {"check1012", true}};
    // check1009 is m_bShowPrivateFunctions, as okStoresEveryField confirms; the two unchecked
    // boxes match the two flags FillProject cleared.
    for (const auto& c : checks) QCOMPARE(Find<QCheckBox>(general, c.name)->isChecked(), c.checked);

    QWidget* chart = &dialog.m_page1;
    const struct {
      const char* name;
      COLORREF colour;
    } pickers[] = {{"button1001", 0x00102030},
                   {"button1020", 0x00405060},
                   {"button1007", 0x00708090},
                   {"button1021", 0x00A0B0C0}};
    // The colours tie button1001 to the background, button1020 to the base class, button1007 to
    // the derived class and button1021 to the component class.
    for (const auto& c : pickers) QCOMPARE(Find<CColourPicker>(chart, c.name)->GetColour(), c.colour);
    QVERIFY(Find<QCheckBox>(chart, "check1004")->isChecked());
    QCOMPARE(Find<QLineEdit>(chart, "edit1031")->text(), QStringLiteral("7"));
    auto* spin = Find<CSpinButtonCtrl>(chart, "spin1025");
    // The arrows' range is 0 to 20 in base 10; typed values are not held to it.
    QCOMPARE(spin->GetRangeLower(), 0);
    QCOMPARE(spin->GetRangeUpper(), 20);
    QCOMPARE(spin->GetBase(), 10);

    QWidget* author = &dialog.m_page2;
    QCOMPARE(Find<QLineEdit>(author, "edit1034")->text(), QStringLiteral("mailto:ann@example.org"));
    QCOMPARE(Find<QLineEdit>(author, "edit1024")->text(), QStringLiteral("(C) Ann"));
  }

  void okStoresEveryField() {
    SettingsProject p;
    QVERIFY(RunSettings([](CMainProjectSetDlg* d) {
      Find<QCheckBox>(&d->m_page0, "check1009")->setChecked(true);
      Find<QCheckBox>(&d->m_page0, "check1004")->setChecked(false);
      Find<QLineEdit>(&d->m_page0, "edit1031")->setText(QString::fromUtf8("新标题"));
      Find<QPlainTextEdit>(&d->m_page0, "edit1032")->setPlainText(QStringLiteral("Other"));
      Find<CColourPicker>(&d->m_page1, "button1021")->SetColour(0x00010203);
      // A click toggles the shadow, set to 1 by FillProject, off.
      Find<QCheckBox>(&d->m_page1, "check1004")->click();
      Find<QLineEdit>(&d->m_page1, "edit1031")->setText(QStringLiteral("35"));
      Find<QLineEdit>(&d->m_page2, "edit1035")->setText(QStringLiteral("http://other.example"));
    }));
    const CWorkSpaceObj& ws = p.Ws();
    QCOMPARE(ws.m_bShowPrivateFunctions, 1);
    QCOMPARE(ws.m_bShowProtectedFunctions, 0);
    QCOMPARE(ws.m_strTitle, ToProject(QString::fromUtf8("新标题")));
    QCOMPARE(ws.m_strDescription, std::string("Other"));
    QCOMPARE(ws.m_clrComponentClass, COLORREF(0x00010203));
    // A colour left alone keeps its stored value.
    QCOMPARE(ws.m_clrBaseClass, COLORREF(0x00405060));
    QCOMPARE(ws.m_bShowShadow, 0);
    // Past the arrows' range, taken as typed.
    QCOMPARE(ws.m_nShadowSize, 35);
    QCOMPARE(ws.m_strHomePage, std::string("http://other.example"));
    QCOMPARE(ws.m_strAuthor, std::string("Ann"));
    QCOMPARE(ws.m_bModified, 1);
    // Colours only: the output view stays.
    QVERIFY(p.frame.outputRefreshes.isEmpty());
  }

  void languageChangeRebuildsTheOutputView() {
    SettingsProject p;
    QVERIFY(RunSettings(
        [](CMainProjectSetDlg* d) { Find<QComboBox>(&d->m_page0, "combo1000")->setCurrentIndex(2); }));
    QCOMPARE(p.Ws().m_nLanguage, 1002);
    QCOMPARE(p.frame.outputRefreshes, QList<bool>({false}));
    // Changing it back and forth within one run is no change.
    QVERIFY(RunSettings([](CMainProjectSetDlg* d) {
      auto* combo = Find<QComboBox>(&d->m_page0, "combo1000");
      combo->setCurrentIndex(0);
      combo->setCurrentIndex(2);
    }));
    // Still one rebuild: the language at OK is compared with the stored one, not counted per
    // change.
    QCOMPARE(p.frame.outputRefreshes.size(), 1);
  }

  void cancelChangesNothing() {
    SettingsProject p;
    const QStringList before = Snapshot(p.Ws());
    // Every tab is changed before Cancel; the snapshot must match and RunSettings returns false.
    QVERIFY(!RunSettings(
        [](CMainProjectSetDlg* d) {
          Find<QComboBox>(&d->m_page0, "combo1000")->setCurrentIndex(0);
          Find<QLineEdit>(&d->m_page0, "edit1031")->setText(QStringLiteral("x"));
          for (const char* name :
               {"check1004", "check1008", "check1009", "check1010", "check1011", "check1012"})
            Find<QCheckBox>(&d->m_page0, name)->click();
          Find<CColourPicker>(&d->m_page1, "button1001")->SetColour(0);
          Find<QCheckBox>(&d->m_page1, "check1004")->click();
          Find<QLineEdit>(&d->m_page1, "edit1031")->setText(QStringLiteral("12"));
          Find<QLineEdit>(&d->m_page2, "edit1032")->setText(QStringLiteral("Bob"));
        },
        false));
    QCOMPARE(Snapshot(p.Ws()), before);
    QVERIFY(p.frame.outputRefreshes.isEmpty());
    // No project, no dialog.
    p.frame.Session().CloseProject();
    QVERIFY(!RunProjectSettingsCommand(nullptr));
  }

  // The member follows the edit as typed: blanks are trimmed, negatives kept, and text that is not
  // a whole int, such as "5x" or a value past int's range, gives 0; an empty edit leaves the old 7
  // until OK stores 0.
  void shadowSizeEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("live");    // the member while typing (was 7)
    QTest::addColumn<int>("stored");  // after OK
    QTest::newRow("in range") << "12" << 12 << 12;
    QTest::newRow("past the arrows") << "35" << 35 << 35;
    QTest::newRow("negative") << "-4" << -4 << -4;
    QTest::newRow("blanks around") << " 9 " << 9 << 9;
    QTest::newRow("not a number") << "abc" << 0 << 0;
    QTest::newRow("number and text") << "5x" << 0 << 0;
    QTest::newRow("too large") << "99999999999" << 0 << 0;
    QTest::newRow("empty") << "" << 7 << 0;
  }
  void shadowSizeEdit() {
    QFETCH(QString, typed);
    QFETCH(int, live);
    QFETCH(int, stored);
    SettingsProject p;
    CMainProjectSetDlg dialog;
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    Find<QLineEdit>(&dialog.m_page1, "edit1031")->setText(typed);
    // setText alone updates both the page member and the preview's shadow size, before any OK.
    QCOMPARE(dialog.m_page1.m_nShadowSize, live);
    QCOMPARE(dialog.m_page1.Preview()->Look().shadowSize, live);
    // accept() reads the edit again; only then does an empty edit turn into 0.
    dialog.accept();
    QCOMPARE(dialog.m_page1.m_nShadowSize, stored);
  }

  // The preview is whole inside its page, and its right and bottom edges
  // stand out from the page (the drawing's own border is white there).
  void previewEdgesAreVisible() {
    SettingsProject p;
    CMainProjectSetDlg dialog;
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    // The chart tab is made current so the preview is laid out and painted.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
    QWidget* preview = dialog.m_page1.Preview();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.m_page1.rect().contains(preview->geometry()));
    const QImage picture = preview->grab().toImage();
    const QRgb page = dialog.m_page1.palette().color(QPalette::Window).rgb();
    // The middle of the right edge and of the bottom edge must be neither the page's window colour
    // nor white.
    for (const QPoint corner : {QPoint(picture.width() - 1, picture.height() / 2),
                                QPoint(picture.width() / 2, picture.height() - 1)})
      QVERIFY(picture.pixel(corner) != page && picture.pixel(corner) != qRgb(255, 255, 255));
  }

  void spinArrowsStayInRange() {
    SettingsProject p;
    CMainProjectSetDlg dialog;
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    auto* edit = Find<QLineEdit>(&dialog.m_page1, "edit1031");
    auto* spin = Find<CSpinButtonCtrl>(&dialog.m_page1, "spin1025");
    auto* up = spin->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = spin->findChild<QToolButton*>(QStringLiteral("down"));
    // Up from the loaded 7 writes 8 into the edit and the member.
    up->click();
    QCOMPARE(edit->text(), QStringLiteral("8"));
    QCOMPARE(dialog.m_page1.m_nShadowSize, 8);
    edit->setText(QStringLiteral("35"));
    // The arrows clamp: up from a typed 35 gives 20, and down from 0 stays 0.
    up->click();
    QCOMPARE(edit->text(), QStringLiteral("20"));
    edit->setText(QStringLiteral("0"));
    down->click();
    QCOMPARE(edit->text(), QStringLiteral("0"));
  }

  void pickerNotificationsRepaintThePreview() {
    SettingsProject p;
    CMainProjectSetDlg dialog;
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    CProjectSettingDlg1& chart = dialog.m_page1;
    auto* picker = Find<CColourPicker>(&chart, "button1020");
    // The baseline count; each repaint below must raise it by exactly one.
    int repaints = chart.Preview()->RepaintCount();

    // The drop-down only takes the colours.
    picker->SetColour(0x000000FF);
    // A drop-down changes the page's base colour member but neither repaints the preview nor
    // changes its look.
    emit picker->DropDown(0x000000FF, 1020);
    QCOMPARE(chart.m_crBaseClass, COLORREF(0x000000FF));
    QCOMPARE(chart.Preview()->RepaintCount(), repaints);
    QCOMPARE(chart.Preview()->Look().baseClass, COLORREF(0x00405060));

    const struct {
      const char* what;
      void (CColourPicker::*signal)(COLORREF, int);
      COLORREF colour;
    } repainting[] = {{"selection", &CColourPicker::SelChange, 0x0000FF00},
                      {"close-up", &CColourPicker::CloseUp, 0x00FF0000},
                      {"cancel", &CColourPicker::SelEndCancel, 0x00123456}};
    // Selection, close-up and cancel each repaint once, and the preview's base colour becomes the
    // one set on the picker.
    for (const auto& r : repainting) {
      picker->SetColour(r.colour);
      // Each signal is emitted through its member-function pointer with the picker id 1020.
      emit(picker->*r.signal)(r.colour, 1020);
      QVERIFY2(chart.Preview()->RepaintCount() == ++repaints, r.what);
      QCOMPARE(chart.Preview()->Look().baseClass, r.colour);
    }
    // The check box repaints with the shadow switched.
    Find<QCheckBox>(&chart, "check1004")->click();
    // The click clears the page's shadow flag, turns the preview's shadow off and repaints once.
    QCOMPARE(chart.m_bShadow, 0);
    QVERIFY(!chart.Preview()->Look().shadow);
    QCOMPARE(chart.Preview()->RepaintCount(), ++repaints);
  }

  void automaticStandsForTheDefaultColour() {
    SettingsProject p;
    p.Ws().m_clrComponentClass = 0xFF000000;  // stored by an earlier choice of "Automatic"
    CMainProjectSetDlg dialog;
    LoadProjectSettings(p.Ws(), dialog);
    dialog.show();
    // CLR_DEFAULT chosen in the base picker is stored as kDefaultButtonFace, not as CLR_DEFAULT.
    Find<CColourPicker>(&dialog.m_page1, "button1020")->SetColour(CLR_DEFAULT);
    dialog.accept();
    // Stored directly, without the command, after accept() has read the pages.
    StoreProjectSettings(dialog, p.Ws());
    QCOMPARE(p.Ws().m_clrBaseClass, kDefaultButtonFace);
    // A value the project held already is kept as it is.
    QCOMPARE(p.Ws().m_clrComponentClass, COLORREF(0xFF000000));
  }

  void previewGeometry() {
    ChartPreviewLook look;
    look.background = 0xFFFFFF;
    look.baseClass = 0x0000FF;
    look.derivedClass = 0x00FF00;
    look.componentClass = 0xFF0000;
    ChartDrawing drawing;
    // LayoutChartPreview fills drawing.prims for a 300x140 area; boxes and lines are split by
    // kind.
    LayoutChartPreview(look, QSize(300, 140), drawing);
    QList<QList<int>> boxes, lines;
    QStringList texts;
    for (const ChartPrim& p : drawing.prims) {
      (p.kind == ChartPrimKind::Box ? boxes : lines) << QList<int>{p.left, p.top, p.right, p.bottom};
      if (p.kind == ChartPrimKind::Box) texts << QString::fromLatin1(p.text.data(), qsizetype(p.text.size()));
    }
    // Each box is 180x20 and the next is moved by 20 right and 30 down: (20,20)-(200,40), then
    // (40,50)-(220,70).
    QCOMPARE(boxes, (QList<QList<int>>{{20, 20, 200, 40}, {40, 50, 220, 70}, {60, 80, 240, 100}}));
    // Each connector drops from 10 pixels inside a box's left edge to the next box's middle
    // height, then runs right to its left edge: (30,40) to (30,60) to (40,60).
    QCOMPARE(lines,
             (QList<QList<int>>{{30, 40, 30, 60}, {30, 60, 40, 60}, {50, 70, 50, 90}, {50, 90, 60, 90}}));
    QCOMPARE(texts, QStringList({"Base class", "Derive class", "Third component class"}));

    // Reads a pixel as a COLORREF through FromQColor, so it compares with the look's values.
    auto pixel = [](const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); };
    const QImage plain = RenderChartPreview(look, QSize(300, 140));
    QCOMPARE(plain.size(), QSize(300, 140));
    // Border: black top and left, white bottom and right.
    QCOMPARE(pixel(plain, 0, 0), COLORREF(0));
    QCOMPARE(pixel(plain, 0, 70), COLORREF(0));
    QCOMPARE(pixel(plain, 299, 70), COLORREF(0xFFFFFF));
    QCOMPARE(pixel(plain, 150, 139), COLORREF(0xFFFFFF));
    // Boxes framed in black, filled with their colours; connectors.
    QCOMPARE(pixel(plain, 20, 30), COLORREF(0));
    QCOMPARE(pixel(plain, 22, 30), look.baseClass);
    QCOMPARE(pixel(plain, 42, 60), look.derivedClass);
    QCOMPARE(pixel(plain, 62, 90), look.componentClass);
    // The three points lie on the connectors: (30,50) and (50,80) on vertical runs, (35,60) on a
    // horizontal one.
    QCOMPARE(pixel(plain, 30, 50), COLORREF(0));
    QCOMPARE(pixel(plain, 35, 60), COLORREF(0));
    QCOMPARE(pixel(plain, 50, 80), COLORREF(0));
    // No shadow: background right of and below a box.
    QCOMPARE(pixel(plain, 202, 40), COLORREF(0xFFFFFF));

    // The shadow: the box moved by the size, masked, seen right and below.
    for (int size : {3, 35}) {
      look.shadow = true;
      look.shadowSize = size;
      const QImage shadowed = RenderChartPreview(look, QSize(300, 140));
      const int x = 240 + size - 2, y = 100 + size - 2;  // inside box 3's shadow only
      // The point is moved left by one where x + y is odd: size 3 gives (241,101), whose sum 342
      // is even, so x stays.
      const int even = (x + y) % 2 == 0 ? x : x - 1;
      QCOMPARE(pixel(shadowed, even, y), ShadowPatternAt(even, y) & look.background);
      QCOMPARE(pixel(shadowed, even, y), COLORREF(0x808080));
      // One pixel past box 3's right edge plus the shadow size is background again.
      QCOMPARE(pixel(shadowed, 240 + size + 1, y), COLORREF(0xFFFFFF));  // past the shadow
      // The box's fill covers its own shadow.
      QCOMPARE(pixel(shadowed, 62, 90), look.componentClass);            // the box covers its own
    }
  }
};

// A static instance registers the class when the program starts.
static RegisterTest<ProjectSettingsTest> registerProjectSettingsTest;
#include "project_settings_test.moc"
