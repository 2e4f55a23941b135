#pragma once
// The click step of input scripts: finds a button by scene identifier — the one bound under
// that identifier in the loaded scene's container, else the one on the object at that path —
// and taps the screen at its centre through the scripted input source, so the next frame
// delivers the tap through the same hit testing as a player's (a blocked or inactive button
// is not clicked). Returns false, with a warning, when no such button exists.

#include <string>

namespace engine {

class Runtime;

bool ClickButtonByIdentifier(Runtime& runtime, const std::string& target);
// Whether a player can use that button now: it exists, is active, enabled and interactable, is
// fully shown (no canvas group above it fading), and is the topmost catcher at its centre (the
// waitFor step of input scripts).
bool IsButtonClickableByIdentifier(Runtime& runtime, const std::string& target);

}  // namespace engine
