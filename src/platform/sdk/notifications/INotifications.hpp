#pragma once
// INotifications: local notifications of the device — schedule one after a delay (once, or
// again every interval), cancel a pending one or all, clear those already shown, and declare
// the channels notifications are posted on. Nothing is answered.

#include <cstdint>
#include <string>
#include <vector>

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
  int64_t repeatMilliseconds = 0;  // 0 or less: shown once; else shown again every interval
};

// A channel as the system settings show it: its notifications share importance, sound, light
// and vibration.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int32_t importance = 3;  // 0 (none) to 5 (max); 3 is the system's default
  std::string soundName;
  bool lights = false;
  uint32_t lightColorRgb = 0;  // r * 65536 + g * 256 + b
  bool vibrate = true;
  std::vector<int64_t> vibrationPattern;  // milliseconds, off and on in turn
};

class INotifications {
 public:
  virtual ~INotifications() = default;

  // A request with the id of a pending notification replaces it.
  virtual void Schedule(const NotificationRequest& request) = 0;
  // Cancels the pending notification of that id (none: nothing happens); a shown one stays,
  // except a repeating one, which is always pending its next time and so is cancelled.
  virtual void Cancel(int32_t id) = 0;
  virtual void CancelAll() = 0;
  // Removes the notifications already shown (due) from the tray; a repeating one stays
  // scheduled for its next time.
  virtual void ClearShown() = 0;
  // Declares a channel; one with the id of an earlier channel replaces it.
  virtual void CreateChannel(const NotificationChannel& channel) = 0;
};

}  // namespace sdk
