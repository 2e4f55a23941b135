/*
 * Formats doubles through ICU from short text patterns. A pattern is tried first as the letter N
 * with an optional digit count, then as a picture such as "#,##0.00"; either way it becomes a
 * PatternShape that configures the ICU formatter. FormatNumber keeps finished formats in a
 * per-thread list, which therefore needs no lock. A bad pattern throws while the format is being
 * built, before any number is formatted.
 */
#include "core/text/NumberFormat.hpp"

#include "core/exceptions/Exceptions.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Common {
namespace {

// Equals the largest count that two digits after N can express, so both pattern forms share one
// limit.
constexpr int32_t kMaxDecimals = 99;
// Compiled formats kept per thread before the list starts again.
constexpr std::size_t kCacheLimit = 64;

struct PatternShape {
  bool grouping = false;
  int32_t minInteger = 1;
  int32_t minFraction = 0;
  int32_t maxFraction = 0;
};

[[noreturn]] void Unsupported(std::string_view pattern) {
  throw FormatException("Unsupported number format pattern \"" + std::string(pattern) + "\".");
}

// An empty result means "not this form" rather than an error: "N" gives 2 decimals and "n0" none,
// while "N123" falls through to PicturePattern, which refuses its letter.
std::optional<PatternShape> StandardPattern(std::string_view pattern) {
  if (pattern.empty() || (pattern[0] != 'N' && pattern[0] != 'n')) return std::nullopt;
  const std::string_view digits = pattern.substr(1);
  int32_t count = 2;
  if (!digits.empty()) {
    if (digits.size() > 2) return std::nullopt;
    count = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      count = count * 10 + (c - '0');
    }
  }
  return PatternShape{true, 1, count, count};
}

PatternShape PicturePattern(std::string_view pattern) {
  PatternShape shape;
  const auto point = pattern.find('.');
  // Without a point, find returns npos and substr takes the whole pattern as the integer part. A
  // lone "." is refused below, but ".00" is accepted with no required integer digit.
  const std::string_view integer = pattern.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (integer.empty() && fraction.empty()) Unsupported(pattern);

  int32_t zeros = 0;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    const char c = integer[i];
    if (c == '0') {
      ++zeros;
    } else if (c == ',') {
      // A ',' right before the decimal point would divide the number by a thousand; refused.
      if (i + 1 == integer.size()) Unsupported(pattern);
      // A comma only switches grouping on; where it stands does not set the group size.
      shape.grouping = true;
    } else if (c == '#') {
      if (zeros > 0) Unsupported(pattern);  // "0#" has no meaning here
    } else {
      Unsupported(pattern);
    }
  }
  shape.minInteger = zeros;

  bool optionalSeen = false;
  for (char c : fraction) {
    // Required digits must come before optional ones: "0.0#" gives 1 to 2 decimals, while in
    // "0.#0" the last 0 falls through to the refusal.
    if (c == '0' && !optionalSeen) {
      ++shape.minFraction;
    } else if (c == '#') {
      optionalSeen = true;
    } else {
      Unsupported(pattern);
    }
  }
  shape.maxFraction = static_cast<int32_t>(fraction.size());
  if (shape.maxFraction > kMaxDecimals || shape.minInteger > kMaxDecimals) Unsupported(pattern);
  return shape;
}

icu::Locale CultureLocale(std::string_view culture) {
  // An empty or unusable culture name ends in the root locale instead of an error. Hyphens become
  // underscores, so "pt-BR" is looked up as "pt_BR".
  if (culture.empty()) return icu::Locale::getRoot();
  std::string name(culture);
  for (char& c : name)
    if (c == '-') c = '_';
  icu::Locale locale(name.c_str());
  return locale.isBogus() ? icu::Locale::getRoot() : locale;
}

}  // namespace

struct NumberFormat::Compiled {
  icu::number::LocalizedNumberFormatter formatter;
};

NumberFormat::NumberFormat(std::string_view pattern, std::string_view culture) {
  const std::optional<PatternShape> standard = StandardPattern(pattern);
  const PatternShape shape = standard ? *standard : PicturePattern(pattern);
  // Half-up rounds ties away from zero, so with two decimals 0.125 gives 0.13, where ICU's default
  // of half-even would give 0.12. The sign setting drops the minus from a negative zero, so -0.001
  // shows as 0.00.
  auto settings = icu::number::NumberFormatter::with()
                      .precision(icu::number::Precision::minMaxFraction(shape.minFraction, shape.maxFraction))
                      .integerWidth(icu::number::IntegerWidth::zeroFillTo(shape.minInteger))
                      .roundingMode(UNUM_ROUND_HALFUP)
                      .grouping(shape.grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
                      .sign(UNUM_SIGN_NEGATIVE);
  compiled_ = std::make_shared<const Compiled>(Compiled{settings.locale(CultureLocale(culture))});
}

std::string NumberFormat::Format(double value) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber formatted = compiled_->formatter.formatDouble(value, status);
  std::string result;
  // Both ICU steps report into the same status, so the one check below covers formatting as well
  // as conversion to text.
  if (U_SUCCESS(status)) formatted.toTempString(status).toUTF8String(result);
  if (U_FAILURE(status))
    throw FormatException(std::string("The number could not be formatted: ") + u_errorName(status));
  return result;
}

std::string FormatNumber(double value, std::string_view pattern, std::string_view culture) {
  struct Entry {
    std::string pattern;
    std::string culture;
    NumberFormat format;
  };
  // Few (pattern, culture) pairs are ever used, so a short list searched from the last hit.
  thread_local std::vector<Entry> cache;
  thread_local std::size_t lastHit = 0;
  // The bounds test covers the first call on a thread, when the list is still empty and lastHit is
  // 0.
  if (lastHit < cache.size() && cache[lastHit].pattern == pattern && cache[lastHit].culture == culture)
    return cache[lastHit].format.Format(value);
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].pattern == pattern && cache[i].culture == culture) {
      lastHit = i;
      return cache[i].format.Format(value);
    }
  }
  NumberFormat format(pattern, culture);  // may throw; nothing is cached then
  // The 65th distinct pair drops the whole list instead of evicting one entry. The new format is
  // built before this, so a pattern that throws leaves the list intact.
  if (cache.size() >= kCacheLimit) cache.clear();
  cache.push_back(Entry{std::string(pattern), std::string(culture), format});
  lastHit = cache.size() - 1;
  return format.Format(value);
}

}  // namespace Common
