// Material properties read their defaults until set.

#include "platform/engine/media/Material.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks where a material property's value comes from: the set value first, then the default, then
// 0 for a float or opaque white for a colour. A reset drops the set values and keeps the defaults.
TEST(Material, PropertiesReadTheirDefaultsUntilSetAndAfterAReset) {
  Material material("Board");
  EXPECT_FALSE(material.HasFloat("_Glow"));
  EXPECT_EQ(material.GetFloat("_Glow"), 0.0f);
  EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1.0f));
  material.SetDefaultFloat("_Glow", 0.5f);
  material.SetDefaultColor("_Color", {0.2f, 0.2f, 0.2f, 1.0f});
  // A default alone makes the property count as present.
  EXPECT_TRUE(material.HasFloat("_Glow"));
  EXPECT_EQ(material.GetFloat("_Glow"), 0.5f);
  material.SetFloat("_Glow", 2.0f);
  material.SetColor("_Color", {1.0f, 0.0f, 0.0f, 0.5f});
  EXPECT_EQ(material.GetFloat("_Glow"), 2.0f);
  EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  material.ResetToDefaults();
  EXPECT_EQ(material.GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
}

}  // namespace
}  // namespace engine
