/*
 * Chooses and caches one encoding per header file, then decodes record text to UTF-8 with it. Utf8
 * consults EncodingOf only for text that is not pure ASCII, and Counts tallies what the cache
 * holds.
 */
#include "core/site/header_text.h"

#include <utility>

#include "core/platform/textfile.h"

namespace qs {

HeaderDecoder::HeaderDecoder(std::string headerFolder, std::string legacy)
    : m_folder(std::move(headerFolder)), m_legacy(std::move(legacy)) {}

std::string HeaderDecoder::EncodingOf(const std::string& header) {
  {
    std::lock_guard hold(m_lock);
    if (auto it = m_chosen.find(header); it != m_chosen.end()) return it->second;
  }
  // An unreadable file or an empty choice keeps the legacy code page.
  std::string bytes, chosen = m_legacy;
  if (ReadFileBytes(m_folder + header, bytes))
    if (std::string encoding = ChooseFileEncoding(bytes, m_legacy.c_str()); !encoding.empty())
      chosen = std::move(encoding);
  std::lock_guard hold(m_lock);
  // The file is read unlocked, so another thread may have stored this header meanwhile;
  // try_emplace then keeps the first entry and returns it to both callers.
  return m_chosen.try_emplace(header, std::move(chosen)).first->second;
}

std::map<std::string, int> HeaderDecoder::Counts() {
  std::map<std::string, int> counts;
  std::lock_guard hold(m_lock);
  for (const auto& [header, encoding] : m_chosen) ++counts[encoding];
  return counts;
}

std::string HeaderDecoder::Utf8(const std::string& header, std::string_view text) {
  if (IsValidUtf8(text)) {
    // ASCII, the usual case, is the same in every code page.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(text);
  }
  return DecodeToUtf8(text, EncodingOf(header).c_str());
}

}  // namespace qs
