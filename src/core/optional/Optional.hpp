#pragma once
// Optional<T>: a game value that may be absent (a level, a save entry, the last completed level).
//
// Made only through Optionals::Of / OfNullable / Empty. When absent, Value() is the type's
// default (null, 0, false). Each operation states exactly when it calls the function it is
// given; the game relies on suppliers not running when a value is present.
//
// "Null" applies to pointer-like element types (raw and smart pointers): Of(nullptr) fails
// with the argument-null error naming "val", OfNullable(nullptr) gives an empty optional, and
// so does the (value, hasValue) constructor: no optional is ever present and null.
//
// ToString prints a character pointer as the text it points to, any other pointer as what it
// points to; a present pointer that was emptied by a move prints "null".

#include "core/exceptions/Exceptions.hpp"
#include "core/text/ToText.hpp"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Common::Optional {

namespace detail {
template <typename T>
struct IsPointerLike : std::is_pointer<T> {};
template <typename T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointerLike<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointerLike<std::weak_ptr<T>> : std::false_type {};

template <typename T>
bool IsNull(const T& value) {
  if constexpr (IsPointerLike<T>::value)
    return value == nullptr;
  else
    return false;
}
}  // namespace detail

template <typename T>
class Optional;

template <typename T>
struct EmptyOptional;

struct Optionals {
  // A present optional holding `val`; a null `val` raises the argument-null error "val".
  template <typename T>
  static Optional<std::decay_t<T>> Of(T&& val);
  // Present unless `val` is null.
  template <typename T>
  static Optional<std::decay_t<T>> OfNullable(T&& val);
  // The shared empty optional of T.
  template <typename T>
  static const Optional<T>& Empty();
};

template <typename T>
class Optional {
 public:
  using ValueType = T;

  // The empty optional (the same as Optionals::Empty<T>()).
  Optional() = default;
  // A present null fails with the argument-null error "val", as Optionals::Of does.
  Optional(T value, bool hasValue) : value_(std::move(value)), hasValue_(hasValue) {
    if (hasValue_ && detail::IsNull(value_)) throw ArgumentNullException("val");
  }

  bool HasValue() const { return hasValue_; }
  const T& Value() const { return value_; }

  template <typename Supplier>
  T GetValueOrElseGet(Supplier&& valueSupplier) const {
    if (hasValue_) return value_;
    return valueSupplier();
  }
  T GetValueOrElse(T value) const { return hasValue_ ? value_ : std::move(value); }
  const T& GetValueOrDefault() const { return value_; }

  // The value when present, else throws what the supplier returns. A missing supplier is an
  // argument-null error "exceptionSupplier", even when a value is present.
  template <typename Supplier>
  const T& GetValueOrThrow(Supplier&& exceptionSupplier) const {
    if constexpr (std::is_constructible_v<bool, const std::decay_t<Supplier>&>) {
      if (!static_cast<bool>(exceptionSupplier)) throw ArgumentNullException("exceptionSupplier");
    }
    if (hasValue_) return value_;
    auto error = exceptionSupplier();
    if constexpr (std::is_same_v<decltype(error), std::exception_ptr>)
      std::rethrow_exception(error);
    else
      throw error;
  }
  const T& GetValueOrThrow(std::nullptr_t) const { throw ArgumentNullException("exceptionSupplier"); }

  template <typename Supplier>
  Optional Or(Supplier&& optionalSupplier) const {
    if (hasValue_) return *this;
    return optionalSupplier();
  }

  // Of(converter(Value())) when present (a null result raises "val"); empty without calling
  // the converter when absent.
  template <typename Converter>
  auto Select(Converter&& converter) const -> Optional<std::decay_t<std::invoke_result_t<Converter&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<Converter&, const T&>>;
    if (!hasValue_) return Optionals::Empty<R>();
    return Optionals::Of(converter(value_));
  }

  template <typename Predicate>
  Optional Where(Predicate&& predicate) const {
    if (!hasValue_) return *this;
    if (predicate(value_)) return *this;
    return Optionals::Empty<T>();
  }

  template <typename Action>
  void IfPresent(Action&& action) const {
    if (hasValue_) action(value_);
  }

  template <typename ActionIfPresent, typename ActionIfNotPresent>
  void IfPresentOrElse(ActionIfPresent&& actionIfPresent, ActionIfNotPresent&& actionIfNotPresent) const {
    if (hasValue_)
      actionIfPresent(value_);
    else
      actionIfNotPresent();
  }

  template <typename Predicate>
  bool Match(Predicate&& predicate) const {
    return hasValue_ && predicate(value_);
  }

  std::string ToString() const {
    if (!hasValue_) return "Optional is Empty";
    if (detail::IsNull(value_)) return "null";
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return Common::ToText(value_);  // a character pointer is text, not a pointer to one character
    } else if constexpr (detail::IsPointerLike<T>::value) {
      return Common::ToText(*value_);
    } else {
      return Common::ToText(value_);
    }
  }

  friend bool operator==(const Optional& a, const Optional& b) {
    if (a.hasValue_ != b.hasValue_) return false;
    return !a.hasValue_ || a.value_ == b.value_;
  }

 private:
  T value_{};
  bool hasValue_ = false;
};

// The one empty optional of each element type.
template <typename T>
struct EmptyOptional {
  static inline const Optional<T> Instance{};
};

template <typename T>
Optional<std::decay_t<T>> Optionals::Of(T&& val) {
  if (detail::IsNull(val)) throw ArgumentNullException("val");
  return Optional<std::decay_t<T>>(std::forward<T>(val), true);
}

template <typename T>
Optional<std::decay_t<T>> Optionals::OfNullable(T&& val) {
  if (detail::IsNull(val)) return EmptyOptional<std::decay_t<T>>::Instance;
  return Optional<std::decay_t<T>>(std::forward<T>(val), true);
}

template <typename T>
const Optional<T>& Optionals::Empty() {
  return EmptyOptional<T>::Instance;
}

}  // namespace Common::Optional
