/*
 * Checks how the data folder is chosen, created, probed for writing and cleared of stale temporary
 * files when it is opened. Environment variables come from an in-memory map passed as a lookup
 * function, while the folders are real ones under a scratch root. An explicit path goes first,
 * then an absolute XDG_DATA_HOME, then HOME. The failure cases expect an exception whose message
 * fits on one line and tells which path or variable was at fault.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StorageTestSupport.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

// A stand-in environment, so the tests never change the real one.
class FakeEnvironment {
 public:
  explicit FakeEnvironment(std::map<std::string, std::string> variables) : variables_(std::move(variables)) {}
  // The returned function keeps a pointer to this object and hands out pointers into its strings,
  // so the environment must outlive each use of it. An unset variable gives null, while one set to
  // "" gives an empty string; the cases below need both.
  EnvironmentLookup Lookup() const {
    return [this](const char* name) -> const char* {
      const auto found = variables_.find(name);
      return found == variables_.end() ? nullptr : found->second.c_str();
    };
  }

 private:
  std::map<std::string, std::string> variables_;
};

TEST(DataFolderTest, ResolvesCreatesAndProbesTheFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;  // relative to the scratch folder when it starts with '/'
    bool homeSet;
    // Joined to the scratch root and expected back exactly as given, without the "velmora" that is
    // added under the environment's folders.
    std::optional<std::string> overridePath;
    bool alreadyThere;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME set", "/xdg", true, std::nullopt, false, "xdg/velmora"},
      {"XDG_DATA_HOME without HOME", "/xdg", false, std::nullopt, false, "xdg/velmora"},
      {"XDG_DATA_HOME unset", std::nullopt, true, std::nullopt, false, "home/.local/share/velmora"},
      {"XDG_DATA_HOME relative", "relative/xdg", true, std::nullopt, false, "home/.local/share/velmora"},
      {"XDG_DATA_HOME empty", "", true, std::nullopt, false, "home/.local/share/velmora"},
      {"override wins", "/xdg", true, "custom/deeper/data", false, "custom/deeper/data"},
      {"existing folder is kept", "/xdg", true, std::nullopt, true, "xdg/velmora"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder root;
    std::map<std::string, std::string> variables;
    if (c.xdgDataHome) {
      // Joined as strings because the path operator / would discard the root when its right side
      // is absolute: "/xdg" becomes the root's path followed by "/xdg". Relative and empty values
      // go in unchanged, since the folder must ignore them and fall back to HOME.
      variables["XDG_DATA_HOME"] = !c.xdgDataHome->empty() && c.xdgDataHome->front() == '/'
                                       ? (root.Path().string() + *c.xdgDataHome)
                                       : *c.xdgDataHome;
    }
    if (c.homeSet) variables["HOME"] = (root / "home").string();
    const FakeEnvironment environment(variables);
    const fs::path expected = root / c.expected;
    if (c.alreadyThere) {
      fs::create_directories(expected);
      // Stands for a player's earlier data: opening a folder that already exists must neither
      // empty nor replace it.
      test::WriteBytes(expected / "settings.db", "kept");
    }
    std::optional<fs::path> overridePath;
    if (c.overridePath) overridePath = root / *c.overridePath;

    const DataFolder folder(overridePath, environment.Lookup());

    EXPECT_EQ(folder.Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(folder.File("settings.db"), expected / "settings.db");
    // The probe leaves nothing behind, and what was there stays.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(expected)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, c.alreadyThere ? std::vector<std::string>{"settings.db"} : std::vector<std::string>{});
  }
}

TEST(DataFolderTest, OpeningTheFolderRemovesTemporaryFilesOfWritesThatAProcessKilledLeft) {
  TemporaryFolder root;
  const std::string ended = std::to_string(test::EndedProcessId());
  const fs::path data = root / "data";
  fs::create_directories(data);
  test::WriteBytes(data / "userSaveData.json", "{}");
  for (int i = 0; i < 3; ++i)
    test::WriteBytes(data / (".userSaveData.json.tmp-" + ended + "-" + std::to_string(i) + "-77"), "{\"Last");
  // Starts with a dot like a temporary file but lacks the ".tmp-" part, so it must stay.
  test::WriteBytes(data / ".settings.db.backup", "kept");

  // Constructing the object is the whole action under test; the clean-up needs no further call.
  const DataFolder folder(data);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename());
  // A directory iterator gives entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".settings.db.backup", "userSaveData.json"}));
}

// Whether chmod can stop this process from creating files (it cannot for root).
bool PermissionsAreEnforced(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  // O_EXCL makes the call fail if the name is already taken, so the unlink below can only remove
  // the file made here.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return true;
  close(fd);
  unlink(probe.c_str());
  return false;
}

TEST(DataFolderTest, AFolderThatCannotBeUsedThrowsAOneLineReason) {
  TemporaryFolder root;
  test::WriteBytes(root / "plain-file", "x");
  const fs::path readOnly = root / "read-only";
  fs::create_directory(readOnly);
  // Without the write bit the folder can still be listed and entered, but an ordinary user cannot
  // create files in it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // Running as root (as in CI), a read-only folder is still writable. /proc then stands in: it is a
  // folder in which nobody can create a file, so the write probe fails for the same reason.
  const fs::path unwritable = PermissionsAreEnforced(readOnly) ? readOnly : fs::path("/proc");

  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::optional<fs::path> overridePath;
    std::string namedPath;  // the path the message must name ("" when there is none to name)
    std::string reason;
  };
  // In the first three cases no variable gives a usable base, so the message must mention HOME.
  // The two spellings differ on purpose: "Not a directory" is the system's text for a path that
  // runs through a file, while the lower-case one is expected when the path itself is a file.
  const std::vector<Case> cases = {
      {"nothing to go by", {}, std::nullopt, "", "HOME"},
      {"only a relative XDG_DATA_HOME", {{"XDG_DATA_HOME", "relative"}}, std::nullopt, "", "HOME"},
      {"empty HOME", {{"HOME", ""}}, std::nullopt, "", "HOME"},
      {"path is a file", {}, root / "plain-file", (root / "plain-file").string(), "not a directory"},
      {"parent is a file",
       {},
       root / "plain-file" / "velmora",
       (root / "plain-file" / "velmora").string(),
       "Not a directory"},
      {"unwritable folder", {}, unwritable, unwritable.string(), "not writable"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FakeEnvironment environment(c.variables);
    try {
      // The object must never come into being for these inputs, so the next line is reached only
      // when a bad folder was accepted.
      const DataFolder folder(c.overridePath, environment.Lookup());
      ADD_FAILURE() << "accepted " << folder.Path();
    } catch (const DataFolderError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      // Searching for an empty string succeeds at position 0, so this check passes by itself for
      // the cases that have no path to name.
      EXPECT_NE(message.find(c.namedPath), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace storage
