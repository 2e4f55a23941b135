#pragma once
// Writes every save to write over the save file (User::ConfigPaths::UserSaveDataPath), whole
// and atomically, through the file service.
//
// A write that fails is logged at error level and dropped: the save stays in memory and the
// next one writes it all again; nothing is thrown back into the end of the game. When the file
// that was there at start is damaged (not a save), it is first copied byte for byte beside it,
// as "userSaveData.json.corrupt" or, when an earlier copy has that name, the next free
// "userSaveData.json.corrupt.<n>", so the player's data is never silently lost; if that fails,
// the file is not replaced yet (logged; the next save tries again). When that file could not be
// read at all, nothing is written over it: the failure may pass, and the file be sound.

#include "contracts/user/Models/UserSaveData.hpp"
#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/io/Contracts/IIoService.hpp"
#include "platform/di/Injector.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/StorageErrors.hpp"
#include "player_data/user/Contracts/IUserSaveDataStream.hpp"
#include "player_data/user/Contracts/IUserSaveDataToSaveStream.hpp"
#include "player_data/user/Models/UserSaveDataJson.hpp"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace User {

template <typename TLevelSaveData>
class UserSaveDataController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) {
    in(userSaveDataToSaveStream);
    in(userSaveDataStream);
    in(ioService);
  }

  // The file's text for a save.
  static std::string SaveFile(const UserSaveData<TLevelSaveData>& save) {
    return UserSaveDataJson<TLevelSaveData>::Write(save);
  }

 protected:
  void InitializeController() override {
    Disposable.Add(rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*userSaveDataToSaveStream)
                       .Subscribe([this](const UserSaveDataPtr<TLevelSaveData>& save) { Write(save); }));
  }

 private:
  void Write(const UserSaveDataPtr<TLevelSaveData>& save) {
    std::string path;
    try {
      path = ConfigPaths::UserSaveDataPath();
      if (userSaveDataStream->FileCannotBeRead()) {
        logging::Error(
            "The save is not written to {}: that file could not be read at start and is left as it is; "
            "the save is kept in memory",
            path);
        return;
      }
      if (!damagedFileKept && userSaveDataStream->FileFailedToLoad()) {
        KeepDamagedFile(path);
        damagedFileKept = true;
      }
      ioService->WriteDataToFile(SaveFile(*save), path);
    } catch (const std::exception& error) {
      logging::Error("The save could not be written to {}, it is kept in memory until the next save: {}", path,
                     error.what());
    }
  }

  // Throws storage::FileReadError or storage::FileWriteError when the file cannot be copied.
  static void KeepDamagedFile(const std::string& path) {
    const std::optional<std::string> bytes = storage::ReadWholeFile(path);
    if (!bytes) return;
    const std::filesystem::path kept = storage::KeepDamagedCopy(path, {{"", *bytes}});
    logging::Warning("The damaged save {} is kept as {} before it is replaced", path, kept.string());
  }

  IUserSaveDataToSaveStream<TLevelSaveData>* userSaveDataToSaveStream = nullptr;
  IUserSaveDataStream<TLevelSaveData>* userSaveDataStream = nullptr;
  Common::IO::IIoService* ioService = nullptr;
  bool damagedFileKept = false;
};

}  // namespace User
