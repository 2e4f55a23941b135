// Type identity and names, and the contracts trait.

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/di/Interfaces.hpp"
#include "platform/di/TypeId.hpp"

namespace Velmora::Scripts::Score {
// Checks how types are told apart, named and matched to the interfaces they list. The empty
// structs are fixtures that differ in whether they declare a Contracts alias and whether the
// listed types are reachable bases. The static assertions run the contracts traits over them, so a
// mistake there stops the build, while the two tests compare names and ids at run time.
struct ScoreController {};
}  // namespace Velmora::Scripts::Score

namespace type_identity_test {

template <class T>
struct IObservable {
  virtual ~IObservable() = default;
};
struct IFoo {
  virtual ~IFoo() = default;
};
struct Unrelated {};

struct WithContracts : IFoo, IObservable<int> {
  using Contracts = di::Interfaces<IFoo, IObservable<int>>;
};
struct WithoutContracts : IFoo {};
struct ListsAStranger : IFoo {
  using Contracts = di::Interfaces<IFoo, Unrelated>;
};
// IFoo is a base here, but private inheritance blocks the conversion from outside. The trait has
// to answer false, which std::is_base_of alone would not do.
struct HidesItsBase : private IFoo {
  using Contracts = di::Interfaces<IFoo>;
};
struct DerivedOfContracts : WithContracts {};

// The contracts trait is a compile-time matter; these fail the build when it is wrong.
static_assert(std::is_same_v<di::ContractsOf<WithContracts>, di::Interfaces<IFoo, IObservable<int>>>);
// Bases are not discovered by themselves: without a Contracts alias the list is empty, even though
// the struct derives from IFoo.
static_assert(std::is_same_v<di::ContractsOf<WithoutContracts>, di::Interfaces<>>);
// The alias is an inherited member, so a derived type reports its base's list unless it declares
// its own.
static_assert(std::is_same_v<di::ContractsOf<DerivedOfContracts>, di::ContractsOf<WithContracts>>);
static_assert(di::ContractsAreBases<WithContracts>);
static_assert(di::ContractsAreBases<DerivedOfContracts>);
static_assert(!di::ContractsAreBases<ListsAStranger>);
static_assert(!di::ContractsAreBases<HidesItsBase>);

TEST(TypeIdentity, NamesAreQualifiedAsWrittenInTheProgram) {
  struct Case {
    std::string_view name;
    std::string_view expected;
  };
  const std::vector<Case> cases = {
      {di::TypeName<Velmora::Scripts::Score::ScoreController>(), "Velmora::Scripts::Score::ScoreController"},
      {di::TypeName<IObservable<int>>(), "type_identity_test::IObservable<int>"},
      {di::TypeName<IObservable<IObservable<Velmora::Scripts::Score::ScoreController>>>(),
       "type_identity_test::IObservable<type_identity_test::IObservable<Velmora::Scripts::Score::ScoreController>>"},
      {di::TypeName<std::string>(), "std::basic_string<char>"},
      {di::TypeName<int>(), "int"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
  // Worked out once and kept.
  EXPECT_EQ(di::TypeName<IFoo>().data(), di::TypeName<IFoo>().data());
}

TEST(TypeIdentity, IdsAreEqualExactlyForTheSameTypeIgnoringConst) {
  const std::vector<di::TypeId> ids = {di::TypeIdOf<IFoo>(), di::TypeIdOf<IObservable<int>>(),
                                       di::TypeIdOf<IObservable<long>>(), di::TypeIdOf<WithContracts>(),
                                       di::TypeIdOf<int>()};
  // The set merges equal ids, so keeping its size at five proves that no two of these types share
  // one. IObservable<int> and IObservable<long> differ only in their argument.
  const std::unordered_set<di::TypeId> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size());
  EXPECT_EQ(di::TypeIdOf<const IFoo>(), di::TypeIdOf<IFoo>());
  EXPECT_EQ(di::TypeIdOf<IObservable<long>>().Name(), di::TypeName<IObservable<long>>());
}

}  // namespace type_identity_test
