/*
 * Feeds literal CSV texts to the reader and checks the values of each record together with the
 * line it begins on. ReadAll takes the header first and then loops over Read until it returns
 * false, so a single call covers a whole text. The good cases compare that result; the bad cases
 * expect a CsvParseError from some point inside the same call. Row length is tied to the header
 * only once ReadHeader has run, which the last test shows by leaving it out.
 */
#include "core/csv/CsvReader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Common::Csv::CsvParseError;
using Common::Csv::CsvReader;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Record {
  std::vector<std::string> values;
  int64_t line;
  bool operator==(const Record&) const = default;
};

// The header and every record, with the line each begins on.
std::vector<Record> ReadAll(const std::string& text) {
  CsvReader reader(text);
  std::vector<Record> records;
  // Braces evaluate their items left to right, so Line() is asked after ReadHeader() has moved the
  // reader. In parentheses the order would be unspecified and the line could be the one before
  // reading.
  records.push_back({reader.ReadHeader(), reader.Line()});
  while (reader.Read()) records.push_back({reader.Values(), reader.Line()});
  return records;
}

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<Record> expected;
};

struct BadCase {
  const char* name;
  std::string text;
  int64_t line;
  std::string fragment;
};

}  // namespace

TEST(CsvReader, ReadsQuotingCommentsBlankLinesAndTrimming) {
  const std::vector<GoodCase> cases{
      {"plain", "k,a,b\nK1,x,y\n", {{{"k", "a", "b"}, 1}, {{"K1", "x", "y"}, 2}}},
      {"no final line break", "k,a\nK,x", {{{"k", "a"}, 1}, {{"K", "x"}, 2}}},
      {"crlf and cr line breaks", "k,a\r\nK1,x\rK2,y\r\n", {{{"k", "a"}, 1}, {{"K1", "x"}, 2}, {{"K2", "y"}, 3}}},
      {"unquoted values are trimmed", "k , a\n  K  ,\t two words \t\n", {{{"k", "a"}, 1}, {{"K", "two words"}, 2}}},
      {"empty values", "k,a,b\nK,,\n", {{{"k", "a", "b"}, 1}, {{"K", "", ""}, 2}}},
      {"quoted comma, quote and kept spaces",
       "k,a\nK,\"  Hello, \"\"you\"\"  \"\n",
       {{{"k", "a"}, 1}, {{"K", "  Hello, \"you\"  "}, 2}}},
      {"spaces outside quotes are dropped", "k,a\nK,  \"q\"  \n", {{{"k", "a"}, 1}, {{"K", "q"}, 2}}},
      {"empty quoted value", "k,a\nK,\"\"\n", {{{"k", "a"}, 1}, {{"K", ""}, 2}}},
      {"line breaks inside quotes, each kept as \\n",
       "k,a\nK,\"one\r\ntwo\nthree\"\nL,z\n",
       {{{"k", "a"}, 1}, {{"K", "one\ntwo\nthree"}, 2}, {{"L", "z"}, 5}}},
      {"comment and blank lines are skipped and still counted",
       "# header next\n\nk,a\n   \n#K0,skipped\n\t\nK1,x\n\n",
       {{{"k", "a"}, 3}, {{"K1", "x"}, 7}}},
      {"a # or a blank line inside quotes is text",
       "k,a\nK,\"x\n# not a comment\n\ny\"\n",
       {{{"k", "a"}, 1}, {{"K", "x\n# not a comment\n\ny"}, 2}}},
      {"# later in a line is text", "k,a\nK,#1 #2\n", {{{"k", "a"}, 1}, {{"K", "#1 #2"}, 2}}},
      {"a line with a space before # is a record", "k,a\n #K,x\n", {{{"k", "a"}, 1}, {{"#K", "x"}, 2}}},
      {"byte-order mark", "\xEF\xBB\xBFk,a\nK,x\n", {{{"k", "a"}, 1}, {{"K", "x"}, 2}}},
      {"header only", "k,a,b\n", {{{"k", "a", "b"}, 1}}},
      {"utf-8 text",
       "k,a\nK,\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n",
       {{{"k", "a"}, 1}, {{"K", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}, 2}}},
  };
  for (const GoodCase& c : cases) {
    // Caught per case, so an unexpected error is reported with the case's name and the remaining
    // cases still run.
    try {
      EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
    } catch (const CsvParseError& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

TEST(CsvReader, MalformedTextIsAParseErrorWithItsLine) {
  const std::vector<BadCase> cases{
      {"short row", "k,a,b\nK1,x,y\nK2,x\n", 3, "too few values (2, the header has 3)"},
      {"long row (an unquoted comma in a text)", "k,a\nK,Hello, world\n", 2, "too many values (3, the header has 2)"},
      {"short row after comments and a multi-line value", "# c\nk,a,b\nK1,\"x\ny\",z\n\nK2,x\n", 6, "too few values"},
      {"quote not closed", "k,a\nK1,x\nK2,\"open\nmore\n", 3, "not closed"},
      {"text after a closing quote", "k,a\nK,\"x\" y\n", 2, "after a closing quote"},
      {"quote inside an unquoted value", "k,a\n\nK,ab\"c\"\n", 3, "double quote inside a value"},
      {"no header", "# only a comment\n\n", 3, "no header row"},
      {"empty text", "", 1, "no header row"},
  };
  for (const BadCase& c : cases) {
    try {
      ReadAll(c.text);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const CsvParseError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.name;
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line) + ": "), std::string::npos)
          << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(CsvReader, WithoutAHeaderRecordsMayDifferInLength) {
  // Three values, then one. With ReadHeader called first, the second row would be refused as too
  // short.
  const std::string text = "a,b,c\nd\n";
  CsvReader reader(text);
  Rows rows;
  while (reader.Read()) rows.push_back(reader.Values());
  EXPECT_EQ(rows, (Rows{{"a", "b", "c"}, {"d"}}));
}
