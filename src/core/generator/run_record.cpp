#include "core/generator/run_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/chart/chart_layout.h"
#include "core/chart/glyphs.h"
#include "core/model/workspace.h"
#include "core/platform/output_file.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

constexpr std::string_view kMagic = "quillstack run record 3\n";

uint64_t Fmix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

// A 128-bit digest of a stream of bytes, taken eight bytes at a time in two
// lanes of their own constants. It tells one run's inputs from another's;
// it guards no secret.
class Hasher {
 public:
  void Add(std::string_view bytes) {
    m_length += bytes.size();
    size_t i = 0;
    if (m_fill > 0) {
      while (m_fill < 8 && i < bytes.size()) m_tail[m_fill++] = bytes[i++];
      if (m_fill < 8) return;
      Word(Load(m_tail));
      m_fill = 0;
    }
    for (; i + 8 <= bytes.size(); i += 8) Word(Load(bytes.data() + i));
    while (i < bytes.size()) m_tail[m_fill++] = bytes[i++];
  }
  std::pair<uint64_t, uint64_t> Finish() const {
    Hasher h = *this;
    if (h.m_fill > 0) {
      std::memset(h.m_tail + h.m_fill, 0, sizeof h.m_tail - h.m_fill);
      h.Word(Load(h.m_tail));
    }
    const uint64_t a = Fmix(h.m_a ^ m_length);
    const uint64_t b = Fmix(h.m_b ^ (m_length * 0x9e3779b97f4a7c15ull) ^ a);
    return {a + b, b};
  }

 private:
  static uint64_t Load(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  void Word(uint64_t w) {
    m_a = std::rotl((m_a ^ w) * 0x87c37b91114253d5ull, 31);
    m_b = std::rotl((m_b ^ std::rotl(w, 32)) * 0x4cf5ad432745937full, 27);
  }
  uint64_t m_a = 0x9e3779b97f4a7c15ull, m_b = 0xc2b2ae3d27d4eb4full;
  uint64_t m_length = 0;
  char m_tail[8] = {};
  size_t m_fill = 0;
};

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string Digest(std::string_view bytes) {
  Hasher h;
  h.Add(bytes);
  const auto [a, b] = h.Finish();
  return Hex(a) + Hex(b);
}

// The record's own check sum, over every byte before its last line.
std::string SumLine(const Hasher& h) { return "sum " + Hex(h.Finish().first) + "\n"; }

// folder: a folder descriptor relative paths are looked up from (or
// AT_FDCWD).
std::optional<FileIdentity> IdentityAt(int folder, const std::string& path) {
  struct stat st {};
  if (::fstatat(folder, path.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileIdentity id;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.size = static_cast<uint64_t>(st.st_size);
  id.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) { return IdentityAt(AT_FDCWD, path); }

// A text field: its length, ":" and its bytes, so any byte may appear.
void PutField(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

void PutNumber(std::string& out, uint64_t v) {
  out += ' ';
  out += std::to_string(v);
}

// A file's identity as 40 bytes: its five numbers, eight bytes each, least
// significant first.
constexpr size_t kIdentityBytes = 40;

void PutIdentity(std::string& out, const FileIdentity& id) {
  for (uint64_t v :
       {id.device, id.inode, id.size, static_cast<uint64_t>(id.modified), static_cast<uint64_t>(id.changed)})
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

FileIdentity GetIdentity(std::string_view bytes) {
  uint64_t v[5] = {};
  for (size_t k = 0; k < 5 && bytes.size() >= kIdentityBytes; ++k)
    for (int i = 7; i >= 0; --i)
      v[k] = (v[k] << 8) | static_cast<unsigned char>(bytes[8 * k + static_cast<size_t>(i)]);
  FileIdentity id;
  id.device = v[0];
  id.inode = v[1];
  id.size = v[2];
  id.modified = static_cast<int64_t>(v[3]);
  id.changed = static_cast<int64_t>(v[4]);
  return id;
}

// Reads what PutField and PutNumber wrote; every read fails once one has.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : m_text(text) {}
  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  bool Expect(char c) {
    if (m_ok && m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    m_ok = false;
    return false;
  }
  uint64_t Number() {
    uint64_t v = 0;
    size_t digits = 0;
    while (m_ok && m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9' && digits < 20) {
      v = v * 10 + static_cast<uint64_t>(m_text[m_pos++] - '0');
      ++digits;
    }
    if (digits == 0) m_ok = false;
    return v;
  }
  std::string_view Field() {
    const uint64_t n = Number();
    if (!Expect(':')) return {};
    return Raw(n);
  }
  // The next n bytes as they are.
  std::string_view Raw(uint64_t n) {
    if (!m_ok || n > m_text.size() - m_pos) {
      m_ok = false;
      return {};
    }
    std::string_view s = m_text.substr(m_pos, n);
    m_pos += n;
    return s;
  }

 private:
  std::string_view m_text;
  size_t m_pos = 0;
  bool m_ok = true;
};

// The file's size and modification time, or "none".
std::string FileStamp(const std::string& path) {
  std::optional<FileIdentity> id = IdentityOf(path);
  if (!id) return "none";
  return std::to_string(id->size) + "," + std::to_string(id->modified);
}

// The program that draws: a newer build may draw differently.
std::string ProgramStamp() {
  static const std::string stamp = [] {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string("unknown");
    std::string exe(buf, static_cast<size_t>(n));
    return exe + "," + FileStamp(exe);
  }();
  return stamp;
}

}  // namespace

std::string ChartSettingsKey(const CWorkSpaceObj& ws, const std::string& imageFormat) {
  std::string key = "format=" + imageFormat;
  key += ";background=" + Hex(ws.m_clrChartBackground);
  key += ";base=" + Hex(ws.m_clrBaseClass);
  key += ";derived=" + Hex(ws.m_clrDerivedClass);
  key += ";shadow=" + std::to_string(ws.m_bShowShadow != 0) + "," + std::to_string(ws.m_nShadowSize);
  key += ";font=" + std::to_string(ws.m_fontChart.nHeight) + "," + std::to_string(ws.m_fontChart.nWeight);
  key += ";title-font=" + std::to_string(ws.m_fontChartTitle.nHeight) + "," +
         std::to_string(ws.m_fontChartTitle.nWeight);
  const std::string& glyphs = GlyphSet::Default().Path();
  key += ";glyphs=" + glyphs + "," + FileStamp(glyphs);
  key += ";program=" + ProgramStamp();
  return key;
}

std::string ChainChartKey(const CFileObj& cls) {
  std::string key = "chain";
  for (const std::string& name : cls.m_listAncestors) {
    key += ' ';
    PutField(key, name);
  }
  return key;
}

std::string HierarchyChartKey(const ChartDrawing& d) {
  // Two digests of the same serialisation, 128 bits in all.
  std::string bytes;
  bytes.reserve(64 + d.prims.size() * 40);
  auto num = [&](int64_t v) {
    bytes += std::to_string(v);
    bytes += ',';
  };
  num(d.width);
  num(d.height);
  num(d.background);
  num(d.shadow);
  num(d.shadowSize);
  num(d.boxFont.nHeight);
  num(d.boxFont.nWeight);
  num(d.titleFont.nHeight);
  num(d.titleFont.nWeight);
  num(d.tooLarge);
  for (const ChartPrim& p : d.prims) {
    num(static_cast<int>(p.kind));
    num(p.color);
    num(p.left);
    num(p.top);
    num(p.right);
    num(p.bottom);
    PutField(bytes, p.text);
  }
  return "chart " + Digest(bytes);
}

std::string ClassPagesKey(const CWorkSpaceObj& ws, const std::unordered_set<std::string_view>& projectClasses,
                          int pageSet, const CFileObj& cls,
                          const std::unordered_set<const void*>& supersededMembers) {
  std::string bytes;
  auto num = [&](int64_t v) {
    bytes += std::to_string(v);
    bytes += ',';
  };
  auto text = [&](std::string_view t) { PutField(bytes, t); };
  num(pageSet);
  for (int32_t shown : {ws.m_bShowPublicFunctions, ws.m_bShowProtectedFunctions, ws.m_bShowPrivateFunctions,
                        ws.m_bShowPublicVariables, ws.m_bShowProtectedVariables, ws.m_bShowPrivateVariables})
    num(shown);
  for (std::string_view t : {std::string_view(cls.m_strClassName), std::string_view(cls.m_strBaseClassName),
                             std::string_view(cls.m_strHeaderFile), std::string_view(cls.m_strSourceFile),
                             std::string_view(cls.m_strDeclaration)})
    text(t);
  for (const RecStr& base : cls.m_listBaseClasses) {
    text(base);
    num(projectClasses.contains(base));
  }
  for (const std::string& name : cls.m_listAncestors) text(name);
  for (int v : {cls.m_nImageWidth, cls.m_nImageHeight, cls.m_nBoxWidth, cls.m_nBoxHeight}) num(v);
  num(static_cast<int64_t>(cls.m_listFunctions.size()));
  for (const auto& fn : cls.m_listFunctions) {
    num(fn->m_nAccess);
    num(fn->m_bVirtual);
    num(fn->m_bStatic);
    num(supersededMembers.contains(fn.get()));
    for (const RecStr* t : {&fn->m_strDeclaration, &fn->m_strReturnType, &fn->m_strName, &fn->m_strHeaderFile,
                            &fn->m_strSourceFile, &fn->m_strClassName, &fn->m_strPageName, &fn->m_strComment})
      text(*t);
    num(static_cast<int64_t>(fn->m_listParams.size()));
    for (const RecStr& param : fn->m_listParams) text(param);
  }
  num(static_cast<int64_t>(cls.m_listVariables.size()));
  for (const auto& var : cls.m_listVariables) {
    num(var->m_nAccess);
    num(var->m_bStatic);
    num(supersededMembers.contains(var.get()));
    for (const RecStr* t : {&var->m_strType, &var->m_strName, &var->m_strPageName, &var->m_strHeaderFile,
                            &var->m_strClassName, &var->m_strDeclaration, &var->m_strComment})
      text(*t);
  }
  return "pages " + Digest(bytes);
}

void RunRecord::ClearLast() {
  m_lastByName.clear();
  m_last.clear();
  m_lastFiles.clear();
  m_lastText.clear();
  m_lastSettings.clear();
  m_keptCount = 0;
  m_loaded = false;
}

bool RunRecord::Load(const std::string& path) {
  ClearLast();
  // The entries are views into the record's bytes, which stay in place.
  std::string& text = m_lastText;
  if (!ReadFileBytes(path, text) || !text.starts_with(kMagic)) {
    ClearLast();
    return false;
  }
  // The last line holds the check sum of everything before it.
  const size_t sumAt = text.rfind("sum ");
  Hasher sum;
  if (sumAt != std::string::npos) sum.Add(std::string_view(text).substr(0, sumAt));
  if (sumAt == std::string::npos || sumAt < kMagic.size() ||
      std::string_view(text).substr(sumAt) != SumLine(sum)) {
    ClearLast();
    return false;
  }
  FieldReader in(std::string_view(text).substr(kMagic.size(), sumAt - kMagic.size()));
  const std::string_view settings = in.Field();
  in.Expect('\n');
  while (in.Ok() && !in.AtEnd()) {
    LastEntry& e = m_last.emplace_back();
    e.name = in.Field();
    in.Expect(' ');
    e.key = in.Field();
    in.Expect(' ');
    const uint64_t files = in.Number();
    e.first = m_lastFiles.size();
    for (uint64_t i = 0; i < files && in.Ok(); ++i) {
      in.Expect(' ');
      LastFile& file = m_lastFiles.emplace_back();
      file.path = in.Field();
      in.Expect(' ');
      file.id = GetIdentity(in.Raw(kIdentityBytes));
    }
    e.count = m_lastFiles.size() - e.first;
    in.Expect('\n');
  }
  if (!in.Ok()) {
    ClearLast();
    return false;
  }
  // A name recorded twice stands for its last entry.
  m_lastByName.reserve(m_last.size());
  for (LastEntry& e : m_last) m_lastByName.insert_or_assign(e.name, &e);
  m_lastSettings = std::string(settings);
  m_loaded = true;
  // Looking the files up from the page folder spares walking the whole path
  // for each of them.
  if (m_baseFolder < 0 && m_base.starts_with('/'))
    m_baseFolder = ::open(m_base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return true;
}

RunRecord::~RunRecord() {
  StopChecking();
  if (m_baseFolder >= 0) ::close(m_baseFolder);
}

void RunRecord::LoadAndCheck(const std::string& path) {
  if (m_checker.joinable()) return;
  m_loading = true;
  auto work = [this, path](std::stop_token stop) {
    try {
      Load(path);
    } catch (const std::bad_alloc&) {
      // A record too large to read is no record: the files are made.
      ClearLast();
    }
    m_loading = false;
    m_loading.notify_all();
    CheckFiles(stop);
  };
  try {
    m_checker = std::jthread(work);
  } catch (const std::system_error&) {
    // Without the thread the record is read here and every file is looked
    // at when it is asked for.
    m_loading = false;
    Load(path);
  }
}

void RunRecord::AwaitLoad() const { m_loading.wait(true); }

void RunRecord::CheckFiles(const std::stop_token& stop) const {
  if (!m_loaded || m_settings != m_lastSettings) return;
  // From the end, while the run asks for the entries from the start: the
  // two seldom look at the same files.
  for (auto last = m_last.rbegin(); last != m_last.rend(); ++last) {
    if (stop.stop_requested()) return;
    int unknown = LastEntry::kUnknown;
    if (!last->verdict.compare_exchange_strong(unknown, LastEntry::kLooking)) continue;
    last->verdict.store(FilesUnchanged(*last) ? LastEntry::kSame : LastEntry::kChanged);
  }
}

void RunRecord::StopChecking() {
  if (!m_checker.joinable()) return;
  m_checker.request_stop();
  m_checker.join();
}

bool RunRecord::FilesUnchanged(const LastEntry& e) const {
  for (size_t i = e.first; i < e.first + e.count; ++i) {
    std::optional<FileIdentity> id = IdentityNow(m_lastFiles[i].path);
    if (!id || !(*id == m_lastFiles[i].id)) return false;
  }
  return true;
}

bool RunRecord::StillUnchanged(const LastEntry& e) const {
  const int verdict = e.verdict.load();
  if (verdict == LastEntry::kSame || verdict == LastEntry::kChanged) return verdict == LastEntry::kSame;
  // Not looked at yet, or being looked at by the checker: look now.
  const bool same = FilesUnchanged(e);
  e.verdict.store(same ? LastEntry::kSame : LastEntry::kChanged);
  return same;
}

std::optional<FileIdentity> RunRecord::IdentityNow(std::string_view recorded) const {
  std::string path;
  if (recorded.starts_with('/')) return IdentityOf(path.assign(recorded));
  if (m_baseFolder >= 0) return IdentityAt(m_baseFolder, path.assign(recorded));
  return IdentityOf(path.assign(m_base).append(recorded));
}

bool RunRecord::Save(const std::string& path) const {
  AwaitLoad();
  std::lock_guard hold(m_lock);
  // Every file of the last run kept as it was, nothing new: the record on
  // disk already says what this one would.
  if (m_loaded && !m_added && m_keptCount == m_lastByName.size() && m_settings == m_lastSettings) return true;
  // Written in pieces, the check sum taken as they go: the record of a large
  // library runs to tens of megabytes.
  OutputFile out;
  if (!out.Open(path)) return false;
  constexpr size_t kPiece = size_t{1} << 20;
  std::string text;
  text.reserve(kPiece + 4096);
  Hasher sum;
  bool ok = true;
  auto flush = [&] {
    sum.Add(text);
    ok = ok && out.Write(text);
    text.clear();
  };
  text += kMagic;
  PutField(text, m_settings);
  text += '\n';
  auto head = [&](std::string_view name, std::string_view key, size_t files) {
    PutField(text, name);
    text += ' ';
    PutField(text, key);
    PutNumber(text, files);
  };
  auto file = [&](std::string_view name, const FileIdentity& id) {
    text += ' ';
    PutField(text, name);
    text += ' ';
    PutIdentity(text, id);
  };
  auto end = [&] {
    text += '\n';
    if (text.size() >= kPiece) flush();
  };
  for (const LastEntry& e : m_last) {
    if (!e.kept || m_lastByName.at(e.name) != &e || m_this.contains(e.name)) continue;
    head(e.name, e.key, e.count);
    for (size_t i = e.first; i < e.first + e.count; ++i) file(m_lastFiles[i].path, m_lastFiles[i].id);
    end();
  }
  for (const auto& [name, e] : m_this) {
    head(name, e.key, e.files.size());
    for (const auto& [path, id] : e.files) file(path, id);
    end();
  }
  flush();
  // The identities in it change with every run that writes: no comparing.
  ok = ok && out.Write(SumLine(sum)) && out.Commit();
  if (!ok) out.Discard();
  return ok;
}

void RunRecord::SetSettings(std::string settings) { m_settings = std::move(settings); }

std::string RunRecord::Relative(const std::string& path) const {
  if (!m_base.empty() && m_base.starts_with('/') && path.starts_with(m_base))
    return path.substr(m_base.size());
  return path;
}

bool RunRecord::Keep(const std::string& path, const std::string& key) { return KeepGroup(path, key) > 0; }

void RunRecord::Add(const std::string& path, const std::string& key) { AddGroup(path, key, {path}); }

size_t RunRecord::KeepGroup(const std::string& path, const std::string& key) {
  AwaitLoad();
  if (m_settings != m_lastSettings) return 0;
  const std::string name = Relative(path);
  // The last run's entries do not change during the run: no lock needed.
  auto last = m_lastByName.find(std::string_view(name));
  if (last == m_lastByName.end()) return 0;
  LastEntry& e = *last->second;
  if (e.key != key || e.count == 0 || !StillUnchanged(e)) return 0;
  // A name is kept once per run.
  if (e.kept.exchange(true)) return 0;
  ++m_keptCount;
  return e.count;
}

void RunRecord::AddGroup(const std::string& path, const std::string& key,
                         const std::vector<std::string>& paths) {
  AwaitLoad();
  const std::string name = Relative(path);
  Entry e;
  e.key = key;
  for (const std::string& file : paths) {
    std::optional<FileIdentity> id = IdentityOf(file);
    if (!id) {
      e.files.clear();
      break;
    }
    e.files.emplace_back(Relative(file), *id);
  }
  std::lock_guard hold(m_lock);
  m_added = true;
  if (auto last = m_lastByName.find(std::string_view(name)); last != m_lastByName.end())
    if (last->second->kept.exchange(false)) --m_keptCount;
  if (e.files.empty())
    m_this.erase(name);
  else
    m_this[name] = std::move(e);
}

}  // namespace qs
