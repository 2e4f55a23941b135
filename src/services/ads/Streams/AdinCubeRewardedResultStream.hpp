#pragma once
// Rewarded results: for each show request, the first of completed (Completed), error (Error),
// hidden two real seconds later (Skipped: a completion reported just after the video closed
// still counts), or the request showing nothing (Error), tagged with the request's source.
// A new request replaces one still waiting. The pipeline is built and connected at the first
// subscription; that first handle holds the connection, later subscribers share it.

#include "core/reactive/ObservableExtensions.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

#include <optional>
#include <string>

namespace AdinCube {

template <typename TSourceInfo>
class AdinCubeRewardedResultStream final : public IAdinCubeRewardedResultStream<TSourceInfo> {
 public:
  using Result = AdinCubeRewardedResult<TSourceInfo>;
  using Contracts = di::Interfaces<IAdinCubeRewardedResultStream<TSourceInfo>>;

  static constexpr double kSkippedAfterSeconds = 2.0;

  void Inject(di::Injector& in) {
    in(rewardedCompletedStream);
    in(rewardedErrorStream);
    in(rewardedHiddenStream);
    in(rewardedNotShownStream);
    in(wantToShowRewardedStream);
  }

  rx::Subscription Subscribe(rx::ObserverPtr<Result> observer) override {
    if (stream) return stream->Subscribe(std::move(observer));
    stream.emplace(Describe().Publish());
    rx::Subscription subscription = stream->Subscribe(std::move(observer));
    rx::Subscription connection = stream->Connect();
    return rx::Subscription::Create([subscription, connection] {
      subscription.Dispose();
      connection.Dispose();
    });
  }

 private:
  rx::Observable<Result> Describe() {
    using R = AdinCubeRewardedResultType;
    return rx::Observable<TSourceInfo>(*wantToShowRewardedStream)
        .Select([this](const TSourceInfo& source) {
          auto as = [source](R type) { return Result{source, type}; };
          rx::Observable<Result> completed =
              rx::Observable<rx::Unit>(*rewardedCompletedStream).Select([as](const rx::Unit&) {
                return as(R::Completed);
              });
          rx::Observable<Result> errors =
              rx::Observable<std::string>(*rewardedErrorStream).Select([as](const std::string&) {
                return as(R::Error);
              });
          rx::Observable<Result> skipped = rx::Observable<rx::Unit>(*rewardedHiddenStream)
                                               .Delay(kSkippedAfterSeconds, rx::TimeKind::Real)
                                               .Select([as](const rx::Unit&) { return as(R::Skipped); });
          rx::Observable<Result> notShown =
              rx::Observable<rx::Unit>(*rewardedNotShownStream).Select([as](const rx::Unit&) { return as(R::Error); });
          return completed.Merge(errors).Merge(skipped).Merge(notShown).Take(1);
        })
        .Switch();
  }

  std::optional<rx::ConnectableObservable<Result>> stream;
  IAdinCubeRewardedCompletedStream* rewardedCompletedStream = nullptr;
  IAdinCubeRewardedErrorStream* rewardedErrorStream = nullptr;
  IAdinCubeRewardedHiddenStream* rewardedHiddenStream = nullptr;
  IAdinCubeRewardedNotShownStream* rewardedNotShownStream = nullptr;
  IWantToShowRewardedStream<TSourceInfo>* wantToShowRewardedStream = nullptr;
};

}  // namespace AdinCube
