#pragma once
// Small stream makers.
//
// OnKeyDownDebug(key): the empty value in every frame in which the keyboard key went down, only
// while developer aids are on; otherwise a stream that never emits (a stray key must never
// change a player's game).
// IntervalUnscaled(timeSpan): 0, 1, 2, ... every `timeSpan` of real time.

#include "core/reactive/ObservableExtensions.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/rx/Rx.hpp"

#include <string>

namespace Common::Reactive {

struct ObservableHelper {
  static rx::Observable<rx::Unit> OnKeyDownDebug(const std::string& keyCode) {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!runtime.application().DeveloperAids()) return rx::Never<rx::Unit>();
    return runtime.input()
        .OnKeyDown()
        .Where([keyCode](const std::string& key) { return key == keyCode; })
        .Select([](const std::string&) { return rx::Unit{}; });
  }

  static rx::Observable<int64_t> IntervalUnscaled(TimeSpan timeSpan) {
    return rx::Interval(timeSpan.count(), rx::TimeKind::Real);
  }
};

}  // namespace Common::Reactive
