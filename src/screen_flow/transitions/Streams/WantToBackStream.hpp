#pragma once
// One empty value in each frame in which the back key (Escape) went down; a key held down
// emits once. Each consumer filters it by its own menu and popup condition.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Interfaces.hpp"

namespace Transitions {

class IWantToBackStream : public virtual rx::IObservable<rx::Unit> {};

class WantToBackStream : public Common::Reactive::AbstractHotStream<rx::Unit>, public IWantToBackStream {
 public:
  using Contracts = di::Interfaces<IWantToBackStream, rx::IObservable<rx::Unit>>;

 protected:
  rx::Observable<rx::Unit> Describe() override;
};

}  // namespace Transitions
