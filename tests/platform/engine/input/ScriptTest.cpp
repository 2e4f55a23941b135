/*
 * Turns JSON input scripts into lists of steps and plays them against a runtime, checking both the
 * accepted and the refused ones. ParseScript works on text and LoadScript on a file, and both
 * report trouble as a ScriptError whose message the tests search for fragments. A ScriptRunner
 * takes the parsed steps together with the runtime they act on. Its handlers and queries are
 * installed before the first frame, and each turn of a loop calls BeforeFrame ahead of Step, so
 * that input given by a step is delivered within the frame that follows.
 */
#include "platform/engine/Runtime.hpp"
#include "platform/engine/input/Script.hpp"
#include "platform/engine/input/ScriptRunner.hpp"
#include "support/ScratchFolder.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using engine::ParseScript;
using engine::ScriptError;
using engine::ScriptStepKind;

// One step word can give several kinds: wait becomes one of three depending on which duration it
// carries, and key without an action is a full press.
TEST(Script, ParsesEveryStepKind) {
  auto steps = ParseScript(R"([
    {"step": "wait", "frames": 3}, {"step": "wait", "seconds": 1.5}, {"step": "wait", "realSeconds": 2},
    {"step": "click", "target": "SplashMenu/PlayButton"}, {"step": "tap", "x": 540, "y": 960.5},
    {"step": "key", "key": "Escape"}, {"step": "key", "key": "A", "action": "down"},
    {"step": "key", "key": "A", "action": "up"}, {"step": "focus", "value": false},
    {"step": "pause", "value": true}, {"step": "internet", "value": false},
    {"step": "adFill", "value": 0.25}, {"step": "quit"}])");
  std::vector<ScriptStepKind> kinds;
  for (const auto& s : steps) kinds.push_back(s.kind);
  EXPECT_EQ(kinds, (std::vector<ScriptStepKind>{
                       ScriptStepKind::WaitFrames, ScriptStepKind::WaitGameSeconds, ScriptStepKind::WaitRealSeconds,
                       ScriptStepKind::Click, ScriptStepKind::Tap, ScriptStepKind::KeyPress, ScriptStepKind::KeyDown,
                       ScriptStepKind::KeyUp, ScriptStepKind::Focus, ScriptStepKind::Pause, ScriptStepKind::Internet,
                       ScriptStepKind::AdFill, ScriptStepKind::Quit}));
  EXPECT_EQ(steps[0].frames, 3);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 1.5);
  // Steps share a few general fields, and the kind says how to read them: text holds a click
  // target here, and seconds holds the adFill rate further down.
  EXPECT_EQ(steps[3].text, "SplashMenu/PlayButton");
  EXPECT_FLOAT_EQ(steps[4].y, 960.5f);
  EXPECT_FALSE(steps[8].value);
  EXPECT_DOUBLE_EQ(steps[11].seconds, 0.25);
}

// Locations count from zero, so /1 is the second step and /0/step a member of the first. Fragments
// are matched anywhere in the message, which leaves the wording around them free to change.
TEST(Script, BadScriptsNameTheStepsLocationAndTheProblem) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // A wait needs one duration, so giving none and giving two lead to the same message. The later
  // rows go through missing members, wrong types and values outside their range.
  const std::vector<Case> cases{
      {"[", "not valid JSON"},
      {R"({"step": "quit"})", "JSON list"},
      {R"([{"step": "quit"}, 3])", "/1: expected an object"},
      {R"([{"frames": 3}])", "/0/step: missing"},
      {R"([{"step": "fly"}])", "/0/step: unknown step \"fly\""},
      {R"([{"step": "wait"}])", "exactly one of"},
      {R"([{"step": "wait", "frames": 1, "seconds": 1}])", "exactly one of"},
      {R"([{"step": "wait", "frames": -1}])", "/0/frames: expected a whole number of at least 0"},
      {R"([{"step": "wait", "frames": 1.5}])", "/0/frames: expected a whole number"},
      {R"([{"step": "wait", "seconds": -2}])", "/0/seconds: expected a number of at least 0"},
      {R"([{"step": "click"}])", "/0/target: missing"},
      {R"([{"step": "click", "target": ""}])", "/0/target: expected a non-empty text"},
      {R"([{"step": "tap", "x": 1}])", "/0/y: missing"},
      {R"([{"step": "tap", "x": 1, "y": "2"}])", "/0/y: expected a number"},
      {R"([{"step": "key", "key": "A", "action": "hold"}])", "/0/action: expected one of press, down, up"},
      {R"([{"step": "focus", "value": 1}])", "/0/value: expected true or false"},
      {R"([{"step": "adFill", "value": 2}])", "/0/value: expected a number from 0 to 1"},
      {R"([{"step": "waitFor"}])", "/0/target: missing"},
      {R"([{"step": "waitFor", "target": "A", "timeoutSeconds": -1}])", "/0/timeoutSeconds: expected a number"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.json);
      // Not fatal, so the remaining scripts are still tried and a single run lists every one that
      // was wrongly accepted.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.json << " -> " << e.what();
    }
  }
}

TEST(Script, MissingFileIsAScriptError) {
  EXPECT_THROW(engine::LoadScript("/nonexistent/velmora/script.json"), ScriptError);
}

// Whatever the JSON reader refuses (a syntax error, a number beyond a double) is a ScriptError
// that says where in the text it is; a number the step cannot hold is refused by name.
TEST(Script, NumbersOutOfRangeAreScriptErrorsWithTheirPlace) {
  struct Case {
    const char* json;
    std::vector<const char*> fragments;
  };
  // A double ends near 1.8e308, so 1e309, 1e400 and -1e999 are refused while the text is being
  // read. The column given is the last character of the offending token: 1e400 fills columns 30 to
  // 34. 1e300 fits a double but not a float, which ends near 3.4e38, so it is reported by its
  // member. 18446744073709551615 is 2^64 - 1, more than a signed 64-bit frame count holds.
  const std::vector<Case> cases{
      {R"([{"step": "wait", "seconds": 1e400}])", {"line 1, column 34", "1e400"}},
      {"[{\"step\": \"quit\"},\n {\"step\": \"wait\", \"realSeconds\": -1e999}]", {"line 2, column 39", "-1e999"}},
      {"[\n  {\"step\": \"tap\", \"x\": 1e309, \"y\": 0}]", {"line 2, column 28", "1e309"}},
      {"[\n{\"step\": \"quit\"},\n{\"step\" \"quit\"}]", {"line 3, column 14", "syntax error"}},
      {R"([{"step": "tap", "x": 1e300, "y": 0}])", {"/0/x: the number does not fit a float"}},
      {R"([{"step": "wait", "frames": 18446744073709551615}])", {"/0/frames: expected a whole number of at most"}},
      {R"([{"step": "wait", "frames": 1e30}])", {"/0/frames: expected a whole number"}},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ScriptError& e) {
      for (const char* fragment : c.fragments)
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << c.json << " -> " << e.what();
    }
  }
}

// Only a regular file under the size limit is read: a device or a FIFO is refused without
// reading from it, and every error names the file.
TEST(Script, OnlyRegularFilesOfBoundedSizeAreRead) {
  testing_support::ScratchFolder folder;
  const auto fifo = folder / "fifo.json";
  // Nothing writes to this FIFO, and a plain open for reading blocks until a writer appears, so a
  // loader that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit, to test the boundary itself.
  const auto large = folder.Write("large.json", std::string(engine::kMaxScriptBytes + 1, ' '));
  // A parse error rather than a file error. It shows that LoadScript adds the path to a message
  // ParseScript can't give one to.
  const auto overflow = folder.Write("overflow.json", R"([{"step": "wait", "seconds": 1e400}])");
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  // The folder and the device cover paths that exist without being regular files; /dev/zero in
  // particular has no end to read up to.
  const std::vector<Case> cases{
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {folder.Path(), "not a regular file"},
      {large, "larger than the limit"},
      {"/nonexistent/velmora/script.json", "no such file"},
      {overflow, "line 1, column 34"},
  };
  for (const auto& c : cases) {
    try {
      engine::LoadScript(c.path);
      ADD_FAILURE() << "read: " << c.path;
    } catch (const ScriptError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.path.string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
  // The counterpart to the refusals: an ordinary small file in the same folder loads, so the cases
  // above fail for their own reasons and not because of the folder.
  const auto good = folder.Write("good.json", R"([{"step": "quit"}])");
  EXPECT_EQ(engine::LoadScript(good).size(), 1u);
}

TEST(ScriptRunner, StepsRunBetweenFramesAndWaitsHoldTheRest) {
  engine::Runtime runtime;
  // Holds the frame in which each press was delivered, so the waits can be measured as differences
  // between frames.
  std::vector<int64_t> keyFrames;
  auto sub = runtime.input().OnKeyDown().Subscribe([&](const std::string& key) {
    if (key == "Space") keyFrames.push_back(runtime.time().FrameCount());
  });
  engine::ScriptRunner runner(runtime, ParseScript(R"([
    {"step": "key", "key": "Space"}, {"step": "wait", "frames": 3},
    {"step": "key", "key": "Space"}, {"step": "wait", "realSeconds": 0.5},
    {"step": "key", "key": "Space"}, {"step": "quit"}])"));
  int frames = 0;
  // The cap ends the loop if the script gets stuck and never asks to quit; the checks below then
  // fail instead of the test hanging.
  while (!runtime.QuitRequested() && frames < 200) {
    runner.BeforeFrame();
    runtime.Step();
    ++frames;
  }
  ASSERT_EQ(keyFrames.size(), 3u);
  EXPECT_EQ(keyFrames[1] - keyFrames[0], 3);
  // Half a second of real time at 60 frames per second.
  EXPECT_EQ(keyFrames[2] - keyFrames[1], 30);
  EXPECT_TRUE(runner.Finished());
  // The last key and the quit have no wait between them, so one BeforeFrame plays both, and the
  // Step after it still delivers the key.
  EXPECT_EQ(frames, static_cast<int>(keyFrames[2]));  // quit ends the run after the key's frame
  sub.Dispose();
}

TEST(ScriptRunner, FocusPauseAndHandlersReachTheirTargets) {
  engine::Runtime runtime;
  std::vector<std::string> seen;
  auto focus =
      runtime.application().OnApplicationFocus().Subscribe([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  auto pause =
      runtime.application().OnApplicationPause().Subscribe([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  // With no wait in the script, a single BeforeFrame plays all five steps.
  engine::ScriptRunner runner(runtime, ParseScript(R"([
    {"step": "focus", "value": false}, {"step": "pause", "value": true},
    {"step": "click", "target": "X/Y"}, {"step": "internet", "value": false}, {"step": "adFill", "value": 0.5}])"));
  runner.SetClickHandler([&](const std::string& target) { seen.push_back("click " + target); });
  runner.SetInternetHandler([&](bool on) { seen.push_back(on ? "online" : "offline"); });
  // std::to_string(0.5) gives "0.500000", and the first three characters are enough to compare.
  runner.SetAdFillHandler([&](double rate) { seen.push_back("fill " + std::to_string(rate).substr(0, 3)); });
  runner.BeforeFrame();
  runtime.Step();
  // The order differs from the script's: click, internet and adFill call their handlers straight
  // from BeforeFrame, while focus and pause go in as input and reach their subscribers during
  // Step.
  EXPECT_EQ(seen, (std::vector<std::string>{"click X/Y", "offline", "fill 0.5", "blur", "pause"}));
  focus.Dispose();
  pause.Dispose();
}

// Waits add to the frame count without overflowing: the longest wait holds the rest of the
// script for good instead of wrapping round to an elapsed one.
TEST(ScriptRunner, TheLongestWaitSaturatesInsteadOfOverflowing) {
  engine::Runtime runtime;
  const std::string longest = std::to_string(std::numeric_limits<int64_t>::max());
  // The wait of one frame comes first so that the frame count is above zero when the longest wait
  // begins. Adding 9223372036854775807 to zero would still fit and would prove nothing.
  engine::ScriptRunner runner(runtime, ParseScript(R"([{"step": "wait", "frames": 1}, {"step": "wait", "frames": )" +
                                                   longest + R"(}, {"step": "quit"}])"));
  for (int frame = 0; frame < 5; ++frame) {
    runner.BeforeFrame();
    runtime.Step();
  }
  EXPECT_FALSE(runtime.QuitRequested());
  EXPECT_FALSE(runner.Finished());
  // Both waits count as done although the second is still holding: a wait is counted when it is
  // taken up, not when it runs out.
  EXPECT_EQ(runner.StepsDone(), 2u);
}

// A waitFor step holds the script until its button can be clicked, with a default time limit;
// running out of time fails the run and stops the runtime instead of playing the rest blind.
TEST(ScriptRunner, WaitForHoldsTheScriptUntilTheButtonCanBeClickedOrFailsAtItsTimeLimit) {
  const auto steps = ParseScript(R"([{"step": "waitFor", "target": "A/B"},
    {"step": "waitFor", "target": "A/B", "timeoutSeconds": 0.5}])");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, ScriptStepKind::WaitForButton);
  EXPECT_EQ(steps[0].text, "A/B");
  // For waitFor, seconds carries the time limit, and leaving timeoutSeconds out puts the default
  // there.
  EXPECT_DOUBLE_EQ(steps[0].seconds, engine::kDefaultWaitForSeconds);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);

  {
    engine::Runtime runtime;
    bool clickable = false;
    std::vector<int64_t> keyFrames;
    auto sub = runtime.input().OnKeyDown().Subscribe(
        [&](const std::string&) { keyFrames.push_back(runtime.time().FrameCount()); });
    engine::ScriptRunner runner(runtime, ParseScript(R"([{"step": "waitFor", "target": "A/B", "timeoutSeconds": 5},
      {"step": "key", "key": "Space"}])"));
    // Both the name and the flag must match, so a runner that asked about another target would
    // wait until its limit.
    runner.SetClickableQuery([&](const std::string& target) { return target == "A/B" && clickable; });
    for (int frame = 0; frame < 10; ++frame) {
      if (frame == 6) clickable = true;
      runner.BeforeFrame();
      runtime.Step();
    }
    ASSERT_EQ(keyFrames.size(), 1u);
    // Six frames pass before the flag turns true. The seventh BeforeFrame finds the button
    // clickable and plays the key at once, and the seventh Step delivers it.
    EXPECT_EQ(keyFrames[0], 7);
    EXPECT_FALSE(runner.Failed());
    sub.Dispose();
  }
  {
    engine::Runtime runtime;
    engine::ScriptRunner runner(runtime, ParseScript(R"([{"step": "waitFor", "target": "A/B", "timeoutSeconds": 0.5},
      {"step": "key", "key": "Space"}])"));
    runner.SetClickableQuery([](const std::string&) { return false; });
    int frames = 0;
    // No quit step is in this script, so a loop that ends before 200 frames ended because the
    // runner itself stopped the runtime.
    while (!runtime.QuitRequested() && frames < 200) {
      runner.BeforeFrame();
      runtime.Step();
      ++frames;
    }
    EXPECT_TRUE(runner.Failed());
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_NEAR(frames, 30, 2);  // half a second of real time at 60 frames per second
    // The waitFor is counted, the key after it is not: failing leaves the rest of the script
    // unplayed.
    EXPECT_EQ(runner.StepsDone(), 1u);
  }
}
