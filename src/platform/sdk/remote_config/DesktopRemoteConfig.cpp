#include "platform/sdk/remote_config/DesktopRemoteConfig.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/remote_config/RemoteConfigFile.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace sdk {
namespace {

double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(engine::Runtime& runtime, std::filesystem::path file,
                                         DesktopRemoteConfigOptions options)
    : runtime_(runtime), file_(std::move(file)), options_(options) {
  SetFetchDelay(options.fetchDelaySeconds);
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  life_.Kill();
  for (auto& [id, pending] : pending_) {
    pending.delay.Dispose();
    pending.deadline.Dispose();
  }
  WaitForFileReads();
}

void DesktopRemoteConfig::SetFetchDelay(double seconds) {
  options_.fetchDelaySeconds = std::min(NonNegative(seconds), kMaxAnswerSeconds);
}

void DesktopRemoteConfig::SetDefaults(const RemoteValues& defaults, std::string_view ns) {
  store_.SetDefaults(defaults, ns);
}

bool DesktopRemoteConfig::Activate() { return store_.Activate(); }

ConfigValue DesktopRemoteConfig::GetValue(std::string_view key, std::string_view ns) const {
  return store_.Get(key, ns);
}

void DesktopRemoteConfig::Fetch(double cacheAgeSeconds, FetchDone onDone) {
  const double now = runtime_.time().RealTime();
  const double cacheAge = NonNegative(cacheAgeSeconds);
  const uint64_t id = ++nextId_;
  Pending& pending = pending_[id];
  pending.onDone = std::move(onDone);

  if (cacheAge > 0.0 && lastCompletedAt_ && now - *lastCompletedAt_ <= cacheAge) {
    Answer(id, RemoteFetchStatus::Completed);
    return;
  }

  if (options_.fetchFails) {
    pending.read = ReadResult{false, {}};
  } else {
    // The worker touches nothing of this object: it hands its result back through the
    // dispatcher's channel, and the task runs only while this service lives.
    auto channel = runtime_.dispatcher().Channel();
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back([this, channel, watch = life_.Watch(), id, file = file_] {
      ReadResult result;
      std::error_code error;
      if (!std::filesystem::exists(file, error)) {
        logging::Info("Remote config: {} does not exist; no remote values", file.string());
        result.ok = true;
      } else {
        try {
          result.values = LoadRemoteConfig(file);
          result.ok = true;
        } catch (const std::exception& e) {
          logging::Warning("Remote config: fetch failed: {}", e.what());
        }
      }
      channel->Post(watch, [this, id, result = std::move(result)]() mutable { ReadFinished(id, std::move(result)); });
    });
  }

  auto watch = life_.Watch();
  pending.delay = runtime_.scheduler().Schedule(rx::TimeKind::Real, options_.fetchDelaySeconds, [this, watch, id] {
    if (!watch.expired()) DelayOver(id);
  });
  pending.deadline = runtime_.scheduler().Schedule(rx::TimeKind::Real, kMaxAnswerSeconds, [this, watch, id] {
    if (watch.expired()) return;
    logging::Warning("Remote config: the fetch did not finish within {} s", kMaxAnswerSeconds);
    Answer(id, RemoteFetchStatus::Faulted);
  });
}

void DesktopRemoteConfig::WaitForFileReads() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(workersMutex_);
    running.swap(workers_);
  }
  for (auto& worker : running)
    if (worker.joinable()) worker.join();
}

void DesktopRemoteConfig::ReadFinished(uint64_t id, ReadResult result) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;  // answered already (the deadline passed)
  it->second.read = std::move(result);
  TryAnswer(id);
}

void DesktopRemoteConfig::DelayOver(uint64_t id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  it->second.delayOver = true;
  TryAnswer(id);
}

void DesktopRemoteConfig::TryAnswer(uint64_t id) {
  Pending& pending = pending_.at(id);
  if (!pending.delayOver || !pending.read) return;
  if (!pending.read->ok) {
    Answer(id, RemoteFetchStatus::Faulted);
    return;
  }
  store_.SetFetched(pending.read->values);
  lastCompletedAt_ = runtime_.time().RealTime();
  Answer(id, RemoteFetchStatus::Completed);
}

void DesktopRemoteConfig::Answer(uint64_t id, RemoteFetchStatus status) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  FetchDone onDone = std::move(it->second.onDone);
  it->second.delay.Dispose();
  it->second.deadline.Dispose();
  pending_.erase(it);
  logging::Info("Remote config: fetch {}", RemoteFetchStatusName(status));
  if (onDone) runtime_.Post(life_, [onDone = std::move(onDone), status] { onDone(status); });
}

}  // namespace sdk
