// The estimate of what a run writes, and the run that does not fit on the
// disk: it says so with both figures and writes nothing.
#include "core/generator/space_estimate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/generator/generation_run.h"
#include "page_test_support.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using namespace pagetest;

TEST(SpaceEstimate, ByteCountsAndBitmapSizes) {
  EXPECT_EQ(ByteCount(850), "850 bytes");
  EXPECT_EQ(ByteCount(1500), "1.5 KB");
  EXPECT_EQ(ByteCount(5'000'000'000), "5.0 GB");
  EXPECT_EQ(BmpImageBytes(180, 20), 54u + 540u * 20u);
  EXPECT_EQ(BmpImageBytes(181, 20), 54u + 544u * 20u);  // rows padded to 4 bytes
  EXPECT_EQ(BmpImageBytes(100'000, 100'000), 0u);       // too large: never written
}

// Blocks taken by the files below a folder.
uint64_t BytesBelow(const std::string& folder) {
  uint64_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    if (e.is_regular_file() && ::lstat(e.path().c_str(), &st) == 0)
      bytes += static_cast<uint64_t>(st.st_blocks) * 512;
  }
  return bytes;
}

// The estimate is of the order of what the run writes, and a run over its
// own earlier output needs next to nothing more.
TEST(SpaceEstimate, FollowsWhatTheRunWrites) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  AddShape(ws);
  AddCircle(ws);
  ws.ClassListChanged();
  GenerationOptions options;
  options.projectDir = dir.Path();
  options.language = LanguageCode(PageLanguage::Eng);
  const std::string htmls = dir.Path() + "Output_Eng/Htmls/";
  ASSERT_TRUE(RunGeneration(ws, options).Ok());
  const uint64_t written = BytesBelow(htmls);

  CWorkSpaceObj fresh;
  AddShape(fresh);
  AddCircle(fresh);
  const RunSpace before =
      EstimateRunSpace(fresh, dir.Path() + "elsewhere/Htmls/", ws.m_nChartWidth, ws.m_nChartHeight);
  EXPECT_TRUE(before.known);
  EXPECT_GE(before.needed, written / 2);
  EXPECT_LE(before.needed, written * 3);
  // Pages and charts already there count as given back: a re-run over a
  // large tree must not ask for the tree's size again.
  const RunSpace again = EstimateRunSpace(ws, htmls, ws.m_nChartWidth, ws.m_nChartHeight);
  EXPECT_LT(again.needed, written / 10);
}

// A chain 2,000 classes deep: its chain bitmaps take terabytes.
TEST(SpaceEstimate, RunThatDoesNotFitWritesNothing) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  AddClass(ws, "C0", "", "Chain.h");
  for (int i = 1; i <= 2000; ++i)
    AddClass(ws, "C" + std::to_string(i), "C" + std::to_string(i - 1), "Chain.h");
  ws.ClassListChanged();
  GenerationOptions options;
  options.projectDir = dir.Path();
  options.language = LanguageCode(PageLanguage::Eng);
  const GenerationResult r = RunGeneration(ws, options);
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(r.firstFailure.rfind("not enough disk space for " + dir.Path() +
                                     "Output_Eng/Htmls/: the pages and "
                                     "charts need about ",
                                 0),
            0u)
      << r.firstFailure;
  EXPECT_NE(r.firstFailure.find(" TB, "), std::string::npos) << r.firstFailure;
  EXPECT_TRUE(r.firstFailure.ends_with(" are free; nothing was written")) << r.firstFailure;
  EXPECT_FALSE(fs::exists(dir.Path() + "Output_Eng"));
}

}  // namespace
}  // namespace qs
