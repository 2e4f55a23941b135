/*
 * Decides whether an address may be opened and rebuilds it in escaped form, and builds mailto
 * addresses from free text. CheckAddress refuses in stages (empty, scheme, then host or remainder)
 * and escapes only what passed them all. PercentEscape is stricter, since it handles a single
 * value in which "&" or "?" is plain text.
 */
#include "platform/sdk/device/UrlAddress.hpp"

#include <array>
#include <cctype>

namespace sdk {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Takes an unsigned char because isalnum is undefined for negative values other than EOF.
bool IsUnreserved(unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~'; }

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Leaves delimiters such as "/", "?", "&" and "#" alone, because here they belong to the address's
// structure.
bool MustEscapeInAddress(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
      return true;
    default:
      return false;
  }
}

// The high four bits come first: 0x2B gives digits 2 and B, hence "%2B".
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

CheckedAddress CheckAddress(std::string_view address) {
  while (!address.empty() && IsSpace(address.front())) address.remove_prefix(1);
  while (!address.empty() && IsSpace(address.back())) address.remove_suffix(1);
  if (address.empty()) return {{}, "empty address"};

  const auto colon = address.find(':');
  // Without a colon the scheme is empty and is refused below as "no scheme"; this also means colon
  // is a real position wherever it is used later.
  const auto scheme = address.substr(0, colon == std::string_view::npos ? 0 : colon);
  bool schemeWellFormed = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) != 0;
  for (const char c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0 && c != '+' && c != '-' && c != '.') schemeWellFormed = false;
  }
  if (!schemeWellFormed) return {{}, "no scheme"};

  // Compared and written back in lower case, so "HTTPS:" matches "https".
  const std::string lowerScheme = Lower(scheme);
  static constexpr std::array<std::string_view, 4> kAllowed{"https", "http", "mailto", "market"};
  bool allowed = false;
  for (const auto candidate : kAllowed) allowed = allowed || candidate == lowerScheme;
  if (!allowed) return {{}, "scheme \"" + lowerScheme + ":\" is not opened"};

  const auto rest = address.substr(colon + 1);
  if (lowerScheme == "https" || lowerScheme == "http") {
    if (rest.substr(0, 2) != "//") return {{}, "no host"};
    auto authority = rest.substr(2);
    // Cuts the authority at the path, query or fragment, then drops user information and port:
    // "u@h:80/x" becomes "u@h:80", then "h:80", then "h". An authority of just ":80" leaves an
    // empty host and is refused.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    const auto host = authority.substr(0, authority.find(':'));
    if (host.empty()) return {{}, "no host"};
  } else if (rest.empty()) {
    return {{}, "nothing after \"" + lowerScheme + ":\""};
  }

  std::string out = lowerScheme + ":";
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    if (c == '%') {
      // Both following characters must exist and be hexadecimal. "%20" therefore stays as it is,
      // while "%zz" becomes "%25zz" and a final "%" becomes "%25".
      if (i + 2 < rest.size() && IsHexDigit(rest[i + 1]) && IsHexDigit(rest[i + 2])) {
        out += '%';
      } else {
        AppendEscaped(out, c);
      }
    } else if (MustEscapeInAddress(c)) {
      AppendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return {out, {}};
}

std::string PercentEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

// Escaping each part keeps its text from adding fields: "a&b" as subject becomes "a%26b". In the
// recipient only "@" is spared, so a comma becomes "%2C".
std::string MailtoAddress(std::string_view to, std::string_view subject, std::string_view body) {
  std::string recipient;
  for (const char ch : to) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || ch == '@') {
      recipient += ch;
    } else {
      AppendEscaped(recipient, c);
    }
  }
  return "mailto:" + recipient + "?subject=" + PercentEscape(subject) + "&body=" + PercentEscape(body);
}

}  // namespace sdk
