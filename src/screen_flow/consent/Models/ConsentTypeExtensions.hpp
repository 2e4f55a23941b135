#pragma once
// The text of a consent answer, as the analytics user property reports it.

#include "screen_flow/consent/Models/ConsentType.hpp"

#include <string>

namespace Gdpr {

class ConsentTypeExtensions {
 public:
  // "No", "Yes" or "Close"; None (never answered) and any number outside the enumeration raise
  // std::out_of_range naming the parameter "source" and the value.
  static std::string GetStringValue(ConsentType source);
};

}  // namespace Gdpr
