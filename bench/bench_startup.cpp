// Start-up of the program as a player's machine sees it: process start to exit of
// `velmora --headless --frames 1` (boot scene, then the main scene), with a warm data folder.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessOneFrameProcess(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / "velmora-bench-startup";
  std::vector<std::string> args{VELMORA_BINARY, "--headless", "--frames", "1", "--data-dir", data.string()};
  if (RunOnce(args) != 0) {
    state.SkipWithError("velmora --headless --frames 1 failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunOnce(args));
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessOneFrameProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
