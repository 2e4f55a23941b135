#pragma once
// Base of the scene components that set the parameters of one animator controller.

#include "platform/engine/Component.hpp"

namespace QX {

class BaseReceiverScript : public engine::Component {};

}  // namespace QX
