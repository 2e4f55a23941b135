#pragma once
// DesktopRemoteConfig: the remote-configuration service of a desktop run. The "remote" values
// are the JSON file given to the constructor (by default remote_config.json in the data
// folder; format in RemoteConfigFile.hpp).
//
// - A fetch reads the file on a worker thread and answers on the main thread once both the
//   read has finished and `fetchDelaySeconds` of real time (the runtime's clock) have passed:
//   Completed with the file's values (none when the file does not exist), or Faulted when the
//   file cannot be read or parsed (logged) or when `fetchFails` is set. The answer comes no
//   later than kMaxAnswerSeconds after the fetch: a read still running then answers Faulted and
//   its result is dropped. Every answer is posted, so it never comes inside Fetch.
// - A fetch within `cacheAgeSeconds` of the last completed one answers Completed from that one
//   without reading the file again (and with nothing new to activate).
// - Answers whose service is gone are dropped; the destructor waits for running reads. The
//   service must be destroyed before the runtime it was given.

#include "platform/engine/LifeToken.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "platform/sdk/remote_config/RemoteConfigStore.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

struct DesktopRemoteConfigOptions {
  double fetchDelaySeconds = 0.5;
  bool fetchFails = false;
};

class DesktopRemoteConfig final : public IRemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  static constexpr double kMaxAnswerSeconds = 10.0;

  DesktopRemoteConfig(engine::Runtime& runtime, std::filesystem::path file, DesktopRemoteConfigOptions options = {});
  DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
  DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;
  ~DesktopRemoteConfig() override;

  static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder) { return dataFolder / kFileName; }

  // Apply to fetches that begin afterwards. A delay that is negative or not a number is 0; one
  // beyond kMaxAnswerSeconds is cut to it.
  void SetFetchDelay(double seconds);
  void SetFetchFails(bool fails) { options_.fetchFails = fails; }

  void SetDefaults(const RemoteValues& defaults, std::string_view ns = {}) override;
  void Fetch(double cacheAgeSeconds, FetchDone onDone) override;
  bool Activate() override;
  ConfigValue GetValue(std::string_view key, std::string_view ns = {}) const override;

  // Blocks until every file read started so far has finished and posted its result (tests and
  // repeatable headless runs use it; the answer itself still comes in a later frame).
  void WaitForFileReads();

 private:
  struct ReadResult {
    bool ok = false;
    RemoteValues values;
  };
  struct Pending {
    FetchDone onDone;
    std::optional<ReadResult> read;
    bool delayOver = false;
    rx::Subscription delay;
    rx::Subscription deadline;
  };

  void ReadFinished(uint64_t id, ReadResult result);
  void DelayOver(uint64_t id);
  void TryAnswer(uint64_t id);
  void Answer(uint64_t id, RemoteFetchStatus status);

  engine::Runtime& runtime_;
  std::filesystem::path file_;
  DesktopRemoteConfigOptions options_;
  RemoteConfigStore store_;
  std::map<uint64_t, Pending> pending_;
  uint64_t nextId_ = 0;
  std::optional<double> lastCompletedAt_;  // real time of the last completed fetch
  std::mutex workersMutex_;
  std::vector<std::thread> workers_;
  engine::LifeToken life_;
};

}  // namespace sdk
