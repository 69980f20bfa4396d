// Header text as UTF-8 for the browser site. The records hold header text
// as it was read: the bytes of a header without a byte order mark, in
// whatever code page it was written, and UTF-8 for one with a mark. Each
// header's code page is chosen once, from its whole text (see
// ChooseSourceEncoding), and its records' texts are decoded with it.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "core/platform/text_encoding.h"

namespace qs {

class HeaderDecoder {
 public:
  // headerFolder: the folder the headers were read from (ends in "/");
  // legacy: the project's code page for headers that are not UTF-8.
  explicit HeaderDecoder(std::string headerFolder, std::string legacy = kDefaultSourceEncoding);

  // The encoding chosen for a header ("UTF-8" for one with a byte order
  // mark or valid UTF-8 text); the legacy code page when the header cannot
  // be read. Safe to call from several threads.
  std::string EncodingOf(const std::string& header);
  // How many of the headers asked for so far were taken in each encoding.
  std::map<std::string, int> Counts();
  // Text of a record of that header as UTF-8.
  std::string Utf8(const std::string& header, std::string_view text);

 private:
  std::string m_folder;
  std::string m_legacy;
  std::mutex m_lock;
  std::map<std::string, std::string, std::less<>> m_chosen;
};

}  // namespace qs
