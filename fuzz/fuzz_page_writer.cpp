// libFuzzer target: the input describes a small class model (names, bases,
// members, types, comments and the page language, any bytes); a whole run
// writes its pages and charts into a temporary project folder. Checked after
// each run: nothing lies outside the language's output folder, and every page
// reads back cleanly (no markup from the headers, no bare "&") with links
// that stay inside the output folder.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../tests/core/generator/page_check.h"
#include "core/generator/generation_run.h"
#include "core/generator/run_record.h"
#include "core/model/workspace.h"

namespace fs = std::filesystem;

namespace {

// The folder is made once per process and removed at exit; each run writes
// into a fresh project folder below it.
struct FuzzFolder {
  FuzzFolder() {
    std::string pattern = (fs::temp_directory_path() / "qs-fuzz-pages-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    root = pattern;
  }
  ~FuzzFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

std::string Text(FuzzedDataProvider& in, size_t most) { return in.ConsumeRandomLengthString(most); }

void AddMembers(FuzzedDataProvider& in, qs::CFileObj& cls) {
  const int access[] = {qs::ACCESS_PUBLIC, qs::ACCESS_PROTECTED, qs::ACCESS_PRIVATE};
  const size_t functions = in.ConsumeIntegralInRange<size_t>(0, 3);
  for (size_t i = 0; i < functions; ++i) {
    auto fn = std::make_unique<qs::CMemberFunctionObj>();
    fn->m_nAccess = access[in.ConsumeIntegralInRange(0, 2)];
    fn->m_bVirtual = in.ConsumeBool();
    fn->m_bStatic = in.ConsumeBool();
    fn->m_strReturnType = Text(in, 16);
    const std::string name = Text(in, 16);
    fn->m_strName = name;
    fn->m_strPageName = cls.MakeFunctionPageName(name);
    qs::CStringList params;
    for (size_t p = in.ConsumeIntegralInRange<size_t>(0, 2); p > 0; --p) params.push_back(Text(in, 16));
    fn->m_listParams = params;
    fn->m_strComment = Text(in, 24);
    fn->m_strClassName = cls.m_strClassName;
    fn->m_strHeaderFile = cls.m_strHeaderFile;
    fn->m_strSourceFile = cls.m_strSourceFile;
    cls.m_listFunctions.push_back(std::move(fn));
  }
  const size_t variables = in.ConsumeIntegralInRange<size_t>(0, 3);
  for (size_t i = 0; i < variables; ++i) {
    auto var = std::make_unique<qs::CVariableObj>();
    var->m_nAccess = access[in.ConsumeIntegralInRange(0, 2)];
    var->m_bStatic = in.ConsumeBool();
    var->m_strType = Text(in, 16);
    const std::string name = Text(in, 16);
    var->m_strName = name;
    var->m_strPageName = cls.MakeVariablePageName(name);
    var->m_strComment = Text(in, 24);
    var->m_strClassName = cls.m_strClassName;
    var->m_strHeaderFile = cls.m_strHeaderFile;
    cls.m_listVariables.push_back(std::move(var));
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether a path, made lexically normal, lies below root.
bool Inside(const fs::path& path, const fs::path& root) {
  const std::string p = path.lexically_normal().generic_string();
  const std::string r = root.lexically_normal().generic_string();
  return p.size() > r.size() && p.compare(0, r.size(), r) == 0 && (r.back() == '/' || p[r.size()] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  FuzzedDataProvider in(data, size);

  qs::CWorkSpaceObj ws;
  const int languages[] = {1000, 1001, 1002};
  ws.m_nLanguage = languages[in.ConsumeIntegralInRange(0, 2)];
  ws.m_strTitle = "Fuzz";
  ws.m_strHomePage = "http://home.example/";
  ws.m_strEmail = "mail@home.example";
  const size_t classes = in.ConsumeIntegralInRange<size_t>(0, 4);
  for (size_t i = 0; i < classes; ++i) {
    auto cls = std::make_unique<qs::CFileObj>();
    // The analysis never makes a class without a name.
    const std::string name = Text(in, 16);
    cls->m_strClassName = name.empty() ? "C" : name;
    if (in.ConsumeBool()) {
      const std::string base = Text(in, 16);
      cls->m_strBaseClassName = base;
      cls->m_listBaseClasses = qs::CStringList{base};
    }
    cls->m_strHeaderFile = Text(in, 12);
    cls->m_strSourceFile = Text(in, 12);
    AddMembers(in, *cls);
    ws.m_listClasses.push_back(std::move(cls));
  }
  ws.ClassListChanged();
  ws.BuildChartRoots();

  const fs::path project = folder.root / "project";
  fs::create_directories(project);
  qs::GenerationOptions options;
  options.projectDir = project.string() + "/";
  options.language = ws.m_nLanguage;
  const qs::GenerationResult result = qs::RunGeneration(ws, options);
  const fs::path htmls = fs::path(result.outputFolder).parent_path();  // without the final "/"

  // Everything written lies below the output folder; every page reads back.
  for (const auto& entry : fs::recursive_directory_iterator(folder.root)) {
    const fs::path path = entry.path();
    if (path == project || path == htmls.parent_path() || path == htmls) continue;
    // The run record lies in the language folder beside the page folder.
    if (path == htmls.parent_path() / qs::kRunRecordName) continue;
    if (!Inside(path, htmls)) abort();
    if (!entry.is_regular_file() || path.extension() != ".htm") continue;
    const qs::pagetest::PageCheck check =
        qs::pagetest::CheckPage(ReadAll(path), {ws.m_strHomePage, ws.m_strEmail});
    if (!check.error.empty()) abort();
    for (const std::string& link : check.links)
      if (!Inside(path.parent_path() / link, htmls)) abort();
  }
  std::error_code ec;
  fs::remove_all(project, ec);
  return 0;
}
