/*
 * Builds the main window's status bar from five labels: the message pane stretches on the left,
 * and the other four are fixed to the width of their text and sit at the right. The lock
 * indicators come from a static, replaceable reader, and when none is set they are read from the
 * LED brightness files under /sys/class/leds. BeginProgress creates a progress bar, saves the
 * message pane's text and widths, and shrinks the pane. PlaceProgress then lays the bar by hand
 * over the rest of the bar, and resizeEvent repeats that placement; EndProgress deletes the bar
 * and restores the pane. BarSink passes the core's progress calls on, converting UTF-8 messages.
 */
#include "app/status_bar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>

#include "base/gui_text.h"

namespace qs::gui {

namespace {

// A function-local static, so it exists on first use and is shared by every status bar; it stays
// empty until SetLockStateReader installs a function.
MySECCustomStatusBar::LockStateReader& Reader() {
  static MySECCustomStatusBar::LockStateReader reader;
  return reader;
}

// The state of a keyboard LED ("capslock", "numlock", "scrolllock") as the
// kernel exposes it: on when any keyboard shows it lit, none when no
// keyboard exposes that LED.
std::optional<bool> LedState(const QString& led) {
  QDir leds(QStringLiteral("/sys/class/leds"));
  if (!leds.exists()) return std::nullopt;
  std::optional<bool> state;
  // With led "capslock", this matches every directory whose name ends in "::capslock", whatever
  // device prefix comes before it.
  const QStringList names = leds.entryList({"*::" + led}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
  for (const QString& name : names) {
    QFile file(leds.filePath(name + "/brightness"));
    // An unreadable brightness file is skipped and does not by itself make the state known.
    if (!file.open(QIODevice::ReadOnly)) continue;
    const bool lit = file.readAll().trimmed().toInt() > 0;
    // An OR across keyboards: the first readable file turns nullopt into a value. For example,
    // brightness 0 then 2 gives false, then true.
    state = state.value_or(false) || lit;
  }
  return state;
}

// The space a pane needs around its text (its indent and frame).
constexpr int kPaneMargin = 4;

}  // namespace

QString MySECCustomStatusBar::IndicatorText(int pane) {
  switch (pane) {
    case PaneBlank:
      // The 43 spaces make the constructor fix this pane wide enough to hold the caret text
      // written into it later.
      return QString(43, QLatin1Char(' '));
    case PaneCaps:
      return QStringLiteral("大写");
    case PaneNum:
      return QStringLiteral("数字");
    case PaneScroll:
      return QStringLiteral("滚动");
    default:
      return QString();
  }
}

MySECCustomStatusBar::MySECCustomStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("bar59393"));
  setSizeGripEnabled(true);
  int height = 0;
  for (int i = 0; i < kPaneCount; ++i) {
    auto* label = new QLabel(IndicatorText(i), this);
    label->setObjectName(QStringLiteral("pane%1").arg(i));
    label->setIndent(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(false);
    label->setTextFormat(Qt::PlainText);
    m_panes[size_t(i)] = label;
    // Only the message pane gets stretch factor 1; the others are permanent widgets, fixed at the
    // width of their starting text.
    if (i == PaneMessage) {
      label->setMinimumWidth(0);
      addWidget(label, 1);
    } else {
      label->setFixedWidth(TextWidth(label->text()));
      addPermanentWidget(label, 0);
    }
    height = std::max(height, label->sizeHint().height());
  }
  // The bar is made at least as tall as the tallest label's size hint.
  setMinimumHeight(height);
  // Runs after the loop because SetKeyIndicators uses the caps, num and scroll labels through
  // m_panes.
  UpdateKeyIndicators();
}

MySECCustomStatusBar::~MySECCustomStatusBar() = default;

int MySECCustomStatusBar::TextWidth(const QString& text) const {
  // For example, a text 40 pixels wide yields 44, the width its pane is fixed to.
  return fontMetrics().horizontalAdvance(text) + kPaneMargin;
}

QLabel* MySECCustomStatusBar::PaneLabel(int pane) const {
  // A pane number out of range gives null, which SetPaneText ignores and PaneText turns into an
  // empty string.
  return pane >= 0 && pane < kPaneCount ? m_panes[size_t(pane)] : nullptr;
}

void MySECCustomStatusBar::SetPaneText(int pane, const QString& text) {
  QLabel* label = PaneLabel(pane);
  if (!label) return;
  label->setText(text);
  // A pane of fixed width grows to hold a longer text (a large picture's
  // size and zoom), never shrinks.
  if (pane != PaneMessage && TextWidth(text) > label->width()) label->setFixedWidth(TextWidth(text));
}

QString MySECCustomStatusBar::PaneText(int pane) const {
  const QLabel* label = PaneLabel(pane);
  return label ? label->text() : QString();
}

// ---- lock indicators ----

void MySECCustomStatusBar::SetLockStateReader(LockStateReader reader) { Reader() = std::move(reader); }

MySECCustomStatusBar::LockState MySECCustomStatusBar::ReadLockState() {
  // An installed reader replaces the sysfs reading completely; the LED files are read only while
  // it is empty.
  if (Reader()) return Reader()();
  return {LedState(QStringLiteral("capslock")), LedState(QStringLiteral("numlock")),
          LedState(QStringLiteral("scrolllock"))};
}

void MySECCustomStatusBar::SetKeyIndicators(const LockState& state) {
  const std::optional<bool> states[] = {state.caps, state.num, state.scroll};
  for (int i = 0; i < 3; ++i) {
    // Relies on PaneCaps, PaneNum and PaneScroll being consecutive, so that PaneCaps + i walks the
    // three indicators.
    QLabel* label = m_panes[size_t(PaneCaps + i)];
    const std::optional<bool>& on = states[i];
    // Known off clears the text; known on and unknown both show it, and setEnabled(false) greys
    // the unknown one. For example, caps=false, num=true, scroll=nullopt gives blank, shown and
    // greyed.
    label->setText(on.has_value() && !*on ? QString() : IndicatorText(PaneCaps + i));
    label->setEnabled(on.has_value());
  }
}

void MySECCustomStatusBar::UpdateKeyIndicators() { SetKeyIndicators(ReadLockState()); }

// ---- progress display ----

void MySECCustomStatusBar::BeginProgress(const QString& text, int lower, int upper) {
  // The bar is created on first use and reused by later BeginProgress calls until EndProgress
  // deletes it.
  if (!m_pProgress) {
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setTextVisible(false);
  }
  QLabel* pane = m_panes[PaneMessage];
  // Saved only once, so a second BeginProgress before EndProgress still restores the pane as it
  // was before the first, not its shrunk state.
  if (!m_savedPane) m_savedPane = SavedPane{pane->text(), pane->minimumWidth(), pane->maximumWidth()};
  // An empty text leaves the whole bar to the progress control.
  const QString shown = text.isEmpty() ? QString() : text + QLatin1Char(' ');
  pane->setText(shown);
  // setFixedWidth sets both minimum and maximum width; PlaceProgress reads the maximum back as the
  // pane's right edge.
  pane->setFixedWidth(text.isEmpty() ? 0 : TextWidth(shown));
  m_pProgress->setRange(lower, upper);
  m_pProgress->setValue(lower);
  // -1 is not the percent of the lower bound (0), so the first SetProgressPos at the lower bound
  // still repaints.
  m_nLastPercent = -1;
  PlaceProgress();
  m_pProgress->show();
  m_pProgress->raise();
}

void MySECCustomStatusBar::PlaceProgress() {
  if (!m_pProgress) return;
  QLabel* pane = m_panes[PaneMessage];
  // The pane's layout may not have run yet: its fixed width tells where it ends.
  const int left = pane->x() + pane->maximumWidth() + 1;
  const int right = width() - 1;
  // Clamped at zero, so a very narrow bar gets an empty rectangle instead of a negative size; the
  // bar stays one pixel inside the top and bottom edges.
  m_pProgress->setGeometry(left, 1, std::max(0, right - left), std::max(0, height() - 2));
}

void MySECCustomStatusBar::SetProgressPos(int pos) {
  if (!m_pProgress) return;
  m_pProgress->setValue(pos);
  // The bar is painted while the operation keeps the event loop busy, at
  // most once per percent.
  const int span = m_pProgress->maximum() - m_pProgress->minimum();
  // The qint64 product keeps (pos - min) * 100 from overflowing int. For example, range 0..2000 at
  // pos 500 gives 25; an empty or reversed range gives 0.
  const int percent = span > 0 ? int(qint64(pos - m_pProgress->minimum()) * 100 / span) : 0;
  if (percent != m_nLastPercent && m_pProgress->isVisible()) {
    m_nLastPercent = percent;
    // repaint paints at once, unlike update, which would wait for the event loop that the
    // operation keeps busy.
    m_pProgress->repaint();
  }
}

void MySECCustomStatusBar::EndProgress() {
  if (!m_pProgress) return;
  delete m_pProgress;
  m_pProgress = nullptr;
  // Minimum and maximum are restored separately, undoing the fixed width that BeginProgress set.
  if (m_savedPane) {
    QLabel* pane = m_panes[PaneMessage];
    pane->setMinimumWidth(m_savedPane->minWidth);
    pane->setMaximumWidth(m_savedPane->maxWidth);
    pane->setText(m_savedPane->text);
    m_savedPane.reset();
  }
}

void MySECCustomStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  // The progress bar is not in the bar's layout, so each resize has to place it again.
  PlaceProgress();
}

void MySECCustomStatusBar::BarSink::BeginProgress(const std::string& message, int lower, int upper) {
  m_bar.BeginProgress(FromUtf8(message), lower, upper);
}
void MySECCustomStatusBar::BarSink::SetProgressPos(int pos) { m_bar.SetProgressPos(pos); }
void MySECCustomStatusBar::BarSink::EndProgress() { m_bar.EndProgress(); }

}  // namespace qs::gui
