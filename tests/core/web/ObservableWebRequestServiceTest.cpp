// The request-based web services: one routine per subscription, answered in a later frame,
// for the text and for the bytes at an address.

#include "core/web/Contracts/WebRequestException.hpp"
#include "core/web/Services/ObservableWebRequestByteService.hpp"
#include "core/web/Services/ObservableWebRequestService.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/rx/Rx.hpp"
#include "support/FetchWait.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Common::Web::ObservableWebRequestByteService;
using Common::Web::ObservableWebRequestService;
using Common::Web::WebRequestException;
using testing_support::ScratchFolder;
using testing_support::StepUntilAnswered;

// What one subscription received, in order: "value:<text>", "completed", "error:<text>". The
// observer holds `alive`, so a test can tell when the stream has let go of it.
struct Events {
  std::vector<std::string> seen;
  // The count starts at one, for this member itself. Each of the three handlers in Attach adds a
  // copy of its own.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  template <typename T>
  rx::Subscription Attach(const rx::Observable<T>& stream) {
    // The handlers also capture this, so the object must stay in place for as long as they can be
    // called. Building the string from begin and end lets the same code record both a text and a
    // vector of bytes.
    return stream.Subscribe(
        [this, token = alive](const T& body) { seen.push_back("value:" + std::string(body.begin(), body.end())); },
        [this, token = alive](std::exception_ptr error) {
          // An exception_ptr shows its type only when rethrown. Anything other than a
          // WebRequestException leaves a marker that no expected list contains, so the comparison
          // fails.
          try {
            std::rethrow_exception(error);
          } catch (const WebRequestException& e) {
            seen.push_back(std::string("error:") + e.what());
          } catch (...) {
            seen.push_back("unexpected error type");
          }
        },
        [this, token = alive] { seen.push_back("completed"); });
  }
  // True when only the member above still holds the token, meaning that all the handlers, with
  // their copies, have been destroyed.
  bool Released() const { return alive.use_count() == 1; }
};

// Either service, seen through one signature.
struct Service {
  const char* name;
  // Hides the type of the stream, std::string or bytes, so that one test body can run against both
  // services.
  std::function<rx::Subscription(Events&, const std::string&)> subscribe;
};

class ObservableWebRequestServices : public ::testing::Test {
 protected:
  // Relative names such as "a.json" are looked up under this path, so the tests read what they
  // wrote to the scratch folder.
  ObservableWebRequestServices() { runtime.application().SetStreamingAssetsPath(folder.Path()); }

  // The lambdas capture the fixture and call its members, so the list must not outlive the
  // fixture.
  std::vector<Service> Services() {
    return {
        {"text", [this](Events& events, const std::string& url) { return events.Attach(text.Get(url)); }},
        {"bytes", [this](Events& events, const std::string& url) { return events.Attach(bytes.Get(url)); }},
    };
  }

  // Declared first, the folder is destroyed last, after the services and the runtime that read
  // from it.
  ScratchFolder folder{"velmora-webrequest"};
  engine::Runtime runtime;
  ObservableWebRequestService text;
  ObservableWebRequestByteService bytes;
};

TEST_F(ObservableWebRequestServices, EmitTheBodyOrTheRequestsErrorInALaterFrameThenLetGo) {
  folder.Write("a.json", "{\"version\": \"1\"}");
  struct Case {
    std::string url;
    std::vector<std::string> seen;
  };
  // A web address is refused as an error on the stream, not by a throw from the call, so it passes
  // through the same later-frame checks as a missing file.
  const std::vector<Case> cases{
      {"a.json", {"value:{\"version\": \"1\"}", "completed"}},
      {"missing.json", {"error:Cannot read " + (folder / "missing.json").string() + ": No such file or directory"}},
      {"https://example.com/a.json",
       {"error:Cannot fetch \"https://example.com/a.json\": web addresses are not supported; this program reads "
        "only the files it ships"}},
  };
  for (const Service& service : Services()) {
    for (const Case& c : cases) {
      Events events;
      // Read before subscribing, so that the later comparison proves at least one frame went by
      // before the answer.
      const int64_t frame = runtime.time().FrameCount();
      rx::Subscription subscription = service.subscribe(events, c.url);
      EXPECT_TRUE(events.seen.empty()) << service.name << " " << c.url;  // never inside the call
      // Fatal on failure, because the checks that follow have no meaning without an answer.
      ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !events.seen.empty(); })) << service.name << " " << c.url;
      EXPECT_GT(runtime.time().FrameCount(), frame) << service.name << " " << c.url;
      EXPECT_EQ(events.seen, c.seen) << service.name << " " << c.url;
      // The request and its observer are released once answered, while the subscription stays.
      EXPECT_TRUE(events.Released()) << service.name << " " << c.url;
      // Two further frames give a repeated delivery the chance to show up in the list.
      runtime.RunFrames(2);
      EXPECT_EQ(events.seen, c.seen) << service.name << " " << c.url;  // once only
      subscription.Dispose();
    }
  }
}

TEST_F(ObservableWebRequestServices, TheTextDropsAByteOrderMarkAndTheBytesKeepIt) {
  // The three escaped bytes are the UTF-8 byte order mark. The last escape ends before "ok" only
  // because "o" is not a hexadecimal digit; a text starting with "a" would be absorbed into it.
  folder.Write("marked.txt", "\xEF\xBB\xBFok");
  Events asText;
  Events asBytes;
  rx::Subscription one = asText.Attach(text.Get("marked.txt"));
  std::vector<std::uint8_t> received;
  // Subscribes directly to keep the raw bytes for comparison. The entry added to asBytes merely
  // signals that they have arrived.
  rx::Subscription two = bytes.Get("marked.txt").Subscribe([&](const std::vector<std::uint8_t>& body) {
    received = body;
    asBytes.seen.push_back("value");
  });
  // Waits for both answers, since neither is bound to come first.
  ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !asText.seen.empty() && !asBytes.seen.empty(); }));
  EXPECT_EQ(asText.seen, (std::vector<std::string>{"value:ok", "completed"}));
  EXPECT_EQ(received, (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 'o', 'k'}));
  one.Dispose();
  two.Dispose();
}

TEST_F(ObservableWebRequestServices, EachSubscriptionMakesItsOwnRequest) {
  for (const Service& service : Services()) {
    // Written anew for each service, because the previous pass left "second" in the file.
    folder.Write("a.txt", "first");
    const auto stream = [&](Events& events) { return service.subscribe(events, "a.txt"); };
    Events early;
    rx::Subscription one = stream(early);
    ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !early.seen.empty(); })) << service.name;
    // The file changes only after the first answer is in, so a body kept from the first request
    // would show up as "first" in the later list.
    folder.Write("a.txt", "second");
    Events late;
    rx::Subscription two = stream(late);
    ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !late.seen.empty(); })) << service.name;
    EXPECT_EQ(early.seen, (std::vector<std::string>{"value:first", "completed"})) << service.name;
    EXPECT_EQ(late.seen, (std::vector<std::string>{"value:second", "completed"})) << service.name;
    one.Dispose();
    two.Dispose();
  }
}

TEST_F(ObservableWebRequestServices, ASubscriptionReleasedWhileWaitingReceivesNothingAndLetsGoAtOnce) {
  folder.Write("a.txt", "text");
  for (const Service& service : Services()) {
    Events released;
    Events kept;
    rx::Subscription gone = service.subscribe(released, "a.txt");
    // The kept subscription is the control: its answer proves that the step below really delivered
    // something.
    rx::Subscription stays = service.subscribe(kept, "a.txt");
    gone.Dispose();
    // No frame has run yet, so the handlers must have been dropped by Dispose itself.
    EXPECT_TRUE(released.Released()) << service.name;
    // Both answers are queued before the frame that hands them over.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls without stepping, because a step would hand over the answers one by one as they
    // arrive. The deadline keeps a lost answer from hanging the test.
    while (runtime.dispatcher().PendingCount() < 2 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The count is two although one subscription is gone: its fetch still queues an answer, which
    // must reach nobody when the step runs.
    ASSERT_EQ(runtime.dispatcher().PendingCount(), 2u) << service.name;
    runtime.Step();
    EXPECT_TRUE(released.seen.empty()) << service.name;
    EXPECT_EQ(kept.seen, (std::vector<std::string>{"value:text", "completed"})) << service.name;
    gone.Dispose();  // releasing again is harmless
    stays.Dispose();
  }
}

}  // namespace
