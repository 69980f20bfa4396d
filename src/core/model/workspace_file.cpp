// The project file: fields 1 to 55 of the project object in archive form,
// and the safe save that never leaves a half-written file behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/model/archive.h"
#include "core/model/workspace.h"
#include "core/platform/output_file.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

// Both directions of the archive behind one interface, so the field order
// below is written down once for storing and loading alike.
class StoreFields {
 public:
  explicit StoreFields(std::string& bytes) : m_writer(bytes) {}
  void Dword(uint32_t value) { m_writer.WriteDword(value); }
  void Dword(int32_t value) { m_writer.WriteDword(static_cast<uint32_t>(value)); }
  void String(const std::string& text) { m_writer.WriteString(text); }
  void StringList(const CStringList& list) { m_writer.WriteStringList(list); }

 private:
  ArchiveWriter m_writer;
};

// Assigns each field as soon as it is read; after the first failure the
// reader fails every later read and nothing more is assigned. A check of the
// file (keepLists false) reads the string lists with all their checks but
// builds none, so a long list is made once, by the load that keeps it.
class LoadFields {
 public:
  LoadFields(const std::string& bytes, bool keepLists) : m_reader(bytes), m_keepLists(keepLists) {}
  void Dword(uint32_t& value) {
    uint32_t read = 0;
    if (m_reader.ReadDword(read)) value = read;
  }
  void Dword(int32_t& value) {
    uint32_t read = 0;
    if (m_reader.ReadDword(read)) value = static_cast<int32_t>(read);
  }
  void String(std::string& text) {
    std::string read;
    if (m_reader.ReadString(read)) text = std::move(read);
  }
  void StringList(CStringList& list) {
    if (m_keepLists)
      m_reader.ReadStringList(list);
    else
      m_reader.SkipStringList();
  }
  bool Failed() const { return m_reader.Failed(); }

 private:
  ArchiveReader m_reader;
  bool m_keepLists;
};

// Fields 1 to 55 in stored order. Ws is CWorkSpaceObj when loading and
// const CWorkSpaceObj when storing.
template <class Fields, class Ws>
void ExchangeFields(Fields& f, Ws& ws) {
  auto& r = ws.m_reserved;
  f.String(r.s1);
  f.String(r.s2);
  f.String(r.s3);
  f.String(r.s4);
  f.String(ws.m_strTitle);
  f.Dword(r.d6);
  f.Dword(r.d7);
  f.Dword(r.d8);
  f.String(ws.m_strHelpContentsFile);
  f.String(ws.m_strHelpIndexFile);
  f.String(ws.m_strHelpCompiledFile);
  f.String(ws.m_strHelpProjectFile);
  // Field 13 repeats the compiled help file; when loading this copy wins.
  f.String(ws.m_strHelpCompiledFile);
  f.String(ws.m_strHelpTitle);
  f.String(ws.m_strHelpDefaultTopic);
  f.Dword(ws.m_nComponentLibrary);
  f.Dword(r.d17);
  f.Dword(r.d18);
  f.String(r.s19);
  f.String(r.s20);
  f.String(r.s21);
  f.Dword(r.d22);
  f.Dword(r.d23);
  f.Dword(r.d24);
  f.Dword(r.d25);
  f.Dword(ws.m_bShowShadow);
  f.Dword(r.d27);
  f.Dword(r.d28);
  f.Dword(r.d29);
  f.Dword(r.d30);
  f.Dword(r.d31);
  f.Dword(r.d32);
  f.Dword(r.d33);
  f.Dword(r.d34);
  f.Dword(ws.m_nShadowSize);
  f.Dword(r.d36);
  f.Dword(r.d37);
  f.String(r.s38);
  f.Dword(r.d39);
  f.Dword(ws.m_nLanguage);
  f.Dword(r.d41);
  f.String(ws.m_strAuthor);
  f.String(ws.m_strDepartment);
  f.String(ws.m_strEmail);
  f.String(ws.m_strHomePage);
  f.String(ws.m_strCompany);
  f.String(ws.m_strCopyright);
  f.Dword(r.d48);
  f.String(r.s49);
  f.Dword(ws.m_clrChartBackground);
  f.Dword(ws.m_clrBaseClass);
  f.Dword(ws.m_clrDerivedClass);
  f.Dword(ws.m_clrComponentClass);
  f.String(ws.m_strDescription);
  f.StringList(ws.m_listOpenWindows);
}

// The project file is made durable before it replaces the old one. A link
// the user keeps at the project's path keeps pointing to the file it names:
// that file is replaced, not the link.
// The system's error number of a failure, 0 when the file was written.
int SafeWriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::string target = path;
  if (std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) return ec.value();
  }
  OutputFile out;
  if (out.Open(target, DurableOutput()) && out.Write(bytes)) out.Commit();
  return out.Result() == OutputResult::Written ? 0 : out.Error();
}

}  // namespace

void CWorkSpaceObj::StoreTo(std::string& bytes) const {
  bytes.clear();
  StoreFields fields(bytes);
  ExchangeFields(fields, *this);
}

bool CWorkSpaceObj::LoadFrom(const std::string& bytes) {
  // A damaged file changes nothing: the fields are read into a scratch
  // object first, and only a file that holds all of them is read into this
  // one, so no half-read colour or size outlives a failed load.
  {
    CWorkSpaceObj scratch;
    LoadFields check(bytes, false);
    ExchangeFields(check, scratch);
    if (check.Failed()) return false;
  }
  LoadFields fields(bytes, true);
  ExchangeFields(fields, *this);
  constexpr int32_t kFirstCode = LanguageCode(PageLanguage::Chs);
  if (static_cast<uint32_t>(m_nLanguage) < static_cast<uint32_t>(kFirstCode)) m_nLanguage = kFirstCode;
  if (m_nShadowSize >= 600) m_nShadowSize = 3;
  return !fields.Failed();
}

bool CWorkSpaceObj::SaveToFile(const std::string& path, int* error) const {
  std::string bytes;
  StoreTo(bytes);
  const int failure = SafeWriteFile(path, bytes);
  if (error) *error = failure;
  return failure == 0;
}

bool CWorkSpaceObj::LoadFromFile(const std::string& path) {
  // Only a regular file is read: a folder or a pipe is no project file.
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  if (bytes.empty()) return true;
  return LoadFrom(bytes);
}

}  // namespace qs
