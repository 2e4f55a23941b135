/*
 * Fits the storage functions to the text-file contract, turning an absent result into an exception
 * and dropping a leading byte-order mark.
 */
#include "core/io/Services/IoService.hpp"

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace Common::IO {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool IoService::FileExists(const std::string& path) {
  std::error_code ignored;
  // The error_code overload reports failure as false instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

std::string IoService::ReadFile(const std::string& path) {
  std::optional<std::string> content = storage::ReadWholeFile(path);
  if (!content) throw storage::FileReadError("Cannot read " + path + ": " + std::generic_category().message(ENOENT));
  // A file shorter than the mark compares unequal, since substr clamps.
  if (std::string_view(*content).substr(0, kByteOrderMark.size()) == kByteOrderMark)
    content->erase(0, kByteOrderMark.size());
  return std::move(*content);
}

void IoService::WriteDataToFile(const std::string& data, const std::string& path) {
  storage::WriteFileAtomically(path, data);
}

}  // namespace Common::IO
