/*
 * Extracts a readable type name from the compiler's function signature text by cutting out the
 * part after the marker, then removing library noise.
 */
#include "platform/di/TypeId.hpp"

namespace di::detail {

std::string CleanTypeName(std::string_view signature) {
  // GCC writes "... RawTypeName() [with T = X]", Clang "... RawTypeName() [T = X]".
  constexpr std::string_view marker = "T = ";
  const std::size_t open = signature.find('[');
  const std::size_t start = signature.find(marker, open == std::string_view::npos ? 0 : open);
  const std::size_t end = signature.rfind(']');
  // Text of an unexpected shape is returned whole, so a name is still available.
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return std::string(signature);
  // "[with T = int]" yields "int".
  std::string name(signature.substr(start + marker.size(), end - start - marker.size()));

  constexpr std::string_view inlineNamespace = "__cxx11::";
  // Erasing pulls the remaining text back to the same position, so the search resumes there.
  for (std::size_t at = name.find(inlineNamespace); at != std::string::npos; at = name.find(inlineNamespace, at)) {
    name.erase(at, inlineNamespace.size());
  }
  // "A<B<C> >" reads better as "A<B<C>>".
  for (std::size_t at = name.find("> >"); at != std::string::npos; at = name.find("> >", at)) name.erase(at + 1, 1);
  return name;
}

}  // namespace di::detail
