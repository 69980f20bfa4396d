// The hierarchy chart page of each page set, and the chart files a run
// writes for projects with and without classes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "../chart/chart_test_util.h"
#include "../file_size_limit.h"
#include "chart_pixels.h"
#include "core/generator/chart_files.h"

namespace qs {
namespace {

using charttest::AddClass;
using charttest::Bmp;
using charttest::ReadFile;
using charttest::TempFolder;
using test::WriteFile;

// Each set's page must equal its fixture byte for byte. The chart size is set by hand here,
// because no chart is drawn in this test.
TEST(ChartPage, BytesOfEachSet) {
  struct Case {
    PageLanguage set;
    const char* fixture;
  };
  const Case cases[] = {{PageLanguage::Chs, "Hierarchy_Chart.chs.htm"},
                        {PageLanguage::Cht, "Hierarchy_Chart.cht.htm"},
                        {PageLanguage::Eng, "Hierarchy_Chart.eng.htm"}};
  for (const Case& c : cases) {
    CWorkSpaceObj ws;
    // The title is project data: written as held, markup included.
    ws.m_strTitle = "Shapes \xCD\xBC\xD0\xCE & <b>Lines</b>";
    ws.m_nChartWidth = 812;
    ws.m_nChartHeight = 290;
    GenContext ctx(ws, c.set);
    TempFolder dir;
    EXPECT_TRUE(WriteChartPage(ctx, dir.path() + "/"));
    EXPECT_EQ(ReadFile(dir / "Hierarchy_Chart.htm"),
              ReadFile(std::string(QS_FIXTURES) + "/chart/" + c.fixture))
        << c.fixture;
  }
}

TEST(ChartPage, PngRunNamesThePngChart) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Shapes \xCD\xBC\xD0\xCE & <b>Lines</b>";
  ws.m_nChartWidth = 812;
  ws.m_nChartHeight = 290;
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.imageFormat = ImageFormat::Png;
  TempFolder dir;
  EXPECT_TRUE(WriteChartPage(ctx, dir.path() + "/"));
  std::string expected = ReadFile(std::string(QS_FIXTURES) + "/chart/Hierarchy_Chart.eng.htm");
  const std::string bmpName = "Image2/A_Hierarchy_Chart.bmp";
  // The assert guards the replace below. Without it, a missing name would give npos, and
  // std::string::replace would throw std::out_of_range.
  ASSERT_NE(expected.find(bmpName), std::string::npos);
  // Only the image reference differs between a BMP and a PNG run of the page.
  expected.replace(expected.find(bmpName), bmpName.size(), "Image2/A_Hierarchy_Chart.png");
  EXPECT_EQ(ReadFile(dir / "Hierarchy_Chart.htm"), expected);
}

TEST(ChartPage, UnwritableFolderIsRecorded) {
  CWorkSpaceObj ws;
  GenContext ctx(ws, PageLanguage::Eng);
  // A failed page write both returns false and adds one to ctx.failures.
  EXPECT_FALSE(WriteChartPage(ctx, "/nonexistent/folder/"));
  EXPECT_EQ(ctx.failures, 1);
}

TEST(ChartFiles, ProjectWithoutClassesStillGetsTheChart) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Empty";
  GenContext ctx(ws, PageLanguage::Chs);
  TempFolder dir;
  const std::string folder = dir.path() + "/";
  // The ancestor lists are cleared and rebuilt before drawing. With no classes, the hierarchy
  // bitmap is still written, at 800x80.
  ClearAncestorLists(ws);
  BuildAncestorLists(ctx);
  ASSERT_TRUE(DrawHierarchyChart(ctx, folder));
  ASSERT_TRUE(WriteChartPage(ctx, folder));
  const Bmp bmp(ReadFile(folder + "A_Hierarchy_Chart.bmp"));
  ASSERT_TRUE(bmp.Valid());
  EXPECT_EQ(bmp.width, 800);
  EXPECT_EQ(bmp.height, 80);
  // The page takes its size from what DrawHierarchyChart recorded in the workspace, so the draw
  // must come before WriteChartPage.
  EXPECT_NE(ReadFile(folder + "Hierarchy_Chart.htm").find("width=\"800\" height=\"80\""), std::string::npos);
  EXPECT_EQ(ctx.failures, 0);
}

TEST(ChartFiles, ChainBitmapNamesAreSafeFileNames) {
  CWorkSpaceObj ws;
  struct Case {
    const char* className;
    const char* file;
  };
  // The file name rules: "/" and "::" each become a blank, and ".." becomes "__".
  const Case cases[] = {
      {"CShape", "CShape.bmp"},
      {"*/", "* .bmp"},                 // a "/" must not lead into another folder
      {"ns::CPoint", "ns CPoint.bmp"},  // "::" as in every page file name
      {"..", "__.bmp"},
  };
  for (const Case& c : cases) AddClass(ws, c.className);
  GenContext ctx(ws, PageLanguage::Eng);
  BuildAncestorLists(ctx);
  TempFolder dir;
  // Only DrawClassChart runs here, so m_listClasses keeps the order the classes were added in, and
  // index i matches cases[i].
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(DrawClassChart(ctx, *ws.m_listClasses[i], dir.path() + "/"));
    const Bmp bmp(ReadFile(dir / cases[i].file));
    EXPECT_TRUE(bmp.Valid()) << cases[i].file;
    // A chain with a single class and no base gives a 200x50 bitmap, whatever the name.
    EXPECT_EQ(bmp.width, 200);
    EXPECT_EQ(bmp.height, 50);
  }
  // A PNG run names its files alike, with ".png" for ".bmp".
  ctx.imageFormat = ImageFormat::Png;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string file = cases[i].file;
    // The last four characters, ".bmp", are swapped for ".png".
    file.replace(file.size() - 4, 4, ".png");
    EXPECT_EQ(ClassChartPath(dir.path() + "/", *ws.m_listClasses[i], ImageFormat::Png), dir / file);
    ASSERT_TRUE(DrawClassChart(ctx, *ws.m_listClasses[i], dir.path() + "/"));
    const test::ChartPixels png = test::PngPixels(ReadFile(dir / file));
    EXPECT_TRUE(png.ok) << file << ": " << png.error;
    EXPECT_EQ(png.width, 200u);
    EXPECT_EQ(png.height, 50u);
  }
}

// A chart that cannot be written is recorded as a page is: "cannot write
// PATH: REASON" with the system's reason, for the hierarchy chart and a chain
// bitmap, in either format, whether the file cannot be made or its bytes do
// not fit on the disk.
TEST(ChartFiles, UnwritableChartGivesTheSystemsReason) {
  // Each obstacle fixes the errno expected in the message. A folder at the file's path gives
  // EISDIR, a plain file named Image2 gives ENOTDIR, and a 20-byte file size limit gives EFBIG.
  enum class Obstacle { FolderAtPath, ImageFolderIsAFile, FullDisk };
  const struct {
    const char* what;
    Obstacle obstacle;
    int error;
  } obstacles[] = {
      {"a folder at the chart's path", Obstacle::FolderAtPath, EISDIR},
      {"a file in place of the image folder", Obstacle::ImageFolderIsAFile, ENOTDIR},
      {"a disk full after 20 bytes", Obstacle::FullDisk, EFBIG},
  };
  // Two formats times two charts times three obstacles make twelve runs. Each run gets a fresh
  // workspace, context and folder, so exactly one failure is expected every time.
  for (ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png}) {
    for (bool hierarchy : {true, false}) {
      for (const auto& c : obstacles) {
        SCOPED_TRACE(std::string(ImageFormatName(format)) +
                     (hierarchy ? " hierarchy chart, " : " chain bitmap, ") + c.what);
        CWorkSpaceObj ws;
        AddClass(ws, "CA", {"CWnd"});
        CFileObj& cls = AddClass(ws, "CB", {"CA"});
        GenContext ctx(ws, PageLanguage::Eng);
        ctx.imageFormat = format;
        BuildAncestorLists(ctx);
        TempFolder dir;
        const std::string folder = dir / "Image2/";
        if (c.obstacle == Obstacle::ImageFolderIsAFile)
          WriteFile(dir / "Image2", "not a folder");
        else
          std::filesystem::create_directory(folder);
        // The path comes from the same naming helpers the writers use, so the expected message
        // names exactly the file the writer tried.
        const std::string path =
            hierarchy ? folder + HierarchyChartName(format) : ClassChartPath(folder, cls, format);
        if (c.obstacle == Obstacle::FolderAtPath) std::filesystem::create_directory(path);

        bool written = false;
        {
          // The limit lives only for the draw call. It is lifted when the block closes, before the
          // checks and the folder's removal run.
          std::optional<test::FileSizeLimit> full;
          if (c.obstacle == Obstacle::FullDisk) full.emplace(20);
          written = hierarchy ? DrawHierarchyChart(ctx, folder) : DrawClassChart(ctx, cls, folder);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ctx.failures, 1);
        EXPECT_EQ(ctx.firstFailure, "cannot write " + path + ": " + std::strerror(c.error));
        if (c.obstacle == Obstacle::FullDisk) {
          // Besides the error, a write cut short by the full disk must leave neither the chart nor
          // any temporary file behind.
          EXPECT_TRUE(std::filesystem::is_empty(folder));  // no half-written bitmap
        }
      }
    }
  }
}

// This chain has CA under CWnd, CB and CC under CA, and CD under CB. The drawn chart must be
// 800x290, and that size must be recorded in the workspace fields the page later reads.
TEST(ChartFiles, HierarchyChartRecordsItsSize) {
  CWorkSpaceObj ws;
  AddClass(ws, "CA", {"CWnd"});
  AddClass(ws, "CB", {"CA"});
  AddClass(ws, "CC", {"CA"});
  AddClass(ws, "CD", {"CB"});
  GenContext ctx(ws, PageLanguage::Eng);
  TempFolder dir;
  ASSERT_TRUE(DrawHierarchyChart(ctx, dir.path() + "/"));
  const Bmp bmp(ReadFile(dir / "A_Hierarchy_Chart.bmp"));
  EXPECT_EQ(bmp.width, ws.m_nChartWidth);
  EXPECT_EQ(bmp.height, ws.m_nChartHeight);
  EXPECT_EQ(bmp.width, 800);
  EXPECT_EQ(bmp.height, 290);
  // The class list now has the order the chart's roots were built with.
  EXPECT_EQ(ws.m_listClasses[0]->m_strClassName, "CA");
}

}  // namespace
}  // namespace qs
