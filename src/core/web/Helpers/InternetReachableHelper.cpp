/*
 * Both yes-or-no checks go through Reachability, which asks the current runtime anew each time;
 * nothing is kept here, so two calls in a row may differ.
 */
#include "core/web/Helpers/InternetReachableHelper.hpp"

#include "platform/engine/Runtime.hpp"

namespace Common::Web {

engine::NetworkReachability InternetReachableHelper::Reachability() {
  return engine::Runtime::Current().application().InternetReachability();
}

bool InternetReachableHelper::IsInternetConnected() {
  return Reachability() != engine::NetworkReachability::NotReachable;
}

bool InternetReachableHelper::IsWifiConnected() {
  return Reachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace Common::Web
