#pragma once
// Everything of the dependency-injection container.

#include "platform/di/DiContainer.hpp"
#include "platform/di/DiErrors.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Installer.hpp"
#include "platform/di/InstallerRegistry.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/di/TypeId.hpp"
