// Tip of the day (dialog 170 "每日一帖"): shows one line of the tip file at a
// time, steps forward and back with wrap-around and carries the
// show-at-start-up flag. The callers read the tip number and the flag back
// after the dialog closed.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;

namespace qs::gui {

class COurOwnTipDlg : public QDialog {
  Q_OBJECT
 public:
  // tipFile: the tip file, one tip per line; tipNumber: the tip to show
  // (1-based, wrapped into range); showAtStartup: the check box's state.
  COurOwnTipDlg(const QString& tipFile, int tipNumber, bool showAtStartup, QWidget* parent = nullptr);

  // The tip number shown (after wrap-around).
  int GetCurrentTip() const { return m_nCurrentTip; }
  bool GetShowAtStartup() const;
  // Tips counted in the file (0 when it could not be opened).
  int GetTipCount() const { return m_nTipCount; }
  bool TipFileFound() const { return m_bFileFound; }
  // The text shown (the tip, or the warning for a missing file).
  QString GetTipText() const { return m_strTip; }

  // Reads tip n of the file, with n below 1 giving the last tip and n above
  // the count giving tip 1.
  void ShowTip(int n);

  // Largest number of characters kept from one line of the tip file.
  static constexpr int kMaxTipLength = 512;

 public Q_SLOTS:
  void OnNextTip();
  void OnPrevTip();
  void OnHelp();

 Q_SIGNALS:
  // The help button was pressed.
  void helpRequested();

 private:
  class TipFrame;
  void CountTips();

  QString m_strTipFile;
  int m_nCurrentTip = 1;
  int m_nTipCount = 0;
  bool m_bFileFound = false;
  QString m_strTip;
  QCheckBox* m_pStartup = nullptr;
  TipFrame* m_pFrame = nullptr;
};

}  // namespace qs::gui
