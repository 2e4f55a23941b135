/*
 * Resolves an address to a local path, reads that file during the call and posts the result to the
 * runtime's dispatcher, which runs the completion later. GetText and GetBytes differ in the result
 * type they give to Start; overloads of Slot, Read and Deliver follow from that type. A failure to
 * resolve or read travels the same route, as a result with an error text. The State is shared by
 * the handles and the posted closure, so a request survives its handle being dropped, while Cancel
 * reaches the completion through it.
 */
#include "platform/engine/web/WebRequest.hpp"

#include "platform/engine/Dispatcher.hpp"
#include "platform/engine/LifeToken.hpp"
#include "platform/engine/Runtime.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

struct WebRequest::State {
  // Killed by Cancel: the posted result is then dropped unrun.
  LifeToken life;
  // Main thread only: the one set is cleared when it runs or when the request is cancelled.
  Completion onText;
  // Start fills just one of the two slots, the one that matches its result type.
  BytesCompletion onBytes;

  bool Waiting() const { return static_cast<bool>(onText) || static_cast<bool>(onBytes); }
  // Emptying the functions also destroys whatever they captured.
  void Release() {
    onText = nullptr;
    onBytes = nullptr;
  }
  void Deliver(const WebTextResult& result) { Run(onText, result); }
  void Deliver(const WebBytesResult& result) { Run(onBytes, result); }

  // The pointer is never read; its type alone selects the slot, so Start can pass null.
  Completion& Slot(const WebTextResult*) { return onText; }
  BytesCompletion& Slot(const WebBytesResult*) { return onBytes; }

 private:
  template <typename F, typename Result>
  static void Run(F& slot, const Result& result) {
    if (!slot) return;
    // Moved out before the call, so Pending() is already false inside the completion, and a
    // Cancel() made there does not destroy the function that is running.
    F done = std::move(slot);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    slot = nullptr;
    done(result);
  }
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Reason(int error) { return std::generic_category().message(error); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The scheme of an address ("file" of "file:///a"), or empty when it has none: letters, digits,
// '+', '-' and '.' starting with a letter, before the first ':'.
std::string_view SchemeOf(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    // "a/b:c" has no scheme, since '/' is not allowed in one, and is treated as a path. "C:/x"
    // does have one, "C", and is refused later as unsupported.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return address.substr(0, colon);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; false on a malformed escape or an encoded NUL.
bool PercentDecode(std::string_view text, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must exist: in "a%4" the '%' is at 1 and 1 + 2 reaches the size 3, so it is
    // malformed.
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    // "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
    const char c = static_cast<char>(high * 16 + low);
    // A NUL would cut the path short where it is passed on as a C string.
    if (c == '\0') return false;
    decoded.push_back(c);
    // Decoded characters are not examined again, so "%2541" becomes "%41" and not "A".
    i += 2;
  }
  return true;
}

ResolvedAddress Failure(std::string_view address, const std::string& reason) {
  return {{}, "Cannot fetch \"" + std::string(address) + "\": " + reason};
}

ResolvedAddress ResolveFileAddress(std::string_view address) {
  std::string_view rest = address.substr(5);  // after "file:"
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !EqualsIgnoringCase(host, "localhost"))
      return Failure(address, "a file address must name this machine, not \"" + std::string(host) + "\"");
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  // Cut before decoding, so an escaped "%3F" stays in the file name as a '?'.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.empty() || rest.front() != '/') return Failure(address, "a file address needs an absolute path");
  std::string path;
  if (!PercentDecode(rest, path)) return Failure(address, "malformed percent escape");
  return {std::filesystem::path(path).lexically_normal(), {}};
}

// Reads the whole regular file at `path` into `out`; the error text, or
// empty on success.
template <typename Buffer>
std::string ReadFileInto(const std::filesystem::path& path, Buffer& out) {
  const auto fail = [&](const std::string& reason) {
    // Drops bytes read before the error, so a failed result carries no partial content.
    out.clear();
    return "Cannot read " + path.string() + ": " + reason;
  };
  // Checked first so that a FIFO or a device never blocks the read.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(Reason(errno));
  if (!S_ISREG(info.st_mode)) return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file");
  // O_NONBLOCK keeps the open from waiting should the path have become a FIFO since the check;
  // O_CLOEXEC keeps the descriptor out of programs started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(Reason(errno));
  // The size is only a hint to save reallocations; the loop reads until end of file, even if the
  // file has changed length.
  if (info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      // A signal interrupted the read before any data arrived, so it is simply tried again.
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return fail(Reason(error));
    }
    if (count == 0) break;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    out.insert(out.end(), bytes, bytes + count);
  }
  ::close(fd);
  return {};
}

void Read(const std::filesystem::path& path, WebTextResult& result) {
  result.error = ReadFileInto(path, result.text);
  // substr shortens itself for texts under three bytes, and after a failure the text is empty, so
  // neither case matches.
  if (std::string_view(result.text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
    result.text.erase(0, kByteOrderMark.size());
}

void Read(const std::filesystem::path& path, WebBytesResult& result) {
  result.error = ReadFileInto(path, result.bytes);
}

template <typename Result>
Result Failed(std::string error) {
  Result result;
  result.error = std::move(error);
  return result;
}

}  // namespace

ResolvedAddress WebRequest::ResolveAddress(std::string_view address, const std::filesystem::path& streamingAssets) {
  if (address.empty()) return Failure(address, "the address is empty");
  if (address.find('\0') != std::string_view::npos) return Failure(address, "the address holds a NUL character");
  const std::string_view scheme = SchemeOf(address);
  if (EqualsIgnoringCase(scheme, "file")) return ResolveFileAddress(address);
  if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https"))
    return Failure(address, "web addresses are not supported; this program reads only the files it ships");
  if (!scheme.empty()) return Failure(address, "unsupported address scheme \"" + std::string(scheme) + "\"");
  // A plain path is taken literally: "%20", '?' and '#' stay part of the file name, unlike in a
  // file address.
  std::filesystem::path path(address);
  if (path.is_relative() && !streamingAssets.empty()) path = streamingAssets / path;
  return {path.lexically_normal(), {}};
}

template <typename Result, typename OnDone>
WebRequest WebRequest::Start(std::string address, OnDone onDone, const char* caller) {
  // Thrown at the call, since without a completion nobody could receive an error result.
  if (!onDone) throw std::invalid_argument(std::string(caller) + ": a completion is required");
  Runtime& runtime = Runtime::Current();
  auto state = std::make_shared<State>();
  state->Slot(static_cast<const Result*>(nullptr)) = std::move(onDone);
  std::shared_ptr<PostChannel> channel = runtime.dispatcher().Channel();
  std::weak_ptr<const void> life = state->life.Watch();

  ResolvedAddress resolved = ResolveAddress(address, runtime.application().StreamingAssetsPath());
  if (!resolved.error.empty()) {
    // Still answered in a later frame, like any other result.
    channel->Post(life, [state, result = Failed<Result>(std::move(resolved.error))] { state->Deliver(result); });
    return WebRequest(state);
  }
  // The shipped files are small and local: read at once, handed over in the next frame. So the
  // frame a result arrives in never depends on how busy the machine is, and a headless run plays
  // the same every time.
  Result result;
  Read(resolved.path, result);
  // The closure owns the state, which owns the token, so the token dies early only through Cancel.
  channel->Post(life, [state, result = std::move(result)] { state->Deliver(result); });
  return WebRequest(state);
}

WebRequest WebRequest::GetText(std::string address, Completion onDone) {
  return Start<WebTextResult>(std::move(address), std::move(onDone), "WebRequest::GetText");
}

WebRequest WebRequest::GetBytes(std::string address, BytesCompletion onDone) {
  return Start<WebBytesResult>(std::move(address), std::move(onDone), "WebRequest::GetBytes");
}

void WebRequest::Cancel() {
  if (!state_) return;
  // Killing the token stops the queued result; Release then frees the captures now instead of when
  // the queue drops the closure.
  state_->life.Kill();
  state_->Release();
}

// The token covers cancellation and Waiting() covers delivery, which empties the slot but leaves
// the token alive.
bool WebRequest::Pending() const { return state_ && state_->life.IsAlive() && state_->Waiting(); }

}  // namespace engine
