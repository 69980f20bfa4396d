// The colour picker and its palette: the named colours, the drop-down, the
// arrow keys, Enter and Escape, the mouse, "More Colours...", tooltips and
// the notifications with their order, with and without selection tracking.
#include "support/colour_picker.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include "common/test_classes.h"
#include "support/colour_popup.h"
#include "support/large_font_static.h"

using namespace qs;
using namespace qs::gui;

namespace {

// One recorded notification. The defaulted == lets QCOMPARE compare whole vectors of them.
struct Note {
  int message;
  COLORREF colour;
  bool operator==(const Note&) const = default;
};

// QtTest prints a mismatching Note through this overload as message:hex colour. The buffer from
// qstrdup is freed by QtTest.
char* toString(const Note& n) {
  return qstrdup(QStringLiteral("%1:%2").arg(n.message).arg(n.colour, 0, 16).toLatin1());
}

// A picker in a window that records the notifications.
struct Picker {
  // The id 1020 becomes the button's object name and is passed with each Notify. The window is
  // shown so the popup can open and take key events.
  explicit Picker(COLORREF colour, bool track = false) : picker(1020, &window) {
    picker.SetColour(colour);
    picker.SetSelectionMode(track);
    picker.setText(QStringLiteral("Pick"));
    window.resize(200, 100);
    window.show();
    // The lambda captures this, so a Picker must stay where it was built.
    QObject::connect(&picker, &CColourPicker::Notify, [this](int message, COLORREF c, int id) {
      notes.push_back({message, c});
      ids << id;
    });
  }
  CColourPopup* Open() {
    picker.click();
    return picker.Popup();
  }
  // Keys go to the open popup, not to the button.
  void Key(int key) { QTest::keyClick(picker.Popup(), Qt::Key(key)); }
  // Returns the notes and clears them, so each check sees only what happened since the previous
  // Take.
  std::vector<Note> Take() { return std::exchange(notes, {}); }

  // window is declared before picker so it is built first and can be the picker's parent, and the
  // picker is destroyed before it.
  QWidget window;
  CColourPicker picker;
  std::vector<Note> notes;
  QList<int> ids;
};

constexpr COLORREF kRed = 0x000000FF;  // palette 16
constexpr COLORREF kBlack = 0;         // palette 0

// Palette colours use the COLORREF layout 0x00BBGGRR: red is the low byte, as kRed shows.
COLORREF Palette(int i) { return ColourPalette()[size_t(i)].colour; }

}  // namespace

class ColourPickerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The 40 palette entries form 8 columns by 5 rows, as the key moves below rely on.
  void paletteInGridOrder() {
    const auto palette = ColourPalette();
    QCOMPARE(palette.size(), size_t(40));
    const struct {
      int index;
      const char* name;
      int r, g, b;
    } samples[] = {{0, "Black", 0, 0, 0},
                   {1, "Brown", 165, 42, 0},
                   {7, "Dark grey", 40, 40, 40},
                   {8, "Dark red", 139, 0, 0},
                   {20, "Aqua", 127, 255, 212},
                   {23, "Grey - 50", 127, 127, 127},
                   {35, "Pale green ", 152, 251, 152},
                   {37, "Pale blue", 104, 131, 139},
                   {39, "White", 255, 255, 255}};
    for (const auto& s : samples) {
      QCOMPARE(QString::fromLatin1(palette[size_t(s.index)].name), QString::fromLatin1(s.name));
      // The expected value packs red low, then green, then blue; e.g. Brown 165,42,0 gives
      // 0x00002AA5.
      QCOMPARE(palette[size_t(s.index)].colour, COLORREF(s.r | s.g << 8 | s.b << 16));
    }
    QCOMPARE(PaletteIndexOf(kRed), 16);
    // A colour outside the palette has no index.
    QCOMPARE(PaletteIndexOf(0x00123456), -1);
  }

  void dropDownOpensThePopup() {
    Picker p(kRed);
    QCOMPARE(p.picker.objectName(), QStringLiteral("button1020"));
    QCOMPARE(p.picker.GetDefaultText(), QStringLiteral("Automatic"));
    QCOMPARE(p.picker.GetCustomText(), QStringLiteral("More Colours..."));
    CColourPopup* popup = p.Open();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(p.picker.IsActive());
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_DROPDOWN, kRed}}));
    QCOMPARE(p.ids, QList<int>({1020}));
    // The box of the current colour is the chosen (sunken) and the selected
    // (raised) one; the popup lies below the button.
    QCOMPARE(popup->ChosenSel(), 16);
    QCOMPARE(popup->CurrentSel(), 16);
    // The popup's top must be at or below the button's bottom edge, both in global coordinates.
    QVERIFY(popup->geometry().top() >= p.picker.mapToGlobal(QPoint(0, p.picker.height())).y());
    // A second click while it is open does nothing.
    p.picker.click();
    QVERIFY(p.Take().empty());
    popup->close();
  }

  // A palette colour opens on its own box, CLR_DEFAULT on the automatic box, and any other colour
  // on the custom box.
  void openingBoxForEachKindOfColour() {
    const struct {
      COLORREF colour;
      int box;
    } cases[] = {
        {kBlack, 0}, {CLR_DEFAULT, CColourPopup::kDefaultBox}, {0x00123456, CColourPopup::kCustomBox}};
    for (const auto& c : cases) {
      Picker p(c.colour);
      CColourPopup* popup = p.Open();
      QCOMPARE(popup->ChosenSel(), c.box);
      popup->close();
    }
  }

  void arrowKeysWalkTheGrid() {
    Picker p(kBlack);
    CColourPopup* popup = p.Open();
    using K = Qt::Key;
    const struct {
      int from, key, to;
    } moves[] = {
        {0, K::Key_Right, 1},
        {0, K::Key_Down, 8},
        {9, K::Key_Up, 1},
        {9, K::Key_Left, 8},
        {7, K::Key_Right, 8},  // row wraps
        {8, K::Key_Left, 7},
        {0, K::Key_Up, CColourPopup::kDefaultBox},
        {0, K::Key_Left, CColourPopup::kDefaultBox},
        {33, K::Key_Down, CColourPopup::kCustomBox},
        {39, K::Key_Right, CColourPopup::kCustomBox},
        {CColourPopup::kDefaultBox, K::Key_Down, 0},
        {CColourPopup::kDefaultBox, K::Key_Right, 0},
        {CColourPopup::kDefaultBox, K::Key_Up, CColourPopup::kCustomBox},
        {CColourPopup::kCustomBox, K::Key_Down, CColourPopup::kDefaultBox},
        {CColourPopup::kCustomBox, K::Key_Up, 32},
        {CColourPopup::kCustomBox, K::Key_Left, 39},
    };
    // Right and Left run on across rows. Up or Left from box 0 reaches the automatic box, and Down
    // from the last row or Right from 39 reaches the custom box. From the custom box, Up lands on
    // 32, the first box of the last row.
    for (const auto& m : moves)
      QVERIFY2(popup->NextBox(m.from, m.key) == m.to,
               qPrintable(QStringLiteral("%1 %2").arg(m.from).arg(m.key)));

    // Keys move the raised box and report each selection.
    p.Take();
    // Trace: 0 Right gives 1, Down gives 9, Left gives 8. The raised box moves while the sunken
    // chosen box stays at 0.
    p.Key(Qt::Key_Right);
    p.Key(Qt::Key_Down);
    p.Key(Qt::Key_Left);
    QCOMPARE(popup->CurrentSel(), 8);
    QCOMPARE(popup->ChosenSel(), 0);
    QCOMPARE(p.Take(),
             std::vector<Note>(
                 {{CPN_SELCHANGE, Palette(1)}, {CPN_SELCHANGE, Palette(9)}, {CPN_SELCHANGE, Palette(8)}}));
    // Without tracking the button keeps its colour while the popup is open.
    QCOMPARE(p.picker.GetColour(), kBlack);
    // Onto the automatic and custom boxes: no colour, then the opening one.
    p.Key(Qt::Key_Up);
    p.Key(Qt::Key_Up);
    p.Key(Qt::Key_Up);
    QCOMPARE(popup->CurrentSel(), CColourPopup::kCustomBox);
    QCOMPARE(p.Take(),
             std::vector<Note>(
                 {{CPN_SELCHANGE, Palette(0)}, {CPN_SELCHANGE, CLR_DEFAULT}, {CPN_SELCHANGE, kBlack}}));
    popup->close();
  }

  void enterChooses() {
    Picker p(kBlack);
    QPointer<CColourPopup> popup = p.Open();
    p.Key(Qt::Key_Right);
    p.Take();
    p.Key(Qt::Key_Return);
    // Enter sends CLOSEUP and SELENDOK, then SELCHANGE because the button's colour changed.
    QCOMPARE(p.picker.GetColour(), Palette(1));
    QCOMPARE(p.Take(),
             std::vector<Note>(
                 {{CPN_CLOSEUP, Palette(1)}, {CPN_SELENDOK, Palette(1)}, {CPN_SELCHANGE, Palette(1)}}));
    QVERIFY(!p.picker.IsActive());
    // The QPointer turns null once the popup is destroyed; QTRY_VERIFY runs the event loop until
    // then.
    QTRY_VERIFY(popup.isNull());
    // Choosing the colour it had already sends no selection change.
    p.Open();
    p.Take();
    // The keypad Enter chooses as Return does.
    p.Key(Qt::Key_Enter);
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, Palette(1)}, {CPN_SELENDOK, Palette(1)}}));
  }

  void escapeBringsTheColourBack() {
    for (bool track : {false, true}) {
      Picker p(kRed, track);
      p.Open();
      p.Key(Qt::Key_Down);
      // With tracking, Down from 16 already gives the button box 24's colour. Without tracking it
      // keeps red until a choice is made.
      QCOMPARE(p.picker.GetColour(), track ? Palette(24) : kRed);
      p.Take();
      p.Key(Qt::Key_Escape);
      // Escape restores the opening colour in both modes.
      QCOMPARE(p.picker.GetColour(), kRed);
      QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, kRed}, {CPN_SELENDCANCEL, kRed}}));
      QVERIFY(!p.picker.IsActive());
    }
  }

  void trackingEndsWithoutAnotherChange() {
    Picker p(kRed, true);
    p.Open();
    p.Key(Qt::Key_Left);
    QCOMPARE(p.picker.GetColour(), Palette(15));
    p.Take();
    p.Key(Qt::Key_Return);
    // With tracking the colour already changed on Left (16 to 15), so confirming it sends no
    // further SELCHANGE.
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, Palette(15)}, {CPN_SELENDOK, Palette(15)}}));
  }

  void mouseChoosesABox() {
    Picker p(kBlack);
    CColourPopup* popup = p.Open();
    const QPoint centre = popup->BoxRect(13).center();
    QTest::mouseMove(popup, centre);
    // Hovering updates the selection through events, hence the polling compare.
    QTRY_COMPARE(popup->CurrentSel(), 13);
    p.Take();
    QTest::mouseClick(popup, Qt::LeftButton, {}, centre);
    QCOMPARE(p.picker.GetColour(), Palette(13));
    QCOMPARE(p.Take(),
             std::vector<Note>(
                 {{CPN_CLOSEUP, Palette(13)}, {CPN_SELENDOK, Palette(13)}, {CPN_SELCHANGE, Palette(13)}}));
  }

  void moreColoursAsksTheColourDialog() {
    COLORREF offered = 0;
    bool answer = true;
    // The chooser hook is static and is swapped for a fake that records the colour offered and
    // returns answer. The test puts back the previous hook at its end.
    auto previous = CColourPopup::SetColourChooser([&](QWidget*, COLORREF initial, COLORREF& chosen) {
      offered = initial;
      chosen = 0x00ABCDEF;
      return answer;
    });
    Picker p(kRed);
    CColourPopup* popup = p.Open();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->BoxRect(CColourPopup::kCustomBox).center());
    QCOMPARE(offered, kRed);
    QCOMPARE(p.picker.GetColour(), COLORREF(0x00ABCDEF));
    // Only the last notification is checked here: the custom colour's selection change.
    QCOMPARE(p.Take().back(), (Note{CPN_SELCHANGE, 0x00ABCDEF}));
    // Cancel in the colour dialog cancels the choice.
    answer = false;
    popup = p.Open();
    // 0xABCDEF is no palette colour: the popup opens on the custom box.
    QCOMPARE(popup->ChosenSel(), CColourPopup::kCustomBox);
    p.Key(Qt::Key_Left);
    QCOMPARE(popup->CurrentSel(), 39);
    p.Key(Qt::Key_Right);
    QCOMPARE(popup->CurrentSel(), CColourPopup::kCustomBox);
    p.Take();
    // Return on the custom box asks the chooser again. Its false answer turns into SELENDCANCEL
    // and the colour stays.
    p.Key(Qt::Key_Return);
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, 0x00ABCDEF}, {CPN_SELENDCANCEL, 0x00ABCDEF}}));
    QCOMPARE(p.picker.GetColour(), COLORREF(0x00ABCDEF));
    CColourPopup::SetColourChooser(previous);
  }

  void closingFromOutsideCancels() {
    Picker p(kRed, true);
    QPointer<CColourPopup> popup = p.Open();
    p.Key(Qt::Key_Right);
    p.Take();
    // Closing the popup directly counts as a cancel. With tracking on, the colour Right put on the
    // button is reverted to red.
    popup->close();
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, kRed}, {CPN_SELENDCANCEL, kRed}}));
    QCOMPARE(p.picker.GetColour(), kRed);
    QTRY_VERIFY(popup.isNull());
    // Leaving the program cancels too.
    popup = p.Open();
    p.Take();
    // Emitting the inactive state stands in for the user switching to another program.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(p.Take(), std::vector<Note>({{CPN_CLOSEUP, kRed}, {CPN_SELENDCANCEL, kRed}}));
  }

  void boxesHaveTooltips() {
    Picker p(kRed);
    CColourPopup* popup = p.Open();
    QCOMPARE(popup->ToolTipFor(35), QStringLiteral("Pale green "));
    QCOMPARE(popup->ToolTipFor(CColourPopup::kDefaultBox), QStringLiteral("Automatic"));
    QCOMPARE(popup->ToolTipFor(CColourPopup::kCustomBox), QStringLiteral("More Colours..."));
    // BoxAt must invert BoxRect for corner, edge and special boxes.
    for (int box : {0, 7, 8, 35, 39, CColourPopup::kDefaultBox, CColourPopup::kCustomBox})
      QCOMPARE(popup->BoxAt(popup->BoxRect(box).center()), box);
    // Boxes sit 18 pixels apart across and down.
    QCOMPARE(popup->BoxRect(1).left() - popup->BoxRect(0).left(), 18);
    QCOMPARE(popup->BoxRect(8).top() - popup->BoxRect(0).top(), 18);
    const QPoint at = popup->BoxRect(26).center();
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    // A real tooltip event is sent, so the popup's own tooltip handling is tested and not just
    // ToolTipFor.
    QCoreApplication::sendEvent(popup, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Yellow"));
    popup->close();
  }

  void largeFontStatic() {
    CRvLargeFontStatic label(QStringLiteral("Title"));
    label.resize(200, 24);
    QCOMPARE(label.LargeFont().pixelSize(), 24);
    // Bold gives weight 700; after SetBold(false) the weight is 550.
    QCOMPARE(label.LargeFont().weight(), QFont::Weight(700));
    label.SetBold(false);
    QCOMPARE(label.LargeFont().weight(), QFont::Weight(550));
    label.SetBkColor(Qt::blue);
    label.setAlignment(Qt::AlignRight);
    const QImage image = label.grab().toImage();
    // With right-aligned text, pixel (1,1) shows only the background colour.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::blue));
  }
};

// The static object registers the class with the shared test runner before main runs.
static RegisterTest<ColourPickerTest> registerColourPickerTest;
#include "colour_picker_test.moc"
