// Poses in the hierarchy, re-parenting and the Euler-angle convention.

#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Absolute tolerance, in units or degrees, for the rounding of float rotations.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(actual[axis], expected[axis], kTolerance) << what << " axis " << axis;
}

// Two rotations are the same when they turn every axis the same way (q and -q included).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // Where a rotation sends the three axes fixes it completely, so nothing else needs comparing.
  for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
    ExpectNear(actual * axis, expected * axis, "rotated axis");
}

TEST(Transform, WorldPoseComposesThePoseOfTheParents) {
  Runtime runtime;
  auto& parent = runtime.CreateObject("Parent");
  auto& child = runtime.CreateObject("Child", &parent);
  parent.transform().SetLocalPosition({1, 2, 3});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalEulerAngles({0, 90, 0});

  // The parent turns +x into -z and doubles lengths.
  ExpectNear(child.transform().Position(), {1, 2, 1}, "world position");
  // The position above comes from scaling, then turning, then moving: (1, 0, 0) doubles to (2, 0,
  // 0), turns to (0, 0, -2) and lands at (1, 2, 1). The two yaws of 90 degrees add up to 180.
  ExpectNear(child.transform().EulerAngles(), {0, 180, 0}, "world angles");
  ExpectNear(child.transform().LossyScale(), {2, 2, 2}, "world scale");
  ExpectNear(child.transform().Forward(), {0, 0, -1}, "forward");
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().Position()), {1, 0, 0}, "back to local");

  // A world write is converted to local values by undoing the parent. The offset (5, 2, 3) - (1,
  // 2, 3) is (4, 0, 0), which turns back to (0, 0, 4) and halves to (0, 0, 2).
  child.transform().SetPosition({5, 2, 3});
  ExpectNear(child.transform().LocalPosition(), {0, 0, 2}, "local after a world write");
  ExpectNear(child.transform().Position(), {5, 2, 3}, "world after a world write");
  // glm::quat takes w first, so this is the identity. To cancel the parent's yaw of 90 degrees the
  // local yaw must be -90, which reads back as 270.
  child.transform().SetRotation(glm::quat(1, 0, 0, 0));
  ExpectSameRotation(child.transform().Rotation(), glm::quat(1, 0, 0, 0));
  ExpectNear(child.transform().LocalEulerAngles(), {0, 270, 0}, "local angles undo the parent");
}

// The pose of the parent left behind and of the one moved to. Parent scales are uniform in each
// row: a non-uniform scale above a rotated child would shear it, and no position, rotation and
// scale could then keep the world pose.
struct ReparentCase {
  const char* name;
  glm::vec3 oldParentPosition, oldParentAngles, oldParentScale;
  glm::vec3 newParentPosition, newParentAngles, newParentScale;
};

void PrintTo(const ReparentCase& c, std::ostream* out) { *out << c.name; }

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldPoseOrTheLocalPose) {
  const auto& c = GetParam();
  for (bool worldPositionStays : {true, false}) {
    Runtime runtime;
    auto& oldParent = runtime.CreateObject("Old");
    auto& newParent = runtime.CreateObject("New");
    auto& object = runtime.CreateObject("Object", &oldParent);
    oldParent.transform().SetLocalPosition(c.oldParentPosition);
    oldParent.transform().SetLocalEulerAngles(c.oldParentAngles);
    oldParent.transform().SetLocalScale(c.oldParentScale);
    newParent.transform().SetLocalPosition(c.newParentPosition);
    newParent.transform().SetLocalEulerAngles(c.newParentAngles);
    newParent.transform().SetLocalScale(c.newParentScale);
    object.transform().SetLocalPosition({1, 2, 3});
    object.transform().SetLocalEulerAngles({10, 20, 30});
    object.transform().SetLocalScale({1, 2, 3});

    // Read before the move, because SetParent changes either the local or the world values.
    const glm::vec3 worldPosition = object.transform().Position();
    const glm::quat worldRotation = object.transform().Rotation();
    const glm::vec3 worldScale = object.transform().LossyScale();
    const glm::vec3 localPosition = object.transform().LocalPosition();

    object.transform().SetParent(&newParent.transform(), worldPositionStays);
    EXPECT_EQ(object.Parent(), &newParent);
    EXPECT_EQ(oldParent.ChildCount(), 0u);
    if (worldPositionStays) {
      ExpectNear(object.transform().Position(), worldPosition, "world position kept");
      ExpectSameRotation(object.transform().Rotation(), worldRotation);
      // In ScaledParents the world scale is (2, 4, 6), so under a parent scaled by 0.5 the local
      // scale has to become (4, 8, 12).
      ExpectNear(object.transform().LossyScale(), worldScale, "world scale kept");
    } else {
      ExpectNear(object.transform().LocalPosition(), localPosition, "local position kept");
    }

    // A null parent makes the object a root, where Find reaches it by its bare name. With the
    // world pose kept, it must still be where it was under the first parent, after two moves.
    object.transform().SetParent(nullptr, worldPositionStays);
    EXPECT_EQ(object.Parent(), nullptr);
    EXPECT_EQ(runtime.Find("Object"), &object);
    if (worldPositionStays) ExpectNear(object.transform().Position(), worldPosition, "world position kept at root");
  }
}

const ReparentCase kReparentCases[] = {
    {"TranslatedParents", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 5, -2}, {0, 0, 0}, {1, 1, 1}},
    {"RotatedParents", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {3, 0, 0}, {45, 0, 30}, {1, 1, 1}},
    {"ScaledParents", {2, 0, 0}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
    {"EverythingAtOnce", {1, 2, 3}, {30, 60, 90}, {3, 3, 3}, {-4, 1, 0}, {90, 0, 0}, {2, 2, 2}},
};

INSTANTIATE_TEST_SUITE_P(Transform, Reparent, ::testing::ValuesIn(kReparentCases),
                         [](const ::testing::TestParamInfo<ReparentCase>& testCase) { return testCase.param.name; });

TEST(Transform, AnObjectCannotMoveUnderItselfOrItsDescendants) {
  Runtime runtime;
  auto& parent = runtime.CreateObject("Parent");
  auto& child = runtime.CreateObject("Child", &parent);
  // Either call would close a loop in the hierarchy. Both throw before anything changes, so the
  // child keeps its parent and its path still resolves.
  EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
  EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
  EXPECT_EQ(child.Parent(), &parent);
  EXPECT_EQ(runtime.Find("Parent/Child"), &child);
}

struct EulerCase {
  const char* name;
  glm::vec3 angles;
  glm::vec3 in;
  glm::vec3 out;
};

void PrintTo(const EulerCase& c, std::ostream* out) { *out << c.name; }

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, TurnsVectorsTheLeftHandedWay) {
  const auto& c = GetParam();
  ExpectNear(QuaternionFromEuler(c.angles) * c.in, c.out, c.name);
}

// The first three rows fix the direction of each single turn, and the others combine two. For (90,
// 90, 0) the pitch takes up to forward and the yaw takes forward to right. In the opposite order
// the yaw would leave up alone and the result would be forward.
const EulerCase kEulerCases[] = {
    {"YawTurnsForwardToRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
    {"PitchTiltsForwardDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"RollTurnsRightToUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    // z first, then x, then y: these two tell the order apart.
    {"PitchThenYawTurnsUpToRight", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    {"RollThenYawTurnsRightToUp", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    {"RollThenPitchTurnsRightToDown", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Transform, EulerConvention, ::testing::ValuesIn(kEulerCases),
                         [](const ::testing::TestParamInfo<EulerCase>& testCase) { return testCase.param.name; });

// Angles are brought into the range from 0 to 360, so -30 reads as 330 and 370 as 10. (45, 135,
// 225) must return as itself and not as the equal rotation (135, 315, 45).
TEST(EulerAngles, ReadBackInZeroTo360) {
  const struct {
    glm::vec3 angles, expected;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, -90, -45}, {330, 270, 315}},
      {{0, 370, 0}, {0, 10, 0}},
      {{45, 135, 225}, {45, 135, 225}},
  };
  for (const auto& c : cases) ExpectNear(EulerFromQuaternion(QuaternionFromEuler(c.angles)), c.expected, "angles");
}

// At a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so only their combined
// effect can be recovered. The read-back puts all of it into yaw and leaves roll at zero: (90, 0,
// 70) is the same rotation as (90, 290, 0). Hence the test compares rotations, not angles.
TEST(EulerAngles, StraightUpOrDownReadsBackAsTheSameRotation) {
  for (const glm::vec3 angles : {glm::vec3(90, 30, 0), glm::vec3(-90, 10, 50), glm::vec3(90, 0, 70)}) {
    const glm::quat rotation = QuaternionFromEuler(angles);
    const glm::vec3 readBack = EulerFromQuaternion(rotation);
    ExpectSameRotation(QuaternionFromEuler(readBack), rotation);
    EXPECT_NEAR(readBack.z, 0.0f, kTolerance);
  }
}

}  // namespace
}  // namespace engine
