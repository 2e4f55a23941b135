/*
 * Exercises atomic replacement of whole files, bounded reading and the removal of leftover
 * temporary files against a real scratch folder. Writes are checked by reading the target back and
 * by listing the folder, so a lost old version and a forgotten temporary file both show. Failures
 * are provoked with real conditions: a missing folder, a folder as the target and a process file
 * size limit. The clean-up is then tried beside living and ended processes and beside a writing
 * thread. Last, child processes are killed during writes, and each round continues from the
 * version the previous one left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestSupport.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

TEST(AtomicFileTest, EachWriteReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
  TemporaryFolder folder;
  const fs::path path = folder / "userSaveData.json";
  // Holds each of the 256 byte values once, so a zero byte that ended the content early or a
  // translated line ending would change what is read back.
  std::string binary(256, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i);
  // Long content is followed by shorter and then by empty content: if the file were overwritten
  // without being cut, the tail of the old version would remain.
  const std::vector<std::string> versions = {
      "{\"level\": 1}", std::string(3 * 1024 * 1024 + 17, 'x'),  // larger than any single write is likely to take
      "short",          "",
      binary,
  };

  // A missing file reads as nullopt, which differs from the empty string that the "" version must
  // give back.
  EXPECT_EQ(ReadWholeFile(path), std::nullopt);
  for (const std::string& content : versions) {
    WriteFileAtomically(path, content);
    EXPECT_EQ(ReadWholeFile(path), content);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"userSaveData.json"});
  }
}

TEST(AtomicFileTest, AFailedWriteThrowsLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<fs::path(const TemporaryFolder&)> prepare;  // returns the target
    // When set, the largest file size in bytes the process may write during the attempt; nullopt
    // leaves the limit alone.
    std::optional<rlim_t> fileSizeLimit;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"missing folder", [](const TemporaryFolder& f) { return f / "missing" / "save.json"; }, std::nullopt,
       "No such file or directory"},
      {"target is a folder",
       [](const TemporaryFolder& f) {
         fs::create_directory(f / "save.json");
         test::WriteBytes(f / "save.json" / "inside", "old");
         return f / "save.json";
       },
       std::nullopt, "Is a directory"},
      {"no room for the new content",
       [](const TemporaryFolder& f) {
         test::WriteBytes(f / "save.json", "old content");
         return f / "save.json";
       },
       1024, "File too large"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const fs::path target = c.prepare(folder);
    const std::vector<std::string> namesBefore = folder.Names();
    // Stays nullopt for the missing file and the folder target, which have no old content to
    // compare; for them only the list of names is checked.
    const std::optional<std::string> before = fs::is_regular_file(target) ? ReadWholeFile(target) : std::nullopt;
    try {
      // Declared inside the try block so that it is destroyed before the handler and the checks
      // below run. It is set only after prepare has written the old file.
      std::optional<test::ScopedFileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(*c.fileSizeLimit);
      // 65536 bytes against a limit of 1024: in the last case the new content cannot fit, while
      // the old content must survive.
      WriteFileAtomically(target, std::string(size_t{64} * 1024, 'n'));
      ADD_FAILURE() << "the write succeeded";
    } catch (const FileWriteError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(target.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(folder.Names(), namesBefore);
    if (before) {
      EXPECT_EQ(ReadWholeFile(target), before);
    }
  }
}

TEST(AtomicFileTest, ReadingAnExistingFileThatCannotBeReadThrows) {
  TemporaryFolder folder;
  fs::create_directory(folder / "folder");
  // Something exists at this path, so nullopt would wrongly report it as missing; a caller could
  // then take stored data for absent.
  EXPECT_THROW(ReadWholeFile(folder / "folder"), FileReadError);
}

TEST(AtomicFileTest, AnOutsideFileIsReadOnlyWhenItIsARegularFileWithinTheLimit) {
  TemporaryFolder folder;
  test::WriteBytes(folder / "small.json", "[1, 2]");
  test::WriteBytes(folder / "large.json", std::string(100, 'x'));
  fs::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

  // The limit is inclusive: the content is exactly 6 bytes long and 6 are allowed.
  EXPECT_EQ(ReadRegularFile(folder / "small.json", 6), "[1, 2]");
  EXPECT_EQ(ReadRegularFile(folder / "missing.json", 6), std::nullopt);

  struct Case {
    fs::path path;
    std::string reason;
  };
  const std::vector<Case> refused = {
      {folder / "large.json", "larger than the limit of 99 bytes"},
      {folder / "folder", "not a regular file"},
      {folder / "fifo", "not a regular file"},  // opening it must not wait for a writer
      {"/dev/zero", "not a regular file"},
  };
  for (const Case& c : refused) {
    try {
      // One byte less than the 100 bytes of large.json, so that case sits just past the boundary.
      ReadRegularFile(c.path, 99);
      ADD_FAILURE() << c.path << " was read";
    } catch (const FileReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(AtomicFileTest, OnlyTemporaryFilesOfProcessesThatStoppedAreRemoved) {
  TemporaryFolder folder;
  const std::string ended = std::to_string(test::EndedProcessId());
  const std::string self = std::to_string(getpid());
  // A running process that is not this one: a child that waits until it is told to stop.
  int fds[2];
  // The child blocks reading this pipe, and closing the parent's write end later gives it end of
  // file. This keeps its process id alive for exactly as long as the clean-up needs it.
  ASSERT_EQ(pipe(fds), 0);
  const pid_t runningChild = fork();
  ASSERT_GE(runningChild, 0);
  if (runningChild == 0) {
    // The child must drop its own copy of the write end; otherwise its read would never see end of
    // file and the waitpid at the end would hang.
    close(fds[1]);
    char byte;
    (void)!read(fds[0], &byte, 1);
    // Leaves without running the exit handlers or flushing the buffers that the child inherited
    // from the test process.
    _exit(0);
  }
  close(fds[0]);
  const std::string running = std::to_string(runningChild);

  const std::vector<std::string> removed = {
      ".userSaveData.json.tmp-" + ended + "-0-2845146237",
      ".analytics.jsonl.tmp-" + ended + "-17-1",
      // This process's id, but no write of this process: left by an earlier process of that id.
      ".userSaveData.json.tmp-" + self + "-4000000000-5",
  };
  // The first name belongs to a living process. Most others miss the pattern by one detail: no
  // leading dot, an empty file name, an empty process id, a letter for a number, or two or four
  // numbers where three are needed.
  const std::vector<std::string> kept = {
      ".userSaveData.json.tmp-" + running + "-0-2845146237",
      "userSaveData.json",
      "userSaveData.json.tmp-" + ended + "-0-1",
      ".userSaveData.json.tmp-" + ended + "-0",
      ".userSaveData.json.tmp-" + ended + "-0-1-2",
      ".userSaveData.json.tmp-" + ended + "-0-1-",
      ".userSaveData.json.tmp-" + ended + "-x-1",
      ".userSaveData.json.tmp--0-1",
      ".tmp-" + ended + "-0-1",
      ".notes.txt",
  };
  for (const std::string& name : removed) test::WriteBytes(folder / name, "partial");
  for (const std::string& name : kept) test::WriteBytes(folder / name, "someone's");
  // This folder and the link below have names that match the pattern in full, so only their file
  // type can save them from removal.
  fs::create_directory(folder / (".folder.tmp-" + ended + "-0-1"));
  fs::create_symlink(folder / "userSaveData.json", folder / (".link.tmp-" + ended + "-0-1"));

  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.Path()), removed.size());
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(test::ReadBytes(folder / name), "someone's") << name;
  EXPECT_TRUE(fs::is_directory(folder / (".folder.tmp-" + ended + "-0-1")));
  EXPECT_TRUE(fs::is_symlink(folder / (".link.tmp-" + ended + "-0-1")));
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "missing"), 0u);

  // Only now may the child end: had it stopped before the clean-up, its temporary file would have
  // counted as stale. The waitpid then reaps it.
  close(fds[1]);
  waitpid(runningChild, nullptr, 0);
}

TEST(AtomicFileTest, TheCleanUpNeverRemovesATemporaryFileOfAWriteUnderWayInThisProcess) {
  TemporaryFolder folder;
  const fs::path path = folder / "userSaveData.json";
  const std::string content(256 * 1024, 's');
  std::atomic<bool> done{false};
  // Needs no lock: the writer thread alone sets it, and this thread reads it only after the join.
  std::string failure;
  std::thread writer([&] {
    try {
      for (int i = 0; i < 200; ++i) WriteFileAtomically(path, content);
    } catch (const FileWriteError& error) {
      failure = error.what();
    }
    // Set after a failed write too, so the clean-up loop below ends in either case.
    done = true;
  });
  size_t removed = 0;
  while (!done) removed += RemoveStaleTemporaryFiles(folder.Path());
  writer.join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(removed, 0u);
  EXPECT_TRUE(ReadWholeFile(path) == content);
}

TEST(AtomicFileTest, AProcessKilledWhileWritingLeavesTheOldOrTheNewFile) {
  TemporaryFolder folder;
  const fs::path path = folder / "save.json";
  // Version n is kSize copies of one letter, so a torn or half-written file shows at once.
  constexpr size_t kSize = size_t{512} * 1024;
  // Letters repeat after 26 versions, but the checks compare only versions n and n + 1, which
  // always differ: 25 gives 'z' and 26 gives 'a' again.
  const auto version = [](int32_t n) { return std::string(kSize, static_cast<char>('a' + n % 26)); };
  // Gives the first round an old version to fall back on, so the file must exist even when the
  // child is killed before its first write completes.
  WriteFileAtomically(path, version(0));

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<useconds_t> delay(1000, 30000);
  int32_t written = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t start = written;
    const test::KillResult result = test::RunThenKill(
        [&](int reportFd) {
          for (int32_t n = start + 1;; ++n) {
            WriteFileAtomically(path, version(n));
            // Reported only after the write has returned, so a number that arrives stands for a
            // completed replacement.
            test::Report(reportFd, n);
          }
        },
        delay(random));
    ASSERT_TRUE(result.killed) << "the child stopped on its own";
    // With no report the count stays as it was: if it was 5, the file must now hold version 5 or
    // 6.
    if (!result.reported.empty()) written = result.reported.back();

    const std::optional<std::string> content = ReadWholeFile(path);
    ASSERT_TRUE(content.has_value());
    // The last completed write, or the one after it if the kill came just after its rename.
    const bool last = *content == version(written);
    const bool next = *content == version(written + 1);
    EXPECT_TRUE(last || next) << "size " << content->size();
    // Catches up with an unreported write. If 12 was reported but 13 is on disk, the next child
    // starts at 14 and the next check accepts 13 or 14.
    if (next) ++written;
  }
  EXPECT_GT(written, 0) << "no write ever completed, so nothing was checked";
}

}  // namespace
}  // namespace storage
