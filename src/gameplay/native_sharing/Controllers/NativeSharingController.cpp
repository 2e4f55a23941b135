/*
 * Holds the share button back until the first readiness of the localisation, then answers each
 * click by handing a subject and a content text to the share sheet. Both texts are looked up at
 * the click, so a table reloaded later is used without subscribing again.
 */
#include "gameplay/native_sharing/Controllers/NativeSharingController.hpp"

#include "platform/log/Log.hpp"

namespace Velmora::Scripts::NativeSharing {

void NativeSharingController::Inject(di::Injector& in) {
  in(nativeSharingButton, "OptionsMenu/ShareAppButton");
  in(localizationManagerReadyStream);
  in(localizationManager);
  in(share);
  in(configAsset);
}

void NativeSharingController::InitializeController() {
  // The texts may be reloaded; the button is followed from their first readiness on, once.
  Disposable.Add(rx::Observable<rx::Unit>(*localizationManagerReadyStream).Take(1).Subscribe([this](rx::Unit) {
    OnTextsReady();
  }));
}

// Must run only once, which Take(1) ensures: a second run would add another click subscription,
// and one click would then share twice.
void NativeSharingController::OnTextsReady() {
  Disposable.Add(nativeSharingButton->OnClick().Subscribe([this](rx::Unit) {
    const std::string subject = localizationManager->Get(SUBJECT_KEY, FALLBACK_SUBJECT);
    // The fallback is built on every click, even when the table has the text, so its warning can
    // be logged although the fallback goes unused.
    const std::string text = localizationManager->Get(CONTENT_KEY, FallbackContent());
    share->Share(subject, text);
  }));
}

std::string NativeSharingController::FallbackContent() const {
  std::string link;
  if (configAsset->HasKey(TRACKER_LINK_CONFIG_KEY))
    link = configAsset->GetString(TRACKER_LINK_CONFIG_KEY);
  else
    logging::Warning("The configuration has no \"{}\"; the invitation has no link", TRACKER_LINK_CONFIG_KEY);
  return "Join me on Velmora, my new favorite game!\nAvailable on iPhone/iPad and Android: " + link;
}

}  // namespace Velmora::Scripts::NativeSharing
