// The header cache: classes of headers unchanged since the cache was made
// are taken from it and equal what reading the headers gives, to the last
// field; changed, new and removed headers and a damaged or foreign cache
// lead to reading.
#include "core/analysis/header_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "analysis_test_util.h"
#include "core/model/workspace.h"
#include "core/platform/file_identity.h"
#include "core/platform/record_codec.h"
#include "core/platform/textfile.h"

namespace qs {
namespace {

using analysis::test::Join;
using analysis::test::TempFolder;

// Every field the header reading fills, class by class.
std::string FullDump(const CWorkSpaceObj& ws) {
  std::string r;
  auto text = [&](std::string_view t) { r.append("|").append(t); };
  for (const auto& c : ws.m_listClasses) {
    r += "\nclass";
    for (std::string_view t : {std::string_view(c->m_strClassName), std::string_view(c->m_strBaseClassName),
                               std::string_view(c->m_strHeaderFile), std::string_view(c->m_strSourceFile),
                               std::string_view(c->m_strDeclaration)})
      text(t);
    text(Join(c->m_listBaseClasses, ","));
    for (int v : {c->m_nImageWidth, c->m_nImageHeight, c->m_nBoxWidth, c->m_nBoxHeight})
      text(std::to_string(v));
    for (const auto& f : c->m_listFunctions) {
      r += "\n fn " + std::to_string(f->m_nAccess) + (f->m_bVirtual ? "v" : "") + (f->m_bStatic ? "s" : "");
      for (const RecStr* t : {&f->m_strDeclaration, &f->m_strReturnType, &f->m_strName, &f->m_strHeaderFile,
                              &f->m_strSourceFile, &f->m_strClassName, &f->m_strPageName, &f->m_strComment})
        text(*t);
      text(Join(f->m_listParams, ","));
    }
    for (const auto& v : c->m_listVariables) {
      r += "\n var " + std::to_string(v->m_nAccess) + (v->m_bStatic ? "s" : "");
      for (const RecStr* t : {&v->m_strType, &v->m_strName, &v->m_strPageName, &v->m_strHeaderFile,
                              &v->m_strClassName, &v->m_strDeclaration, &v->m_strComment})
        text(*t);
    }
  }
  return r;
}

// The classes of the headers of dir, read with the cache (may be null).
std::string ReadFolder(const std::string& dir, HeaderCache* cache) {
  CWorkSpaceObj ws;
  ws.ParseHeaders(dir, nullptr, nullptr, cache);
  return FullDump(ws);
}

// A header folder: the sample library and headers with what a cache must
// carry exactly (overloads with numbered pages, bytes of any value, an
// empty header, a class with no members).
struct Headers {
  TempFolder folder;
  std::string Dir() const { return folder.Path() + "Header Files/"; }
  std::string CacheFile() const { return folder.Path() + kHeaderCacheName; }
  Headers() {
    const std::string sample = std::string(QS_FIXTURES) + "/analysis/sample/Header Files/";
    for (const auto& e : std::filesystem::directory_iterator(sample)) {
      std::string bytes;
      EXPECT_TRUE(ReadFileBytes(e.path().string(), bytes));
      folder.Write("Header Files/" + e.path().filename().string(), bytes);
    }
    folder.Write("Header Files/Overloads.h",
                 "class COver : public CBase, protected CMixin\n{\npublic:\n\tvoid Draw(int n); //Draws.\n"
                 "\tvoid Draw(long n, char* p);\n\tvirtual int operator|(int n) const;\n"
                 "\tstatic CString s_name; //\xb5\xc4 name\n protected:\n\tint m_n;\n};\n");
    folder.Write("Header Files/Empty.h", "");
    folder.Write("Header Files/Bare.h", "class CBare\n{\n};\n");
  }
  // The classes read with the cache (may be null); taken receives how many
  // headers came from it.
  std::string Read(HeaderCache* cache, size_t* taken = nullptr) const {
    std::string dump = ReadFolder(Dir(), cache);
    if (taken && cache) *taken = cache->Taken();
    return dump;
  }
};

TEST(HeaderCache, HeadersUnchangedComeFromTheCacheAsTheyWereRead) {
  Headers h;
  const std::string read = h.Read(nullptr);
  ASSERT_NE(read.find("COver"), std::string::npos);

  HeaderCache first;
  size_t taken = 99;
  EXPECT_EQ(h.Read(&first, &taken), read);
  EXPECT_EQ(taken, 0u);
  ASSERT_TRUE(first.Save(h.CacheFile()));

  HeaderCache second;
  ASSERT_TRUE(second.Load(h.CacheFile()));
  EXPECT_EQ(h.Read(&second, &taken), read);
  EXPECT_EQ(taken, 6u);
}

TEST(HeaderCache, ChangedNewAndRemovedHeadersAreReadAgain) {
  Headers h;
  HeaderCache cache;
  h.Read(&cache);
  ASSERT_TRUE(cache.Save(h.CacheFile()));

  h.folder.Write("Header Files/Bare.h", "class CBare\n{\npublic:\n\tvoid Added();\n};\n");
  h.folder.Write("Header Files/New.h", "class CNew : public CBare\n{\n};\n");
  std::filesystem::remove(h.Dir() + "Empty.h");
  HeaderCache loaded;
  ASSERT_TRUE(loaded.Load(h.CacheFile()));
  size_t taken = 0;
  const std::string read = h.Read(nullptr);
  EXPECT_EQ(h.Read(&loaded, &taken), read);
  EXPECT_NE(read.find("Added"), std::string::npos);
  EXPECT_EQ(taken, 4u);  // the sample's three headers and Overloads.h

  // Saved, the cache holds just the headers there are now.
  ASSERT_TRUE(loaded.Save(h.CacheFile()));
  HeaderCache again;
  ASSERT_TRUE(again.Load(h.CacheFile()));
  EXPECT_EQ(h.Read(&again, &taken), read);
  EXPECT_EQ(taken, 6u);
}

// A folder of many headers is read on several threads, which take from the
// cache and read side by side.
TEST(HeaderCache, ManyHeadersAreTakenAndReadOnSeveralThreads) {
  TempFolder folder;
  const std::string dir = folder.Path() + "Header Files/";
  for (int i = 0; i < 80; ++i)
    folder.Write("Header Files/H" + std::to_string(i) + ".h",
                 "class CH" + std::to_string(i) + " : public CBase\n{\npublic:\n\tint Get" +
                     std::to_string(i) + "(long n) const; //Gets.\n\tCString m_s;\n};\n");
  auto read = [&](HeaderCache* cache) { return ReadFolder(dir, cache); };
  const std::string plain = read(nullptr);
  HeaderCache cache;
  EXPECT_EQ(read(&cache), plain);
  // Half the headers changed: half taken, half read, at once.
  for (int i = 0; i < 80; i += 2)
    folder.Write("Header Files/H" + std::to_string(i) + ".h",
                 "class CH" + std::to_string(i) + "\n{\npublic:\n\tvoid Changed();\n};\n");
  const std::string edited = read(nullptr);
  EXPECT_EQ(read(&cache), edited);
  EXPECT_EQ(cache.Taken(), 40u);
}

TEST(HeaderCache, ADamagedOrForeignCacheIsNoCache) {
  const struct {
    const char* name;
    std::function<void(std::string&)> spoil;
  } cases[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
      {"a byte changed", [](std::string& b) { b[b.size() / 2] ^= 1; }},
      {"another kind of file", [](std::string& b) { b = "something else\n"; }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headers h;
    HeaderCache cache;
    const std::string read = h.Read(&cache);
    ASSERT_TRUE(cache.Save(h.CacheFile()));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(h.CacheFile(), bytes));
    c.spoil(bytes);
    h.folder.Write(kHeaderCacheName, bytes);

    HeaderCache spoilt;
    EXPECT_FALSE(spoilt.Load(h.CacheFile()));
    size_t taken = 99;
    EXPECT_EQ(h.Read(&spoilt, &taken), read);
    EXPECT_EQ(taken, 0u);
  }
}

// The cache names the build of the program that made it (a new build is a
// new program file, with another stamp): another build may read headers
// otherwise, so its cache is no cache.
TEST(HeaderCache, ACacheOfAnotherBuildIsNoCache) {
  for (bool sameBuild : {true, false}) {
    SCOPED_TRACE(sameBuild ? "this build" : "another build");
    Headers h;
    HeaderCache cache;
    const std::string read = h.Read(&cache);
    ASSERT_TRUE(cache.Save(h.CacheFile()));
    // The record again, its first field (the program's stamp) replaced.
    std::string bytes, text;
    ASSERT_TRUE(ReadFileBytes(h.CacheFile(), bytes));
    const std::string magic = bytes.substr(0, bytes.find('\n') + 1);
    std::string_view body;
    ASSERT_TRUE(ReadRecordFile(h.CacheFile(), magic, text, body));
    std::string stamp;
    PutField(stamp, ProgramStamp());
    ASSERT_TRUE(body.starts_with(stamp));
    RecordWriter out;
    ASSERT_TRUE(out.Open(h.CacheFile(), magic));
    PutField(out.Text(), sameBuild ? ProgramStamp() : ProgramStamp() + "0");
    out.Text() += body.substr(stamp.size());
    ASSERT_TRUE(out.Commit());

    HeaderCache loaded;
    EXPECT_EQ(loaded.Load(h.CacheFile()), sameBuild);
    size_t taken = 99;
    EXPECT_EQ(h.Read(&loaded, &taken), read);
    EXPECT_EQ(taken, sameBuild ? 6u : 0u);
  }
}

}  // namespace
}  // namespace qs
