// The text and bytes fetch: which file an address names, and how results reach the main thread.

#include "WebTestSupport.hpp"
#include "platform/engine/web/WebRequest.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {

using testing::ScratchFolder;
using testing::WaitForPostedTask;

// Each row fills either expectedPath or expectedError and leaves the other empty; an empty
// expectedError is what selects the success branch of the test.
struct AddressCase {
  const char* name;
  std::string address;
  std::string streamingAssets;
  std::string expectedPath;   // when it resolves
  std::string expectedError;  // a fragment, when it does not
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class AddressResolution : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressResolution, NamesAShippedFileOrSaysWhyNot) {
  const AddressCase& c = GetParam();
  const ResolvedAddress resolved = WebRequest::ResolveAddress(c.address, c.streamingAssets);
  if (c.expectedError.empty()) {
    EXPECT_EQ(resolved.error, "");
    EXPECT_EQ(resolved.path.string(), c.expectedPath);
  } else {
    EXPECT_TRUE(resolved.path.empty());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check. The message must quote the address exactly as it was given, upper-case scheme
    // included.
    EXPECT_EQ(resolved.error.rfind("Cannot fetch \"" + c.address + "\": ", 0), 0u) << resolved.error;
    EXPECT_NE(resolved.error.find(c.expectedError), std::string::npos) << resolved.error;
  }
}

// An absolute path ignores the streaming assets folder, while a relative one is joined to it and
// normalised: "../x/./a.json" under /assets/sub becomes /assets/x/a.json. In file addresses the
// scheme and the host localhost match in either case, and percent escapes are decoded, so "%20"
// gives a space. An escape that is cut short ("%2"), not hexadecimal ("%zz") or stands for NUL
// ("%00") is refused with one and the same message.
const AddressCase kAddressCases[] = {
    {"AbsolutePath", "/opt/game/a.json", "/assets", "/opt/game/a.json", ""},
    {"RelativePathFromStreamingAssets", "Configuration/a.json", "/assets", "/assets/Configuration/a.json", ""},
    {"RelativePathWithoutStreamingAssets", "Configuration/a.json", "", "Configuration/a.json", ""},
    {"RelativePathIsNormalised", "../x/./a.json", "/assets/sub", "/assets/x/a.json", ""},
    {"FileAddressWithEmptyHost", "file:///opt/a%20b.json", "/assets", "/opt/a b.json", ""},
    {"FileAddressWithoutHost", "file:/opt/a.json", "/assets", "/opt/a.json", ""},
    {"FileAddressForLocalhost", "file://LocalHost/opt/a.json", "", "/opt/a.json", ""},
    {"FileAddressQueryAndFragmentIgnored", "FILE:///opt/a.json?v=2#top", "", "/opt/a.json", ""},
    {"HttpRefused", "http://example.com/a.json", "/assets", "", "web addresses are not supported"},
    {"HttpsRefused", "HTTPS://example.com/a.json", "/assets", "", "web addresses are not supported"},
    {"OtherSchemeRefused", "ftp://example.com/a.json", "/assets", "", "unsupported address scheme \"ftp\""},
    {"FileAddressOfAnotherHost", "file://server/share/a.json", "", "", "must name this machine, not \"server\""},
    {"FileAddressWithRelativePath", "file:Configuration/a.json", "/assets", "", "needs an absolute path"},
    {"FileAddressWithoutPath", "file://localhost", "", "", "needs an absolute path"},
    {"TruncatedPercentEscape", "file:///opt/a%2", "", "", "malformed percent escape"},
    {"BadPercentEscape", "file:///opt/a%zz", "", "", "malformed percent escape"},
    {"EncodedNul", "file:///opt/a%00b", "", "", "malformed percent escape"},
    {"EmptyAddress", "", "/assets", "", "the address is empty"},
};

// The case name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WebRequest, AddressResolution, ::testing::ValuesIn(kAddressCases),
                         [](const ::testing::TestParamInfo<AddressCase>& c) { return c.param.name; });

// One fetch, driven until its completion has run; records how it was delivered.
struct Fetch {
  std::vector<WebTextResult> results;
  // Empty until the completion runs, and an empty optional equals no thread id, so the thread
  // check also fails when nothing was delivered.
  std::optional<std::thread::id> deliveredOn;
  int64_t deliveredInFrame = -1;
  WebRequest request;

  void Start(Runtime& runtime, const std::string& address) {
    // The completion keeps pointers to this object and to the runtime, so a Fetch must neither
    // move nor go away while its request can still complete.
    request = WebRequest::GetText(address, [this, &runtime](const WebTextResult& result) {
      results.push_back(result);
      deliveredOn = std::this_thread::get_id();
      deliveredInFrame = runtime.time().FrameCount();
    });
  }
};

struct DeliveryCase {
  const char* name;
  std::string content;
  std::string expectedText;
};

void PrintTo(const DeliveryCase& c, std::ostream* out) { *out << c.name; }

class TextDelivery : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(TextDelivery, ArrivesOnTheMainThreadInAFrameAfterTheRequest) {
  ScratchFolder folder;
  folder.Write("Configuration/file.txt", GetParam().content);
  Runtime runtime;
  runtime.application().SetStreamingAssetsPath(folder.Path());
  runtime.Step();
  const int64_t requestedInFrame = runtime.time().FrameCount();

  Fetch fetch;
  fetch.Start(runtime, "Configuration/file.txt");
  EXPECT_TRUE(fetch.results.empty());  // never inside the call
  EXPECT_TRUE(fetch.request.Pending());
  // There is no wait for the worker here, unlike in the other tests: this single step must itself
  // deliver the result, however long the read takes.
  runtime.Step();

  ASSERT_EQ(fetch.results.size(), 1u);
  EXPECT_TRUE(fetch.results[0].Succeeded()) << fetch.results[0].error;
  EXPECT_EQ(fetch.results[0].text, GetParam().expectedText);
  EXPECT_EQ(fetch.deliveredOn, std::this_thread::get_id());
  // Always the next frame, however busy the machine: headless runs play the same every time.
  EXPECT_EQ(fetch.deliveredInFrame, requestedInFrame + 1);
  EXPECT_FALSE(fetch.request.Pending());
  runtime.RunFrames(2);
  EXPECT_EQ(fetch.results.size(), 1u);  // exactly once
}

// Text loses a leading EF BB BF, the UTF-8 byte order mark, but the same three bytes later in the
// file stay. The last row passes its length of 5 explicitly because a plain literal would end at
// the NUL; it also shows that CR LF is not turned into LF.
const DeliveryCase kDeliveryCases[] = {
    {"PlainText", "{\"a\": 1}\n", "{\"a\": 1}\n"},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBF{\"a\": \"\xC3\xA9\"}", "{\"a\": \"\xC3\xA9\"}"},
    {"OnlyTheLeadingMarkDropped", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
    {"EmptyFile", "", ""},
    {"BytesKeptWhole", std::string("a\0b\r\n", 5), std::string("a\0b\r\n", 5)},
};

INSTANTIATE_TEST_SUITE_P(WebRequest, TextDelivery, ::testing::ValuesIn(kDeliveryCases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& c) { return c.param.name; });

TEST(WebRequest, BytesArriveUnchangedInALaterFrameOrAsAnErrorText) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::string content;  // written to the file unless empty
    std::string address;  // relative to the streaming assets
    std::vector<std::uint8_t> bytes;
    std::string error;  // with {folder}
  };
  // The first row is the counterpart of the text fetch: here the byte order mark is data and
  // stays. The last two rows write no file, so "missing.bin" really is absent when it is read.
  const std::vector<Case> cases{
      {"ByteOrderMarkKept", "\xEF\xBB\xBF{}", "mark.json", {0xEF, 0xBB, 0xBF, '{', '}'}, ""},
      {"NulAndHighBytes", std::string("\0\xFF\x80\r\n", 5), "raw.bin", {0x00, 0xFF, 0x80, '\r', '\n'}, ""},
      {"MissingFile", "", "missing.bin", {}, "Cannot read {folder}/missing.bin: No such file or directory"},
      {"WebAddress",
       "",
       "http://example.com/a.bin",
       {},
       "Cannot fetch \"http://example.com/a.bin\": web addresses are not supported; this program reads only the "
       "files it ships"},
  };
  Runtime runtime;
  runtime.application().SetStreamingAssetsPath(folder.Path());
  for (const Case& c : cases) {
    if (!c.content.empty()) folder.Write(c.address, c.content);
    std::vector<WebBytesResult> results;
    std::optional<std::thread::id> deliveredOn;
    const int64_t requestedInFrame = runtime.time().FrameCount();
    WebRequest request = WebRequest::GetBytes(c.address, [&](const WebBytesResult& result) {
      results.push_back(result);
      deliveredOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(results.empty()) << c.name;  // never inside the call
    ASSERT_TRUE(WaitForPostedTask(runtime)) << c.name;
    // The answer is queued by now, yet the request still counts as pending: it ends when the
    // completion runs during the step, not when the worker is done.
    EXPECT_TRUE(request.Pending()) << c.name;
    runtime.Step();
    ASSERT_EQ(results.size(), 1u) << c.name;
    std::string expected = c.error;
    // The scratch path is known only at run time, so the table holds a placeholder; 8 is the
    // length of "{folder}", and only its first occurrence is replaced.
    if (auto at = expected.find("{folder}"); at != std::string::npos) expected.replace(at, 8, folder.Path().string());
    EXPECT_EQ(results[0].error, expected) << c.name;
    EXPECT_EQ(results[0].Succeeded(), expected.empty()) << c.name;
    EXPECT_EQ(results[0].bytes, c.bytes) << c.name;
    EXPECT_EQ(deliveredOn, std::this_thread::get_id()) << c.name;
    EXPECT_GT(runtime.time().FrameCount(), requestedInFrame) << c.name;
    EXPECT_FALSE(request.Pending()) << c.name;
  }

  // Cancelled while its answer is on the way: it never completes.
  folder.Write("late.bin", "x");
  int completions = 0;
  WebRequest cancelled = WebRequest::GetBytes("late.bin", [&](const WebBytesResult&) { ++completions; });
  ASSERT_TRUE(WaitForPostedTask(runtime));
  // The wait above guarantees that a result is already in the queue, so cancelling has to stop the
  // delivery itself and not just the read.
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.Pending());
  runtime.RunFrames(2);
  EXPECT_EQ(completions, 0);
  // A null completion is reported by an exception from the call, since there would be nothing to
  // hand an error result to.
  EXPECT_THROW(WebRequest::GetBytes("a.bin", nullptr), std::invalid_argument);
}

TEST(WebRequest, AFileAddressReadsTheSameFile) {
  ScratchFolder folder;
  const auto file = folder.Write("with space.txt", "content");
  Runtime runtime;
  Fetch fetch;
  // The folder path starts with a slash, so the address gets three in a row, which means an empty
  // host. "%20" must decode to the space in the name of the file written above.
  std::string address = "file://" + folder.Path().string() + "/with%20space.txt";
  fetch.Start(runtime, address);
  ASSERT_TRUE(WaitForPostedTask(runtime));
  runtime.Step();
  ASSERT_EQ(fetch.results.size(), 1u);
  EXPECT_EQ(fetch.results[0].error, "");
  EXPECT_EQ(fetch.results[0].text, "content");
}

// The address is made by a function because it depends on the scratch folder, which exists only
// once the test runs; the function may also create what the address points to.
struct FailureCase {
  const char* name;
  // Makes the address to fetch inside the scratch folder.
  std::function<std::string(const ScratchFolder&)> prepare;
  std::string expectedError;  // with {folder} for the scratch folder's path
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FetchFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FetchFailure, ArrivesAsAnErrorTextInALaterFrame) {
  ScratchFolder folder;
  const std::string address = GetParam().prepare(folder);
  Runtime runtime;
  Fetch fetch;
  // Neither an unreadable file nor a refused address throws here. Both come back through the
  // completion, with the reason in the error and an empty text.
  fetch.Start(runtime, address);
  EXPECT_TRUE(fetch.results.empty());
  ASSERT_TRUE(WaitForPostedTask(runtime));
  runtime.Step();

  ASSERT_EQ(fetch.results.size(), 1u);
  std::string expected = GetParam().expectedError;
  if (auto at = expected.find("{folder}"); at != std::string::npos) expected.replace(at, 8, folder.Path().string());
  EXPECT_FALSE(fetch.results[0].Succeeded());
  EXPECT_EQ(fetch.results[0].error, expected);
  EXPECT_EQ(fetch.results[0].text, "");
}

const FailureCase kFailureCases[] = {
    {"MissingFile", [](const ScratchFolder& f) { return (f.Path() / "missing.json").string(); },
     "Cannot read {folder}/missing.json: No such file or directory"},
    {"Folder", [](const ScratchFolder& f) { return f.Path().string(); }, "Cannot read {folder}: it is a folder"},
    {"NamedPipeIsNotWaitedFor",
     [](const ScratchFolder& f) {
       // Nothing ever opens this pipe for writing, and an ordinary blocking open for reading waits
       // for a writer. The fetch must answer with an error instead of hanging.
       const auto pipe = f.Path() / "pipe";
       ::mkfifo(pipe.c_str(), 0600);
       return pipe.string();
     },
     "Cannot read {folder}/pipe: not a regular file"},
    {"WebAddress", [](const ScratchFolder&) { return std::string("https://example.com/a.json"); },
     "Cannot fetch \"https://example.com/a.json\": web addresses are not supported; this program reads only the files "
     "it ships"},
};

INSTANTIATE_TEST_SUITE_P(WebRequest, FetchFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& c) { return c.param.name; });

TEST(WebRequest, ACancelledRequestNeverCompletes) {
  ScratchFolder folder;
  const auto file = folder.Write("a.txt", "a");
  Runtime runtime;
  Fetch fetch;
  fetch.Start(runtime, file.string());
  ASSERT_TRUE(WaitForPostedTask(runtime));  // the result is already on its way
  fetch.request.Cancel();
  EXPECT_FALSE(fetch.request.Pending());
  // Gives the queued result two frames in which it could wrongly arrive; checking right after the
  // cancel would prove nothing, as completions run during steps.
  runtime.RunFrames(2);
  EXPECT_TRUE(fetch.results.empty());
  fetch.request.Cancel();  // idempotent
}

TEST(WebRequest, DroppingTheHandleDoesNotCancel) {
  ScratchFolder folder;
  const auto file = folder.Write("a.txt", "kept");
  Runtime runtime;
  std::vector<std::string> texts;
  // The returned handle is destroyed at the end of this statement, while the request is still
  // under way. The completion must run all the same, so only an explicit Cancel stops a request.
  WebRequest::GetText(file.string(), [&](const WebTextResult& result) { texts.push_back(result.text); });
  ASSERT_TRUE(WaitForPostedTask(runtime));
  runtime.Step();
  EXPECT_EQ(texts, std::vector<std::string>{"kept"});
}

TEST(WebRequest, NeedsARuntimeAndACompletion) {
  // Must come before the Runtime below is created: the missing runtime is what makes this call
  // throw. The null check after it needs a live one, so that the completion is the only thing
  // wrong.
  EXPECT_THROW(WebRequest::GetText("a.json", [](const WebTextResult&) {}), std::logic_error);
  Runtime runtime;
  EXPECT_THROW(WebRequest::GetText("a.json", nullptr), std::invalid_argument);
  // A handle that never started a request is not pending, and cancelling it does nothing.
  WebRequest empty;
  EXPECT_FALSE(empty.Pending());
  empty.Cancel();
}

}  // namespace
}  // namespace engine
