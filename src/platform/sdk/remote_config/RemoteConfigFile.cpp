#include "platform/sdk/remote_config/RemoteConfigFile.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace sdk {
namespace {

using Json = nlohmann::json;

// Builds the values straight from the JSON reader's events, in one pass and in time linear in
// the text: the top-level object's entries in the order given, a key given again keeping its
// first place and taking its last value (as the object itself would), a list or an object
// under a key skipped whole. The reader gives every error with its place, a number beyond a
// double's range included.
class ValuesReader final : public Json::json_sax_t {
 public:
  bool null() override { return Skip("null"); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(int64_t{value}); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Put(static_cast<int64_t>(value));
    return Put(static_cast<double>(value));
  }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& /*value*/) override { return Skip("binary"); }  // JSON text has none
  bool start_object(std::size_t /*size*/) override { return Open("object"); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t /*size*/) override { return Open("array"); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) override {
    // The position is just past the token the reader stopped at; the place is where it begins.
    errorOffset_ = position >= token.size() ? position - token.size() : 0;
    errorText_ = error.what();
    return false;
  }

  // Throws RemoteConfigFileError when the text is not JSON or not an object.
  RemoteValues Read(std::string_view text) {
    const bool read = Json::sax_parse(text.begin(), text.end(), this);
    if (errorText_) throw RemoteConfigFileError("not valid JSON at " + Place(text) + ": " + Reason());
    if (!read || !sawObject_) throw RemoteConfigFileError("the remote values must be a JSON object of key to value");
    RemoteValues values;
    values.reserve(entries_.size());
    for (auto& [name, value] : entries_)
      if (value) values.emplace_back(std::move(name), std::move(*value));
    return values;
  }

 private:
  // A value at the top level stops the reading: the text is not an object.
  bool TopLevel() const { return depth_ == 0; }

  bool Put(RemoteValue value) {
    if (TopLevel()) return false;
    if (depth_ == 1) Set(std::move(value));
    return true;
  }
  bool Skip(const char* kind) {
    if (TopLevel()) return false;
    if (depth_ == 1) {
      logging::Warning("Remote config: \"{}\" holds a {}, not a bool, number or text; skipped", key_, kind);
      Set(std::nullopt);
    }
    return true;
  }
  bool Open(const char* kind) {
    if (TopLevel()) {
      if (std::string_view(kind) != "object") return false;
      sawObject_ = true;
    } else if (!Skip(kind)) {
      return false;
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  void Set(std::optional<RemoteValue> value) {
    const auto [at, added] = index_.try_emplace(key_, entries_.size());
    if (added)
      entries_.emplace_back(key_, std::move(value));
    else
      entries_[at->second].second = std::move(value);
  }

  // "line L, column C" (C counts bytes) of the error.
  std::string Place(std::string_view text) const {
    const std::size_t at = std::min(errorOffset_, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }
  // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." ->
  // "syntax error ...", the place being given apart.
  std::string Reason() const {
    std::string why = *errorText_;
    if (const auto bracket = why.find("] "); why.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
      why.erase(0, bracket + 2);
    if (why.rfind("parse error", 0) == 0) {
      if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
    }
    return why;
  }

  int depth_ = 0;
  bool sawObject_ = false;
  std::string key_;
  std::vector<std::pair<std::string, std::optional<RemoteValue>>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t errorOffset_ = 0;
  std::optional<std::string> errorText_;
};

}  // namespace

RemoteValues ParseRemoteConfig(std::string_view text) { return ValuesReader().Read(text); }

RemoteValues LoadRemoteConfig(const std::filesystem::path& file) {
  std::optional<std::string> text;
  try {
    text = storage::ReadRegularFile(file, kMaxRemoteConfigBytes);
  } catch (const storage::FileReadError& e) {
    throw RemoteConfigFileError(e.what());  // names the file and the rule it broke
  }
  if (!text) throw RemoteConfigFileError(file.string() + ": no such file");
  try {
    return ParseRemoteConfig(*text);
  } catch (const RemoteConfigFileError& e) {
    throw RemoteConfigFileError(file.string() + ": " + e.what());
  }
}

}  // namespace sdk
