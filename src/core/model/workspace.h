// The project object: settings of the open documentation project, its class
// model and the window titles stored with it. There is one for the whole run;
// opening or creating a project refills it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/page_language.h"
#include "core/model/records.h"

namespace qs {

class ProgressSink;
class ComponentRegistry;
class HeaderCache;
class HierarchyIndex;
namespace analysis {
struct HeaderReading;
}

using COLORREF = uint32_t;  // 0x00BBGGRR

// Button-face colour: the base-class box colour of a new project.
constexpr COLORREF kDefaultButtonFace = 0x00C0C0C0;

// Font of chart text: the Unifont glyph set drawn at a size and weight.
struct ChartFont {
  int nHeight = 11;
  int nWeight = 400;
};

// Project-file fields that no feature uses; kept so a file is written back
// with the values it was read with. Defaults are those of a new project.
struct ReservedFields {
  std::string s1 = "none", s2, s3, s4;
  uint32_t d6 = 0, d7 = 0, d8 = 1;
  uint32_t d17 = 0, d18 = 0;
  std::string s19, s20, s21;
  uint32_t d22 = 0, d23 = 100, d24 = kDefaultButtonFace, d25 = 0;
  uint32_t d27 = 0, d28 = 1, d29 = 102, d30 = 1, d31 = 0, d32 = 1, d33 = 1, d34 = 0;
  uint32_t d36 = 600, d37 = 4;
  std::string s38;
  uint32_t d39 = 0;
  uint32_t d41 = 102;
  uint32_t d48 = 0;
  std::string s49 = "MY_WND_CLASS_NAME";
};

class CWorkSpaceObj {
 public:
  CWorkSpaceObj() = default;
  ~CWorkSpaceObj() = default;
  CWorkSpaceObj(const CWorkSpaceObj&) = delete;
  CWorkSpaceObj& operator=(const CWorkSpaceObj&) = delete;

  // ---- class model -------------------------------------------------------
  // The analysis stores the texts of the records it makes in the class
  // arena; RemoveAllClasses frees it with the records.
  std::vector<std::unique_ptr<CFileObj>> m_listClasses;
  CStringList m_listOpenWindows;

  // ---- stored settings ---------------------------------------------------
  std::string m_strTitle;
  std::string m_strDescription;
  int32_t m_nLanguage = LanguageCode(PageLanguage::Eng);  // a PageLanguage code, kept as read
  std::string m_strAuthor = "Your Name";
  std::string m_strDepartment;
  std::string m_strEmail;
  std::string m_strHomePage;
  std::string m_strCompany = "You Company";
  std::string m_strCopyright = "Copyright ?2001.";

  // Access filters: in memory only, never stored.
  int32_t m_bShowProtectedFunctions = 1;
  int32_t m_bShowPublicFunctions = 1;
  int32_t m_bShowPrivateFunctions = 1;
  int32_t m_bShowProtectedVariables = 1;
  int32_t m_bShowPublicVariables = 1;
  int32_t m_bShowPrivateVariables = 1;

  std::string m_strHelpContentsFile;
  std::string m_strHelpIndexFile;
  std::string m_strHelpCompiledFile;
  std::string m_strHelpProjectFile;
  std::string m_strHelpTitle;
  std::string m_strHelpDefaultTopic;

  int32_t m_nComponentLibrary = 0;
  CStringList m_listComponentClasses;

  int32_t m_bShowShadow = 0;
  int32_t m_nShadowSize = 3;
  COLORREF m_clrChartBackground = 0xFFFFFF;
  COLORREF m_clrBaseClass = kDefaultButtonFace;
  COLORREF m_clrDerivedClass = 0xFFFFFF;
  COLORREF m_clrComponentClass = 0xFFCC99;

  ChartFont m_fontChart{11, 400};
  ChartFont m_fontChartTitle{32, 700};
  int m_nChartWidth = 0;
  int m_nChartHeight = 0;
  int m_nChartBoxWidth = 180;
  int m_nChartBoxHeight = 20;

  // Working lists of the hierarchy queries; m_listClassesByRank does not own.
  CStringList m_listChartRoots;
  std::vector<CFileObj*> m_listClassesByRank;

  int32_t m_bModified = 0;

  ReservedFields m_reserved;

  // ---- project file (model/workspace_file.cpp) ----------------------------
  // Writes fields 1 to 55 to a byte buffer.
  void StoreTo(std::string& bytes) const;
  // Reads fields 1 to 55 from bytes into the members, then applies the two
  // corrections. False when the bytes end early; the members are then left
  // as they were.
  bool LoadFrom(const std::string& bytes);
  // Safe save: temporary file in the same folder, synced, then renamed over
  // the old file. False on any failure, with the old file untouched; error
  // (when given) receives the system's error number of the failure, or 0.
  bool SaveToFile(const std::string& path, int* error = nullptr) const;
  // A zero-length file loads successfully and changes nothing.
  bool LoadFromFile(const std::string& path);

  // ---- class list -------------------------------------------------------
  // Deletes the records, then frees the class arena.
  void RemoveAllClasses();
  // Arena of the class model's texts; code that adds records for the model
  // may open an ArenaScope on it so they are freed with the model.
  StringArena& ClassArena() { return *m_pClassArena; }
  CFileObj* FindClass(std::string_view name) const;
  bool IsProjectClass(std::string_view name) const;
  std::string GetBaseClassOf(std::string_view name) const;
  // Code that edits m_listClasses directly calls this so the cached
  // hierarchy index is rebuilt.
  void ClassListChanged();

  // ---- analysis (analysis/header_analysis.cpp) ----------------------------
  // Appends records for every class of every plain file of the folder (a
  // path ending in "/"), in listing order, reporting progress. A file that
  // cannot be read adds nothing; unreadable (when given) receives its path
  // and the system's error number.
  struct UnreadableHeader {
    std::string path;
    int error;
  };
  // With a cache, headers still as they were when it was made are not read
  // again (their classes come from it), and the cache ends up holding this
  // analysis. readings (when given) receives, in listing order, the path of
  // each header read and what reading it found (encoding, statements not
  // read as members); headers taken from the cache are not among them.
  // Returns 0, or the system's error number when the folder itself could
  // not be read (no class is added then).
  int ParseHeaders(const std::string& folder, ProgressSink* progress = nullptr,
                   std::vector<UnreadableHeader>* unreadable = nullptr, HeaderCache* cache = nullptr,
                   std::vector<analysis::HeaderReading>* readings = nullptr);
  void ParseHeaderFile(const std::string& path);

  // ---- component catalogue and hierarchy (analysis/hierarchy.cpp) ----------
  void LoadComponentCatalogue(const ComponentRegistry& registry, const std::string& dataFolder);
  bool FindComponentClass(const std::string& name, std::string& result) const;
  void GetDerivedClasses(std::vector<CFileObj*>& list, const std::string& name) const;
  int CountDescendants(const std::string& name) const;
  void SortClassesByDescendants(std::vector<CFileObj*>& list) const;
  void SortClassesByDescendants(std::vector<std::unique_ptr<CFileObj>>& list);
  void SortNamesByDescendants(CStringList& list) const;
  bool IsTopProjectClass(const CFileObj* record) const;
  void BuildChartRoots();

 private:
  // Index of base names to derived records and memoized descendant counts,
  // built on first use and dropped by ClassListChanged.
  const HierarchyIndex& Hierarchy() const;
  mutable std::shared_ptr<HierarchyIndex> m_pHierarchy;
  std::unique_ptr<StringArena> m_pClassArena = std::make_unique<StringArena>();
};

}  // namespace qs
