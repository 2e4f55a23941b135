/*
 * Builds the ready pipeline on the injected signal stream, which must be set before the first
 * subscription because Describe dereferences it.
 */
#include "core/localization/Streams/LocalizationManagerReadyStream.hpp"

namespace Localization {

rx::Observable<rx::Unit> LocalizationManagerReadyStream::Describe() {
  return rx::Observable<LocalizationInitializedInfo>(*localizationInitializedStream)
      .Select([](const LocalizationInitializedInfo&) { return rx::Unit{}; });
}

}  // namespace Localization
