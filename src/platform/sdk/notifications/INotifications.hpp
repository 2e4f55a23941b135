#pragma once
// INotifications: local notifications of the device — schedule one after a delay, cancel a
// pending one or all, and clear those already shown. Nothing is answered.

#include <cstdint>
#include <string>

namespace sdk {

struct NotificationRequest {
  int32_t id = 0;
  std::string title;
  std::string text;
  int64_t delayMilliseconds = 0;  // from now; 0 or less: due at once
  std::string smallIcon;          // icon name
  std::string bigIcon;            // icon name; empty for none
  std::string channel = "default";
  uint32_t colorRgb = 0xFF00FF;  // r * 65536 + g * 256 + b
  bool sound = false;
  std::string soundName;
  bool vibrate = true;
  bool lights = false;
};

class INotifications {
 public:
  virtual ~INotifications() = default;

  // A request with the id of a pending notification replaces it.
  virtual void Schedule(const NotificationRequest& request) = 0;
  // Cancels the pending notification of that id (none: nothing happens); a shown one stays.
  virtual void Cancel(int32_t id) = 0;
  virtual void CancelAll() = 0;
  // Removes the notifications already shown (due) from the tray.
  virtual void ClearShown() = 0;
};

}  // namespace sdk
