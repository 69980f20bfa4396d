// Progress display handed to long operations: the desktop program shows it in
// its status bar, the command line may print it or ignore it.
#pragma once

#include <string>

namespace qs {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void BeginProgress(const std::string& message, int lower, int upper) = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual void EndProgress() = 0;
};

// Status text of a window (a static text or dialog caption in the desktop
// program) that file operations set while they work.
class StatusText {
 public:
  virtual ~StatusText() = default;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace qs
