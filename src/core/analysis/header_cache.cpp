/*
 * Turns the class lists read from headers into a compact text form and back, and keeps a map from
 * header path to the file identity it was read at and those encoded bytes. Load reads the cache
 * file and rejects it whole when its mark, program stamp or syntax does not fit. Take hands out a
 * header's classes only while the file's identity is unchanged. Settle then rebuilds the map from
 * one analysis run, and Save writes the file only when that map changed. The Decoder must read the
 * fields in exactly the order the Encoder writes them.
 */
#include "core/analysis/header_cache.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "core/model/records.h"
#include "core/platform/record_codec.h"

namespace qs {

namespace {

// Passed to both ReadRecordFile and RecordWriter::Open as the file's leading mark.
constexpr std::string_view kMagic = "quillstack header cache 2\n";

// Texts that the header reading stores shared (types, parameters, base
// names) are made shared again, so a class model from the cache takes the
// memory a read one does.
enum class Kind { Plain, Shared };

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : m_in(bytes) {}
  bool Ok() const { return m_in.Ok(); }
  bool AtEnd() const { return m_in.AtEnd(); }
  uint64_t Number() {
    m_in.Expect(' ');
    return m_in.Number();
  }
  // Bounded by the bytes left: every item takes at least one.
  bool Count(size_t& n) {
    const uint64_t v = Number();
    n = static_cast<size_t>(v);
    if (v > m_in.Left()) m_in.Fail();
    return m_in.Ok();
  }
  // Undoes Encoder::Int: -1 was written as 4294967295, and its low 32 bits read back as int32 give
  // -1 again.
  int Int() { return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(Number()))); }
  RecStr Text(Kind kind = Kind::Plain) {
    m_in.Expect(' ');
    const std::string_view t = m_in.Field();
    return kind == Kind::Shared ? RecStr::Shared(t) : RecStr(t);
  }
  // A member's text that is mostly its class's: "=" for that one.
  RecStr TextOr(const RecStr& classText) {
    // Encoder writes "=" without a leading blank and every Text starts with one, so one peeked
    // byte tells the two apart.
    if (m_in.Next() == '=') {
      m_in.Expect('=');
      return classText;
    }
    return Text();
  }
  RecStrList List(Kind kind) {
    size_t n = 0;
    if (!Count(n)) return {};
    std::vector<RecStr> items;
    items.reserve(n);
    // Stops at the first failed read, so a list from a broken entry may be short; Decode's final
    // Ok check rejects it.
    for (size_t i = 0; i < n && Ok(); ++i) items.push_back(Text(kind));
    return RecStrList(items);
  }

 private:
  FieldReader m_in;
};

class Encoder {
 public:
  std::string bytes;
  void Number(uint64_t v) { PutNumber(bytes, v); }
  // A negative int is written as its 32-bit unsigned value.
  void Int(int v) { Number(static_cast<uint32_t>(v)); }
  void Text(std::string_view t) {
    bytes += ' ';
    PutField(bytes, t);
  }
  void List(const RecStrList& list) {
    Number(list.size());
    for (const RecStr& t : list) Text(t);
  }
  void TextOr(const RecStr& t, const RecStr& classText) {
    // The decoded member then shares the class's own RecStr instead of a copy.
    if (t == classText)
      bytes += '=';
    else
      Text(t);
  }
};

}  // namespace

// Returns false on any failed read or on bytes left over; classes decoded before a failure stay in
// the list, which is why Take decodes into a scratch list.
bool HeaderCache::Decode(std::string_view bytes, analysis::ClassList& classes) {
  Decoder in(bytes);
  size_t count = 0;
  if (!in.Count(count)) return false;
  for (size_t c = 0; c < count && in.Ok(); ++c) {
    auto cls = std::make_unique<CFileObj>();
    cls->m_strClassName = in.Text();
    cls->m_strBaseClassName = in.Text(Kind::Shared);
    cls->m_strHeaderFile = in.Text();
    cls->m_strSourceFile = in.Text();
    cls->m_strDeclaration = in.Text();
    cls->m_listBaseClasses = in.List(Kind::Shared);
    cls->m_nImageWidth = in.Int();
    cls->m_nImageHeight = in.Int();
    cls->m_nBoxWidth = in.Int();
    cls->m_nBoxHeight = in.Int();
    size_t functions = 0;
    // A count that does not fit the bytes left ends the decoding at once.
    if (!in.Count(functions)) return false;
    cls->m_listFunctions.reserve(functions);
    for (size_t i = 0; i < functions && in.Ok(); ++i) {
      auto fn = std::make_unique<CMemberFunctionObj>();
      fn->m_nAccess = in.Int();
      fn->m_bVirtual = in.Number() != 0;
      fn->m_bStatic = in.Number() != 0;
      fn->m_strDeclaration = in.Text();
      fn->m_strReturnType = in.Text(Kind::Shared);
      fn->m_strName = in.Text();
      fn->m_strHeaderFile = in.TextOr(cls->m_strHeaderFile);
      fn->m_strSourceFile = in.Text();
      fn->m_listParams = in.List(Kind::Shared);
      fn->m_strClassName = in.TextOr(cls->m_strClassName);
      fn->m_strPageName = in.Text();
      fn->m_strComment = in.Text();
      cls->m_listFunctions.push_back(std::move(fn));
    }
    size_t variables = 0;
    if (!in.Count(variables)) return false;
    cls->m_listVariables.reserve(variables);
    for (size_t i = 0; i < variables && in.Ok(); ++i) {
      auto var = std::make_unique<CVariableObj>();
      var->m_nAccess = in.Int();
      var->m_bStatic = in.Number() != 0;
      var->m_strType = in.Text(Kind::Shared);
      var->m_strName = in.Text();
      var->m_strPageName = in.Text();
      var->m_strHeaderFile = in.TextOr(cls->m_strHeaderFile);
      var->m_strClassName = in.TextOr(cls->m_strClassName);
      var->m_strDeclaration = in.Text();
      var->m_strComment = in.Text();
      cls->m_listVariables.push_back(std::move(var));
    }
    classes.push_back(std::move(cls));
  }
  // Leftover bytes mean the entry does not match this layout, so it counts as unreadable.
  return in.Ok() && in.AtEnd();
}

std::string HeaderCache::Encode(const analysis::ClassList& classes) {
  Encoder out;
  out.Number(classes.size());
  for (const auto& cls : classes) {
    // This order of class fields is the one Decode reads back.
    for (const RecStr* t : {&cls->m_strClassName, &cls->m_strBaseClassName, &cls->m_strHeaderFile,
                            &cls->m_strSourceFile, &cls->m_strDeclaration})
      out.Text(*t);
    out.List(cls->m_listBaseClasses);
    for (int v : {cls->m_nImageWidth, cls->m_nImageHeight, cls->m_nBoxWidth, cls->m_nBoxHeight}) out.Int(v);
    out.Number(cls->m_listFunctions.size());
    for (const auto& fn : cls->m_listFunctions) {
      out.Int(fn->m_nAccess);
      out.Number(fn->m_bVirtual);
      out.Number(fn->m_bStatic);
      for (const RecStr* t : {&fn->m_strDeclaration, &fn->m_strReturnType, &fn->m_strName}) out.Text(*t);
      out.TextOr(fn->m_strHeaderFile, cls->m_strHeaderFile);
      out.Text(fn->m_strSourceFile);
      out.List(fn->m_listParams);
      out.TextOr(fn->m_strClassName, cls->m_strClassName);
      for (const RecStr* t : {&fn->m_strPageName, &fn->m_strComment}) out.Text(*t);
    }
    out.Number(cls->m_listVariables.size());
    for (const auto& var : cls->m_listVariables) {
      out.Int(var->m_nAccess);
      out.Number(var->m_bStatic);
      for (const RecStr* t : {&var->m_strType, &var->m_strName, &var->m_strPageName}) out.Text(*t);
      out.TextOr(var->m_strHeaderFile, cls->m_strHeaderFile);
      out.TextOr(var->m_strClassName, cls->m_strClassName);
      for (const RecStr* t : {&var->m_strDeclaration, &var->m_strComment}) out.Text(*t);
    }
  }
  return std::move(out.bytes);
}

// The identity check comes first, so an entry for a changed file is never decoded; a failing
// decode leaves classes untouched and the header is read instead.
bool HeaderCache::Take(const std::string& path, const FileIdentity& id, analysis::ClassList& classes) const {
  auto entry = m_entries.find(path);
  if (entry == m_entries.end() || !(entry->second.id == id)) return false;
  analysis::ClassList decoded;
  if (!Decode(entry->second.Bytes(), decoded)) return false;
  classes = std::move(decoded);
  return true;
}

// Headers missing from the list drop out of the map. Taken ones move their old entry over, and
// read ones get a new entry that owns their encoding.
void HeaderCache::Settle(std::vector<Header>& headers) {
  // A header gone, or one read afresh, changes what the file must hold.
  size_t taken = 0;
  std::unordered_map<std::string, Entry> entries;
  entries.reserve(headers.size());
  for (Header& h : headers) {
    if (h.taken) {
      auto old = m_entries.find(*h.path);
      // A header reported as taken with no old entry is left out of the new map.
      if (old == m_entries.end()) continue;
      entries.emplace(*h.path, std::move(old->second));
      ++taken;
    } else {
      Entry& e = entries[*h.path];
      e.id = h.id;
      e.own = std::move(h.encoded);
      m_changed = true;
    }
  }
  // For example, 5 old entries with 4 taken and one header gone give 4 != 5, so the file is
  // rewritten. If all 5 are taken and none was read, the map is unchanged.
  if (taken != m_entries.size()) m_changed = true;
  m_entries = std::move(entries);
  m_taken = taken;
}

// Any failure, including a cache too large to hold, leaves an empty map, so every header is read,
// and marks the cache changed so that Save rewrites the file.
bool HeaderCache::Load(const std::string& path) {
  bool read = false;
  try {
    read = Read(path);
  } catch (const std::bad_alloc&) {
    // A cache too large to read is no cache: the headers are read.
  }
  if (!read) {
    m_entries.clear();
    m_text.clear();
  }
  m_changed = !read;
  return read;
}

bool HeaderCache::Read(const std::string& path) {
  m_entries.clear();
  // The entries are views into the file's bytes, which stay in m_text.
  std::string_view body;
  // The stored views of the entries point into m_text, so m_text must not change while the entries
  // are in use.
  if (!ReadRecordFile(path, kMagic, m_text, body)) return false;
  FieldReader in(body);
  // Another build of the program may read headers differently.
  if (in.Field() != ProgramStamp() || !in.Expect('\n')) return false;
  while (in.Ok() && !in.AtEnd()) {
    std::string name(in.Field());
    in.Expect(' ');
    Entry e;
    e.id = in.Identity();
    in.Expect(' ');
    e.stored = in.Field();
    in.Expect('\n');
    // A path that appears twice keeps its last entry.
    m_entries[std::move(name)] = std::move(e);
  }
  // A file that breaks off mid-entry is rejected, and Load then drops the entries already read.
  return in.Ok();
}

bool HeaderCache::Save(const std::string& path, std::string_view root) {
  // An unchanged cache leaves the file as it is.
  if (!m_changed) return true;
  RecordWriter out;
  if (!out.Open(path, kMagic, root)) return false;
  std::string& text = out.Text();
  PutField(text, ProgramStamp());
  text += '\n';
  for (const auto& [name, e] : m_entries) {
    PutField(text, name);
    text += ' ';
    PutIdentity(text, e.id);
    text += ' ';
    PutField(text, e.Bytes());
    text += '\n';
    out.Piece();
  }
  // When the commit fails, m_changed stays set so that a later Save tries again.
  if (!out.Commit()) return false;
  m_changed = false;
  return true;
}

}  // namespace qs
