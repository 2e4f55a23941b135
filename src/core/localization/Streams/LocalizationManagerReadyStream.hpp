#pragma once
// ILocalizationManagerReadyStream: each LocalizationInitializedInfo as the empty value, the last
// one replayed to later subscribers. Connected when the container starts, before any request.

#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace Localization {

class LocalizationManagerReadyStream : public Common::Reactive::AbstractReplayLastStream<rx::Unit>,
                                       public ILocalizationManagerReadyStream {
 public:
  using LocalizationInitializedInfo = PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
  using Contracts = di::Interfaces<ILocalizationManagerReadyStream>;

  void Inject(di::Injector& in) { in(localizationInitializedStream); }

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  rx::IObservable<LocalizationInitializedInfo>* localizationInitializedStream = nullptr;
};

}  // namespace Localization
