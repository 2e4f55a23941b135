#pragma once
// The save read from the save file (User::ConfigPaths::UserSaveDataPath) once, at the first
// subscription (at the latest when the container initialises the stream), then replayed to
// every subscriber; the stream never ends.
//
// - No file: the default save, silently.
// - A file holding null, or an object without the level map: the default save, silently.
// - Text that is not a save: the error log
//   "User save is corrupted and got exception : <path>: <message>", then the default save, and
//   FileFailedToLoad() is true so the writer keeps the file aside before replacing it.
// - A file that cannot be read: an error log naming it, the default save, and FileCannotBeRead()
//   is true: the file may be sound once it can be read again, so nothing is written over it.
// The load never changes the file.

#include "contracts/user/Models/UserSaveData.hpp"
#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/io/Contracts/IIoService.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserSaveDataStream.hpp"
#include "player_data/user/Models/UserSaveDataJson.hpp"

#include <exception>
#include <memory>
#include <string>

namespace User {

template <typename TLevelSaveData>
class UserSaveDataStreamFromJson final
    : public Common::Reactive::AbstractReplayLastStream<UserSaveDataPtr<TLevelSaveData>>,
      public IUserSaveDataStream<TLevelSaveData> {
 public:
  using Contracts =
      di::Interfaces<IUserSaveDataStream<TLevelSaveData>, rx::IObservable<UserSaveDataPtr<TLevelSaveData>>>;

  void Inject(di::Injector& in) { in(ioService); }

  bool FileFailedToLoad() const override { return fileFailedToLoad; }
  bool FileCannotBeRead() const override { return fileCannotBeRead; }

  UserSaveDataPtr<TLevelSaveData> CreateOrLoadUserSaveData() {
    const std::string path = ConfigPaths::UserSaveDataPath();
    if (!ioService->FileExists(path)) return GetDefaultUserSaveData();
    std::string text;
    try {
      text = ioService->ReadFile(path);
    } catch (const std::exception& error) {
      logging::Error("User save {} cannot be read, and is left as it is; nothing is written over it in this run: {}",
                     path, error.what());
      fileCannotBeRead = true;
      return GetDefaultUserSaveData();
    }
    return LoadSaveData(text);
  }

  // The save of a file's text (see UserSaveDataJson for what gives the default save).
  UserSaveDataPtr<TLevelSaveData> LoadSaveData(const std::string& text) {
    try {
      auto save = UserSaveDataJson<TLevelSaveData>::Read(text);
      if (!save) return GetDefaultUserSaveData();
      return std::make_shared<UserSaveData<TLevelSaveData>>(std::move(*save));
    } catch (const std::exception& error) {
      return Corrupted(error);
    }
  }

  static UserSaveDataPtr<TLevelSaveData> GetDefaultUserSaveData() {
    return std::make_shared<UserSaveData<TLevelSaveData>>(UserSaveData<TLevelSaveData>::CreateDefault());
  }

 protected:
  rx::Observable<UserSaveDataPtr<TLevelSaveData>> Describe() override {
    return rx::Never<UserSaveDataPtr<TLevelSaveData>>().StartWith(CreateOrLoadUserSaveData());
  }

 private:
  UserSaveDataPtr<TLevelSaveData> Corrupted(const std::exception& error) {
    logging::Error("User save is corrupted and got exception : {}: {}", ConfigPaths::UserSaveDataPath(), error.what());
    fileFailedToLoad = true;
    return GetDefaultUserSaveData();
  }

  Common::IO::IIoService* ioService = nullptr;
  bool fileFailedToLoad = false;
  bool fileCannotBeRead = false;
};

}  // namespace User
