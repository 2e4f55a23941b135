// Component types created by name with their authored fields.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Creates components by registered name and checks that their JSON fields arrive before Awake, and
// that refused input leaves nothing attached. The three component types cover the ways of taking
// fields: lenient reading with defaults, no fields, and strict reading through JsonReader. The
// fixture registers them and provides one object. Successful creation, a table of bad requests,
// field errors with a location and duplicate registration are then tested against it.
class Cheese final : public Component {
 public:
  // The current value is passed as the fallback, so an absent key leaves the initializer in place.
  // A value of the wrong type, such as "fast" for speed, makes the JSON library throw.
  void ReadFields(const nlohmann::json& fields) {
    speed = fields.value("speed", speed);
    label = fields.value("label", label);
  }
  double speed = 1.0;
  std::string label = "default";
  // Records what Awake could see: 3.5 if the fields were read first, 1.0 if they came too late.
  double speedSeenInAwake = 0.0;

 protected:
  void Awake() override { speedSeenInAwake = speed; }
};

class Plain final : public Component {};

// Reads its fields as the engine's components do.
class Gouda final : public Component {
 public:
  // Unlike Cheese, this refuses names it does not know, so a misspelt "aeg" is reported instead of
  // silently leaving age at 0.
  void ReadFields(const nlohmann::json& fields) {
    const JsonReader r(fields);
    r.KnownMembers({"age"});
    r.Read("age", age);
  }
  int32_t age = 0;
};

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() {
    registry.Register<Cheese>("CheeseScript");
    registry.Register<Plain>("Plain");
    registry.Register<Gouda>("Gouda");
  }
  Runtime runtime;
  ComponentRegistry registry;
  // Members are initialized in declaration order, so runtime has to stay above this line. The
  // runtime owns the object; the fixture only refers to it.
  GameObject& object = runtime.CreateObject("Board");
};

TEST_F(RegistryTest, CreatesByNameWithFieldsReadBeforeAwake) {
  auto& created = registry.Create("CheeseScript", object, {{"speed", 3.5}, {"label", "gouda"}});
  auto* cheese = dynamic_cast<Cheese*>(&created);
  ASSERT_NE(cheese, nullptr);
  EXPECT_EQ(&cheese->gameObject(), &object);
  EXPECT_DOUBLE_EQ(cheese->speed, 3.5);
  EXPECT_EQ(cheese->label, "gouda");
  EXPECT_DOUBLE_EQ(cheese->speedSeenInAwake, 3.5);
  EXPECT_EQ(registry.NameOf(*cheese), "CheeseScript");
  EXPECT_EQ(object.GetComponent<Cheese>(), cheese);

  // This adds a second CheeseScript to the same object, so a repeated type is accepted. Without
  // fields, the initializers stand.
  auto& defaults = registry.Create("CheeseScript", object);
  EXPECT_DOUBLE_EQ(static_cast<Cheese&>(defaults).speed, 1.0);
  // Plain has no ReadFields. An empty JSON object is accepted for it, while one with a member is
  // an error.
  EXPECT_NE(dynamic_cast<Plain*>(&registry.Create("Plain", object, nlohmann::json::object())), nullptr);
}

struct BadCreate {
  const char* name;
  const char* type;
  nlohmann::json fields;
  std::vector<std::string> messageParts;
};

void PrintTo(const BadCreate& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because RegistryTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class RegistryErrors : public RegistryTest, public ::testing::WithParamInterface<BadCreate> {};

TEST_P(RegistryErrors, ReportTheTypeAndTheObjectAndAttachNothing) {
  const auto& c = GetParam();
  try {
    registry.Create(c.type, object, c.fields);
    FAIL() << "no error";
  } catch (const ComponentRegistryError& e) {
    const std::string message = e.what();
    for (const auto& part : c.messageParts) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
  // Both counts matter: a refused component must be absent from the object and from the runtime's
  // own bookkeeping.
  EXPECT_EQ(object.ComponentCount(), 0u);
  EXPECT_EQ(runtime.ComponentCount(), 0u);
}

// The nullptr becomes a JSON null, so the first case fails on its name alone. Its message also
// lists the registered names.
const BadCreate kBadCreates[] = {
    {"UnknownName", "Cheddar", nullptr, {"Unknown component type 'Cheddar'", "'Board'", "CheeseScript, Gouda, Plain"}},
    {"FieldsForATypeWithoutFields", "Plain", {{"speed", 2}}, {"'Plain'", "'Board'", "speed"}},
    {"FieldOfTheWrongType", "CheeseScript", {{"speed", "fast"}}, {"'CheeseScript'", "'Board'", "fields"}},
    {"FieldsThatAreNotAnObject", "CheeseScript", nlohmann::json::array({1, 2}), {"'CheeseScript'", "JSON object"}},
};

INSTANTIATE_TEST_SUITE_P(ComponentRegistry, RegistryErrors, ::testing::ValuesIn(kBadCreates),
                         [](const ::testing::TestParamInfo<BadCreate>& testCase) { return testCase.param.name; });

// The scene loader places such an error in its file from the field's location.
TEST_F(RegistryTest, AFieldTheReaderRefusesIsReportedWithItsLocation) {
  // One case has a known member with the wrong type, the other an unknown member. Each location is
  // the member's name after a slash.
  const std::vector<std::pair<nlohmann::json, std::string>> cases = {
      {{{"age", "old"}}, "/age"},
      {{{"aeg", 3}}, "/aeg"},
  };
  for (const auto& [fields, location] : cases) {
    try {
      registry.Create("Gouda", object, fields);
      ADD_FAILURE() << "accepted " << fields.dump();
    } catch (const ComponentFieldError& e) {
      EXPECT_EQ(e.Location(), location);
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(e.Problem().rfind("component 'Gouda' on 'Board': ", 0), 0u) << e.Problem();
      EXPECT_NE(std::string(e.what()).find("Gouda"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(object.ComponentCount(), 0u);
}

TEST_F(RegistryTest, ANameOrATypeIsRegisteredOnce) {
  // The first call reuses a taken name, the second a type that already has one. Keeping the
  // pairing one to one lets NameOf give a single answer.
  EXPECT_THROW(registry.Register<Plain>("CheeseScript"), ComponentRegistryError);
  EXPECT_THROW(registry.Register<Plain>("Other"), ComponentRegistryError);
  // The names come back sorted, not in the order of registration, and the refused "Other" has left
  // no entry.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"CheeseScript", "Gouda", "Plain"}));
}

}  // namespace
}  // namespace engine
