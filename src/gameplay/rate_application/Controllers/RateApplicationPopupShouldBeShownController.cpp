// PLACEHOLDER: replaced by the rate developer.
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"

namespace Velmora::Scripts::RateApplication {

void RateApplicationPopupShouldBeShownController::Inject(di::Injector&) {}
void RateApplicationPopupShouldBeShownController::InitializeController() {}

}  // namespace Velmora::Scripts::RateApplication
