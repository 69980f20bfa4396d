// The main window's status bar: five panes (the message pane, a blank pane
// the editor writes its caret position into, and the caps, num and scroll
// lock indicators), and the progress display that takes the message pane and
// the rest of the bar while a long operation runs.
#pragma once

#include <QStatusBar>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/platform/progress.h"

class QLabel;
class QProgressBar;

namespace qs::gui {

class MySECCustomStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  static constexpr int kPaneCount = 5;
  enum Pane { PaneMessage = 0, PaneBlank = 1, PaneCaps = 2, PaneNum = 3, PaneScroll = 4 };

  explicit MySECCustomStatusBar(QWidget* parent = nullptr);
  ~MySECCustomStatusBar() override;

  // The texts of the panes as the bar is made (pane 1: 43 blanks).
  static QString IndicatorText(int pane);

  void SetPaneText(int pane, const QString& text);
  QString PaneText(int pane) const;
  QLabel* PaneLabel(int pane) const;
  // Width of a pane's text in the bar's font (what each pane is sized to).
  int TextWidth(const QString& text) const;

  // The lock indicators: an indicator shows its text while its key is
  // locked, nothing while it is not, and its text greyed when the state
  // cannot be told.
  struct LockState {
    std::optional<bool> caps, num, scroll;
  };
  void SetKeyIndicators(const LockState& state);
  // Reads the lock state of the keyboard and shows it.
  void UpdateKeyIndicators();
  // The source of the lock state (the keyboard LEDs the system exposes);
  // replaceable by tests, an empty function restores it.
  using LockStateReader = std::function<LockState()>;
  static void SetLockStateReader(LockStateReader reader);
  static LockState ReadLockState();

  // ---- progress display ----
  // Shows a progress bar over lower..upper at lower; a text goes into the
  // message pane (which shrinks to it) and the bar fills the rest.
  void BeginProgress(const QString& text, int lower, int upper);
  void SetProgressPos(int pos);
  // Removes the bar and gives the message pane back its text and size.
  void EndProgress();
  bool IsProgressRunning() const { return m_pProgress != nullptr; }
  QProgressBar* ProgressCtrl() const { return m_pProgress; }

  // The status bar as a progress sink for the core's long operations.
  ProgressSink& Sink() { return m_sink; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class BarSink : public ProgressSink {
   public:
    explicit BarSink(MySECCustomStatusBar& bar) : m_bar(bar) {}
    void BeginProgress(const std::string& message, int lower, int upper) override;
    void SetProgressPos(int pos) override;
    void EndProgress() override;

   private:
    MySECCustomStatusBar& m_bar;
  };
  struct SavedPane {
    QString text;
    int minWidth = 0;
    int maxWidth = 0;
  };
  void PlaceProgress();

  std::array<QLabel*, kPaneCount> m_panes{};
  QProgressBar* m_pProgress = nullptr;
  std::optional<SavedPane> m_savedPane;
  int m_nLastPercent = -1;
  BarSink m_sink{*this};
};

}  // namespace qs::gui
