#pragma once
// A text read from an asset file, as the game binds it in a container: the whole text and a
// name that says where it came from (the file, for error messages).

#include <string>

namespace Common {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace Common
