#include "core/generator/run_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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

constexpr std::string_view kMagic = "quillstack run record 2\n";

uint64_t Fnv1a(std::string_view bytes, uint64_t h = 0xcbf29ce484222325ull) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Two digests of the same bytes, 128 bits in all.
std::string Digest(std::string_view bytes) {
  return Hex(Fnv1a(bytes)) + Hex(Fnv1a(bytes, 0x84222325cbf29ce4ull ^ bytes.size()));
}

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
  std::string Field() {
    const uint64_t n = Number();
    if (!Expect(':') || n > m_text.size() - m_pos) {
      m_ok = false;
      return {};
    }
    std::string s(m_text.substr(m_pos, n));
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

bool RunRecord::Load(const std::string& path) {
  m_last.clear();
  m_lastSettings.clear();
  std::string text;
  if (!ReadFileBytes(path, text) || !text.starts_with(kMagic)) return false;
  // The last line holds the digest of everything before it.
  const size_t sumAt = text.rfind("sum ");
  if (sumAt == std::string::npos || sumAt < kMagic.size() ||
      text.substr(sumAt) != "sum " + Hex(Fnv1a(std::string_view(text).substr(0, sumAt))) + "\n")
    return false;
  FieldReader in(std::string_view(text).substr(kMagic.size(), sumAt - kMagic.size()));
  std::string settings = in.Field();
  in.Expect('\n');
  std::unordered_map<std::string, std::unique_ptr<LastEntry>> entries;
  while (in.Ok() && !in.AtEnd()) {
    std::string name = in.Field();
    in.Expect(' ');
    auto last = std::make_unique<LastEntry>();
    Entry& e = last->entry;
    e.key = in.Field();
    in.Expect(' ');
    const uint64_t files = in.Number();
    for (uint64_t i = 0; i < files && in.Ok(); ++i) {
      in.Expect(' ');
      std::string path = in.Field();
      FileIdentity id;
      for (uint64_t* v : {&id.device, &id.inode, &id.size}) {
        in.Expect(' ');
        *v = in.Number();
      }
      for (int64_t* v : {&id.modified, &id.changed}) {
        in.Expect(' ');
        *v = static_cast<int64_t>(in.Number());
      }
      e.files.emplace_back(std::move(path), id);
    }
    in.Expect('\n');
    entries[std::move(name)] = std::move(last);
  }
  if (!in.Ok()) return false;
  m_lastSettings = std::move(settings);
  m_last = std::move(entries);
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
      m_last.clear();
      m_loaded = false;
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
  for (const auto& [name, last] : m_last) {
    if (stop.stop_requested()) return;
    int unknown = LastEntry::kUnknown;
    if (!last->verdict.compare_exchange_strong(unknown, LastEntry::kLooking)) continue;
    last->verdict.store(FilesUnchanged(last->entry) ? LastEntry::kSame : LastEntry::kChanged);
  }
}

void RunRecord::StopChecking() {
  if (!m_checker.joinable()) return;
  m_checker.request_stop();
  m_checker.join();
}

bool RunRecord::FilesUnchanged(const Entry& e) const {
  for (const auto& [file, recorded] : e.files) {
    std::optional<FileIdentity> id = IdentityNow(file);
    if (!id || !(*id == recorded)) return false;
  }
  return true;
}

bool RunRecord::StillUnchanged(const LastEntry& e) const {
  const int verdict = e.verdict.load();
  if (verdict == LastEntry::kSame || verdict == LastEntry::kChanged) return verdict == LastEntry::kSame;
  // Not looked at yet, or being looked at by the checker: look now.
  const bool same = FilesUnchanged(e.entry);
  e.verdict.store(same ? LastEntry::kSame : LastEntry::kChanged);
  return same;
}

std::optional<FileIdentity> RunRecord::IdentityNow(const std::string& recorded) const {
  if (recorded.starts_with('/')) return IdentityOf(recorded);
  if (m_baseFolder >= 0) return IdentityAt(m_baseFolder, recorded);
  return IdentityOf(m_base + recorded);
}

bool RunRecord::Save(const std::string& path) const {
  AwaitLoad();
  std::lock_guard hold(m_lock);
  // Every file of the last run kept as it was, nothing new: the record on
  // disk already says what this one would.
  if (m_loaded && !m_added && m_kept.size() == m_last.size() && m_settings == m_lastSettings) return true;
  // Written in pieces, the digest taken as they go: the record of a large
  // library runs to tens of megabytes.
  OutputFile out;
  if (!out.Open(path)) return false;
  constexpr size_t kPiece = size_t{1} << 20;
  std::string text;
  text.reserve(kPiece + 4096);
  uint64_t sum = Fnv1a({});
  bool ok = true;
  auto flush = [&] {
    sum = Fnv1a(text, sum);
    ok = ok && out.Write(text);
    text.clear();
  };
  text += kMagic;
  PutField(text, m_settings);
  text += '\n';
  auto put = [&](const std::string& name, const Entry& e) {
    PutField(text, name);
    text += ' ';
    PutField(text, e.key);
    PutNumber(text, e.files.size());
    for (const auto& [file, id] : e.files) {
      text += ' ';
      PutField(text, file);
      for (uint64_t v : {id.device, id.inode, id.size, static_cast<uint64_t>(id.modified),
                         static_cast<uint64_t>(id.changed)})
        PutNumber(text, v);
    }
    text += '\n';
    if (text.size() >= kPiece) flush();
  };
  for (const std::string& name : m_kept)
    if (!m_this.contains(name)) put(name, m_last.at(name)->entry);
  for (const auto& [name, e] : m_this) put(name, e);
  flush();
  // The identities in it change with every run that writes: no comparing.
  ok = ok && out.Write("sum " + Hex(sum) + "\n") && out.Commit();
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
  auto last = m_last.find(name);
  if (last == m_last.end()) return 0;
  const Entry& e = last->second->entry;
  if (e.key != key || e.files.empty() || !StillUnchanged(*last->second)) return 0;
  std::lock_guard hold(m_lock);
  // A name is kept once per run.
  if (!m_kept.insert(name).second) return 0;
  return e.files.size();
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
  m_kept.erase(name);
  if (e.files.empty())
    m_this.erase(name);
  else
    m_this[name] = std::move(e);
}

}  // namespace qs
