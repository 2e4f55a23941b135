#pragma once
// The data this game's levels carry: the arguments it gives every level template of the
// configuration, the menu flow and the save (TLevelConfigData, TLevelResultData,
// TLevelSaveData). Named here once, in the lowest library every user links, so that the game's
// composition, its stand-ins and the explicit instantiations cannot disagree.

#include <cstdint>

namespace Configuration {

// Authored with each level in the game configuration ("data").
using GameLevelConfigData = std::int32_t;
// What a finished game hands to the save: its final score.
using GameLevelResultData = float;
// What the save keeps for each level: the best final score.
using GameLevelSaveData = float;

}  // namespace Configuration
