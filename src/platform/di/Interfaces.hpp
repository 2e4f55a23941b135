#pragma once
// Contracts: the interfaces a bindable class is resolved by.
//
// C++ cannot list a class's bases, so a class names them beside its base list:
//
//   class ScoreController : public IScoreStream, public rx::IObservable<Score>, public di::IInitializable {
//    public:
//     using Contracts = di::Interfaces<IScoreStream, rx::IObservable<Score>>;
//   };
//
// ContractsOf<T> is that list, or an empty one when T declares none. CheckContracts<T>() stops
// the build when a listed type is not a public, unambiguous base of T.

#include <type_traits>

namespace di {

template <class... I>
struct Interfaces {};

namespace detail {

template <class T>
struct ContractsTrait {
  using type = Interfaces<>;
};

template <class T>
requires requires { typename T::Contracts; }
struct ContractsTrait<T> {
  using type = typename T::Contracts;
};

template <class T, class List>
struct ContractsValid;

template <class T, class... I>
struct ContractsValid<T, Interfaces<I...>> {
  static constexpr bool value = (std::is_convertible_v<T*, I*> && ...);
};

// One instantiation per listed type, so the compiler's note names the offending pair.
template <class T, class I>
consteval bool CheckContract() {
  static_assert(std::is_base_of_v<I, T>, "a type listed in di::Interfaces is not a base of the bound class");
  static_assert(std::is_convertible_v<T*, I*>,
                "a type listed in di::Interfaces must be a public, unambiguous base of the bound class");
  return true;
}

}  // namespace detail

template <class T>
using ContractsOf = typename detail::ContractsTrait<T>::type;

// Whether every type of List is a public, unambiguous base of T (for code that wants to test it).
template <class T, class List = ContractsOf<T>>
inline constexpr bool ContractsAreBases = detail::ContractsValid<T, List>::value;

template <class T, class... I>
consteval void CheckContracts(Interfaces<I...> = {}) {
  (detail::CheckContract<T, I>(), ...);
}

}  // namespace di
