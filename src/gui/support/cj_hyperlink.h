// The hyperlink of the problem report: like CHyperLink, but its fallback
// opening creates the opener process and trusts the process it got.
#pragma once

#include "support/hyperlink.h"

namespace qs::gui {

class CCJHyperLink : public CHyperLink {
  Q_OBJECT
 public:
  explicit CCJHyperLink(QWidget* parent = nullptr);
  CCJHyperLink(const QString& text, const QString& url, QWidget* parent = nullptr);

 protected:
  bool OpenWithProgram(const QString& url) override;
};

}  // namespace qs::gui
