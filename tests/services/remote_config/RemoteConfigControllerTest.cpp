// The remote-configuration step of start-up: defaults, then a fetch raced against 3 s of real
// time; activation and the answer come at whichever ends first, and only once.

#include "platform/di/Di.hpp"
#include "platform/engine/Runtime.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Installers/FirebaseRemoteConfigInstaller.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"
#include "services/velmora_remote_config/Installers/RemoteConfigInstaller.hpp"
#include "support/FakeRemoteConfig.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace PluginsAdditions::FirebaseAdditions::RemoteConfig;
using Keys = Velmora::Scripts::RemoteConfig::RemoteConfigKeys;

// Drives the installed remote-configuration step with a fake service and checks which calls it
// makes, when it answers and which value the game then reads. InstallRemoteConfiguration binds the
// fake and a request stream into a harness container; a test then pushes the request and either
// ends the fetch by hand or lets real time run out. The fetch's end is handled on a later frame,
// so the tests step the harness before they look for an answer. The last test ends the fetch on
// another thread and checks that the answer still comes on the thread that steps the frames.
struct RequestStandIn : rx::IObservable<WantToInitializeFirebaseRemoteConfigInfo> {
  // A replaying subject hands the request to a listener that subscribes after the push, so a test
  // need not care when the step starts to listen.
  rx::ReplaySubject<WantToInitializeFirebaseRemoteConfigInfo> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeFirebaseRemoteConfigInfo> o) override {
    return subject.Subscribe(std::move(o));
  }
};

// The game's reads, the defaults and the step, over `remote`.
template <typename Remote>
void InstallRemoteConfiguration(testing_support::GameHarness& game, Remote& remote, RequestStandIn& request) {
  game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[&](di::DiContainer& c) {
    // The tests read calls and counts off this same object later, so the container has to work on
    // it directly.
    c.BindInstance(remote, di::Interfaces<sdk::IRemoteConfig>{}, {.bindSelf = false});
    c.BindInstance(request, di::Interfaces<rx::IObservable<WantToInitializeFirebaseRemoteConfigInfo>>{},
                   {.bindSelf = false});
    Velmora::Scripts::RemoteConfig::RemoteConfigInstaller().InstallBindings(c);
    FirebaseRemoteConfigInstaller().InstallBindings(c);
  }});
}

class RemoteConfigStep : public ::testing::Test {
 protected:
  // The remote value 25 differs from the 10 read when no fetched value applies, so the number read
  // at the answer tells which source won. The subscription is made before a request goes out, so
  // the first answer can't be missed.
  RemoteConfigStep() {
    // Whatever the app's version, this target lets fetched values apply.
    remote.SetRemoteValues({{"target_application_version", std::string("2147483647.0")},
                            {std::string(Keys::RateApplicationMinEndGameCount), int64_t{25}}});
    InstallRemoteConfiguration(game, remote, request);
    answers = game.Resolve<rx::IObservable<FirebaseRemoteConfigInitializedInfo>>();
    // Count and value are sampled inside the callback, because reading them after the frame would
    // not show whether activation came before the answer.
    subscriptions.push_back(answers.Subscribe([this](const FirebaseRemoteConfigInitializedInfo&) {
      answeredAt.push_back(game.runtime().time().RealTime());
      activationsAtAnswer = remote.Count("Activate");
      valueAtAnswer = game.Resolve<IConfigValuesService>().GetIntValue(Keys::RateApplicationMinEndGameCount);
    }));
  }
  // The callbacks write into members that are destroyed before `game`, so they are cut off here
  // while those members still exist.
  ~RemoteConfigStep() override {
    for (auto& s : subscriptions) s.Dispose();
  }

  void Request() {
    requestedAt = game.runtime().time().RealTime();
    request.subject.OnNext({});
  }

  // Must stay above `remote`, whose initialiser uses the harness's runtime.
  testing_support::GameHarness game;
  testing_support::FakeRemoteConfig remote{game.runtime()};
  RequestStandIn request;
  // Placeholder until the constructor body has installed the bindings and can resolve the real
  // stream.
  rx::Observable<FirebaseRemoteConfigInitializedInfo> answers = rx::Never<FirebaseRemoteConfigInitializedInfo>();
  std::vector<rx::Subscription> subscriptions;
  // One entry for each answer, so a second answer shows up as a size of 2.
  std::vector<double> answeredAt;
  // Stays -1 until an answer comes, which keeps "no answer" apart from "answered with 0
  // activations".
  int activationsAtAnswer = -1;
  int32_t valueAtAnswer = -1;
  double requestedAt = 0.0;
};

TEST_F(RemoteConfigStep, InstallsDefaultsThenFetchesFreshAndWaitsForTheFetch) {
  game.StepFrames(5);
  EXPECT_TRUE(remote.Calls().empty());

  Request();
  const std::vector<std::string> expected = {"SetDefaults()", "SetDefaults(offline_defaults)", "Fetch"};
  EXPECT_EQ(remote.Calls(), expected);
  // A cache age of 0.0 accepts no stored result.
  EXPECT_EQ(remote.FetchCacheAges(), std::vector<double>{0.0});

  // 2.5 s is still inside the 3 s limit, so neither side of the race has ended.
  game.AdvanceRealTime(2.5);
  EXPECT_TRUE(answeredAt.empty());
  EXPECT_EQ(remote.Count("Activate"), 0);
}

TEST_F(RemoteConfigStep, AnswersWhenTheFetchEndsInAnyStateAfterActivating) {
  struct Case {
    sdk::RemoteFetchStatus status;
    int32_t valueAtAnswer;  // fetched only when the fetch completed
  };
  const std::vector<Case> cases = {
      {sdk::RemoteFetchStatus::Completed, 25},
      {sdk::RemoteFetchStatus::Cancelled, 10},
      {sdk::RemoteFetchStatus::Faulted, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sdk::RemoteFetchStatusName(c.status));
    // Each state gets its own harness, because the step answers only once.
    testing_support::GameHarness run;
    testing_support::FakeRemoteConfig config(run.runtime());
    config.SetRemoteValues({{"target_application_version", std::string("2147483647.0")},
                            {std::string(Keys::RateApplicationMinEndGameCount), int64_t{25}}});
    RequestStandIn start;
    InstallRemoteConfiguration(run, config, start);
    std::vector<int32_t> seen;
    rx::Subscription s =
        rx::Observable<FirebaseRemoteConfigInitializedInfo>(
            run.Resolve<rx::IObservable<FirebaseRemoteConfigInitializedInfo>>())
            .Subscribe([&](const FirebaseRemoteConfigInitializedInfo&) {
              EXPECT_EQ(config.Count("Activate"), 1);
              seen.push_back(run.Resolve<IConfigValuesService>().GetIntValue(Keys::RateApplicationMinEndGameCount));
            });
    start.subject.OnNext({});
    run.AdvanceRealTime(1.0);
    ASSERT_TRUE(config.AnswerFetch(c.status));
    EXPECT_TRUE(seen.empty());  // the fetch's end arrives on a later frame
    run.StepFrames(1);
    EXPECT_EQ(seen, std::vector<int32_t>{c.valueAtAnswer});

    // The timer that lost the race does nothing.
    run.AdvanceRealTime(5.0);
    // About 6 s have passed since the request (1.0 + 5.0), well beyond the limit, and the count is
    // still one.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(config.Count("Activate"), 1);
    s.Dispose();
  }
}

TEST_F(RemoteConfigStep, AFetchThatNeverEndsIsCutAfterThreeSecondsOfRealTimeEvenWhenPaused) {
  // With a time scale of 0 the scaled clock stands still, so only a timer on real time can end the
  // wait.
  game.runtime().time().SetTimeScale(0.0);
  Request();
  game.AdvanceRealTime(2.9);
  EXPECT_TRUE(answeredAt.empty());
  // 2.9 + 0.2 = 3.1 s, which crosses the limit; the 1e-9 below allows for rounding in the summed
  // time.
  game.AdvanceRealTime(0.2);
  ASSERT_EQ(answeredAt.size(), 1u);
  EXPECT_GE(answeredAt[0] - requestedAt, 3.0 - 1e-9);
  EXPECT_EQ(activationsAtAnswer, 1);
  EXPECT_EQ(valueAtAnswer, 10);

  // The fetch ending late is ignored: nothing more is activated and no second answer comes.
  ASSERT_TRUE(remote.AnswerFetch(sdk::RemoteFetchStatus::Completed));
  game.StepFrames(3);
  EXPECT_EQ(answeredAt.size(), 1u);
  EXPECT_EQ(remote.Count("Activate"), 1);
  // The fetched 25 has arrived by now, but without another activation the game keeps reading 10.
  EXPECT_EQ(game.Resolve<IConfigValuesService>().GetIntValue(Keys::RateApplicationMinEndGameCount), 10);
}

TEST_F(RemoteConfigStep, ALateSubscriberStillReceivesTheAnswer) {
  Request();
  ASSERT_TRUE(remote.AnswerFetch(sdk::RemoteFetchStatus::Completed));
  game.StepFrames(1);
  ASSERT_EQ(answeredAt.size(), 1u);

  int late = 0;
  subscriptions.push_back(answers.Subscribe([&late](const FirebaseRemoteConfigInitializedInfo&) { ++late; }));
  // The stored answer is delivered during Subscribe itself; no frame is stepped in between.
  EXPECT_EQ(late, 1);
}

// Reports the fetch's end from a thread of its own, as a service's worker may.
class WorkerThreadRemoteConfig final : public sdk::IRemoteConfig {
 public:
  void SetDefaults(const sdk::RemoteValues&, std::string_view) override {}
  void Fetch(double, FetchDone onDone) override { pending = std::move(onDone); }
  // Returning false reports that nothing new was activated; the step must answer all the same.
  bool Activate() override {
    ++activations;
    return false;
  }
  sdk::ConfigValue GetValue(std::string_view, std::string_view) const override { return {}; }

  // Needs a pending fetch. The join means the callback has fully run on the worker before the test
  // looks at any result, so the checks don't race with it.
  void EndFetchOnWorkerThread() {
    std::thread worker([done = std::move(pending)] { done(sdk::RemoteFetchStatus::Completed); });
    worker.join();
  }

  FetchDone pending;
  int activations = 0;
};

TEST(RemoteConfigStepThreads, AFetchEndFromAnotherThreadIsHandledOnTheMainThread) {
  testing_support::GameHarness game;
  WorkerThreadRemoteConfig remote;
  RequestStandIn request;
  InstallRemoteConfiguration(game, remote, request);
  std::vector<std::thread::id> answeredOn;
  rx::Subscription s = rx::Observable<FirebaseRemoteConfigInitializedInfo>(
                           game.Resolve<rx::IObservable<FirebaseRemoteConfigInitializedInfo>>())
                           .Subscribe([&](const FirebaseRemoteConfigInitializedInfo&) {
                             answeredOn.push_back(std::this_thread::get_id());
                           });

  request.subject.OnNext({});
  ASSERT_TRUE(remote.pending);
  remote.EndFetchOnWorkerThread();
  // The worker's callback is over, yet nothing was activated or answered: that work waits for the
  // next frame.
  EXPECT_TRUE(answeredOn.empty());
  EXPECT_EQ(remote.activations, 0);

  game.StepFrames(1);
  EXPECT_EQ(answeredOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(remote.activations, 1);
  s.Dispose();
}

}  // namespace
