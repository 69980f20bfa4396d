// The splash window shown at start-up: the program's picture with the
// user's name written over it, closing itself after its display time.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace qs::gui {

class CMySplashWnd : public QWidget {
  Q_OBJECT
 public:
  // Shows bitmap (the program's splash picture when null) for milliseconds;
  // the window deletes itself when it closes.
  CMySplashWnd(const QPixmap& bitmap, int milliseconds, QWidget* parent = nullptr);

  // Creates, shows and raises a splash window (start-up uses 3000 ms).
  static CMySplashWnd* ShowSplash(QWidget* parent, int milliseconds = 3000);

  // The name written over the picture: the account's full name, else its
  // login name, else "使用者姓名".
  static QString GetOwnerName();
  QString OwnerText() const { return m_strOwner; }
  int DisplayTime() const { return m_nDisplayTime; }

  // The program's own splash picture.
  static QPixmap DefaultBitmap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPixmap m_bitmap;
  QString m_strOwner;
  int m_nDisplayTime;
  bool m_bTimerStarted = false;
};

}  // namespace qs::gui
