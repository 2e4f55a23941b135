#pragma once
// What each of the three start buttons of the splash menu wants of the two mode switches, and
// the stream of the requests that follow from one switch's wishes: a click asks the store to
// flip that switch only when the wanted value differs from the stored one.
//
//   button                        timed-mode switch   hoover switch
//   "SplashMenu/PlayButton"       off                 on              (Normal)
//   "Splash/TimedModeButton"      on                  on              (Expert)
//   "Splash/HardCoreModeButton"   on                  off             (Hardcore)

#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Rx.hpp"

#include <functional>
#include <vector>

namespace Velmora::Scripts::TimedMode {

struct ModeButtonWishes {
  static constexpr const char* kPlayButton = "SplashMenu/PlayButton";
  static constexpr const char* kTimedModeButton = "Splash/TimedModeButton";
  static constexpr const char* kHardCoreModeButton = "Splash/HardCoreModeButton";

  // One request of type `Request` per click whose wish (`normal`, `expert`, `hardcore` for
  // the three buttons) differs from what `stored` reads at the click.
  template <typename Request>
  static rx::Observable<Request> Requests(engine::Button& play, engine::Button& expert, engine::Button& hardcore,
                                          bool normal, bool expertWish, bool hardcoreWish,
                                          std::function<bool()> stored) {
    const auto wish = [](engine::Button& button, bool wanted) {
      return button.OnClick().Select([wanted](const rx::Unit&) { return wanted; });
    };
    return rx::Merge(std::vector<rx::Observable<bool>>{wish(play, normal), wish(expert, expertWish),
                                                       wish(hardcore, hardcoreWish)})
        .Where([stored = std::move(stored)](bool wanted) { return wanted != stored(); })
        .Select([](bool) { return Request{}; });
  }
};

}  // namespace Velmora::Scripts::TimedMode
