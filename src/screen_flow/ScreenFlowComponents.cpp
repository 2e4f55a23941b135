#include "screen_flow/ScreenFlowComponents.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "screen_flow/loading/FakeLoadingAutoLoadNextSceneScript.hpp"

namespace ScreenFlow {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Loading::FakeLoadingAutoLoadNextSceneScript>("Loading.FakeLoadingAutoLoadNextSceneScript");
}

}  // namespace ScreenFlow
