// quillstack-cli generate and demo: the whole output tree of a small project
// against hand-written pages, every language, repeatability, the options,
// failures of the output folder, and the demo project.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../core/generator/page_check.h"
#include "chart_pixels.h"
#include "cli_runner.h"
#include "core/analysis/header_cache.h"
#include "core/generator/run_record.h"
#include "core/model/workspace.h"
#include "core/project/project_messages.h"

namespace qs::clitest {
namespace {

namespace fs = std::filesystem;

const std::string kGolden = QS_FIXTURES "/cli/generate_eng";

bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every folder (with a trailing "/") and file below root, relative to it,
// with the bytes of the files.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  if (!fs::exists(root)) return tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(e.path(), root).generic_string();
    // The record of the last run and the header cache are the program's
    // own, not output.
    if (e.path().filename() == kRunRecordName || e.path().filename() == kHeaderCacheName) continue;
    if (e.is_directory())
      tree[rel + "/"] = "";
    else
      tree[rel] = ReadFile(e.path());
  }
  return tree;
}

// Names of a tree, one per line.
std::string Listing(const std::map<std::string, std::string>& tree) {
  std::string text;
  for (const auto& [name, bytes] : tree) text += name + "\n";
  return text;
}

uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// "WIDTHxHEIGHT" of an uncompressed 24-bit BMP whose size matches its
// header, else what is wrong with it.
std::string BmpSize(const std::string& b) {
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return "not a BMP";
  const uint32_t width = Le32(b, 18), height = Le32(b, 22);
  if (b[28] != 24 || Le32(b, 30) != 0) return "not 24-bit uncompressed";
  const uint64_t row = (width * 3ull + 3) / 4 * 4;
  if (Le32(b, 2) != b.size() || b.size() != 54 + row * height) return "size does not match the header";
  return std::to_string(width) + "x" + std::to_string(height);
}

// A copy of a golden project in a scratch folder, with its project file.
struct Project {
  ScratchFolder dir;
  std::string file;
  explicit Project(int language = LanguageCode(PageLanguage::Eng), const std::string& golden = kGolden) {
    fs::copy(golden + "/project", dir.Path(), fs::copy_options::recursive);
    CWorkSpaceObj ws;
    ws.m_nLanguage = language;
    ws.m_strTitle = "Demo Views";
    ws.m_strDescription = "Two classes of a small view library.";
    ws.m_strCompany = "Acme Soft";
    ws.m_strHomePage = "http://acme.example/";
    ws.m_strEmail = "info@acme.example";
    file = dir.Path() + "Demo.qsp";
    EXPECT_TRUE(ws.SaveToFile(file));
  }
  // Paths as the program reports them: below the project folder's full path.
  std::string Path(const std::string& rel) const { return fs::canonical(dir.Path()).string() + "/" + rel; }
};

// Runs the program on a pseudo terminal; everything it shows there.
std::string RunCliOnTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> argv{QS_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return "<no pseudo terminal>";
  if (pid == 0) {
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  std::string screen;
  char buf[4096];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0)
      screen.append(buf, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break;  // EIO once the program has ended
  }
  close(master);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return screen;
}

// ---- the golden tree ----------------------------------------------------------

TEST(Generate, EnglishTreeMatchesTheHandWrittenPages) {
  Project p;
  CliResult r = RunCli({"generate", p.file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const auto got = ReadTree(p.Path("Output_Eng"));
  // The last line counts the files: all of them new.
  const auto files =
      std::count_if(got.begin(), got.end(), [](const auto& f) { return !f.first.ends_with("/"); });
  EXPECT_EQ(r.out, p.Path("Output_Eng/Htmls/Index.htm") + "\n" + std::to_string(files) +
                       " files: " + std::to_string(files) + " written, 0 unchanged\n");
  // tree.txt: every folder and file, bitmaps with their size.
  std::string listing = "Output_Eng/\n", wantListing;
  for (const auto& [name, bytes] : got)
    listing += "Output_Eng/" + name + (name.ends_with(".bmp") ? " " + BmpSize(bytes) : "") + "\n";
  wantListing = ReadFile(kGolden + "/expected/tree.txt");
  EXPECT_EQ(listing, wantListing);

  // The member pages are those of the member-page fixtures.
  const std::string memberPages = "Htmls/CDemoView/Member ";
  int pages = 0;
  for (const auto& [name, bytes] : got) {
    if (!name.ends_with(".htm")) continue;
    ++pages;
    const fs::path expected = name.starts_with(memberPages)
                                  ? fs::path(QS_FIXTURES "/generator/members/eng") / name.substr(6)
                                  : fs::path(kGolden + "/expected/Output_Eng") / name;
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_TRUE(bytes == ReadFile(expected)) << name << "\n" << bytes;
  }
  EXPECT_EQ(pages, 11);
}

// ---- text from the headers --------------------------------------------------------

// Headers whose class, base and member names, types, parameters and comments
// hold "&", "<", ">" and '"': every page shows them as text, links built from
// them lead to the files, which keep the names; the title typed into the
// project is written as held.
TEST(Generate, HeaderTextIsEscapedInEveryPage) {
  const std::string golden = QS_FIXTURES "/cli/generate_hostile";
  const std::string title = "Hostile <i>typed</i>";
  const struct {
    const char* language;
    const char* folder;
  } sets[] = {{"eng", "Output_Eng"}, {"chs", "Output_Chs"}, {"cht", "Output_GB5"}};
  for (const auto& set : sets) {
    SCOPED_TRACE(set.language);
    Project p(LanguageCode(PageLanguage::Eng), golden);
    CliResult r = RunCli({"generate", p.file, "--language", set.language, "--title", title});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path htmls = p.Path(std::string(set.folder) + "/Htmls");
    const auto got = ReadTree(htmls);
    EXPECT_TRUE(got.count("CHostile<script, T&>/Member Functions/operator\"\"_quoted.htm")) << Listing(got);
    EXPECT_TRUE(got.count("CHostile<script, T&>/Member Functions/operator_div=.htm")) << Listing(got);
    EXPECT_TRUE(got.count("CHostile<script, T&>/Member Functions/operator_or=.htm")) << Listing(got);
    EXPECT_TRUE(got.count("Image2/CHostile<script, T&>.bmp")) << Listing(got);
    int pages = 0;
    for (const auto& [name, bytes] : got) {
      if (!name.ends_with(".htm")) continue;
      ++pages;
      pagetest::PageCheck check = pagetest::CheckPage(bytes, {"http://acme.example/", "info@acme.example"});
      EXPECT_EQ(check.error, "") << name;
      for (const std::string& link : check.links) {
        const fs::path target = (htmls / name).parent_path() / link;
        EXPECT_TRUE(fs::exists(target)) << name << " links to " << link;
      }
    }
    EXPECT_EQ(pages, 13);
    // Typed text is the user's own markup.
    EXPECT_TRUE(Contains(got.at("Index.htm"), "<title>" + title + "</title>"));
  }

  // The English pages byte for byte.
  Project p(LanguageCode(PageLanguage::Eng), golden);
  ASSERT_EQ(RunCli({"generate", p.file, "--title", title}).status, 0);
  const fs::path expected = golden + "/expected";
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(expected)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), expected).generic_string();
    EXPECT_TRUE(ReadFile(p.Path(rel)) == ReadFile(e.path())) << rel << "\n" << ReadFile(p.Path(rel));
    ++compared;
  }
  EXPECT_EQ(compared, 6);
}

// Headers in today's C++: member initialisers, operators, defaulted, deleted
// and pure functions, pointers to functions, COM methods, an initialiser list
// on a line of its own, arrays, references, and class heads with an export
// macro, a declspec, an attribute, alignas and final. The pages of every
// language against the recorded ones, byte for byte (bitmaps by their size,
// in tree.txt). With QS_RECORD_GOLDEN=1 this run writes expected/ instead.
TEST(Generate, ModernHeadersGiveTheRecordedPagesInEveryLanguage) {
  const fs::path golden = QS_FIXTURES "/cli/generate_modern";
  const fs::path expected = golden / "expected";
  const char* record = std::getenv("QS_RECORD_GOLDEN");
  const bool recording = record != nullptr && std::string(record) == "1";
  ASSERT_TRUE(recording || fs::is_directory(expected))
      << expected.string() << " is missing: record it with QS_RECORD_GOLDEN=1 and look at the pages "
      << "(" << (golden / "README.md").string() << ")";

  Project p(LanguageCode(PageLanguage::Eng), golden.string());
  for (const char* language : {"eng", "chs", "cht"}) {
    CliResult r = RunCli({"generate", p.file, "--language", language});
    ASSERT_EQ(r.status, 0) << language << "\n" << r.err;
    EXPECT_EQ(r.err, "") << language;
  }
  // The three language folders; the headers and the project file are input.
  std::string listing;
  std::map<std::string, std::string> pages;
  for (const auto& [name, bytes] : ReadTree(p.Path(""))) {
    if (!name.starts_with("Output_")) continue;
    const bool bitmap = name.ends_with(".bmp");
    listing += name + (bitmap ? " " + BmpSize(bytes) : "") + "\n";
    if (!bitmap && !name.ends_with("/")) pages[name] = bytes;
  }
  if (recording) {
    fs::remove_all(expected);
    for (const auto& [name, bytes] : pages) {
      fs::create_directories((expected / name).parent_path());
      std::ofstream(expected / name, std::ios::binary) << bytes;
    }
    std::ofstream(expected / "tree.txt", std::ios::binary) << listing;
  }
  EXPECT_EQ(listing, ReadFile(expected / "tree.txt"));
  for (const auto& [name, bytes] : pages)
    EXPECT_TRUE(bytes == ReadFile(expected / name)) << name << "\n" << bytes;
}

// ---- languages --------------------------------------------------------------------

TEST(Generate, EveryLanguageWritesACompleteTreeIntoItsFolder) {
  const struct {
    std::string option;
    int stored;  // the project's language before the run
    std::string folder;
    std::string charset;
  } cases[] = {
      {"chs", LanguageCode(PageLanguage::Eng), "Output_Chs", "gb2312"},
      {"cht", LanguageCode(PageLanguage::Eng), "Output_GB5", "big5"},
      {"eng", LanguageCode(PageLanguage::Chs), "Output_Eng", "iso-8859-1"},
      {"1001", LanguageCode(PageLanguage::Eng), "Output_GB5", "big5"},
      {"1234", LanguageCode(PageLanguage::Eng), "Output_Chs",
       "gb2312"},                          // any other code: Simplified Chinese
      {"", 1234, "Output_Chs", "gb2312"},  // the stored code, out of range
      {"", LanguageCode(PageLanguage::Cht), "Output_GB5", "big5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + std::to_string(c.stored));
    Project p(c.stored);
    std::vector<std::string> args{"generate", p.file};
    if (!c.option.empty()) args.insert(args.end(), {"--language", c.option});
    CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string htmls = c.folder + "/Htmls/";
    EXPECT_EQ(Lines(r.out).at(0), p.Path(htmls + "Index.htm"));
    for (const char* rel : {"Index.htm", "Hierarchy_Chart.htm", "CDemoView/CDemoView.htm",
                            "CDemoView/Member Functions/Create.htm", "CDemoView/Member Functions/Add(0).htm",
                            "CDemoView/Member Vars/m_strTitle.htm", "CDemoFrame/CDemoFrame.htm"}) {
      std::string page = ReadFile(p.Path(htmls + rel));
      EXPECT_TRUE(Contains(page, "charset=" + c.charset + "\">\r\n")) << rel;
      EXPECT_TRUE(page.ends_with("</html> \r\n")) << rel;
    }
    EXPECT_EQ(BmpSize(ReadFile(p.Path(htmls + "Image2/A_Hierarchy_Chart.bmp"))), "800x210");
    EXPECT_EQ(BmpSize(ReadFile(p.Path(htmls + "Image2/CDemoView.bmp"))), "220x80");
    EXPECT_EQ(BmpSize(ReadFile(p.Path(htmls + "Image2/CDemoFrame.bmp"))), "240x110");
    EXPECT_TRUE(fs::is_directory(p.Path(htmls + "CDemoFrame/Member Functions")));
    // The other languages' folders are not made.
    int outputs = 0;
    for (const char* f : {"Output_Chs", "Output_GB5", "Output_Eng"}) outputs += fs::exists(p.Path(f));
    EXPECT_EQ(outputs, 1);
  }
}

// ---- repeatability ----------------------------------------------------------------

TEST(Generate, RunsWriteIdenticalBytes) {
  for (const char* language : {"eng", "chs", "cht"}) {
    SCOPED_TRACE(language);
    Project a, b;
    ASSERT_EQ(RunCli({"generate", a.file, "--language", language}).status, 0);
    const auto first = ReadTree(a.Path(""));
    // Once more into the same folder, and into a copy elsewhere: nothing of
    // the folder's path or the time reaches the files.
    ASSERT_EQ(RunCli({"generate", a.file, "--language", language}).status, 0);
    ASSERT_EQ(RunCli({"generate", b.file, "--language", language}).status, 0);
    const auto again = ReadTree(a.Path(""));
    const auto elsewhere = ReadTree(b.Path(""));
    EXPECT_EQ(Listing(again), Listing(first));
    EXPECT_TRUE(again == first);
    EXPECT_TRUE(elsewhere == first);
  }
}

// A run after a header changed reads that header again (the others come
// from the header cache) and leaves the tree of a first run of the edited
// project.
TEST(Generate, ARunAfterAnEditEqualsAFirstRunOfTheEditedProject) {
  auto edit = [](const Project& p) {
    std::ofstream(p.Path("Header Files/DemoFrame.h"), std::ios::binary)
        << "class CDemoFrame : public CDemoView\n{\npublic:\n\tvoid Dock(int nSide); //Docks.\n};\n";
  };
  Project a, b;
  ASSERT_EQ(RunCli({"generate", a.file}).status, 0);
  ASSERT_TRUE(fs::exists(a.Path("Output_Eng/") + kHeaderCacheName));
  edit(a);
  const CliResult again = RunCli({"generate", a.file});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, " files: 2 written, ")) << again.out;
  edit(b);
  ASSERT_EQ(RunCli({"generate", b.file}).status, 0);
  EXPECT_TRUE(ReadTree(a.Path("")) == ReadTree(b.Path("")));
  EXPECT_TRUE(Contains(ReadFile(a.Path("Output_Eng/Htmls/CDemoFrame/Member Functions/Dock.htm")), "Docks."));
}

// ---- options --------------------------------------------------------------------------

TEST(Generate, RebuildRemovesStaleFilesAndKeepsTheHelpFiles) {
  for (bool rebuild : {false, true}) {
    SCOPED_TRACE(rebuild ? "--rebuild" : "no --rebuild");
    Project p;
    const std::string stalePage = p.dir.Write("Output_Eng/Htmls/COld/COld.htm", "old");
    const std::string staleBitmap = p.dir.Write("Output_Eng/Htmls/Image2/COld.bmp", "old");
    const std::string helpProject = p.dir.Write("Output_Eng/Demo.hhp", "help project");
    const std::string helpIndex = p.dir.Write("Output_Eng/Demo.hhk", "help index");
    const std::string otherLanguage = p.dir.Write("Output_Chs/Htmls/Index.htm", "other language");
    std::vector<std::string> args{"generate", p.file};
    if (rebuild) args.push_back("--rebuild");
    CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::exists(stalePage), !rebuild);
    EXPECT_EQ(fs::exists(staleBitmap), !rebuild);
    EXPECT_EQ(ReadFile(helpProject), "help project");
    EXPECT_EQ(ReadFile(helpIndex), "help index");
    EXPECT_EQ(ReadFile(otherLanguage), "other language");
    EXPECT_EQ(ReadFile(p.Path("Output_Eng/Htmls/CDemoView/CDemoView.htm")),
              ReadFile(kGolden + "/expected/Output_Eng/Htmls/CDemoView/CDemoView.htm"));
  }
}

TEST(Generate, HideLeavesMemberKindsOut) {
  const std::string entry = "CDemoView/CDemoView.htm";
  const struct {
    std::string hide;
    std::vector<std::string> gone;  // member pages not written
    std::string missingText;        // class page text left out
  } cases[] = {
      {"public-functions", {"Create", "CDemoView"}, "Member Functions/Create.htm"},
      {"protected-functions", {"Add"}, "(LPCTSTR lpszName,long nCount)"},
      {"private-functions", {"Add(0)"}, "(DWORD dwValue)"},
      {"public-variables", {"m_pParent"}, "Member Vars/m_pParent.htm"},
      {"protected-variables", {"m_nCount"}, "Member Vars/m_nCount.htm"},
      {"private-variables", {"m_strTitle"}, "Member Vars/m_strTitle.htm"},
      {"private-functions,public-variables", {"Add(0)", "m_pParent"}, "(DWORD dwValue)"},
  };
  const std::vector<std::string> all = {"Member Functions/Create", "Member Functions/CDemoView",
                                        "Member Functions/Add",    "Member Functions/Add(0)",
                                        "Member Vars/m_pParent",   "Member Vars/m_nCount",
                                        "Member Vars/m_strTitle"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hide);
    Project p;
    CliResult r = RunCli({"generate", p.file, "--hide", c.hide});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& page : all) {
      bool hidden = false;
      for (const std::string& g : c.gone) hidden |= page.ends_with("/" + g);
      EXPECT_EQ(fs::exists(p.Path("Output_Eng/Htmls/CDemoView/" + page + ".htm")), !hidden) << page;
    }
    EXPECT_FALSE(Contains(ReadFile(p.Path("Output_Eng/Htmls/" + entry)), c.missingText));
    // The filters are never stored in the project file.
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.LoadFromFile(p.file));
    EXPECT_EQ(ws.m_bShowPublicFunctions + ws.m_bShowProtectedFunctions + ws.m_bShowPrivateFunctions +
                  ws.m_bShowPublicVariables + ws.m_bShowProtectedVariables + ws.m_bShowPrivateVariables,
              6);
  }
}

TEST(Generate, SaveStoresLanguageAndTitleOnlyWhenAsked) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "--save" : "no --save");
    Project p;
    const std::string before = ReadFile(p.file);
    std::vector<std::string> args{"generate", p.file,         "--language", "cht",
                                  "--title",  "Neue Ansicht", "--hide",     "private-variables"};
    if (save) args.push_back("--save");
    CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The run itself uses the options either way.
    EXPECT_TRUE(Contains(ReadFile(p.Path("Output_GB5/Htmls/Index.htm")), "<title>Neue Ansicht</title>"));
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.LoadFromFile(p.file));
    if (save) {
      EXPECT_EQ(ws.m_nLanguage, LanguageCode(PageLanguage::Cht));
      EXPECT_EQ(std::string(ws.m_strTitle), "Neue Ansicht");
      EXPECT_EQ(std::string(ws.m_strCompany), "Acme Soft");  // the rest as it was
      EXPECT_EQ(ws.m_bShowPrivateVariables, 1);
    } else {
      EXPECT_EQ(ReadFile(p.file), before);
    }
  }
}

TEST(Generate, VerbosePrintsTheStatusTexts) {
  Project p;
  CliResult r = RunCli({"generate", p.file, "--verbose"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  const std::vector<std::string> want = {"Loading - CDemoView",
                                         "Creating class Hierarchy...",
                                         "Creating chart html file...",
                                         "Creating sub class chart...",
                                         "CDemoView.htm",
                                         "Add(0).htm",
                                         "m_strTitle.htm",
                                         "CDemoFrame.htm"};
  for (const std::string& w : want) EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end()) << w;
  // Class pages follow the chart's order: the class with a derived class first.
  auto at = [&](const std::string& w) { return std::find(lines.begin(), lines.end(), w) - lines.begin(); };
  EXPECT_LT(at("CDemoView.htm"), at("CDemoFrame.htm"));
  EXPECT_EQ(Lines(r.out).at(0), p.Path("Output_Eng/Htmls/Index.htm"));
}

TEST(Generate, TerminalShowsAProgressBarByFile) {
  Project p;
  std::string screen = RunCliOnTerminal({"generate", p.file});
  if (screen == "<no pseudo terminal>") GTEST_SKIP() << "no pseudo terminal here";
  EXPECT_TRUE(Contains(screen, "Writing pages [")) << screen;
  // The bar ends full: as many files done as the run had to do.
  EXPECT_TRUE(std::regex_search(screen, std::regex("file ([0-9]+) of \\1\\b"))) << screen;
  EXPECT_TRUE(Contains(screen, p.Path("Output_Eng/Htmls/Index.htm"))) << screen;
}

// ---- failures ---------------------------------------------------------------------

TEST(Generate, UnwritableOutputFolderIsReportedWithStatusOne) {
  // A file where a folder of the output belongs: nothing can be written
  // there (permissions would not stop a test run by root). The rebuild
  // deletes what lies inside "Htmls" and so clears the way.
  const struct {
    std::string blocker;
    std::string named;  // the path the message names
    bool rebuildClears;
  } cases[] = {
      {"Output_Eng", "Output_Eng/Htmls/", false},
      {"Output_Eng/Htmls", "Output_Eng/Htmls/", false},
      {"Output_Eng/Htmls/Image2", "Output_Eng/Htmls/Image2/", true},
      {"Output_Eng/Htmls/CDemoView", "Output_Eng/Htmls/CDemoView/", true},
  };
  for (const auto& c : cases) {
    for (bool rebuild : {false, true}) {
      SCOPED_TRACE(c.blocker + (rebuild ? " --rebuild" : ""));
      Project p;
      p.dir.Write(c.blocker, "a file in the way");
      std::vector<std::string> args{"generate", p.file};
      if (rebuild) args.push_back("--rebuild");
      CliResult r = RunCli(args);
      if (rebuild && c.rebuildClears) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(BmpSize(ReadFile(p.Path("Output_Eng/Htmls/Image2/CDemoView.bmp"))), "220x80");
        continue;
      }
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
      EXPECT_EQ(r.err.rfind("quillstack-cli: " + p.file + ": cannot ", 0), 0u) << r.err;
      EXPECT_TRUE(Contains(r.err, p.Path(c.named))) << r.err;
      EXPECT_EQ(ReadFile(p.Path(c.blocker)), "a file in the way");
    }
  }
}

TEST(Generate, FullDiskIsReportedWithStatusOne) {
  // A limit on the file size stands for a disk that fills up while writing.
  const struct {
    rlim_t limit;
    std::string firstFailure;
  } cases[] = {
      {1000, "Output_Eng/Htmls/Index.htm"},                       // the first page already
      {100000, "Output_Eng/Htmls/Image2/A_Hierarchy_Chart.bmp"},  // only the chart is larger
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    Project p;
    CliResult r = RunCliWithLimit({"generate", p.file}, RLIMIT_FSIZE, c.limit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("quillstack-cli: " + p.file + ": cannot write " + p.Path(c.firstFailure), 0), 0u)
        << r.err;
    // A bitmap is never left half-written, nor any temporary file.
    for (const auto& [name, bytes] : ReadTree(p.Path("Output_Eng"))) {
      EXPECT_EQ(name.find("/."), std::string::npos) << name;
      if (name.ends_with(".bmp")) {
        EXPECT_NE(BmpSize(bytes).find('x'), std::string::npos) << name;
      }
    }
    EXPECT_FALSE(fs::exists(p.Path("Output_Eng/Htmls/Image2/A_Hierarchy_Chart.bmp")));
  }

  // Over the pages of an earlier run, a page that cannot be written whole
  // leaves the earlier page as it was.
  Project p;
  ASSERT_EQ(RunCli({"generate", p.file}).status, 0);
  const auto before = ReadTree(p.Path("Output_Eng"));
  CliResult r = RunCliWithLimit({"generate", p.file}, RLIMIT_FSIZE, 1000);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(ReadTree(p.Path("Output_Eng")), before);
}

TEST(Generate, LinksInTheOutputTreeNeverLeadOutsideTheProject) {
  // Links planted in the output tree point to files and a folder outside the
  // project; a second run must leave all of them as they were.
  Project p;
  ASSERT_EQ(RunCli({"generate", p.file}).status, 0);
  ASSERT_EQ(RunCli({"help-project", p.file}).status, 0);
  ScratchFolder outside;
  const std::string victim = outside.Write("victim.txt", "precious");
  const std::string folder = outside.MakeFolder("folder");
  const std::string linkedFiles[] = {
      "Output_Eng/Htmls/Index.htm",
      "Output_Eng/Htmls/CDemoView/CDemoView.htm",
      "Output_Eng/Htmls/Image2/CDemoView.bmp",
      "Output_Eng/Demo.hhp",
      "Output_Eng/Demo.hhc",
      "Output_Eng/Demo.hhk",
      "Output_Eng/.quillstack-run",
      "Output_Eng/.quillstack-headers",
  };
  for (const std::string& rel : linkedFiles) {
    fs::remove(p.Path(rel));
    fs::create_symlink(victim, p.Path(rel));
  }
  fs::remove_all(p.Path("Output_Eng/Htmls/CDemoFrame"));
  fs::create_directory_symlink(folder, p.Path("Output_Eng/Htmls/CDemoFrame"));

  CliResult gen = RunCli({"generate", p.file});
  CliResult help = RunCli({"help-project", p.file});
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_TRUE(fs::is_empty(folder));
  // The links at file paths were replaced by the files; the linked class
  // folder could not be entered, which the run reports.
  for (const std::string& rel : linkedFiles) {
    EXPECT_FALSE(fs::is_symlink(p.Path(rel))) << rel;
    EXPECT_NE(ReadFile(p.Path(rel)), "precious") << rel;
  }
  EXPECT_EQ(BmpSize(ReadFile(p.Path("Output_Eng/Htmls/Image2/CDemoView.bmp"))), "220x80");
  EXPECT_EQ(gen.status, 1);
  EXPECT_TRUE(Contains(gen.err, "cannot write " + p.Path("Output_Eng/Htmls/CDemoFrame/"))) << gen.err;
  EXPECT_EQ(help.status, 0) << help.err;
}

// A header too large for the memory the program may use ends it with a
// message and status 1, in the analysis as in the run.
// Fifos in place of the run record and the header cache: the run neither
// waits for a writer nor ignores SIGTERM meanwhile; it takes them as no
// record, says so, and writes the same pages.
TEST(Generate, FifosInPlaceOfTheProgramsRecordsNeverHoldTheRun) {
  Project p;
  ASSERT_EQ(RunCli({"generate", p.file}).status, 0);
  const auto pages = ReadTree(p.Path("Output_Eng/Htmls"));
  const std::string records[] = {p.Path("Output_Eng/.quillstack-run"),
                                 p.Path("Output_Eng/.quillstack-headers")};
  for (const std::string& record : records) {
    fs::remove(record);
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0) << record;
  }
  // A hang is told by the time limit.
  CliConditions limited;
  limited.timeLimit = std::chrono::seconds(60);
  CliResult r = RunCliWith({"generate", p.file}, limited);
  EXPECT_FALSE(r.killed) << "the run waited on a fifo";
  EXPECT_EQ(r.status, 0) << r.err;
  for (const std::string& record : records) {
    EXPECT_TRUE(Contains(r.err, "warning: " + record + ": not a regular file; left alone")) << r.err;
    EXPECT_TRUE(fs::is_fifo(record)) << record;
  }
  EXPECT_EQ(ReadTree(p.Path("Output_Eng/Htmls")), pages);

  // SIGTERM a moment after the start, when a run held by the fifo would be
  // waiting: the program ends by itself either way, before the limit.
  limited.running = [](pid_t pid) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
  };
  r = RunCliWith({"generate", p.file}, limited);
  EXPECT_FALSE(r.killed) << "SIGTERM did not end the run";
}

TEST(Generate, LackOfMemoryIsReportedWithStatusOne) {
  ScratchFolder dir;
  dir.Write("Header Files/Huge.h", "class C" + std::string(10'000'000, 'x') + " : public CWnd\n{\n};\n");
  CWorkSpaceObj ws;
  ws.m_nLanguage = LanguageCode(PageLanguage::Eng);
  ASSERT_TRUE(ws.SaveToFile(dir.Path() + "Huge.qsp"));
  for (rlim_t megabytes : {40, 120}) {
    SCOPED_TRACE(megabytes);
    CliResult r = RunCliWithLimit({"generate", dir.Path() + "Huge.qsp"}, RLIMIT_AS, megabytes << 20);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Contains(r.err, "not enough memory")) << r.err;
    EXPECT_FALSE(Contains(r.err, "terminate")) << r.err;
  }
}

TEST(Generate, BadArgumentsAreOneLineErrors) {
  Project p;
  ScratchFolder other;
  const std::string broken = other.Write("Broken.qsp", std::string("\x01\x02\x03", 3));
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"generate"}, "quillstack-cli generate: missing PROJECT.qsp"},
      {{"generate", p.file, "--language", "fr"}, "quillstack-cli generate: unknown language 'fr'"},
      {{"generate", p.file, "--language", "10x2"}, "quillstack-cli generate: unknown language '10x2'"},
      {{"generate", p.file, "--hide", "public-functions,statics"},
       "quillstack-cli generate: unknown member kind 'statics' in --hide"},
      {{"generate", p.file, "--hide", ""}, "quillstack-cli generate: unknown member kind '' in --hide"},
      {{"generate", other.Path() + "Missing.qsp"},
       "quillstack-cli: " + other.Path() + "Missing.qsp: no such project file"},
      {{"generate", broken}, "quillstack-cli: " + broken + ": " + std::string(kMsgInvalidProjectFile)},
      {{"generate", p.dir.Path()}, "quillstack-cli: " + p.dir.Path() + ": not a project file"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.error;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  }
  EXPECT_FALSE(fs::exists(p.Path("Output_Eng")));
}

// ---- image format ---------------------------------------------------------------

// The bytes of a tree's files that are pages or help files, with every name
// of a chart file ending in .bmp spelled .png.
std::map<std::string, std::string> TextsNamingPng(const std::map<std::string, std::string>& tree) {
  std::map<std::string, std::string> texts;
  for (const auto& [name, bytes] : tree) {
    if (name.ends_with(".bmp") || name.ends_with(".png") || name.ends_with("/")) continue;
    std::string text = bytes;
    for (const std::string& from : {std::string(".bmp\""), std::string(".bmp\r\n")})
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, 4, ".png");
    texts[name] = text;
  }
  return texts;
}

TEST(Generate, PngChartsHoldTheBmpPixelsAndEveryFileNamesThem) {
  // The sample library, once with BMP charts and once with PNG charts.
  ScratchFolder scratch;
  std::map<std::string, std::map<std::string, std::string>> trees;
  for (const char* format : {"bmp", "png"}) {
    const std::string dir = scratch.Path() + format;
    ASSERT_EQ(RunCli({"demo", dir}).status, 0);
    CliResult r = RunCli({"generate", dir + "/Demo.qsp", "--rebuild", "--image-format", format});
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunCli({"help-project", dir + "/Demo.qsp"});
    ASSERT_EQ(r.status, 0) << r.err;
    trees[format] = ReadTree(dir + "/Output_Eng");
  }
  const auto& bmpTree = trees["bmp"];
  const auto& pngTree = trees["png"];

  int charts = 0;
  for (const auto& [name, bytes] : bmpTree) {
    if (!name.ends_with(".bmp")) continue;
    ++charts;
    const std::string png = name.substr(0, name.size() - 4) + ".png";
    ASSERT_TRUE(pngTree.count(png)) << png;
    const test::ChartPixels want = test::BmpPixels(bytes), got = test::PngPixels(pngTree.at(png));
    ASSERT_TRUE(want.ok) << name << ": " << want.error;
    ASSERT_TRUE(got.ok) << png << ": " << got.error;
    EXPECT_TRUE(got == want) << png;
    EXPECT_LT(pngTree.at(png).size() * 4, bytes.size()) << png;
  }
  EXPECT_GT(charts, 10);
  for (const auto& [name, bytes] : pngTree) EXPECT_FALSE(name.ends_with(".bmp")) << name;

  // Pages, the chart page and the help files are those of the BMP run with
  // the .png names: the class pages' chain bitmaps, the chart page's chart
  // and the help project's file list.
  const auto want = TextsNamingPng(bmpTree);
  const auto got = TextsNamingPng(pngTree);
  EXPECT_EQ(Listing(got), Listing(want));
  for (const auto& [name, bytes] : want) {
    ASSERT_TRUE(got.count(name)) << name;
    EXPECT_TRUE(got.at(name) == bytes) << name;
    EXPECT_EQ(pngTree.at(name).find(".bmp"), std::string::npos) << name;
  }
  EXPECT_TRUE(Contains(pngTree.at("Htmls/Hierarchy_Chart.htm"), "src=\"Image2/A_Hierarchy_Chart.png\""));
  EXPECT_TRUE(Contains(pngTree.at("Htmls/CShape/CShape.htm"), "src=\"../Image2/CShape.png\""));
  EXPECT_TRUE(Contains(pngTree.at("Demo.hhp"), "Htmls\\Image2\\A_Hierarchy_Chart.png\r\n"));
}

TEST(Generate, FormatSwitchLeavesNoStaleLinks) {
  // Each run of the same project: the pages link to the format just
  // written; files of the other format stay until a rebuild.
  const struct {
    std::vector<std::string> options;
    std::string linked;       // the extension the pages name
    bool bmpFiles, pngFiles;  // which chart files exist afterwards
  } steps[] = {
      {{}, ".bmp", true, false},
      {{"--image-format", "png"}, ".png", true, true},
      {{"--image-format", "bmp"}, ".bmp", true, true},
      {{"--image-format=PNG", "--rebuild"}, ".png", false, true},
      {{"--rebuild"}, ".bmp", true, false},
  };
  Project p;
  const std::string htmls = p.Path("Output_Eng/Htmls/");
  for (const auto& step : steps) {
    std::vector<std::string> args{"generate", p.file};
    args.insert(args.end(), step.options.begin(), step.options.end());
    std::string joined;
    for (const std::string& a : step.options) joined += a + " ";
    SCOPED_TRACE(joined);
    CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string other = step.linked == ".bmp" ? ".png" : ".bmp";
    for (const auto& [name, bytes] : ReadTree(htmls)) {
      if (!name.ends_with(".htm")) continue;
      EXPECT_FALSE(Contains(bytes, other + "\"")) << name;
    }
    EXPECT_TRUE(Contains(ReadFile(htmls + "Hierarchy_Chart.htm"), "A_Hierarchy_Chart" + step.linked + "\""));
    EXPECT_TRUE(Contains(ReadFile(htmls + "CDemoView/CDemoView.htm"), "CDemoView" + step.linked + "\""));
    for (const char* chart : {"A_Hierarchy_Chart", "CDemoView", "CDemoFrame"}) {
      EXPECT_EQ(fs::exists(htmls + "Image2/" + chart + ".bmp"), step.bmpFiles) << chart;
      EXPECT_EQ(fs::exists(htmls + "Image2/" + chart + ".png"), step.pngFiles) << chart;
    }
  }
  // A BMP run after all that writes the golden pages again.
  EXPECT_EQ(ReadFile(htmls + "CDemoView/CDemoView.htm"),
            ReadFile(kGolden + "/expected/Output_Eng/Htmls/CDemoView/CDemoView.htm"));
}

TEST(Generate, UnknownImageFormatIsRefusedWithStatusTwo) {
  Project p;
  for (const std::string format : {"gif", "", "png8", "bmp,png"}) {
    SCOPED_TRACE(format);
    CliResult r = RunCli({"generate", p.file, "--image-format", format});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillstack-cli generate: unknown image format '" + format +
                         "' (bmp or png) (see 'quillstack-cli generate --help')\n");
  }
  // A missing value is an ordinary usage error.
  CliResult r = RunCli({"generate", p.file, "--image-format"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_FALSE(fs::exists(p.Path("Output_Eng")));
}

// ---- site ---------------------------------------------------------------------------

TEST(Generate, SiteBesideThePageSets) {
  for (const auto& [language, folder] :
       {std::pair{PageLanguage::Eng, "Site_Eng"}, std::pair{PageLanguage::Cht, "Site_Cht"}}) {
    SCOPED_TRACE(folder);
    Project p(LanguageCode(language));
    CliResult r = RunCli({"generate", p.file, "--site"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string index = p.Path(std::string(folder) + "/index.html");
    EXPECT_EQ(Lines(r.out).front(), index);
    EXPECT_TRUE(std::regex_match(Lines(r.out)[1], std::regex("[0-9]+ files: [0-9]+ written, 0 unchanged")))
        << r.out;
    EXPECT_EQ(Lines(r.out).back(), "headers read as UTF-8: 2") << r.out;
    EXPECT_TRUE(fs::is_regular_file(p.Path(std::string(folder) + "/classes/CDemoView.html")));
    EXPECT_FALSE(fs::exists(p.Path("Output_Eng/Htmls")));
    r = RunCli({"generate", p.file, "--site", "--source-encoding", "BIG5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, " 0 written")) << r.out;
  }
  Project p;
  CliResult bad = RunCli({"generate", p.file, "--site", "--source-encoding", "NO-SUCH"});
  EXPECT_NE(bad.status, 0);
  EXPECT_TRUE(Contains(bad.err, "unknown source encoding 'NO-SUCH'")) << bad.err;
}

// ---- demo ---------------------------------------------------------------------------

TEST(Demo, MakesTheSampleProjectAndItsPages) {
  ScratchFolder scratch;
  const std::string dir = scratch.Path() + "demo";
  CliResult r = RunCli({"demo", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string index = dir + "/Output_Eng/Htmls/Index.htm";
  ASSERT_FALSE(Lines(r.out).empty());
  EXPECT_EQ(Lines(r.out).back(), fs::canonical(index).string());

  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.LoadFromFile(dir + "/Demo.qsp"));
  EXPECT_EQ(ws.m_nLanguage, LanguageCode(PageLanguage::Eng));
  EXPECT_EQ(std::string(ws.m_strTitle), "Sketchpad Class Library");
  for (const char* sub : {"Header Files", "Source Code"})
    EXPECT_EQ(Listing(ReadTree(dir + "/" + sub)),
              Listing(ReadTree(QS_SOURCE_RESOURCES "/sample/" + std::string(sub))));
  const std::string htmls = dir + "/Output_Eng/Htmls/";
  for (const char* rel : {"Index.htm", "Hierarchy_Chart.htm", "CShape/CShape.htm",
                          "CLayer/Member Functions/Add(1).htm", "CSketchApp/CSketchApp.htm"})
    EXPECT_TRUE(fs::is_regular_file(htmls + rel)) << rel;
  EXPECT_EQ(BmpSize(ReadFile(htmls + "Image2/A_Hierarchy_Chart.bmp")).find('x') != std::string::npos, true);
  EXPECT_TRUE(Contains(ReadFile(index), "Welcome to the Sketchpad Class Library"));

  // The pages are those that generate writes for the project.
  const auto pages = ReadTree(dir + "/Output_Eng");
  ASSERT_EQ(RunCli({"generate", dir + "/Demo.qsp"}).status, 0);
  EXPECT_TRUE(ReadTree(dir + "/Output_Eng") == pages);

  // A second run into the same folder keeps the user's edits of the copied
  // files and writes the same pages again.
  const std::string header = dir + "/Header Files/Shape.h";
  std::string edited = ReadFile(header) + "\nclass CAddedByUser : public CShape\n{\n};\n";
  std::ofstream(header, std::ios::binary) << edited;
  r = RunCli({"demo", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(header), edited);
  EXPECT_TRUE(fs::is_regular_file(htmls + "CAddedByUser/CAddedByUser.htm"));
}

TEST(Demo, FolderThatIsAFileIsAnError) {
  ScratchFolder scratch;
  const std::string file = scratch.Write("taken", "x");
  CliResult r = RunCli({"demo", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("quillstack-cli: " + file + ": exists and is not a folder", 0), 0u) << r.err;
}

// A link in the place of the project's header folder: neither demo nor add
// copies anything to where it leads.
TEST(Demo, HeaderFolderThatIsALinkIsRefused) {
  ScratchFolder scratch;
  const std::string elsewhere = scratch.MakeFolder("elsewhere");
  const std::string dir = scratch.Path() + "demo";
  fs::create_directories(dir);
  fs::create_directory_symlink(elsewhere, dir + "/Header Files");
  CliResult r = RunCli({"demo", dir});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "Header Files: is a link")) << r.err;
  EXPECT_TRUE(fs::is_empty(elsewhere));

  fs::remove(dir + "/Header Files");
  ASSERT_EQ(RunCli({"demo", dir}).status, 0);
  fs::rename(dir + "/Header Files", elsewhere + "/moved");
  fs::create_directory_symlink(elsewhere + "/moved", dir + "/Header Files");
  const std::string added = scratch.Write("New.h", "class CNew : public CObject {};\n");
  r = RunCli({"add", dir + "/Demo.qsp", added});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "link")) << r.err;
  EXPECT_FALSE(fs::exists(elsewhere + "/moved/New.h"));
}

}  // namespace
}  // namespace qs::clitest
