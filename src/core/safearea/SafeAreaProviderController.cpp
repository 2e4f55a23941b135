/*
 * Asks the current runtime's screen afresh on each call, so no rectangle is kept here that could
 * go stale.
 */
#include "core/safearea/SafeAreaProviderController.hpp"

#include "platform/engine/Runtime.hpp"

namespace Common::Engine {

engine::ScreenRect SafeAreaProviderController::SafeArea() const {
  const engine::ScreenRect area = engine::Runtime::Current().application().screen().SafeArea();
  return {area.x, area.y, area.width, area.height};
}

}  // namespace Common::Engine
