#pragma once
// IShare: the share sheet, given a subject and a text. No result is awaited.

#include <string_view>

namespace sdk {

class IShare {
 public:
  virtual ~IShare() = default;
  virtual void Share(std::string_view subject, std::string_view text) = 0;
};

}  // namespace sdk
