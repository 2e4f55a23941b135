#pragma once
// Writes every save to write over the save file (User::ConfigPaths::UserSaveDataPath), whole
// and atomically, through the file service.
//
// A write that fails is logged at error level and dropped: the save stays in memory and the
// next one writes it all again; nothing is thrown back into the end of the game. When the file
// that was there at start could not be loaded, it is first copied to "userSaveData.json.corrupt"
// beside it, byte for byte (moved there when it cannot even be read), so the player's data is
// never silently lost; if that fails, the file is not replaced yet (logged; the next save tries
// again).

#include "contracts/user/Models/UserSaveData.hpp"
#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/io/Contracts/IIoService.hpp"
#include "platform/di/Injector.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/storage/AtomicFile.hpp"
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
  static constexpr const char* CorruptFileSuffix = ".corrupt";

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

  // Throws storage::FileWriteError when the file can be neither copied nor moved aside.
  static void KeepDamagedFile(const std::string& path) {
    const std::string keptPath = path + CorruptFileSuffix;
    std::optional<std::string> bytes;
    try {
      bytes = storage::ReadWholeFile(path);
    } catch (const storage::FileReadError&) {
      // A file that cannot be read can still be moved aside whole; the write then makes a new one.
      std::error_code error;
      std::filesystem::rename(path, keptPath, error);
      if (error)
        throw storage::FileWriteError("Cannot keep the damaged save file as " + keptPath + ": " + error.message());
      return;
    }
    if (bytes) storage::WriteFileAtomically(keptPath, *bytes);
  }

  IUserSaveDataToSaveStream<TLevelSaveData>* userSaveDataToSaveStream = nullptr;
  IUserSaveDataStream<TLevelSaveData>* userSaveDataStream = nullptr;
  Common::IO::IIoService* ioService = nullptr;
  bool damagedFileKept = false;
};

}  // namespace User
