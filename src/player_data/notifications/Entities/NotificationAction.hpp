#pragma once
// NotificationAction: a button of a notification. When pressed, the device calls
// HandlerMethod on the scene object named TargetObject. Nothing in the game creates one yet;
// the desktop notifications have no buttons and do not carry them.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

#include <string>
#include <utility>

namespace Common::Notifications {

class NotificationAction {
 public:
  static constexpr const char* kHandlerMethod = "OnNotificationAction";

  NotificationAction() = default;
  // The handler's object receives the action; without a handler nobody does.
  NotificationAction(std::string identifier, std::string title, const engine::Component* handler)
      : Identifier(std::move(identifier)), Title(std::move(title)) {
    if (handler != nullptr) Target(handler->gameObject().Name());
  }
  // The object of that name receives the action; an empty name: nobody does.
  NotificationAction(std::string identifier, std::string title, const std::string& objectName)
      : Identifier(std::move(identifier)), Title(std::move(title)) {
    if (!objectName.empty()) Target(objectName);
  }

  std::string Identifier;
  std::string Title;
  std::string Icon;
  bool Foreground = true;
  std::string TargetObject;
  std::string HandlerMethod;

 private:
  void Target(const std::string& objectName) {
    TargetObject = objectName;
    HandlerMethod = kHandlerMethod;
  }
};

}  // namespace Common::Notifications
