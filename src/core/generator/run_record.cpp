#include "core/generator/run_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/chart/chart_layout.h"
#include "core/chart/glyphs.h"
#include "core/model/workspace.h"
#include "core/platform/file_identity.h"
#include "core/platform/record_codec.h"

namespace qs {

namespace {

constexpr std::string_view kMagic = "quillstack run record 3\n";

// The bytes a key is the digest of: numbers as eight bytes, texts as their
// length and their bytes, so no two sequences of inputs give the same bytes.
struct KeyBytes {
  std::string bytes;
  void Num(int64_t v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    bytes.append(b, sizeof b);
  }
  void Text(std::string_view t) {
    Num(static_cast<int64_t>(t.size()));
    bytes += t;
  }
};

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
  KeyBytes key;
  key.bytes.reserve(128 + d.prims.size() * 64);
  auto num = [&](int64_t v) { key.Num(v); };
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
    key.Text(p.text);
  }
  return "chart " + Digest(key.bytes);
}

std::string ClassPagesKey(const CWorkSpaceObj& ws, const std::unordered_set<std::string_view>& projectClasses,
                          int pageSet, const CFileObj& cls,
                          const std::unordered_set<const void*>& supersededMembers) {
  KeyBytes key;
  key.bytes.reserve(4096);
  // Most projects have no page that another replaces.
  const bool anySuperseded = !supersededMembers.empty();
  auto num = [&](int64_t v) { key.Num(v); };
  auto text = [&](std::string_view t) { key.Text(t); };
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
    num(anySuperseded && supersededMembers.contains(fn.get()));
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
    num(anySuperseded && supersededMembers.contains(var.get()));
    for (const RecStr* t : {&var->m_strType, &var->m_strName, &var->m_strPageName, &var->m_strHeaderFile,
                            &var->m_strClassName, &var->m_strDeclaration, &var->m_strComment})
      text(*t);
  }
  return "pages " + Digest(key.bytes);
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
  std::string_view body;
  if (!ReadRecordFile(path, kMagic, m_lastText, body)) {
    ClearLast();
    return false;
  }
  FieldReader in(body);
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
      // Its identity stays in the bytes, right after the path and a blank.
      in.Raw(kIdentityBytes);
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
    // A large record is looked at from both ends at once.
    if (m_last.size() >= kEntriesForTwoCheckers) {
      try {
        m_helper = std::jthread([this](std::stop_token helperStop) { CheckFiles(helperStop, true); });
      } catch (const std::system_error&) {
        // One checker does it all.
      }
    }
    CheckFiles(stop, false);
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

void RunRecord::CheckFiles(const std::stop_token& stop, bool fromStart) const {
  if (!m_loaded || m_settings != m_lastSettings) return;
  // An entry is looked at once, by whoever takes it first (a checker, or
  // the run asking for it).
  auto look = [](const LastEntry& e) {
    int unknown = LastEntry::kUnknown;
    return e.verdict.compare_exchange_strong(unknown, LastEntry::kLooking);
  };
  if (fromStart) {
    for (auto last = m_last.begin(); last != m_last.end() && !stop.stop_requested(); ++last)
      if (look(*last)) last->verdict.store(FilesUnchanged(*last) ? LastEntry::kSame : LastEntry::kChanged);
  } else {
    for (auto last = m_last.rbegin(); last != m_last.rend() && !stop.stop_requested(); ++last)
      if (look(*last)) last->verdict.store(FilesUnchanged(*last) ? LastEntry::kSame : LastEntry::kChanged);
  }
}

void RunRecord::StopChecking() {
  // The helper is started by the checker: it is there once the checker has
  // ended.
  for (std::jthread* checker : {&m_checker, &m_helper}) {
    if (!checker->joinable()) continue;
    checker->request_stop();
    checker->join();
  }
}

bool RunRecord::FilesUnchanged(const LastEntry& e) const {
  for (size_t i = e.first; i < e.first + e.count; ++i) {
    std::optional<FileIdentity> id = IdentityNow(m_lastFiles[i].path);
    if (!id || !(*id == m_lastFiles[i].Identity())) return false;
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
  // Asked for every recorded file: one buffer a thread, no allocation each.
  thread_local std::string path;
  if (recorded.starts_with('/')) return IdentityOf(path.assign(recorded));
  if (m_baseFolder >= 0) return IdentityAt(m_baseFolder, path.assign(recorded));
  return IdentityOf(path.assign(m_base).append(recorded));
}

bool RunRecord::Save(const std::string& path, std::string_view root) const {
  AwaitLoad();
  std::lock_guard hold(m_lock);
  // Every file of the last run kept as it was, nothing new: the record on
  // disk already says what this one would.
  if (m_loaded && !m_added && m_keptCount == m_lastByName.size() && m_settings == m_lastSettings) return true;
  RecordWriter out;
  if (!out.Open(path, kMagic, root)) return false;
  std::string& text = out.Text();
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
  for (const LastEntry& e : m_last) {
    if (!e.kept || m_lastByName.at(e.name) != &e || m_this.contains(e.name)) continue;
    head(e.name, e.key, e.count);
    for (size_t i = e.first; i < e.first + e.count; ++i) file(m_lastFiles[i].path, m_lastFiles[i].Identity());
    text += '\n';
    out.Piece();
  }
  for (const auto& [name, e] : m_this) {
    head(name, e.key, e.files.size());
    for (const auto& [path, id] : e.files) file(path, id);
    text += '\n';
    out.Piece();
  }
  return out.Commit();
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
  bool changed = false;
  if (auto last = m_lastByName.find(std::string_view(name)); last != m_lastByName.end())
    if (last->second->kept.exchange(false)) {
      --m_keptCount;
      changed = true;
    }
  if (e.files.empty()) {
    // A group of no files (every page of it taken by a later one) is not
    // recorded: nothing changes.
    changed = m_this.erase(name) > 0 || changed;
  } else {
    m_this[name] = std::move(e);
    changed = true;
  }
  if (changed) m_added = true;
}

}  // namespace qs
