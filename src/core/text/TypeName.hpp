#pragma once
// The short name of a type (without its namespaces), for the texts that name a type:
// TypeName<Velmora::Scripts::Score::ScoreController>() is "ScoreController".

#include "platform/di/TypeId.hpp"

#include <string>
#include <string_view>

namespace Common {

// Drops the namespace qualifiers of the outermost name, keeping template arguments whole.
inline std::string ShortTypeName(std::string_view qualified) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return std::string(qualified.substr(start));
}

template <typename T>
const std::string& TypeName() {
  static const std::string name = ShortTypeName(di::TypeName<T>());
  return name;
}

}  // namespace Common
