#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "core/text_file.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kestrel_tf_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary);
    out << s;
  }
  // The names in the folder, sorted.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  mode_t Mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  fs::path dir;
};

TEST(SplitLines, AcceptsEveryLineEnd) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\rb\r"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), V{});
}

TEST_F(TextFileTest, SavesWithCrLfAndReadsBackByteForByte) {
  std::string lat = std::string("N") + kDeg + "29.18";  // the degree sign as the byte 0xB0
  std::vector<std::string> lines = {"1010000000000000000", "W\xB0" "94.47", lat, "", "-6"};
  fs::path p = dir / "prefs.kestrel";
  SaveLines(p.string(), lines);
  EXPECT_EQ(Read(p), "1010000000000000000\r\nW\xB0" "94.47\r\nN\xB0" "29.18\r\n\r\n-6\r\n");
  EXPECT_EQ(LoadLines(p.string()), lines);
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.kestrel"}) << "no temporary file is left";
}

TEST_F(TextFileTest, MissingFileIsReportedByName) {
  try {
    LoadLines((dir / "states.txt").string());
    FAIL() << "no error for a missing file";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("states.txt"), std::string::npos) << e.what();
  }
  EXPECT_THROW(LoadLines(dir.string()), FileError);  // a folder is no text file
}

TEST_F(TextFileTest, FailedSaveLeavesTheOldFileWhole) {
  fs::path p = dir / "tms.kestrel";
  Write(p, "old\r\n");
  // A file size limit makes the write fail, for root as for anyone (a full disk does the same).
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit small = before;
  small.rlim_cur = 2;
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(SaveLines(p.string(), {"new and longer"}), FileError);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Read(p), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"tms.kestrel"}) << "no temporary file is left";
}

// Two programs saving the same file at once: every save succeeds, and the file is always one
// of the two whole texts (a shared temporary name lost one save or mixed both).
TEST_F(TextFileTest, SavesAtTheSameTimeNeitherFailNorMix) {
  const fs::path p = dir / "prefs.kestrel";
  const std::vector<std::string> a(5, std::string(4000, 'a')), b(7, std::string(3000, 'b'));
  std::atomic<int> failures{0};
  auto saver = [&](const std::vector<std::string>& lines) {
    for (int i = 0; i < 200; ++i) {
      try {
        SaveLines(p.string(), lines);
      } catch (const FileError& e) {
        ++failures;
      }
    }
  };
  std::thread first(saver, a), second(saver, b);
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
  const std::vector<std::string> now = LoadLines(p.string());
  EXPECT_TRUE(now == a || now == b) << now.size() << " lines";
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.kestrel"});
}

// A link planted where a temporary file used to be named is never written through.
TEST_F(TextFileTest, PlantedLinkIsNotFollowed) {
  const fs::path victim = dir / "victim";
  Write(victim, "precious\r\n");
  fs::create_symlink(victim, dir / "prefs.kestrel.tmp");
  SaveLines((dir / "prefs.kestrel").string(), {"new"});
  EXPECT_EQ(Read(victim), "precious\r\n");
  EXPECT_EQ(Read(dir / "prefs.kestrel"), "new\r\n");
}

// A preferences file that is a link is saved through the link: its target gets the text, the
// link stays a link, the target keeps its permissions.
TEST_F(TextFileTest, LinkIsSavedThroughAndModesAreKept) {
  fs::create_directories(dir / "real");
  struct Case { const char* what; std::function<fs::path()> make; fs::path target; } cases[] = {
      {"relative link", [&] { fs::create_symlink("real/prefs.kestrel", dir / "prefs.kestrel"); return dir / "prefs.kestrel"; },
       dir / "real" / "prefs.kestrel"},
      {"absolute link", [&] { fs::create_symlink(dir / "real" / "abs", dir / "abs.kestrel"); return dir / "abs.kestrel"; },
       dir / "real" / "abs"},
      {"link to a link", [&] {
         fs::create_symlink("real/chain", dir / "middle");
         fs::create_symlink("middle", dir / "chain.kestrel");
         return dir / "chain.kestrel";
       }, dir / "real" / "chain"},
  };
  for (auto& c : cases) {
    Write(c.target, "old\r\n");
    ::chmod(c.target.c_str(), 0600);
    const fs::path link = c.make();
    SaveLines(link.string(), {"new"});
    EXPECT_TRUE(fs::is_symlink(link)) << c.what;
    EXPECT_EQ(Read(c.target), "new\r\n") << c.what;
    EXPECT_EQ(Mode(c.target), 0600u) << c.what;
  }
  // A dangling link: the file it names is created.
  fs::create_symlink("real/new.kestrel", dir / "dangling.kestrel");
  SaveLines((dir / "dangling.kestrel").string(), {"first"});
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.kestrel"));
  EXPECT_EQ(Read(dir / "real" / "new.kestrel"), "first\r\n");
}

TEST_F(TextFileTest, ReadOnlyFileIsRefusedAndKept) {
  const fs::path p = dir / "prefs.kestrel";
  Write(p, "old\r\n");
  ::chmod(p.c_str(), 0444);
  try {
    SaveLines(p.string(), {"new"});
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("prefs.kestrel"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Read(p), "old\r\n");
  EXPECT_EQ(Mode(p), 0444u);
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.kestrel"});
}

}  // namespace
}  // namespace kestrel
