// Whole-file reads and writes of the file service.

#include "core/io/Services/IoService.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using Common::IO::IoService;

// Gives each test a new, empty folder of its own, so the entry counts include just what that test
// created.
class IoServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp creates the folder and overwrites the six X characters in place, so it needs a
    // writable string, which afterwards holds the real path.
    std::string pattern = (fs::temp_directory_path() / "velmora-io-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // The overload with an error code does not throw for a file system error, so cleaning up
    // cannot fail a test that passed.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  std::string RawBytes(const std::string& name) const {
    // Reads around the service and in binary, so an added mark or a changed line break would be
    // seen. A file that cannot be opened also gives an empty string, so an empty result does not
    // prove that the file exists.
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteRaw(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the caller reads it.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
  IoService io;
};

TEST_F(IoServiceTest, WhatIsWrittenIsReadBackAndReplacesTheWholeFile) {
  const std::string path = PathOf("userSaveData.json");
  // Each text replaces the one before; the shorter ones show that no tail is left.
  const std::string texts[] = {
      "{\"LastCompletedLevelId\": \"level_12\", \"LevelSaveData\": {}}",
      "{\"a\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF\"}\r\n",
      "x",
      "",
  };
  for (const std::string& text : texts) {
    io.WriteDataToFile(text, path);
    EXPECT_EQ(RawBytes("userSaveData.json"), text);  // as given: no byte-order mark added
    EXPECT_EQ(io.ReadFile(path), text);
  }
  EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left beside it
}

// One mark at most is removed, and only a whole one at the very start: a doubled mark keeps its
// second copy, and the two bytes EF BB alone stay as text.
TEST_F(IoServiceTest, ReadingDropsOnlyALeadingByteOrderMark) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF{\"a\": 1}", "{\"a\": 1}"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"{\"a\": \"\xEF\xBB\xBF\"}", "{\"a\": \"\xEF\xBB\xBF\"}"},
      {"\xEF\xBB", "\xEF\xBB"},
  };
  for (const Case& c : cases) {
    WriteRaw("f.json", c.bytes);
    EXPECT_EQ(io.ReadFile(PathOf("f.json")), c.text);
  }
}

TEST_F(IoServiceTest, FileExistsOnlyForARegularFile) {
  WriteRaw("present.json", "{}");
  fs::create_directory(folder / "sub");
  fs::create_symlink(folder / "present.json", folder / "link.json");
  EXPECT_TRUE(io.FileExists(PathOf("present.json")));
  // A link is followed to its target, so one that leads to a regular file counts as a file.
  EXPECT_TRUE(io.FileExists(PathOf("link.json")));
  EXPECT_FALSE(io.FileExists(PathOf("missing.json")));
  EXPECT_FALSE(io.FileExists(PathOf("sub")));
  EXPECT_FALSE(io.FileExists(""));
}

TEST_F(IoServiceTest, FailuresNameThePathAndLeaveNothingBehind) {
  fs::create_directory(folder / "sub");
  const std::string missing = PathOf("missing.json");
  const std::string inMissingFolder = PathOf("nowhere/userSaveData.json");
  try {
    io.ReadFile(missing);
    ADD_FAILURE() << "read a missing file";
  } catch (const storage::FileReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot read " + missing + ": No such file or directory");
  }
  EXPECT_THROW(io.ReadFile(PathOf("sub")), storage::FileReadError);
  try {
    io.WriteDataToFile("{}", inMissingFolder);
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const storage::FileWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(inMissingFolder), std::string::npos) << e.what();
  }
  // The target exists but is a folder: the write must fail without replacing it.
  EXPECT_THROW(io.WriteDataToFile("{}", PathOf("sub")), storage::FileWriteError);
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  // The one entry is "sub", so neither failed write left a partial or temporary file in the
  // folder.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

}  // namespace
