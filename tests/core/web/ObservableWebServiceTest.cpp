// Fetching a text as a stream.

#include "core/web/Contracts/WebRequestException.hpp"
#include "core/web/Services/ObservableWebService.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/rx/Rx.hpp"
#include "support/FetchWait.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Common::Web::ObservableWebService;
using Common::Web::WebRequestException;
using testing_support::StepUntilAnswered;

// What one subscription received, in order: "value:<text>", "completed", "error:<text>".
struct Events {
  // A plain list, so comparing it whole checks order and number of events together, including that
  // nothing came after the end.
  std::vector<std::string> seen;
  rx::Subscription Attach(const rx::Observable<std::string>& stream) {
    // The handlers hold a bare pointer to this object, so it must outlive any delivery. The tests
    // declare it before the subscription, which is therefore destroyed first.
    return stream.Subscribe([this](const std::string& text) { seen.push_back("value:" + text); },
                            [this](std::exception_ptr error) {
                              try {
                                // Rethrowing is the way to learn the type of the error. A foreign
                                // type is recorded as a marker that matches no expected list.
                                std::rethrow_exception(error);
                              } catch (const WebRequestException& e) {
                                seen.push_back(std::string("error:") + e.what());
                              } catch (...) {
                                seen.push_back("unexpected error type");
                              }
                            },
                            [this] { seen.push_back("completed"); });
  }
};

class ObservableWebServiceTest : public ::testing::Test {
 protected:
  // Gives every test a folder of its own, which must exist before the runtime is pointed at it.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-webservice-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's writable
    // buffer, and the pattern holds the real path only afterwards. A failure here keeps the test
    // body from running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    runtime.application().SetStreamingAssetsPath(folder);
  }
  void TearDown() override {
    // With an error code the removal reports failure without throwing, so a leftover folder does
    // not fail the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // The temporary stream closes at the end of the statement, so the text is on file before a
  // request can read it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  fs::path folder;
  engine::Runtime runtime;
  ObservableWebService web;
};

TEST_F(ObservableWebServiceTest, EmitsTheBodyOnceThenCompletesInALaterFrame) {
  Write("a.json", "{\"version\": \"1\"}");
  Events events;
  rx::Subscription subscription = events.Attach(web.Get("a.json"));
  EXPECT_TRUE(events.seen.empty());
  // Taken before any stepping, so a greater count afterwards shows that the answer needed a frame.
  const int64_t frame = runtime.time().FrameCount();
  ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !events.seen.empty(); }));
  EXPECT_GT(runtime.time().FrameCount(), frame);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"value:{\"version\": \"1\"}", "completed"}));
  subscription.Dispose();
}

TEST_F(ObservableWebServiceTest, AFailedFetchRaisesTheRequestsErrorTextAndEmitsNothing) {
  struct Case {
    std::string url;
    std::string error;
  };
  // Built inside the test because the first message contains the folder's generated name.
  const Case cases[] = {
      {"missing.json", "error:Cannot read " + (folder / "missing.json").string() + ": No such file or directory"},
      {"http://example.com/a.json",
       "error:Cannot fetch \"http://example.com/a.json\": web addresses are not supported; this program reads only "
       "the files it ships"},
  };
  for (const Case& c : cases) {
    Events events;
    rx::Subscription subscription = events.Attach(web.Get(c.url));
    EXPECT_TRUE(events.seen.empty());
    ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !events.seen.empty(); }));
    // The list must hold the error alone: a value before it or a completion after it would make
    // the comparison fail.
    EXPECT_EQ(events.seen, std::vector<std::string>{c.error});
    subscription.Dispose();
  }
}

TEST_F(ObservableWebServiceTest, EachSubscriptionMakesItsOwnRequest) {
  Write("a.json", "first");
  // One stream is subscribed to twice, so the two different bodies show that the request is made
  // on subscribing and not when Get is called.
  const rx::Observable<std::string> stream = web.Get("a.json");
  Events early;
  rx::Subscription one = early.Attach(stream);
  ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !early.seen.empty(); }));

  // Rewritten between the two subscriptions; a replayed first answer would read "first" again.
  Write("a.json", "second");
  Events late;
  rx::Subscription two = late.Attach(stream);
  ASSERT_TRUE(StepUntilAnswered(runtime, [&] { return !late.seen.empty(); }));
  EXPECT_EQ(early.seen, (std::vector<std::string>{"value:first", "completed"}));
  EXPECT_EQ(late.seen, (std::vector<std::string>{"value:second", "completed"}));
  one.Dispose();
  two.Dispose();
}

TEST_F(ObservableWebServiceTest, ASubscriptionDisposedBeforeTheAnswerReceivesNothing) {
  Write("a.json", "text");
  Events disposed;
  Events kept;
  rx::Subscription gone = disposed.Attach(web.Get("a.json"));
  // The second subscription shows that answers do arrive in the step that leaves the first one
  // empty.
  rx::Subscription stays = kept.Attach(web.Get("a.json"));
  // Disposed before any frame has run, so nothing can have been delivered yet.
  gone.Dispose();
  // Both answers are queued before the frame that hands them over.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The loop only sleeps and never steps, which leaves both answers in the queue until they can be
  // handed over in one frame.
  while (runtime.dispatcher().PendingCount() < 2 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  // The disposed request still queues its answer, hence two. The empty list below then shows that
  // it is dropped on delivery, not merely late.
  ASSERT_EQ(runtime.dispatcher().PendingCount(), 2u);
  runtime.Step();
  EXPECT_TRUE(disposed.seen.empty());
  EXPECT_EQ(kept.seen, (std::vector<std::string>{"value:text", "completed"}));
  stays.Dispose();
}

}  // namespace
