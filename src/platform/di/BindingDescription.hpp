#pragma once
// A readable account of one binding of a container, for tests that pin what a composition
// binds and in which order (DiContainer::DescribeBindings):
//
//   Game::IScoreStream <- single Game::ScoreController
//   engine::Button "SplashMenu/PlayButton" <- instance engine::Button
//   sdk::ISocial <- getter
//
// A binding that names several contracts is one entry per key, in the order the contracts are
// listed, then the class itself when it is bound as itself. The producer is "single" (made at
// Start), "lazy single" (made when first resolved), "instance" (made elsewhere) or "getter".
// Type names are the compiler's, with an unnamed namespace written "{anonymous}" by every
// compiler.

#include <string>
#include <vector>

namespace di {

struct BindingDescription {
  std::string type;      // the key's type
  std::string id;        // the key's identifier, empty when it has none
  std::string producer;  // how the key's object is produced, with the class produced

  // "<type> <- <producer>", or "<type> \"<id>\" <- <producer>".
  std::string Line() const;

  friend bool operator==(const BindingDescription&, const BindingDescription&) = default;
};

// One Line per binding, each ended by a line break.
std::string DescriptionText(const std::vector<BindingDescription>& bindings);

}  // namespace di
