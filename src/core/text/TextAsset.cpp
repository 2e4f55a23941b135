/*
 * ReadWholeFile reports an absent file as an empty optional and a failed read as an exception.
 * Both leave here as a std::runtime_error, the second with the original reason at its end.
 */
#include "core/text/TextAsset.hpp"

#include "platform/storage/AtomicFile.hpp"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Common {

TextAsset LoadTextAsset(const std::filesystem::path& path, const std::string& description) {
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(path);
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot read the " + description + " " + path.string() + ": " + error.what());
  }
  if (!text) throw std::runtime_error("the " + description + " " + path.string() + " does not exist");
  return TextAsset{path.string(), std::move(*text)};
}

}  // namespace Common
