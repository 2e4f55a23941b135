#pragma once
// The save as read from the save file when the scene started: exactly one value, replayed to
// every subscriber, that never ends.

#include "contracts/user/Models/UserSaveData.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelSaveData>
class IUserSaveDataStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {
 public:
  // Whether a save file was there but its text is not a save (it is damaged), so the default
  // save stands in for it. Known once the stream has been subscribed; the writer keeps that file
  // aside before it replaces it, so the player's data is never silently lost.
  virtual bool FileFailedToLoad() const = 0;
  // Whether a save file was there but could not be read (an I/O error, no permission): not
  // damage, so the writer leaves it as it is and writes nothing over it.
  virtual bool FileCannotBeRead() const = 0;
};

}  // namespace User
