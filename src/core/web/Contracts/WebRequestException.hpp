#pragma once
// A fetch that failed; the text is the request's error text.

#include <stdexcept>
#include <string>

namespace Common::Web {

class WebRequestException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Common::Web
