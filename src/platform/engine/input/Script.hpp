#pragma once
// Scripts of headless runs: a JSON list of steps run one after another.
//
//   [{"step": "wait", "frames": 30},            wait 30 frames
//    {"step": "wait", "seconds": 1.5},          wait 1.5 s of game time
//    {"step": "wait", "realSeconds": 2},        wait 2 s of real time
//    {"step": "click", "target": "SplashMenu/PlayButton"},
//    {"step": "waitFor", "target": "Popup/Gdpr/AcceptButton", "timeoutSeconds": 20},
//                                               wait until that button can be clicked
//    {"step": "tap", "x": 540, "y": 960},
//    {"step": "key", "key": "Escape", "action": "press"},   press (default), down or up
//    {"step": "focus", "value": false},
//    {"step": "pause", "value": true},
//    {"step": "internet", "value": false},
//    {"step": "adFill", "value": 0.5},
//    {"step": "quit"}]
//
// ParseScript checks the whole script first and reports the first bad value by its JSON
// location ("script.json: /3/x: expected a number, found string"); a text that is not JSON (a
// number beyond a double's range too) is reported with its line and column. LoadScript reads
// only a regular file of at most kMaxScriptBytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ScriptStepKind : int32_t {
  WaitFrames,
  WaitGameSeconds,
  WaitRealSeconds,
  WaitForButton,
  Click,
  Tap,
  KeyPress,
  KeyDown,
  KeyUp,
  Focus,
  Pause,
  Internet,
  AdFill,
  Quit,
};

struct ScriptStep {
  ScriptStepKind kind = ScriptStepKind::WaitFrames;
  int64_t frames = 0;
  double seconds = 0.0;  // waits (the time limit of waitFor, real seconds); the ad fill rate
  std::string text;      // click and waitFor target, key name
  float x = 0.0f, y = 0.0f;
  bool value = false;
};

// The largest script file LoadScript reads.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
// The time limit of a waitFor step without one, in real seconds.
inline constexpr double kDefaultWaitForSeconds = 30.0;

// Throws ScriptError naming `file`, the step's location and what is wrong with it.
std::vector<ScriptStep> ParseScript(std::string_view json, const std::string& file = "script");
// Reads and parses a script file; throws ScriptError naming the file.
std::vector<ScriptStep> LoadScript(const std::filesystem::path& path);

}  // namespace engine
