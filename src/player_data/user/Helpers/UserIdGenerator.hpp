#pragma once
// New player identifiers: 128 bits from the operating system's random source, written as 32
// lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens (a version-4 UUID).

#include <string>

namespace User {

struct UserIdGenerator {
  static std::string NewUserId();
};

}  // namespace User
