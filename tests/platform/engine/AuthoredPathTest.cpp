// Authored object paths: own object, descendants, scene paths, and the error that names the
// component and the field.

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/AudioSource.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Resolves authored path strings against a small object tree, first by plain lookup and then
// through the variants that throw. The lookup answers null for a path that leads nowhere; the
// requiring functions turn that, or a missing component, into an invalid_argument whose text helps
// locate the faulty field.
TEST(AuthoredPath, NamesTheOwnObjectADescendantOrAnyObjectOfTheScene) {
  engine::Runtime runtime;
  engine::GameObject& board = runtime.CreateObject("Board");
  engine::GameObject& hex = runtime.CreateObject("Hex0", &board);
  engine::GameObject& area = runtime.CreateObject("Area0", &hex);
  engine::GameObject& other = runtime.CreateObject("Borders");
  engine::GameObject& rope = runtime.CreateObject("B0", &other);

  struct Case {
    const char* path;
    engine::GameObject* expected;
  };
  // Paths start at hex unless they begin with a slash, which starts them at the scene's roots. So
  // "B0" fails because it lies under Borders, and "/Area0" fails because Area0 is not a root. A
  // slash with no name after it matches nothing.
  for (const Case& c : {Case{"", &hex}, Case{"Area0", &area}, Case{"/Borders/B0", &rope}, Case{"/Board/Hex0", &hex},
                        Case{"B0", nullptr}, Case{"/Area0", nullptr}, Case{"/", nullptr}, Case{"Area0/", nullptr}})
    EXPECT_EQ(engine::FindAuthoredPath(hex, c.path), c.expected) << "path '" << c.path << "'";
}

TEST(AuthoredPath, AMissingObjectOrComponentNamesTheComponentTheFieldAndThePath) {
  engine::Runtime runtime;
  engine::GameObject& hex = runtime.CreateObject("Hex0");
  runtime.CreateObject("Area0", &hex);
  auto& source = hex.AddComponent<engine::AudioSource>();

  // The empty path means the object that carries source, so the component found is source itself.
  EXPECT_EQ(&engine::RequireAuthoredComponent<engine::AudioSource>(source, "", "cameraAudioSource"), &source);
  try {
    engine::RequireAuthoredPath(source, "/Board/Hex9", "neighbours[2]");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("neighbours[2] '/Board/Hex9'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Hex0"), std::string::npos) << e.what();
  }
  // Area0 exists but has no AudioSource, so here it is the component step that fails, with the
  // same exception type.
  EXPECT_THROW(engine::RequireAuthoredComponent<engine::AudioSource>(source, "Area0", "cameraAudioSource"),
               std::invalid_argument);
}

}  // namespace
