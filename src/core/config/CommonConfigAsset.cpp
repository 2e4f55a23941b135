/*
 * Serves typed reads from a table that maps each key to a shared ValueUnion, and keeps the
 * authored list beside it as the source for resets. OnEnable fills the table with the authored
 * objects; Set* and Reset* swap in new objects through Store, so the authored ones stay intact,
 * while ClearUnused edits them in place. GetString goes through Substitute, which calls itself for
 * each reference it meets and carries one Substitution record through the whole read to detect
 * cycles and enforce the limits.
 */
#include "core/config/CommonConfigAsset.hpp"

#include "core/config/ConfigAssetErrors.hpp"
#include "platform/log/Log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string_view>

namespace Common::Configuration::Assets {
namespace {

using ValueUnion = CommonConfigAsset::ValueUnion;
using ValueTypeEnum = CommonConfigAsset::ValueTypeEnum;

// A ValueUnion holding only `source`'s slot of `kind`.
std::shared_ptr<ValueUnion> OnlySlot(const ValueUnion& source, ValueTypeEnum kind) {
  // valueType keeps its default whatever the kind. Only ClearUnused reads that field here, and it
  // looks at authored entries, not at objects made by this function.
  auto value = std::make_shared<ValueUnion>();
  switch (kind) {
    case ValueTypeEnum::stringValue:
      value->stringValue = source.stringValue;
      break;
    case ValueTypeEnum::intValue:
      value->intValue = source.intValue;
      break;
    case ValueTypeEnum::floatValue:
      value->floatValue = source.floatValue;
      break;
    case ValueTypeEnum::boolValue:
      value->boolValue = source.boolValue;
      break;
    case ValueTypeEnum::objectValue:
      value->objectValue = source.objectValue;
      break;
  }
  return value;
}

// Replaces every occurrence of `match` in `text` by `replacement`, left to right, never
// looking into what was put in. Fails instead of producing more than `limit` characters.
void ReplaceAll(std::string& text, std::string_view match, const std::string& replacement, std::size_t limit,
                const std::string& key) {
  // With "x{b}y{b}", match "{b}" and replacement "1", the first pass gives "x1y{b}" and moves `at`
  // to 2, and the second finds 3 and gives "x1y1". Stepping over the replacement keeps the loop
  // finite even when the replacement contains the match.
  for (std::size_t at = text.find(match); at != std::string::npos; at = text.find(match, at)) {
    // The size is checked before the replacement is made, so the oversized text is never built.
    // Subtracting first cannot wrap, because the match was just found inside the text.
    if (text.size() - match.size() + replacement.size() > limit)
      throw InvalidOperationException(
          fmt::format("The text of key '{}' grows beyond {} characters when substituted.", key, limit));
    text.replace(at, match.size(), replacement);
    at += replacement.size();
  }
}

}  // namespace

// One record lives for one GetString call and is shared by all its nested Substitute calls. When a
// read throws, the record is dropped with it, so nothing needs unwinding.
struct CommonConfigAsset::Substitution {
  std::vector<std::string> keys;  // the keys being substituted, outermost first
  int lookups = 0;
};

CommonConfigAsset::CommonConfigAsset(std::optional<std::vector<KeyValueValueUnion>> unionParameters)
    : unionParameters_(std::move(unionParameters)) {
  OnEnable();
}

void CommonConfigAsset::OnEnable() {
  unionDico_.reset();
  if (!unionParameters_) return;
  // The table is built aside and moved in only when complete, so a null value or a duplicate key
  // leaves no lookup rather than a partial one. An authored list that is empty still gives a
  // table, and Set* can then store into it.
  std::unordered_map<std::string, std::shared_ptr<ValueUnion>> lookup;
  lookup.reserve(unionParameters_->size());
  for (const KeyValueValueUnion& entry : *unionParameters_) {
    if (!entry.value) throw NullReferenceException();
    if (!lookup.emplace(entry.key, entry.value).second) throw DuplicateKeyException(DuplicateKeyText(entry.key));
  }
  unionDico_ = std::move(lookup);
}

bool CommonConfigAsset::HasKey(const std::string& key) const { return unionDico_ && unionDico_->count(key) != 0; }

// The reference points into an object held by the table. It must not be kept across a call that
// stores under the same key.
const ValueUnion& CommonConfigAsset::Lookup(const std::string& key) const {
  if (unionDico_) {
    auto it = unionDico_->find(key);
    if (it != unionDico_->end()) return *it->second;
  }
  throw KeyNotFoundException(KeyNotFoundText(key));
}

std::string CommonConfigAsset::GetString(const std::string& key) const {
  Substitution state;
  return Substitute(key, state);
}

std::string CommonConfigAsset::Substitute(const std::string& key, Substitution& state) const {
  // Depth alone does not bound the work: 14 keys, each but the last naming the next one twice,
  // would take 16383 lookups at a depth of only 14. The outermost call counts 1 while keys is
  // still empty, so keys.front() exists whenever this limit is passed.
  if (++state.lookups > kMaxSubstitutionLookups)
    throw InvalidOperationException(
        fmt::format("Reading key '{}' needs more than {} lookups.", state.keys.front(), kMaxSubstitutionLookups));
  const ValueUnion& value = Lookup(key);
  if (!value.stringValue) throw InvalidOperationException(fmt::format("The key '{}' holds no text.", key));
  const std::string& text = *value.stringValue;
  state.keys.push_back(key);

  // References are searched in the stored text and replaced in this copy. The offsets therefore
  // stay right while the copy changes length, and braces brought in by a replacement are not read
  // as new references.
  std::string result = text;
  std::size_t from = 0;
  while (true) {
    const std::size_t open = text.find('{', from);
    if (open == std::string::npos) break;
    const std::size_t close = text.find_first_of("{}", open + 1);
    if (close == std::string::npos) break;
    // In "x{a{b}" the brace at 1 meets another at 3 before any closing one, so the search restarts
    // at 3 and finds "{b}". The leading "{a" stays as plain text.
    if (text[close] == '{') {  // no match starts here; the next brace may start one
      from = close;
      continue;
    }
    from = close + 1;
    const std::string_view match(text.data() + open, close - open + 1);
    const std::string name(match.substr(1, match.size() - 2));

    // The name comes from a value: it is never written into a text unless it is a key that
    // this leaf holds.
    if (!HasKey(name))
      throw KeyNotFoundException(
          fmt::format("The text of key '{}' refers to a key that is not present in the dictionary.", key));
    // keys holds only the chain now open, not every key read so far, so two references to one key
    // side by side are fine. With a = "{b}" and b = "{a}", reading a fails inside b and reports a
    // -> b -> a.
    for (const std::string& openKey : state.keys) {
      if (openKey != name) continue;
      throw ConfigCycleException(
          fmt::format("The text of key '{}' refers back to key '{}', whose substitution is under way ({} -> {}).", key,
                      name, fmt::join(state.keys, " -> "), name));
    }
    // This runs before the recursive call, so the 65th nested key is refused before it takes a
    // stack frame.
    if (static_cast<int>(state.keys.size()) >= kMaxSubstitutionDepth)
      throw InvalidOperationException(fmt::format("The references in the text of key '{}' nest deeper than {} levels.",
                                                  state.keys.front(), kMaxSubstitutionDepth));
    // A name that occurs again later in the text is resolved again and counts towards the lookups,
    // even though the first ReplaceAll has already dealt with its repeats.
    const std::string replacement = Substitute(name, state);
    ReplaceAll(result, match, replacement, kMaxSubstitutedLength, state.keys.front());
  }

  state.keys.pop_back();
  return result;
}

// The typed getters do not compare valueType with the kind asked for: a key authored only as text
// gives 0 here, not an error. Only a key that is absent throws.
int32_t CommonConfigAsset::GetInt(const std::string& key) const { return Lookup(key).intValue; }
float CommonConfigAsset::GetFloat(const std::string& key) const { return Lookup(key).floatValue; }
bool CommonConfigAsset::GetBoolean(const std::string& key) const { return Lookup(key).boolValue; }
engine::Object* CommonConfigAsset::GetObject(const std::string& key) const { return Lookup(key).objectValue; }

// Replaces the pointer held for the key and never writes through it, so the authored object stays
// available to Reset and ResetAll. A key that was not authored is added.
void CommonConfigAsset::Store(const std::string& key, std::shared_ptr<ValueUnion> value) {
  if (!unionDico_)
    throw InvalidOperationException(
        fmt::format("The config asset '{}' has no authored list, so it cannot store key '{}'.", Name(), key));
  (*unionDico_)[key] = std::move(value);
}

void CommonConfigAsset::SetString(const std::string& key, std::string val) {
  auto value = std::make_shared<ValueUnion>();
  value->stringValue = std::move(val);
  Store(key, std::move(value));
}
void CommonConfigAsset::SetInt(const std::string& key, int32_t val) {
  auto value = std::make_shared<ValueUnion>();
  value->intValue = val;
  Store(key, std::move(value));
}
void CommonConfigAsset::SetFloat(const std::string& key, float val) {
  auto value = std::make_shared<ValueUnion>();
  value->floatValue = val;
  Store(key, std::move(value));
}
void CommonConfigAsset::SetBool(const std::string& key, bool val) {
  auto value = std::make_shared<ValueUnion>();
  value->boolValue = val;
  Store(key, std::move(value));
}
void CommonConfigAsset::SetObject(const std::string& key, engine::Object* val) {
  auto value = std::make_shared<ValueUnion>();
  value->objectValue = val;
  Store(key, std::move(value));
}

// The restored object carries one slot only. If an entry is authored with text "a" and number 3,
// ResetString brings back "a" but GetInt then gives 0, until ResetAll puts the authored object
// back.
void CommonConfigAsset::Reset(const std::string& key, ValueTypeEnum kind) {
  if (unionParameters_) {
    for (const KeyValueValueUnion& entry : *unionParameters_) {
      if (entry.key != key) continue;
      Store(key, OnlySlot(*entry.value, kind));
      return;
    }
  }
  logging::Error("Trying to reset key : {0} but it was not found !", key);
}

void CommonConfigAsset::ResetString(const std::string& key) { Reset(key, ValueTypeEnum::stringValue); }
void CommonConfigAsset::ResetInt(const std::string& key) { Reset(key, ValueTypeEnum::intValue); }
void CommonConfigAsset::ResetFloat(const std::string& key) { Reset(key, ValueTypeEnum::floatValue); }
void CommonConfigAsset::ResetBool(const std::string& key) { Reset(key, ValueTypeEnum::boolValue); }
void CommonConfigAsset::ResetObject(const std::string& key) { Reset(key, ValueTypeEnum::objectValue); }

// Puts the authored objects themselves back, including whatever ClearUnused has erased from them.
// Keys that only Set* added are not removed.
void CommonConfigAsset::ResetAll() {
  if (!unionParameters_) return;
  for (const KeyValueValueUnion& entry : *unionParameters_) Store(entry.key, entry.value);
}

void CommonConfigAsset::ClearUnused() {
  if (!unionParameters_) return;
  for (const KeyValueValueUnion& entry : *unionParameters_) {
    // The reference reaches the object shared with the table, so the effect shows in reads at
    // once. An entry authored as intValue that also has a text loses the text, and GetString of it
    // then throws.
    ValueUnion& value = *entry.value;
    const ValueTypeEnum kind = value.valueType;
    if (kind != ValueTypeEnum::stringValue) value.stringValue.reset();
    if (kind != ValueTypeEnum::intValue) value.intValue = 0;
    if (kind != ValueTypeEnum::floatValue) value.floatValue = 0.0f;
    if (kind != ValueTypeEnum::boolValue) value.boolValue = false;
    if (kind != ValueTypeEnum::objectValue) value.objectValue = nullptr;
  }
}

}  // namespace Common::Configuration::Assets
