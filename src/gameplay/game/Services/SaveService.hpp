#pragma once
// This game's save policy: a level keeps its best final score. The result data is the final
// score itself, and a stored score is replaced only by a strictly higher one.

#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Services/ISaveService.hpp"

namespace Velmora::Scripts::Game {

class SaveService final : public Transitions::ISaveService<float, float> {
 public:
  using Contracts = di::Interfaces<Transitions::ISaveService<float, float>>;

  float ConvertToSaveData(const float& resultData) override { return resultData; }
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override { return oldSave < newSave; }
};

}  // namespace Velmora::Scripts::Game
