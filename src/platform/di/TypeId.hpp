#pragma once
// Type identity for the container: a cheap per-type key and a readable type name.
//
// TypeIdOf<T>() is the address of a variable made once per type, so comparing two ids is a
// pointer comparison and hashing one is free; no RTTI is involved. TypeName<T>() gives the
// qualified name as written in the program ("Velmora::Scripts::Foo", "rx::IObservable<int>"),
// worked out once per type from the compiler's function signature text and kept.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace di {

namespace detail {

// One byte per type; only its address is used. Not const, so that no two can be merged.
template <class T>
inline char typeTag = 0;

template <class T>
constexpr const char* RawTypeName() noexcept {
  return __PRETTY_FUNCTION__;
}

// Cuts the type out of RawTypeName's signature text and tidies the standard library's inline
// namespaces and the space between closing angle brackets away.
std::string CleanTypeName(std::string_view signature);

}  // namespace detail

template <class T>
std::string_view TypeName() {
  static const std::string name = detail::CleanTypeName(detail::RawTypeName<T>());
  return name;
}

class TypeId {
 public:
  template <class T>
  static constexpr TypeId Of() noexcept {
    using U = std::remove_cv_t<T>;
    return TypeId(&detail::typeTag<U>, &TypeName<U>);
  }

  std::string_view Name() const { return name_(); }
  const void* Tag() const noexcept { return tag_; }

  friend bool operator==(TypeId a, TypeId b) noexcept { return a.tag_ == b.tag_; }

 private:
  constexpr TypeId(const void* tag, std::string_view (*name)()) noexcept : tag_(tag), name_(name) {}

  const void* tag_;
  std::string_view (*name_)();
};

template <class T>
constexpr TypeId TypeIdOf() noexcept {
  return TypeId::Of<T>();
}

}  // namespace di

template <>
struct std::hash<di::TypeId> {
  std::size_t operator()(di::TypeId id) const noexcept { return std::hash<const void*>{}(id.Tag()); }
};
