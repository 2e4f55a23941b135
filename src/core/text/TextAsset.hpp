#pragma once
// A text read from an asset file, as the game binds it in a container: the whole text and a
// name that says where it came from (the file, for error messages).

#include <filesystem>
#include <string>

namespace Common {

struct TextAsset {
  std::string name;
  std::string text;
};

// The whole file at `path`, named by its path. std::runtime_error, naming the file as "the
// `description`" ("the localisation table ..."), when it is missing or cannot be read.
TextAsset LoadTextAsset(const std::filesystem::path& path, const std::string& description);

}  // namespace Common
