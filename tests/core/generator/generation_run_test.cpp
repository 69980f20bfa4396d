// The generation run: progress by class, failures it records, stopping
// between two pages, and the worker thread.
#include "core/generator/generation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/generator/chart_files.h"
#include "core/generator/page_writer.h"
#include "core/platform/progress.h"
#include "page_check.h"
#include "page_test_support.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// A project of two classes; the chart order puts CShape (it has a derived
// class) before CCircle.
void FillProject(CWorkSpaceObj& ws) {
  AddCircle(ws);
  AddShape(ws);
  ws.ClassListChanged();
}

struct RecordingProgress : ProgressSink {
  std::vector<std::string> events;
  void BeginProgress(const std::string&, int lower, int upper) override {
    events.push_back("begin " + std::to_string(lower) + ".." + std::to_string(upper));
  }
  void SetProgressPos(int pos) override { events.push_back(std::to_string(pos)); }
  void EndProgress() override { events.push_back("end"); }
};

// Sets the cancel flag when a given status text is shown.
struct CancelOnStatus : StatusText {
  std::string trigger;
  std::atomic<bool>* cancel = nullptr;
  std::vector<std::string> texts;
  void SetText(const std::string& text) override {
    texts.push_back(text);
    if (text == trigger) cancel->store(true);
  }
};

GenerationOptions OptionsFor(const ScratchDir& dir) {
  GenerationOptions options;
  options.projectDir = dir.Path();
  options.language = LanguageCode(PageLanguage::Eng);
  return options;
}

// Files below a folder, counted on disk.
int64_t FilesOnDisk(const std::string& folder) {
  int64_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) files += e.is_regular_file();
  return files;
}

TEST(GenerationRunTest, ProgressCountsTheFilesAndAlwaysEnds) {
  enum Run { Whole, Again, Blocked };
  for (Run run : {Whole, Again, Blocked}) {
    SCOPED_TRACE(run == Whole   ? "whole run"
                 : run == Again ? "run again, every file kept"
                                : "loop ended early");
    const bool blocked = run == Blocked;
    ScratchDir dir;
    if (blocked) {
      // A file in place of the first class's folder ends the class loop.
      fs::create_directories(dir.Path() + "Output_Eng/Htmls");
      std::ofstream(dir.Path() + "Output_Eng/Htmls/CShape") << "x";
    }
    CWorkSpaceObj ws;
    FillProject(ws);
    if (run == Again) {
      ASSERT_TRUE(RunGeneration(ws, OptionsFor(dir)).Ok());
    }
    RecordingProgress progress;
    GenerationResult r = RunGeneration(ws, OptionsFor(dir), nullptr, nullptr, &progress);
    // The display begins once, with the files the whole run would put in
    // place, moves only forwards and ends once.
    ASSERT_GE(progress.events.size(), 3u);
    EXPECT_EQ(progress.events.back(), "end");
    int total = 0;
    ASSERT_EQ(std::sscanf(progress.events.front().c_str(), "begin 0..%d", &total), 1);
    std::vector<int> positions;
    for (size_t i = 1; i + 1 < progress.events.size(); ++i)
      positions.push_back(std::stoi(progress.events[i]));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "a position twice";
    const int64_t done = r.filesWritten + r.filesUnchanged;
    EXPECT_EQ(positions.back(), done);
    if (blocked) {
      EXPECT_EQ(r.classPages, 0);
      EXPECT_EQ(r.firstFailure,
                "cannot create folder " + dir.Path() + "Output_Eng/Htmls/CShape/: " + std::strerror(EEXIST));
      EXPECT_FALSE(fs::exists(dir.Path() + "Output_Eng/Htmls/CCircle/CCircle.htm"));
      EXPECT_LT(done, total);
    } else {
      EXPECT_TRUE(r.Ok()) << r.firstFailure;
      EXPECT_EQ(r.classPages, 2);
      // Every file of the tree, counted before it was written.
      EXPECT_EQ(total, FilesOnDisk(dir.Path() + "Output_Eng/Htmls"));
      EXPECT_EQ(done, total);
    }
  }
}

TEST(GenerationRunTest, IndexPageFailureIsRecordedAndTheRunGoesOn) {
  ScratchDir dir;
  // A folder where the index page belongs.
  fs::create_directories(dir.Path() + "Output_Eng/Htmls/Index.htm");
  CWorkSpaceObj ws;
  FillProject(ws);
  GenerationResult r = RunGeneration(ws, OptionsFor(dir));
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(r.firstFailure,
            "cannot write " + dir.Path() + "Output_Eng/Htmls/Index.htm: " + std::strerror(EISDIR));
  EXPECT_EQ(r.classPages, 2);
  EXPECT_TRUE(fs::exists(dir.Path() + "Output_Eng/Htmls/CCircle/Member Vars/m_dRadius.htm"));
}

TEST(GenerationRunTest, CancelStopsBetweenTwoPages) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  FillProject(ws);
  std::atomic<bool> cancel{false};
  CancelOnStatus status;
  status.trigger = "CShape.htm";  // shown once the class page is closed
  status.cancel = &cancel;
  GenerationResult r = RunGeneration(ws, OptionsFor(dir), &status, &cancel);
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(status.texts.back(), "CShape.htm");
  const std::string htmls = dir.Path() + "Output_Eng/Htmls/";
  EXPECT_TRUE(ReadBytes(htmls + "CShape/CShape.htm").ends_with("</html> \r\n"));
  EXPECT_TRUE(fs::is_empty(htmls + "CShape/Member Vars"));
  EXPECT_FALSE(fs::exists(htmls + "CCircle"));
}

// A stop while a rebuild removes the old tree: the folder in hand goes, no
// later file or folder does, and nothing is written.
TEST(GenerationRunTest, CancelWhileTheOldTreeIsRemovedRemovesNothingMore) {
  struct Case {
    const char* name;
    const char* trigger;  // status text that sets the stop ("": set before the run)
    std::vector<std::string> left;
    int64_t removed;
  };
  const Case cases[] = {
      {"stop before the run", "", {"A/a1.htm", "A/a2.htm", "B/b1.htm", "B/b2.htm", "Index.htm"}, 0},
      {"stop as the first folder goes", "Removing -A", {"B/b1.htm", "B/b2.htm", "Index.htm"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string htmls = dir.Path() + "Output_Eng/Htmls/";
    for (const char* file : {"A/a1.htm", "A/a2.htm", "B/b1.htm", "B/b2.htm", "Index.htm"}) {
      fs::create_directories(fs::path(htmls + file).parent_path());
      std::ofstream(htmls + file) << "old";
    }
    CWorkSpaceObj ws;
    FillProject(ws);
    std::atomic<bool> cancel{*c.trigger == '\0'};
    CancelOnStatus status;
    status.trigger = c.trigger;
    status.cancel = &cancel;
    GenerationOptions options = OptionsFor(dir);
    options.rebuild = true;
    GenerationResult r = RunGeneration(ws, options, &status, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.failures, 0) << r.firstFailure;
    EXPECT_EQ(r.classPages, 0);
    EXPECT_EQ(r.filesWritten, 0);
    EXPECT_EQ(r.filesRemoved, c.removed);
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(htmls))
      if (e.is_regular_file()) left.push_back(fs::relative(e.path(), htmls).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    for (const std::string& text : status.texts) EXPECT_TRUE(text.starts_with("Removing -")) << text;
  }
}

TEST(GenerationRunTest, WorkerRunsAgainAfterAFinishedRun) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  FillProject(ws);
  GenerationWorker worker;
  std::atomic<int> done{0};
  auto onDone = [&](const GenerationResult& r) {
    EXPECT_TRUE(r.Ok());
    ++done;
  };
  ASSERT_TRUE(worker.Start(ws, OptionsFor(dir), nullptr, onDone));
  EXPECT_TRUE(worker.Join().Ok());
  // Finished but not joined: a new run may start all the same.
  ASSERT_TRUE(worker.Start(ws, OptionsFor(dir), nullptr, onDone));
  while (worker.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(worker.Start(ws, OptionsFor(dir), nullptr, onDone));
  EXPECT_EQ(worker.Join().classPages, 2);
  EXPECT_EQ(done.load(), 3);
}

TEST(GenerationRunTest, ClassesSharingAFileNameLeaveTheLastOnesBitmap) {
  // Two declarations of one class (conditional headers), and names that map
  // to one file name: the bitmaps of one file are drawn in class order, as
  // one after the other, so the last class's bitmap stays and nothing fails.
  for (int run = 0; run < 5; ++run) {
    ScratchDir dir;
    CWorkSpaceObj ws;
    AddClass(ws, "CTwice", "", "A.h");
    AddClass(ws, "CTwice", "CWnd", "B.h");
    AddClass(ws, "CA/B", "", "C.h");
    AddClass(ws, "CA B", "CView", "D.h");
    ws.ClassListChanged();
    GenerationResult r = RunGeneration(ws, OptionsFor(dir));
    EXPECT_TRUE(r.Ok()) << r.firstFailure;
    const std::string image = dir.Path() + "Output_Eng/Htmls/Image2/";
    // The pages' order (the chart's) is the order the bitmaps are drawn in.
    std::map<std::string, int> lastHeight;
    for (const auto& cls : ws.m_listClasses)
      lastHeight[ClassChartPath(image, *cls, ImageFormat::Bmp)] = cls->m_nImageHeight;
    EXPECT_EQ(lastHeight.size(), 2u);
    for (const auto& [path, height] : lastHeight) {
      const std::string bytes = ReadBytes(path);
      ASSERT_GE(bytes.size(), 26u) << path;
      EXPECT_EQ(static_cast<unsigned char>(bytes[22]) | static_cast<unsigned char>(bytes[23]) << 8, height)
          << path;
    }
    for (const auto& e : fs::directory_iterator(image)) EXPECT_NE(e.path().extension(), ".part");
  }
}

// A class named like the hierarchy chart keeps its page but not its chain
// bitmap: the chart stays the chart, and the clash is reported.
TEST(GenerationRunTest, ClassNamedLikeTheChartLeavesTheChart) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  FillProject(ws);
  AddClass(ws, "A_Hierarchy_Chart", "CShape", "E.h");
  ws.ClassListChanged();
  GenerationResult r = RunGeneration(ws, OptionsFor(dir));
  const std::string htmls = dir.Path() + "Output_Eng/Htmls/";
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(r.firstFailure, "class A_Hierarchy_Chart would replace " + htmls +
                                "Image2/A_Hierarchy_Chart.bmp; its file is not written");
  EXPECT_EQ(r.classPages, 3);
  EXPECT_TRUE(fs::exists(htmls + "A_Hierarchy_Chart/A_Hierarchy_Chart.htm"));
  const std::string chart = ReadBytes(htmls + "Image2/A_Hierarchy_Chart.bmp");
  ASSERT_GE(chart.size(), 26u);
  EXPECT_EQ(static_cast<unsigned char>(chart[18]) | static_cast<unsigned char>(chart[19]) << 8,
            ws.m_nChartWidth);
  EXPECT_EQ(static_cast<unsigned char>(chart[22]) | static_cast<unsigned char>(chart[23]) << 8,
            ws.m_nChartHeight);
}

// Names that hold "#", "%" or "?" (a member made by a macro's "##", an
// operator) give files of those names, and every link of every page reaches
// its file in every language: the links write them percent-encoded.
TEST(GenerationRunTest, LinksReachFilesWhoseNamesHoldLinkCharacters) {
  CWorkSpaceObj ws;
  CFileObj& holder = AddClass(ws, "wxPropertyGetter##property", "", "P.h");
  AddFunction(holder, ACCESS_PUBLIC, "void", "wxPropertyGetter##property");
  AddFunction(holder, ACCESS_PUBLIC, "bool", "operator%", {"int n"});
  AddFunction(holder, ACCESS_PUBLIC, "bool", "operator%", {"long n"});
  AddFunction(holder, ACCESS_PUBLIC, "int", "What?");
  AddVariable(holder, ACCESS_PUBLIC, "int", "m_n%Rate#1");
  CFileObj& child = AddClass(ws, "CRate%Child?", "wxPropertyGetter##property", "P.h");
  AddFunction(child, ACCESS_PUBLIC, "int", "Query#");
  AddVariable(child, ACCESS_PUBLIC, "int", "m_b?Ready");
  ws.ClassListChanged();
  for (PageLanguage set : {PageLanguage::Eng, PageLanguage::Chs, PageLanguage::Cht}) {
    SCOPED_TRACE(std::string(LanguageFolder(set)));
    ScratchDir dir;
    GenerationOptions options = OptionsFor(dir);
    options.language = LanguageCode(set);
    GenerationResult r = RunGeneration(ws, options);
    ASSERT_EQ(r.failures, 0) << r.firstFailure;
    const std::string htmls = dir.Path() + OutputFolderFor(options.language);
    for (const char* file : {"wxPropertyGetter##property/wxPropertyGetter##property.htm",
                             "wxPropertyGetter##property/Member Functions/wxPropertyGetter##property.htm",
                             "wxPropertyGetter##property/Member Functions/operator%.htm",
                             "wxPropertyGetter##property/Member Functions/What?.htm",
                             "wxPropertyGetter##property/Member Vars/m_n%Rate#1.htm",
                             "CRate%Child?/Member Functions/Query#.htm", "Image2/CRate%Child?.bmp"})
      EXPECT_TRUE(fs::exists(htmls + file)) << file;
    // The project's home page and mail address are not set.
    EXPECT_EQ(BrokenLinks(htmls, {""}), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qs
