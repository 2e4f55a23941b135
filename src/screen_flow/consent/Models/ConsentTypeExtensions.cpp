/*
 * Turns an answered consent into fixed text and refuses everything else.
 */
#include "screen_flow/consent/Models/ConsentTypeExtensions.hpp"

#include <stdexcept>

namespace Gdpr {

std::string ConsentTypeExtensions::GetStringValue(ConsentType source) {
  switch (source) {
    case ConsentType::No:
      return "No";
    case ConsentType::Yes:
      return "Yes";
    case ConsentType::Close:
      return "Close";
    // None breaks out to share the throw with numbers outside the enumeration, so a stored 7 is
    // reported as "7".
    case ConsentType::None:
      break;
  }
  throw std::out_of_range("Unsupported consent type (Parameter 'source')\nActual value was " +
                          Common::EnumName(source) + ".");
}

}  // namespace Gdpr
