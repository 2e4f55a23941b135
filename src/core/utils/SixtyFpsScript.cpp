/*
 * Passes the class's constant frame rate to the runtime's application on start.
 */
#include "core/utils/SixtyFpsScript.hpp"

#include "platform/engine/Runtime.hpp"

namespace Common::Framerate {

void SixtyFpsScript::Start() { runtime().application().SetTargetFrameRate(kTargetFrameRate); }

}  // namespace Common::Framerate
