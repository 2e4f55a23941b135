/*
 * Holds one level's values, fixed at construction, and a link to the following level that is set
 * afterwards. The link needs its own step because the last level points back to the first, so no
 * order of construction could supply every link up front.
 */
#pragma once

#include "core/configuration/Models/ILevelConfiguration.hpp"

#include <utility>

namespace Configuration {

template <typename TLevelConfigData>
class LevelConfiguration final : public ILevelConfiguration<TLevelConfigData> {
 public:
  LevelConfiguration(int32_t levelIndex, std::string id, std::string categoryId, TLevelConfigData levelConfigData)
      : levelIndex_(levelIndex),
        id_(std::move(id)),
        categoryId_(std::move(categoryId)),
        levelConfigData_(std::move(levelConfigData)) {}

  int32_t LevelIndex() const override { return levelIndex_; }
  const std::string& Id() const override { return id_; }
  const std::string& CategoryId() const override { return categoryId_; }
  const TLevelConfigData& LevelConfigData() const override { return levelConfigData_; }

  // The pointer returned shares ownership, so the next level stays alive while the caller holds
  // it.
  LevelConfigurationPtr<TLevelConfigData> NextLevel() const override { return nextLevel_.lock(); }
  void SetNextLevel(const LevelConfigurationPtr<TLevelConfigData>& next) override { nextLevel_ = next; }

 private:
  int32_t levelIndex_;
  std::string id_;
  std::string categoryId_;
  TLevelConfigData levelConfigData_;
  // Weak: the levels form a ring, which shared ownership would never free.
  std::weak_ptr<const ILevelConfiguration<TLevelConfigData>> nextLevel_;
};

}  // namespace Configuration
