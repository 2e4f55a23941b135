#include "platform/di/Installer.hpp"

namespace di {

Installer::~Installer() = default;

}  // namespace di
