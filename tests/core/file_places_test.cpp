// Where the files live: portable beside the program, or installed (data from the installed
// folder, the user's files in $XDG_CONFIG_HOME/kestrel), the same rule for both programs; the
// user's folder made on first need; a read-only copy's settings carried over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "core/file_places.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class FilePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("kestrel_fp_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "bin");
  }
  void TearDown() override {
    fs::permissions(root / "bin", fs::perms::owner_all);
    fs::remove_all(root);
  }
  void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x\r\n";
  }
  // The environment as a table; a missing name is unset.
  EnvironmentLookup Env(std::map<std::string, std::string> vars) {
    env = std::move(vars);
    return [this](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
  }
  fs::path root;
  std::map<std::string, std::string> env;
};

TEST_F(FilePlacesTest, PortableWhereTheProgramsFolderHoldsTheDataAndCanBeWritten) {
  Touch(root / "bin" / "states.txt");
  const FilePlaces p = ChooseFilePlaces((root / "bin").string(), Env({{"HOME", "/home/ham"}, {"XDG_CONFIG_HOME", "/cfg"}}));
  EXPECT_TRUE(p.portable);
  EXPECT_EQ(p.data, (root / "bin").string());
  EXPECT_EQ(p.user, (root / "bin").string());
  EXPECT_EQ(UserFileToRead(p, "prefs.kestrel"), (root / "bin" / "prefs.kestrel").string());
}

TEST_F(FilePlacesTest, InstalledDataAndTheUsersFolderByXdg) {
  // No states.txt beside the program, and the installed data folder beside bin/: an installed
  // program, as in /usr/bin.
  Touch(root / "share" / "kestrel" / "states.txt");
  struct Case {
    std::map<std::string, std::string> env;
    std::string user;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ham"}}, "/home/ham/.config/kestrel"},
      {{{"HOME", "/home/ham/"}}, "/home/ham/.config/kestrel"},
      {{{"HOME", "/home/ham"}, {"XDG_CONFIG_HOME", "/srv/cfg"}}, "/srv/cfg/kestrel"},
      {{{"HOME", "/home/ham"}, {"XDG_CONFIG_HOME", "/srv/cfg/"}}, "/srv/cfg/kestrel"},
      // XDG: a relative or empty $XDG_CONFIG_HOME is ignored.
      {{{"HOME", "/home/ham"}, {"XDG_CONFIG_HOME", "cfg"}}, "/home/ham/.config/kestrel"},
      {{{"HOME", "/home/ham"}, {"XDG_CONFIG_HOME", ""}}, "/home/ham/.config/kestrel"},
      // Without $HOME, the home the system knows for the user.
      {{}, "/var/lib/ham/.config/kestrel"},
      {{{"HOME", ""}}, "/var/lib/ham/.config/kestrel"},
  };
  for (const Case& c : cases) {
    const FilePlaces p = ChooseFilePlaces((root / "bin").string(), Env(c.env), "", "/var/lib/ham");
    EXPECT_FALSE(p.portable);
    EXPECT_EQ(p.user, c.user) << (c.env.count("XDG_CONFIG_HOME") ? c.env.at("XDG_CONFIG_HOME") : "-");
    // The installed data folder by the installed layout, beside bin/: <prefix>/share/kestrel.
    EXPECT_EQ(p.data, (root / "share" / "kestrel").string());
  }
  Touch(root / "opt" / "states.txt");
  EXPECT_EQ(ChooseFilePlaces((root / "bin").string(), Env({{"HOME", "/h"}}), (root / "opt").string()).data, (root / "opt").string());
}

TEST_F(FilePlacesTest, AWritableCopyWithoutItsPlaceFileAndNothingInstalledStaysPortable) {
  // The place file deleted from a portable copy: its prefs.kestrel is still read where it is
  // (and the missing place file said as before), not replaced by an empty user folder.
  Touch(root / "bin" / "prefs.kestrel");
  const FilePlaces p = ChooseFilePlaces((root / "bin").string(), Env({{"HOME", "/home/ham"}}));
  EXPECT_TRUE(p.portable);
  EXPECT_EQ(p.user, (root / "bin").string());
  EXPECT_EQ(UserFileToRead(p, "prefs.kestrel"), (root / "bin" / "prefs.kestrel").string());
}

// Runs `what` as an ordinary user: the test's own process when it is not root, else a child
// that has given up root for the user "nobody" (root may write where the rights say no, so a
// folder without write rights would not be read-only to it). The child's words come back as
// the text `what` returned.
std::string AsOrdinaryUser(const fs::path& tree, const std::function<std::string()>& what) {
  if (::geteuid() != 0) return what();
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return "cannot hand the folder to nobody";
  if (::lchown(tree.c_str(), kNobody, kNobody) != 0) return "cannot hand the folder to nobody";
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string words = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? what() : "cannot become nobody";
    (void)!::write(out[1], words.data(), words.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string words;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) words.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return words;
}

TEST_F(FilePlacesTest, AReadOnlyCopyReadsItsDataInPlaceAndCarriesItsSettingsOver) {
  const fs::path bin = root / "bin";
  const fs::path user = root / "home" / ".config" / "kestrel";
  Touch(bin / "states.txt");
  Touch(bin / "prefs.kestrel");
  fs::create_directories(root / "home");
  fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
  const EnvironmentLookup env = Env({{"HOME", (root / "home").string()}});
  // What an ordinary user's program sees, one fact a line.
  const std::string seen = AsOrdinaryUser(root, [&] {
    const FilePlaces p = ChooseFilePlaces(bin.string(), env);
    std::string lines = std::string(p.portable ? "portable" : "installed") + "\n" + p.data + "\n" + p.user + "\n";
    // Until the user's folder has its own, the copy's file is read.
    lines += UserFileToRead(p, "prefs.kestrel") + "\n" + UserFileToRead(p, "tms.kestrel") + "\n";
    std::string error;
    if (!MakeFolder(user.string(), error)) return lines + "cannot make the user's folder: " + error;
    Touch(user / "prefs.kestrel");
    return lines + UserFileToRead(p, "prefs.kestrel") + "\n";
  });
  EXPECT_EQ(seen, "installed\n" + bin.string() + "\n" + user.string() + "\n" + (bin / "prefs.kestrel").string() +
                      "\n" + (user / "tms.kestrel").string() + "\n" + (user / "prefs.kestrel").string() + "\n");
}

TEST_F(FilePlacesTest, TheUsersFolderIsMadeForTheUserAlone) {
  const fs::path folder = root / "home" / ".config" / "kestrel";
  std::string error;
  ASSERT_TRUE(MakeFolder(folder.string(), error)) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(MakeFolder(folder.string(), error)) << "an existing folder is fine: " << error;

  // A file where the folder should be: said, with the name.
  Touch(root / "blocked");
  EXPECT_FALSE(MakeFolder((root / "blocked" / "kestrel").string(), error));
  EXPECT_NE(error.find((root / "blocked").string()), std::string::npos) << error;
  EXPECT_FALSE(MakeFolder((root / "blocked").string(), error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

TEST_F(FilePlacesTest, HelpAndAboutSayTheFolders) {
  const FilePlaces portable{"/opt/kestrel", "/opt/kestrel", true};
  EXPECT_EQ(FilePlacesText(portable), "Files: /opt/kestrel (portable)");
  EXPECT_EQ(FilePlacesHelp(portable).rfind("Files: /opt/kestrel\n", 0), 0u);
  const FilePlaces installed{"/usr/share/kestrel", "/home/ham/.config/kestrel", false};
  EXPECT_EQ(FilePlacesText(installed), "Your files: /home/ham/.config/kestrel  Data: /usr/share/kestrel");
  const std::string help = FilePlacesHelp(installed);
  EXPECT_NE(help.find("): /home/ham/.config/kestrel\n"), std::string::npos) << help;
  EXPECT_NE(help.find("): /usr/share/kestrel\n"), std::string::npos) << help;
}

}  // namespace
}  // namespace kestrel
