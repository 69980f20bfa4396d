#include "core/model/archive.h"

#include <algorithm>

namespace qs {

namespace {
constexpr uint8_t kByteEscape = 0xFF;
constexpr uint16_t kWordEscape = 0xFFFF;
constexpr uint16_t kWideMarker = 0xFFFE;
// The longest text a 4-byte length holds; 0xFFFFFFFF is left free as the
// escape of still longer lengths, which this archive never writes.
constexpr size_t kMaxTextLength = 0xFFFFFFFE;
}  // namespace

void ArchiveWriter::WriteWord(uint16_t value) {
  m_out.push_back(static_cast<char>(value & 0xFF));
  m_out.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::WriteDword(uint32_t value) {
  WriteWord(static_cast<uint16_t>(value & 0xFFFF));
  WriteWord(static_cast<uint16_t>(value >> 16));
}

void ArchiveWriter::WriteString(std::string_view text) {
  // A text too long for the 4-byte length is cut so the file stays readable.
  const size_t length = std::min(text.size(), kMaxTextLength);
  if (length < kByteEscape) {
    m_out.push_back(static_cast<char>(length));
  } else if (length < kWideMarker) {
    m_out.push_back(static_cast<char>(kByteEscape));
    WriteWord(static_cast<uint16_t>(length));
  } else {
    m_out.push_back(static_cast<char>(kByteEscape));
    WriteWord(kWordEscape);
    WriteDword(static_cast<uint32_t>(length));
  }
  m_out.append(text.data(), length);
}

void ArchiveWriter::WriteStringList(const CStringList& list) {
  if (list.size() < kWordEscape) {
    WriteWord(static_cast<uint16_t>(list.size()));
  } else {
    WriteWord(kWordEscape);
    WriteDword(static_cast<uint32_t>(list.size()));
  }
  for (const std::string& text : list) WriteString(text);
}

bool ArchiveReader::Fail() {
  m_failed = true;
  return false;
}

bool ArchiveReader::Take(size_t count, const char*& data) {
  if (m_failed || count > Remaining()) return Fail();
  data = m_bytes.data() + m_pos;
  m_pos += count;
  return true;
}

bool ArchiveReader::ReadWord(uint16_t& value) {
  const char* p = nullptr;
  if (!Take(2, p)) return false;
  value = static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
  return true;
}

bool ArchiveReader::ReadDword(uint32_t& value) {
  uint16_t low = 0, high = 0;
  if (!ReadWord(low) || !ReadWord(high)) return false;
  value = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16;
  return true;
}

bool ArchiveReader::TakeString(std::string_view& text) {
  const char* p = nullptr;
  if (!Take(1, p)) return false;
  uint32_t length = static_cast<uint8_t>(p[0]);
  if (length == kByteEscape) {
    uint16_t word = 0;
    if (!ReadWord(word)) return false;
    if (word == kWideMarker) return Fail();
    length = word;
    if (word == kWordEscape && !ReadDword(length)) return false;
  }
  if (!Take(length, p)) return false;
  text = std::string_view(p, length);
  return true;
}

bool ArchiveReader::ReadString(std::string& text) {
  // TakeString checks the length against the bytes left before the copy
  // allocates.
  std::string_view read;
  if (!TakeString(read)) return false;
  text.assign(read);
  return true;
}

bool ArchiveReader::MeasureStringList(uint32_t& count, size_t& start) {
  uint16_t word = 0;
  if (!ReadWord(word)) return false;
  count = word;
  if (word == kWordEscape && !ReadDword(count)) return false;
  // Every string takes at least its one-byte length prefix.
  if (count > Remaining()) return Fail();
  start = m_pos;
  uint64_t textBytes = 0;
  std::string_view text;
  for (uint32_t i = 0; i < count; ++i) {
    if (!TakeString(text)) return false;
    textBytes += text.size();
  }
  const uint64_t elements = m_listElements + count;
  const uint64_t ownBytes = m_listBytes + count + textBytes;
  if (elements * sizeof(std::string) > kListMemoryPerListByte * ownBytes + kListMemoryAllowance)
    return Fail();
  m_listElements = elements;
  m_listBytes = ownBytes;
  return true;
}

bool ArchiveReader::ReadStringList(CStringList& list) {
  uint32_t count = 0;
  size_t start = 0;
  if (!MeasureStringList(count, start)) return false;
  const size_t end = m_pos;
  // The list is known to be whole and within the bound: read it again from
  // its first string into room made once.
  m_pos = start;
  list.reserve(list.size() + count);
  std::string_view text;
  for (uint32_t i = 0; i < count; ++i) {
    TakeString(text);
    list.emplace_back(text);
  }
  m_pos = end;
  return true;
}

bool ArchiveReader::SkipStringList() {
  uint32_t count = 0;
  size_t start = 0;
  return MeasureStringList(count, start);
}

}  // namespace qs
