// DiContainer::DescribeBindings and the text of a binding description, apart from the container's
// binding and resolution code.

#include <string>
#include <string_view>
#include <vector>

#include "platform/di/BindingDescription.hpp"
#include "platform/di/DiContainer.hpp"

namespace di {
namespace {

// GCC writes an unnamed namespace "{anonymous}", Clang "(anonymous namespace)".
std::string PortableTypeName(std::string_view name) {
  std::string text(name);
  constexpr std::string_view clangSpelling = "(anonymous namespace)";
  constexpr std::string_view portable = "{anonymous}";
  for (std::size_t at = text.find(clangSpelling); at != std::string::npos; at = text.find(clangSpelling, at)) {
    text.replace(at, clangSpelling.size(), portable);
    // Resumes just past the shorter replacement, so a name with several unnamed namespaces has
    // each one rewritten without rescanning text already done.
    at += portable.size();
  }
  return text;
}

}  // namespace

// A key IFoo with id "main" made by Foo gives `IFoo "main" <- single Foo`; with an empty id the
// quoted part is left out.
std::string BindingDescription::Line() const {
  std::string line = type;
  if (!id.empty()) line += " \"" + id + "\"";
  line += " <- ";
  line += producer;
  return line;
}

std::string DescriptionText(const std::vector<BindingDescription>& bindings) {
  std::string text;
  for (const BindingDescription& binding : bindings) {
    text += binding.Line();
    text += '\n';
  }
  return text;
}

std::vector<BindingDescription> DiContainer::DescribeBindings() const {
  std::vector<BindingDescription> described;
  described.reserve(bindingLog_.size());
  // Walks the log rather than bindings_, whose unordered map keeps no binding order across types.
  for (const BindingEntry& entry : bindingLog_) {
    BindingDescription& binding = described.emplace_back();
    binding.type = PortableTypeName(entry.type.Name());
    binding.id = entry.id;
    // A getter's index counts into getters_, not records_, so it must be handled before the record
    // lookup below.
    if (entry.producer.cast == nullptr) {
      binding.producer = "getter";
      continue;
    }
    const Record& record = records_[entry.producer.index];
    // Ownership is tested first, as lazy only matters for objects the container makes; each prefix
    // ends in the space before the class name.
    const char* kind = !record.owned ? "instance " : record.lazy ? "lazy single " : "single ";
    binding.producer = kind + PortableTypeName(record.ops->type.Name());
  }
  return described;
}

}  // namespace di
