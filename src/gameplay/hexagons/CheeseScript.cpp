// PLACEHOLDER of the board base branch, replaced as a whole by the hexagon work; never lands.
#include "gameplay/hexagons/CheeseScript.hpp"

namespace Velmora::Scripts::Hexagons {
CheeseScript::CheeseScript() = default;
CheeseScript::~CheeseScript() = default;
void CheeseScript::ReadFields(const nlohmann::json&) {}
void CheeseScript::Inject(di::Injector&) {}
void CheeseScript::Reset() {}
void CheeseScript::Launch() {}
rx::Subscription CheeseScript::Subscribe(rx::ObserverPtr<BallCaptured> observer) {
  return rx::Never<BallCaptured>().Subscribe(std::move(observer));
}
rx::Subscription CheeseScript::Subscribe(rx::ObserverPtr<CheeseCompleted> observer) {
  return rx::Never<CheeseCompleted>().Subscribe(std::move(observer));
}
void CheeseScript::ConsumeAndReset(bool, const std::vector<Borders::ColliderHealthScript*>&) {}
}  // namespace Velmora::Scripts::Hexagons
