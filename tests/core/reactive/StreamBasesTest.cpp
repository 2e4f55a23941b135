/*
 * Pins down how the stream base classes share, replay and release one source, and how they behave
 * when a subscriber or the source fails. A test points the streams at a counting Source, binds
 * them in a container and starts it, which connects the stream unless a controller's subscription
 * has already done so. Values pushed into the source's subject then travel through the stream to
 * recorders, while the counters show how often the pipeline was described and subscribed. The
 * source pointer must be set before the container starts, since describing the stream reads it.
 * Streams without a container are built directly to test failing set-up and the unshared basic
 * stream.
 */
#include "core/injection/AbstractController.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Di.hpp"
#include "platform/rx/Rx.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Common::Injection::AbstractController;
using Common::Injection::ContainerExtensions;
using Common::Reactive::AbstractBasicStream;
using Common::Reactive::AbstractHotStream;
using Common::Reactive::AbstractReplayLastStream;

namespace {

// The pipeline source the test streams describe: a subject the test drives, optionally
// starting with a current value emitted as soon as it is subscribed.
struct Source {
  // The two counters separate building the pipeline from subscribing to it: a shared stream should
  // bring each to 1 however many observers it has.
  rx::Subject<int> subject;
  std::optional<int> startsWith;
  int describeCalls = 0;
  int sourceSubscriptions = 0;

  rx::Observable<int> Pipeline() {
    ++describeCalls;
    return rx::Create<int>([this](rx::ObserverPtr<int> observer) {
      ++sourceSubscriptions;
      // Emitted before the subject is joined. An exception escaping from here would skip the
      // subscription below, so the test with the throwing controller passes only if the stream
      // holds the handler's error back until the connection is made.
      if (startsWith) observer->OnNext(*startsWith);
      return subject.Subscribe(observer);
    });
  }
};

// Inherited virtually so that a stream which also gets IObservable through its base class can
// share one such subobject.
class IIntStream : public virtual rx::IObservable<int> {};

// Turns either base class into a bindable int stream whose pipeline comes from the current Source.
// Contracts lists the interfaces it is resolved by.
template <typename Base>
class TestStream : public Base, public IIntStream {
 public:
  using Contracts = di::Interfaces<IIntStream, rx::IObservable<int>>;
  // Static because the container creates the stream and the test cannot hand it a source. Each
  // instantiation has its own copy, which is why the tests set it for both HotStream and
  // ReplayStream.
  static inline Source* source = nullptr;

 protected:
  rx::Observable<int> Describe() override { return source->Pipeline(); }
};
using HotStream = TestStream<AbstractHotStream<int>>;
using ReplayStream = TestStream<AbstractReplayLastStream<int>>;

using Recorder = testing_support::StreamRecorder<int>;

// A controller that subscribes to the int stream during its own initialisation.
class EarlyController : public AbstractController {
 public:
  void Inject(di::Injector& in) { in(stream); }
  IIntStream* stream = nullptr;
  Recorder seen;

 protected:
  // The subscription goes into Disposable, which ties its life to the controller's instead of to
  // the test body.
  void InitializeController() override { Disposable.Add(seen.Attach(*stream)); }
};

// A controller whose handler fails on the value the stream starts with, and only on that one.
class FaultyController : public AbstractController {
 public:
  void Inject(di::Injector& in) { in(stream); }
  IIntStream* stream = nullptr;
  std::vector<int> seen;

 protected:
  void InitializeController() override {
    Disposable.Add(rx::Observable<int>(*stream).Subscribe([this](int v) {
      // Recorded before the throw, so seen shows that 5 did reach the handler.
      seen.push_back(v);
      if (v == 5) throw std::runtime_error("handler failed on 5");
    }));
  }
};

class StreamBases : public ::testing::Test {
 protected:
  void SetUp() override {
    HotStream::source = &source;
    ReplayStream::source = &source;
  }
  Source source;
};

}  // namespace

TEST_F(StreamBases, AnEarlierControllerMakesTheConnectionAndAloneSeesTheStartValue) {
  source.startsWith = 5;
  di::DiContainer container;
  ContainerExtensions::BindController<EarlyController>(container);  // initialised first
  ContainerExtensions::BindStream<HotStream>(container);
  // The controller is initialised first, so its subscription connects the stream and receives 5 on
  // the spot. The stream's own initialisation follows and finds the connection made.
  container.Start();

  auto& controller = container.Resolve<EarlyController>();
  EXPECT_EQ(controller.seen.values, std::vector<int>{5});
  EXPECT_EQ(source.describeCalls, 1);
  EXPECT_EQ(source.sourceSubscriptions, 1);  // the stream's own Initialize did not connect again

  Recorder late;
  auto lateSub = late.Attach(container.Resolve<IIntStream>());
  source.subject.OnNext(6);
  EXPECT_EQ(controller.seen.values, (std::vector<int>{5, 6}));
  // The hot stream keeps nothing, so the late recorder has only the 6 pushed after it joined.
  EXPECT_EQ(late.values, std::vector<int>{6});
  lateSub.Dispose();
  container.Dispose();
}

TEST_F(StreamBases, SecondSubscriberOfHotMissesTheStartValueOfReplayLastGetsIt) {
  struct Case {
    bool replay;
    std::vector<int> secondSees;
  };
  for (const Case& c : {Case{false, {}}, Case{true, {5}}}) {
    // A source for each case keeps the subject and counters apart. Both pointers are set again
    // before the container starts, or the stream would describe the fixture's source.
    Source fresh;
    fresh.startsWith = 5;
    HotStream::source = &fresh;
    ReplayStream::source = &fresh;
    di::DiContainer container;
    if (c.replay)
      ContainerExtensions::BindStream<ReplayStream>(container);
    else
      ContainerExtensions::BindStream<HotStream>(container);
    // No controller is bound here, so the stream's own start-up subscription makes the connection
    // and takes the 5. The recorder is therefore the second subscriber.
    container.Start();
    Recorder second;
    auto sub = second.Attach(container.Resolve<IIntStream>());
    EXPECT_EQ(second.values, c.secondSees) << (c.replay ? "replay-last" : "hot");
    fresh.subject.OnNext(7);
    // Only the last value is compared: the hot recorder holds {7}, the replaying one {5, 7}.
    EXPECT_EQ(second.values.back(), 7);
    sub.Dispose();
  }
}

TEST_F(StreamBases, ReplayLastHandsALateSubscriberTheKeptValueThenCompletion) {
  di::DiContainer container;
  ContainerExtensions::BindStream<ReplayStream>(container);
  container.Start();
  source.subject.OnNext(1);
  source.subject.OnNext(2);
  source.subject.OnCompleted();

  Recorder late;
  // The returned subscription is not kept, because the kept value and the completion both arrive
  // during Attach. Of 1 and 2 only the latest is kept, so the recorder gets 2 and then the
  // completion.
  late.Attach(container.Resolve<IIntStream>());
  EXPECT_EQ(late.values, std::vector<int>{2});
  EXPECT_EQ(late.completions, 1);
  EXPECT_EQ(source.describeCalls, 1);
}

TEST_F(StreamBases, AnErrorStopsTheStreamForGoodAndIsRaisedInTheEmitter) {
  di::DiContainer container;
  ContainerExtensions::BindStream<HotStream>(container);
  container.Start();
  Recorder before;
  auto sub = before.Attach(container.Resolve<IIntStream>());

  // The initialisation subscription raises the error again in the code that emitted it.
  EXPECT_THROW(source.subject.OnError(std::make_exception_ptr(std::runtime_error("broken pipe"))), std::runtime_error);
  // The error is raised in the emitter and still reaches the ordinary subscriber; neither replaces
  // the other.
  EXPECT_EQ(before.errors, std::vector<std::string>{"broken pipe"});

  // Two late subscribers in a row show that the error stays with the stream and is not used up by
  // the first to receive it.
  for (int i = 0; i < 2; ++i) {
    Recorder late;
    late.Attach(container.Resolve<IIntStream>());
    EXPECT_EQ(late.errors, std::vector<std::string>{"broken pipe"});
  }
  // Neither late subscriber caused another attempt at the source: a failed stream does not
  // reconnect.
  EXPECT_EQ(source.describeCalls, 1);
  EXPECT_EQ(source.sourceSubscriptions, 1);
  sub.Dispose();
}

TEST_F(StreamBases, AFirstSubscriberThatThrowsWhileConnectingDoesNotStopTheStreamForEveryone) {
  struct Case {
    bool replay;
    std::vector<int> lateSees;
  };
  // The late recorder joins after 5 was emitted: the hot stream gives it just the later 6, the
  // replaying one the kept 5 and then 6.
  for (const Case& c : {Case{false, {6}}, Case{true, {5, 6}}}) {
    SCOPED_TRACE(c.replay ? "replay-last" : "hot");
    Source fresh;
    fresh.startsWith = 5;
    HotStream::source = &fresh;
    ReplayStream::source = &fresh;
    testing_support::RecordingLogSink log;
    di::DiContainer container;
    ContainerExtensions::BindController<FaultyController>(container);  // makes the connection
    if (c.replay)
      ContainerExtensions::BindStream<ReplayStream>(container);
    else
      ContainerExtensions::BindStream<HotStream>(container);
    container.Start();

    // The handler's error surfaced at the boundary that called it: the controller's start-up hook.
    EXPECT_TRUE(log.Contains(logging::Level::Error, "handler failed on 5"));
    Recorder late;
    auto lateSub = late.Attach(container.Resolve<IIntStream>());
    fresh.subject.OnNext(6);
    EXPECT_EQ(late.values, c.lateSees);
    // The throw on 5 did not cost the controller its subscription, so the 6 arrives as well.
    EXPECT_EQ(container.Resolve<FaultyController>().seen, (std::vector<int>{5, 6}));
    EXPECT_EQ(fresh.sourceSubscriptions, 1);

    container.DisposeHooks();
    EXPECT_FALSE(fresh.subject.HasObservers());  // the connection is still released at teardown
    lateSub.Dispose();
  }
}

// Covers the two points where set-up can fail: while the pipeline is being described, and while
// the described source is being subscribed. Either way the first subscriber gets the exception
// thrown at it, and later ones receive the same error through their observer.
TEST(StreamBasesDescribe, AStreamThatCouldNotBeSetUpHandsThatErrorToLaterSubscribers) {
  int describeCalls = 0;
  using Pipeline = std::function<rx::Observable<int>()>;
  const Pipeline describeThrows = [&describeCalls]() -> rx::Observable<int> {
    ++describeCalls;
    throw std::runtime_error("no pipeline");
  };
  // Describing succeeds here; the failure waits inside the created observable until something
  // subscribes.
  const Pipeline sourceThrows = [&describeCalls]() -> rx::Observable<int> {
    ++describeCalls;
    return rx::Create<int>([](rx::ObserverPtr<int>) -> rx::Subscription { throw std::runtime_error("no pipeline"); });
  };
  struct Hot : AbstractHotStream<int> {
    Pipeline pipeline;
    rx::Observable<int> Describe() override { return pipeline(); }
  };
  struct Replay : AbstractReplayLastStream<int> {
    Pipeline pipeline;
    rx::Observable<int> Describe() override { return pipeline(); }
  };
  struct Basic : AbstractBasicStream<int> {
    Pipeline pipeline;
    rx::Observable<int> Describe() override { return pipeline(); }
  };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<rx::IObservable<int>>()> make;
  };
  // The pipeline is set while the concrete type is still known, as the interface the stream is
  // returned under has no such member.
  const auto with = [](auto stream, const Pipeline& pipeline) {
    stream->pipeline = pipeline;
    return std::unique_ptr<rx::IObservable<int>>(std::move(stream));
  };
  const std::vector<Case> cases = {
      {"hot, Describe throws", [&] { return with(std::make_unique<Hot>(), describeThrows); }},
      {"replay-last, Describe throws", [&] { return with(std::make_unique<Replay>(), describeThrows); }},
      {"basic, Describe throws", [&] { return with(std::make_unique<Basic>(), describeThrows); }},
      {"hot, source cannot be subscribed", [&] { return with(std::make_unique<Hot>(), sourceThrows); }},
      {"replay-last, source cannot be subscribed", [&] { return with(std::make_unique<Replay>(), sourceThrows); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both failing pipelines count into this one variable, so it starts again for each case.
    describeCalls = 0;
    const std::unique_ptr<rx::IObservable<int>> stream = c.make();
    Recorder first;
    EXPECT_THROW(first.Attach(*stream), std::runtime_error);  // the first subscriber sees it raised
    for (int i = 0; i < 2; ++i) {
      Recorder later;
      EXPECT_NO_THROW(later.Attach(*stream));
      EXPECT_EQ(later.errors, std::vector<std::string>{"no pipeline"});
      EXPECT_TRUE(later.values.empty());
    }
    // One description for three subscribers: the later ones get the stored error, not a new
    // attempt.
    EXPECT_EQ(describeCalls, 1);
  }
}

TEST_F(StreamBases, AfterTeardownNothingMoreIsEmitted) {
  auto container = std::make_unique<di::DiContainer>();
  ContainerExtensions::BindStream<ReplayStream>(*container);
  container->Start();
  // The reference stays valid after DisposeHooks because the container itself lives until the end
  // of the test.
  IIntStream& stream = container->Resolve<IIntStream>();
  Recorder other;
  auto otherSub = other.Attach(stream);
  source.subject.OnNext(1);
  container->DisposeHooks();  // the stream object itself is still there

  EXPECT_FALSE(source.subject.HasObservers());  // the connection is gone
  // Pushed into a subject with no observers left, so neither the recorder nor the kept value may
  // change to 2.
  source.subject.OnNext(2);
  EXPECT_EQ(other.values, std::vector<int>{1});
  EXPECT_EQ(other.completions, 0);  // its subscription was not released, it just hears nothing
  Recorder late;
  late.Attach(stream);
  EXPECT_EQ(late.values, std::vector<int>{1});  // the kept value is still handed over
  otherSub.Dispose();
}

// The description is made once and reused, but each subscription runs its body anew: the first run
// emits 1 and the second 2, where a shared stream would have run it once.
TEST(BasicStream, EachSubscriberRunsItsOwnPipelineDescribedOnce) {
  struct Counting : AbstractBasicStream<int> {
    int describeCalls = 0;
    int runs = 0;
    rx::Observable<int> Describe() override {
      ++describeCalls;
      return rx::Create<int>([this](rx::ObserverPtr<int> observer) {
        observer->OnNext(++runs);
        // An empty subscription, as the value has already been emitted and there is nothing to
        // release.
        return rx::Subscription();
      });
    }
  } stream;
  std::vector<int> a, b;
  rx::Observable<int>(stream).Subscribe([&](int v) { a.push_back(v); });
  rx::Observable<int>(stream).Subscribe([&](int v) { b.push_back(v); });
  EXPECT_EQ(stream.describeCalls, 1);
  EXPECT_EQ(stream.runs, 2);
  EXPECT_EQ(a, std::vector<int>{1});
  EXPECT_EQ(b, std::vector<int>{2});
}
