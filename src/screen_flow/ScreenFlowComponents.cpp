/*
 * Ties the screen flow's component classes to the text names by which scenes refer to them.
 */
#include "screen_flow/ScreenFlowComponents.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "screen_flow/animator/SynchronizedTasks.hpp"
#include "screen_flow/loading/FakeLoadingAutoLoadNextSceneScript.hpp"

namespace ScreenFlow {

// The names are plain strings, independent of the C++ identifiers: renaming a class leaves its
// string valid, while changing a string breaks scene files that still use the old one.
void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Loading::FakeLoadingAutoLoadNextSceneScript>("Loading.FakeLoadingAutoLoadNextSceneScript");
  registry.Register<QX::ShowHideACReceiver>("QX.ShowHideACReceiver");
  registry.Register<QX::ShowHideACDispatcher>("QX.ShowHideACDispatcher");
  registry.Register<QX::SynchronizedActionScript>("QX.SynchronizedActionScript");
  registry.Register<QX::WaitAllExtentionScript>("QX.WaitAllExtentionScript");
}

}  // namespace ScreenFlow
