#pragma once
// "settings.db" in a folder of the test's own, opened as a RecordingSettingsStore; Reopen closes
// the store and opens the file again, as a restart does, so that only what was saved is read
// back.

#include "support/RecordingSettingsStore.hpp"
#include "support/ScratchFolder.hpp"

#include <memory>

namespace testing_support {

class SettingsFile {
 public:
  SettingsFile() { Reopen(); }

  void Reopen() {
    store_.reset();
    store_ = std::make_unique<RecordingSettingsStore>(folder_ / "settings.db");
  }

  RecordingSettingsStore& Store() { return *store_; }

 private:
  ScratchFolder folder_{"velmora-stores"};
  std::unique_ptr<RecordingSettingsStore> store_;
};

}  // namespace testing_support
