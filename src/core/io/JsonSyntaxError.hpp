#pragma once
// Where a JSON text stopped being JSON, and why, from the reader's parse error:
// ("[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ...")
// gives {"line 3, column 7", "syntax error ..."}.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace Common::IO {

inline std::pair<std::string, std::string> JsonSyntaxErrorParts(const nlohmann::json::parse_error& error) {
  const std::string text = error.what();
  const auto at = text.find("at line ");
  if (at != std::string::npos) {
    const auto colon = text.find(": ", at);
    if (colon != std::string::npos) return {text.substr(at + 3, colon - at - 3), text.substr(colon + 2)};
  }
  const auto bracket = text.find("] ");
  return {"byte " + std::to_string(error.byte), bracket == std::string::npos ? text : text.substr(bracket + 2)};
}

}  // namespace Common::IO
