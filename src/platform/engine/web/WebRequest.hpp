#pragma once
// WebRequest: fetches a text or the raw bytes by address and hands them to the main thread in a
// later frame.
//
// The program ships its files, so an address names a local file:
//   - an absolute path ("/opt/velmora/assets/a.json"), read as it is;
//   - a relative path ("Configuration/a.json"), read from the application's streaming-assets
//     folder (from the working folder when none is set);
//   - a file address: "file:///opt/a.json", "file:/opt/a.json" or "file://localhost/opt/a.json",
//     percent escapes decoded, any "?query" or "#fragment" ignored.
// http: and https: addresses are refused with an error text, as are other schemes and file
// addresses that name another host or a relative path.
//
// GetText and GetBytes run on the main thread of a runtime. The file (a regular file only, so a
// read never waits on a pipe or device) is read at the call and the result is posted; the
// completion runs on the main thread in the next frame, never inside the call, and exactly once
// unless the request is cancelled first. The frame of arrival is therefore the same on every
// run, however loaded the machine. A failure's error
// text is one line naming the address or file and the reason. The text is the file's bytes
// without a UTF-8 byte-order mark; the bytes are the file's bytes as they are.
//
// The handle is a copyable reference to the request; dropping it does not cancel the request.
// Cancel (main thread) makes sure the completion never runs and releases it at once. A result
// whose runtime has gone is dropped.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebTextResult {
  std::string text;
  std::string error;  // empty on success
  bool Succeeded() const { return error.empty(); }
};

struct WebBytesResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
  bool Succeeded() const { return error.empty(); }
};

// The file an address names, or why it names none.
struct ResolvedAddress {
  std::filesystem::path path;
  std::string error;  // empty when `path` is set
};

class WebRequest {
 public:
  using Completion = std::function<void(const WebTextResult&)>;
  using BytesCompletion = std::function<void(const WebBytesResult&)>;

  // An empty handle (no request).
  WebRequest() = default;

  // Starts fetching `address` for the current runtime (std::logic_error when there is none;
  // std::invalid_argument when `onDone` is empty).
  static WebRequest GetText(std::string address, Completion onDone);
  // The same for the file's bytes, unchanged.
  static WebRequest GetBytes(std::string address, BytesCompletion onDone);

  // Where `address` points, relative paths taken from `streamingAssets`. No file is touched.
  static ResolvedAddress ResolveAddress(std::string_view address, const std::filesystem::path& streamingAssets);

  // Main thread. The completion will not run; idempotent; nothing for an empty handle.
  void Cancel();
  // Started, not cancelled and not completed yet.
  bool Pending() const;

 private:
  struct State;
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  template <typename Result, typename OnDone>
  static WebRequest Start(std::string address, OnDone onDone, const char* caller);

  std::shared_ptr<State> state_;
};

}  // namespace engine
