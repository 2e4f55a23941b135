/*
 * Checks which addresses the desktop opener accepts and how it escapes them, then what the opener,
 * the haptics and the share sheet leave behind. The address tests call the two free functions
 * directly. The others run on a fixture in which the services write to one recorder in a scratch
 * folder, and most read its file back as JSON lines. The launcher is replaced by a function that
 * keeps the argument lists, so an accepted address can be compared with both the launch and the
 * record.
 */
#include "platform/sdk/device/DesktopHaptics.hpp"
#include "platform/sdk/device/DesktopShare.hpp"
#include "platform/sdk/device/DesktopUrlOpener.hpp"
#include "platform/sdk/device/UrlAddress.hpp"

#include "SdkTestSupport.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using testing::Lines;

// One field serves as both the expected result and the choice of branch: an empty one makes the
// loop expect a refusal.
struct AddressCase {
  std::string given;
  std::string opened;  // empty: refused
};

// Escaping has to repair an address without escaping it twice. In "%41%zz%" the "%41" is a whole
// escape and stays, while the percent signs of "%zz" and of the bare end become "%25".
TEST(CheckAddressTest, OnlyWellFormedAddressesOfTheFourSchemesAreOpened) {
  const std::vector<AddressCase> cases{
      {"https://example.org/privacy", "https://example.org/privacy"},
      {"http://example.org", "http://example.org"},
      {"HTTPS://Example.org/A", "https://Example.org/A"},
      {"  https://example.org/x \n", "https://example.org/x"},
      {"mailto:support@example.org", "mailto:support@example.org"},
      {"market://details?id=com.velmora.game", "market://details?id=com.velmora.game"},
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"https://example.org/?q=\"<x>\"", "https://example.org/?q=%22%3Cx%3E%22"},
      {"https://example.org/%41%zz%", "https://example.org/%41%25zz%25"},
      {"https://example.org/\xC3\xA9", "https://example.org/%C3%A9"},
      {"mailto:a@b.org?subject=Contact support&body=line\nnext",
       "mailto:a@b.org?subject=Contact%20support&body=line%0Anext"},
      {"https://user@host.org:8080/p", "https://user@host.org:8080/p"},
      {"", ""},
      {"   ", ""},
      {"example.org/page", ""},
      {"//example.org", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.org", ""},
      {"-oProxyCommand=x", ""},
      {"https:example.org", ""},
      {"https://", ""},
      {"https:///path", ""},
      {"https://user@/path", ""},
      {"mailto:", ""},
      {"market:", ""},
      {"1http://example.org", ""},
  };
  for (const auto& c : cases) {
    const auto checked = CheckAddress(c.given);
    if (c.opened.empty()) {
      EXPECT_FALSE(checked.Accepted()) << "\"" << c.given << "\" accepted as " << checked.address;
      // A refusal has to carry a reason, not just an empty address.
      EXPECT_FALSE(checked.error.empty());
    } else {
      EXPECT_TRUE(checked.Accepted()) << "\"" << c.given << "\": " << checked.error;
      EXPECT_EQ(checked.address, c.opened) << c.given;
    }
  }
}

// Here the delimiters inside a field are escaped too, because they would otherwise end the field:
// "Q&A?" becomes "Q%26A%3F". In the recipient the question mark and equals sign are escaped as
// well, so "?cc=" stays part of the recipient and adds no header.
TEST(MailtoAddressTest, SubjectAndBodyArePercentEscaped) {
  struct Case {
    std::string to, subject, body, expected;
  };
  const std::vector<Case> cases{
      {"support@example.org", "Contact support", "a b+c",
       "mailto:support@example.org?subject=Contact%20support&body=a%20b%2Bc"},
      {"s@x.org", "Q&A?", "x=1#y", "mailto:s@x.org?subject=Q%26A%3F&body=x%3D1%23y"},
      {"s@x.org", "", "\n\nuid : 7\r\n", "mailto:s@x.org?subject=&body=%0A%0Auid%20%3A%207%0D%0A"},
      {"s@x.org", "caf\xC3\xA9", "100%", "mailto:s@x.org?subject=caf%C3%A9&body=100%25"},
      {"a b@x.org?cc=evil@y.org", "s", "b", "mailto:a%20b@x.org%3Fcc%3Devil@y.org?subject=s&body=b"},
  };
  for (const auto& c : cases) {
    const auto address = MailtoAddress(c.to, c.subject, c.body);
    EXPECT_EQ(address, c.expected);
    // Form decoding reads a plus as a space, so neither a space nor a literal plus may come out as
    // one; they become "%20" and "%2B".
    EXPECT_EQ(address.find('+'), std::string::npos);
    // Checking must leave existing escapes alone; a second pass that turned "%20" into "%2520"
    // would show up here.
    EXPECT_EQ(CheckAddress(address).address, address) << "a composed address needs no more escaping";
  }
}

// The order of the members matters: the recorder is built from the folder's path and the opener
// from the recorder, so each must be declared after what it uses.
class DeviceServicesTest : public ::testing::Test {
 protected:
  // Read from disk at each call, so the tests see what was really written and not what the
  // recorder holds in memory.
  std::vector<nlohmann::ordered_json> FileLines() const { return Lines(folder / ServiceCallRecorder::kFileName); }

  testing_support::ScratchFolder folder;
  ServiceCallRecorder recorder{folder.Path()};
  std::vector<std::vector<std::string>> launched;
  // Keeps a copy of each argument list and starts no process.
  DesktopUrlOpener opener{recorder, [this](const std::vector<std::string>& argv) {
                            launched.push_back(argv);
                            return true;
                          }};
};

// The text after the semicolon must stay inside the single address argument. Only its spaces
// change; the semicolon and the tilde are kept.
TEST_F(DeviceServicesTest, AnAcceptedAddressIsRecordedAndHandedToTheOpenerAsOneArgument) {
  opener.OpenUrl("https://example.org/a b; rm -rf ~");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/a%20b;%20rm%20-rf%20~"}));
  ASSERT_EQ(FileLines().size(), 1u);
  // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
  // inserted.
  EXPECT_EQ(FileLines()[0].dump(), R"({"service":"url","address":"https://example.org/a%20b;%20rm%20-rf%20~"})");
}

TEST_F(DeviceServicesTest, ARefusedAddressIsRecordedAsSkippedWarnedAndNeverLaunched) {
  testing_support::RecordingLogSink log;
  // An empty text, a scheme that is not allowed, something that looks like a command line option,
  // and a line break meant to start a second log line.
  for (const char* address : {"", "file:///etc/passwd", "--help", "javascript:x\n[error] forged"})
    opener.OpenUrl(address);
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(log.Count(logging::Level::Warning), 4u);
  // The line break appears in the log as the four characters \x0A, so the rest of the address
  // cannot pass for an entry of its own.
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "javascript:x\\x0A[error] forged"));
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) EXPECT_TRUE(line.contains("skipped")) << line.dump();
}

TEST_F(DeviceServicesTest, AMailIsComposedEscapedAndOpened) {
  opener.ComposeMail("support@example.org", "Contact support", "\n\nuid : u 1+2\n");
  ASSERT_EQ(launched.size(), 1u);
  // Element 0 is the program, element 1 the address. The colon and plus of the body become "%3A"
  // and "%2B", its line breaks "%0A".
  EXPECT_EQ(launched[0][1], "mailto:support@example.org?subject=Contact%20support&body=%0A%0Auid%20%3A%20u%201%2B2%0A");
  const auto line = FileLines().at(0);
  EXPECT_EQ(line["service"], "mail");
  // The record keeps the subject as it was given; only the address holds the escaped form.
  EXPECT_EQ(line["subject"], "Contact support");
  EXPECT_EQ(line["address"], launched[0][1]);

  // Without a recipient nothing is launched, so the count stays at 1, but the attempt still gets
  // its own record.
  opener.ComposeMail("", "s", "b");
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_TRUE(FileLines().at(1).contains("skipped"));
}

TEST_F(DeviceServicesTest, WithoutALauncherAddressesAreOnlyRecorded) {
  // Shares the fixture's recorder; the fixture's own opener is not used here, so exactly one
  // record is expected.
  DesktopUrlOpener recordOnly(recorder, nullptr);
  recordOnly.OpenUrl("https://example.org");
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_EQ(recorder.Records()[0]["address"], "https://example.org");
}

TEST_F(DeviceServicesTest, HapticsAndSharesAreRecordedInOrder) {
  DesktopHaptics haptics(recorder);
  DesktopShare share(recorder);
  // The last value has no name among the kinds. It must still be recorded, as the bare number 42
  // and not as a string.
  for (const auto kind : {HapticKind::Selection, HapticKind::Success, HapticKind::Warning, HapticKind::LightImpact,
                          HapticKind::MediumImpact, HapticKind::HeavyImpact, static_cast<HapticKind>(42)}) {
    haptics.Play(kind);
  }
  share.Share("Let's play", "Join me\nhttps://example.org");
  std::vector<std::string> lines;
  for (const auto& line : FileLines()) lines.push_back(line.dump());
  // The line break in the shared text is escaped by JSON, which keeps the record on one line of
  // the file.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"service":"haptics","kind":"selection"})",
                       R"({"service":"haptics","kind":"success"})",
                       R"({"service":"haptics","kind":"warning"})",
                       R"({"service":"haptics","kind":"light_impact"})",
                       R"({"service":"haptics","kind":"medium_impact"})",
                       R"({"service":"haptics","kind":"heavy_impact"})",
                       R"({"service":"haptics","kind":42})",
                       R"({"service":"share","subject":"Let's play","text":"Join me\nhttps://example.org"})",
                   }));
}

TEST_F(DeviceServicesTest, EachHapticPulseIsLoggedOnceByItsKind) {
  testing_support::RecordingLogSink log;
  DesktopHaptics haptics(recorder);
  // The same kind comes twice in a row to show that equal pulses are not merged.
  for (const auto kind :
       {HapticKind::Selection, HapticKind::LightImpact, HapticKind::LightImpact, static_cast<HapticKind>(42)}) {
    haptics.Play(kind);
  }
  EXPECT_EQ(log.Texts(logging::Level::Info), (std::vector<std::string>{"Haptics: selection", "Haptics: light_impact",
                                                                       "Haptics: light_impact", "Haptics: 42"}));
  EXPECT_EQ(FileLines().size(), 4u) << "each pulse is also recorded";
}

}  // namespace
}  // namespace sdk
