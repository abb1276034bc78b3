#include "dxcc/call_resolver.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"

namespace kestrel {
namespace {

// The index of a character of a call: A-Z, 0-9 and "/"; -1 for anything else.
int CharIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return 26 + (c - '0');
  if (c == '/') return 36;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

bool AllLetters(std::string_view s) {
  for (char c : s)
    if (!IsLetter(c)) return false;
  return !s.empty();
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return !s.empty();
}

// Letter groups that are indicators by custom although an entity's primary prefix may read
// the same: LH (lighthouse; Norway's LH), QRP and QRPP (low power), YL (a woman operator;
// Latvia's YL).
bool IsNamedIndicator(std::string_view part) {
  return part == "LH" || part == "QRP" || part == "QRPP" || part == "YL";
}

// The nine ITU series of a single letter.
bool IsSingleLetterSeries(char c) { return std::strchr("BFGIKMNRW", c) != nullptr && c != '\0'; }

// Where the call-area digit of a call is, or -1: the first digit after the nationality part,
// which is one letter of a single-letter series followed by a digit, else two characters.
int AreaDigitIndex(std::string_view call) {
  size_t start = call.size() >= 2 && IsSingleLetterSeries(call[0]) && IsDigit(call[1]) ? 1 : 2;
  for (size_t i = start; i < call.size(); ++i)
    if (IsDigit(call[i])) return static_cast<int>(i);
  return -1;
}

// A call of a US possession: the US blocks (K, N, W, AA-AL) with H, L or P second and the
// possession's digit third (KH6ABC, AL7X, KP4AB, NH2A).
bool IsUsPossessionCall(std::string_view call) {
  if (call.size() < 3 || !IsDigit(call[2])) return false;
  if (call[0] == 'A') return call[1] == 'H' || call[1] == 'L';  // AP is Pakistan's
  return (call[0] == 'K' || call[0] == 'N' || call[0] == 'W') &&
         (call[1] == 'H' || call[1] == 'L' || call[1] == 'P');
}

// The call moved to call area `digit` (rule 7), written into `buffer` (at least the call's
// size).
std::string_view MovedCall(std::string_view call, char digit, char* buffer) {
  if (IsUsPossessionCall(call)) {
    buffer[0] = 'K';
    buffer[1] = digit;
    std::memcpy(buffer + 2, call.data() + 3, call.size() - 3);
    return std::string_view(buffer, call.size() - 1);
  }
  std::memcpy(buffer, call.data(), call.size());
  if (int d = AreaDigitIndex(call); d >= 0) buffer[d] = digit;
  return std::string_view(buffer, call.size());
}

// A KG4 call that is not Guantanamo Bay's: Guantanamo has KG4 with a two-letter suffix only.
bool IsUsKg4Call(std::string_view call) {
  return call.size() > 3 && call.substr(0, 3) == "KG4" &&
         !(call.size() == 5 && IsLetter(call[3]) && IsLetter(call[4]));
}

std::string Quoted(std::string_view s) {
  std::string quoted = "\"";
  quoted += PrintableText(s);
  quoted += '"';
  return quoted;
}

}  // namespace

void CallResolver::KeyTable::Reserve(size_t entries) {
  size_t capacity = 16;
  while (capacity < entries * 2) capacity *= 2;
  slots_.assign(capacity, Slot{});
  mask_ = static_cast<uint32_t>(capacity - 1);
}

void CallResolver::KeyTable::Add(std::string_view text, uint32_t hash, int alias) {
  for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& s = slots_[i];
    if (s.alias < 0) {
      s = Slot{hash, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(keys_.size()), alias};
      keys_.append(text);
      return;
    }
    if (s.hash == hash && s.length == text.size() && keys_.compare(s.offset, s.length, text) == 0) return;
  }
}

int CallResolver::KeyTable::Find(std::string_view text, uint32_t hash) const {
  for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& s = slots_[i];
    if (s.alias < 0) return -1;
    if (s.hash == hash && s.length == text.size() &&
        std::memcmp(keys_.data() + s.offset, text.data(), text.size()) == 0)
      return s.alias;
  }
}

bool HasCallShape(std::string_view part) {
  size_t i = 0;
  auto run = [&](bool (*is)(char), size_t most) {
    size_t from = i;
    while (i < part.size() && i - from < most && is(part[i])) ++i;
    return i - from;
  };
  if (i < part.size() && IsDigit(part[i])) ++i;
  const size_t letters = run(IsLetter, 3);
  const size_t digits = run(IsDigit, 5);
  const size_t suffix = run(IsLetter, 8);
  // Special calls with a number inside the suffix, after its first letter: 8J1H90T, TI5N5BEK.
  if (suffix == 1 && run(IsDigit, 4) > 0 && run(IsLetter, 8) == 0) return false;
  if (i != part.size() || letters == 0 || digits == 0) return false;
  return suffix > 0 || (letters <= 2 && digits >= 3);
}

CallResolver::CallResolver(CountryFile file) : file_(std::move(file)) {
  // The DXCC entity of each entity: itself, or for a "*" area the DXCC entity of its number.
  dxccEntityOf_.assign(file_.entities.size(), -1);
  for (size_t i = 0; i < file_.entities.size(); ++i)
    if (file_.entities[i].dxccEntity) dxccEntityOf_[i] = static_cast<int>(i);
  for (size_t i = 0; i < file_.entities.size(); ++i) {
    const CtyEntity& area = file_.entities[i];
    if (area.dxccEntity || area.dxccNumber == 0) continue;
    for (size_t j = 0; j < file_.entities.size(); ++j)
      if (file_.entities[j].dxccEntity && file_.entities[j].dxccNumber == area.dxccNumber) {
        dxccEntityOf_[i] = static_cast<int>(j);
        break;
      }
  }
  for (size_t i = 0; i < file_.entities.size() && antarctica_ < 0; ++i)
    if (file_.entities[i].dxccEntity && file_.entities[i].dxccNumber == kAntarctica)
      antarctica_ = static_cast<int>(i);
  size_t exact = 0;
  for (const CtyAlias& a : file_.aliases) exact += a.exact;
  exact_.Reserve(exact);
  prefixes_.Reserve(file_.aliases.size() - exact);
  primaries_.Reserve(file_.entities.size());
  for (size_t i = 0; i < file_.entities.size(); ++i) {
    const std::string& p = file_.entities[i].primaryPrefix;
    if (dxccEntityOf_[i] >= 0 && p.size() <= kMaxCallLength &&
        std::all_of(p.begin(), p.end(), [](char c) { return IsLetter(c) || IsDigit(c); }))
      primaries_.Add(p, Hash(p), static_cast<int>(i));
  }
  for (size_t i = 0; i < file_.aliases.size(); ++i) {
    const CtyAlias& a = file_.aliases[i];
    if (dxccEntityOf_[a.entity] < 0 || a.text.empty() || a.text.size() > kMaxCallLength) continue;
    if (a.exact) {
      exact_.Add(a.text, Hash(a.text), static_cast<int>(i));
    } else if (std::all_of(a.text.begin(), a.text.end(), [](char c) { return CharIndex(c) >= 0; })) {
      prefixes_.Add(a.text, Hash(a.text), static_cast<int>(i));
      prefixLengths_ |= uint64_t{1} << a.text.size();
    }
  }
}

int CallResolver::FindExact(std::string_view text) const { return exact_.Find(text, Hash(text)); }

int CallResolver::LongestPrefix(std::string_view text, size_t maxLength) const {
  // The hash of every beginning of the text, as Hash would give it, in one pass; then the
  // beginnings a prefix could be, longest first.
  uint32_t hashes[kMaxCallLength + 1];
  size_t n = 0;
  uint32_t h = 2166136261u;
  while (n < text.size() && n < maxLength && n < kMaxCallLength && CharIndex(text[n]) >= 0) {
    h = (h ^ static_cast<unsigned char>(text[n])) * 16777619u;
    hashes[++n] = h;
  }
  for (size_t length = n; length > 0; --length) {
    if (!(prefixLengths_ >> length & 1)) continue;
    if (int a = prefixes_.Find(text.substr(0, length), hashes[length]); a >= 0) return a;
  }
  return -1;
}

int CallResolver::PrimaryPrefixEntity(std::string_view text) const {
  return text.empty() || text.size() > kMaxCallLength ? -1 : primaries_.Find(text, Hash(text));
}

// Rule 5: how the station works, not where it is.
bool CallResolver::IsIndicator(std::string_view part) const {
  if (AllLetters(part))
    return part.size() == 1 || IsNamedIndicator(part) || PrimaryPrefixEntity(part) < 0;
  return part.size() >= 2 && AllDigits(part);
}

void CallResolver::FillValues(CallResult& r, int entity, const CtyOverrides& o,
                              std::string_view lookedUp) const {
  const CtyEntity& e = file_.entities[entity];
  const CtyEntity& d = file_.entities[dxccEntityOf_[entity]];
  r.status = CallStatus::Found;
  r.entity = &d;
  r.entityName = d.name;
  r.primaryPrefix = d.primaryPrefix;
  r.dxcc = d.dxccNumber;
  if (&e != &d) r.area = e.name;
  r.cqZone = o.cqZone.value_or(e.cqZone);
  r.ituZone = o.ituZone.value_or(e.ituZone);
  r.continent = o.continent ? *o.continent : e.continent;
  r.position = o.position.value_or(e.position);
  r.utcOffsetWest = o.utcOffsetWest.value_or(e.utcOffsetWest);
  r.overridden = o.Any() || &e != &d;
  r.lookedUp.assign(lookedUp);
}

void CallResolver::Fill(CallResult& r, int alias, std::string_view lookedUp) const {
  const CtyAlias& a = file_.aliases[alias];
  FillValues(r, a.entity, a.overrides, lookedUp);
  r.exactCall = a.exact;
  r.matched = a.text;
}

void CallResolver::FillEntity(CallResult& r, int entity, std::string_view lookedUp) const {
  FillValues(r, entity, CtyOverrides{}, lookedUp);
  r.exactCall = false;
  r.matched = file_.entities[entity].primaryPrefix;
}

CallResult CallResolver::NotFound(std::string_view lookedUp) const {
  CallResult r;
  r.status = CallStatus::NotFound;
  r.lookedUp.assign(lookedUp);
  r.message = "No prefix of the country file begins " + Quoted(lookedUp) + ".";
  return r;
}

CallResult CallResolver::LookUpCall(std::string_view call) const {
  CallResult r;
  int a = LongestPrefix(call);
  if (a >= 0 && IsUsKg4Call(call) && file_.aliases[a].text == "KG4") a = LongestPrefix(call, 2);
  if (a < 0) return NotFound(call);
  Fill(r, a, call);
  return r;
}

CallResult CallResolver::ResolvePrefix(std::string_view prefix) const {
  CallResult r;
  if (int a = LongestPrefix(prefix); a >= 0 && file_.aliases[a].text.size() == prefix.size()) {
    Fill(r, a, prefix);  // the file lists it: its own overrides
  } else if (int e = PrimaryPrefixEntity(prefix); e >= 0) {
    FillEntity(r, e, prefix);
  } else if (a >= 0) {
    Fill(r, a, prefix);
  } else {
    return NotFound(prefix);
  }
  return r;
}

CallResult CallResolver::LookUpPlace(std::string_view place) const {
  if (place == "KC4" && antarctica_ >= 0) {
    CallResult r;
    FillEntity(r, antarctica_, place);
    return r;
  }
  if (PrimaryPrefixEntity(place) < 0 && HasCallShape(place)) {
    if (int a = FindExact(place); a >= 0) {
      CallResult r;
      Fill(r, a, place);
      return r;
    }
    return LookUpCall(place);
  }
  return ResolvePrefix(place);
}

CallResult CallResolver::Resolve(std::string_view input) const {
  CallResult r;
  auto bad = [&r](std::string why) {
    r.status = CallStatus::BadCall;
    r.message = std::move(why);
    return r;
  };
  while (!input.empty() && IsBlank(input.front())) input.remove_prefix(1);
  while (!input.empty() && IsBlank(input.back())) input.remove_suffix(1);
  if (input.empty()) return bad("No call sign was given.");
  if (input.size() > kMaxCallLength)
    return bad(Quoted(input.substr(0, kMaxCallLength)) +
               "... is too long for a call sign (at most " + std::to_string(kMaxCallLength) +
               " characters).");
  char text[kMaxCallLength];
  for (size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (CharIndex(c) < 0)
      return bad(Quoted(input) + " is not a call sign: " + Quoted(input.substr(i, 1)) +
                 " is neither a letter, a digit nor \"/\".");
    text[i] = c;
  }
  const std::string_view call(text, input.size());
  if (call.front() == '/' || call.back() == '/')
    return bad(Quoted(call) + " is not a call sign: it begins or ends with \"/\".");
  if (call.find("//") != std::string_view::npos)
    return bad(Quoted(call) + " is not a call sign: it has two \"/\" in a row.");

  if (int a = FindExact(call); a >= 0) {
    Fill(r, a, call);
    return r;
  }

  // The parts between "/" (no empty one, so at most half the characters and one).
  std::string_view parts[kMaxCallLength / 2 + 1];
  size_t count = 0;
  for (size_t from = 0;;) {
    size_t slash = call.find('/', from);
    parts[count++] = call.substr(from, slash == std::string_view::npos ? slash : slash - from);
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }

  // Rule 3: the call.
  int home = -1, firstShaped = -1;
  size_t longestShaped = 0;
  for (size_t i = 0; i < count; ++i)
    if (HasCallShape(parts[i])) longestShaped = std::max(longestShaped, parts[i].size());
  for (size_t i = 0; i < count && home < 0; ++i) {
    if (!HasCallShape(parts[i])) continue;
    if (firstShaped < 0) firstShaped = static_cast<int>(i);
    const bool placeLike = PrimaryPrefixEntity(parts[i]) >= 0 ||
                           (parts[i].size() <= 3 && longestShaped > parts[i].size());
    if (count == 1 || !placeLike) home = static_cast<int>(i);
  }
  if (home < 0) home = firstShaped;
  if (home < 0) {
    return bad(Quoted(call) + " is not a call sign: " +
               (count == 1 ? std::string("it does not have") : std::string("none of its parts has")) +
               " the shape of one (a prefix, a digit and a suffix, as in W1AW, 9A1A or 2E0ABC).");
  }

  // Rules 4 to 7: what stands after the call; what is left without the indicators.
  char kept[kMaxCallLength];
  size_t keptSize = 0;
  for (int i = 0; i <= home; ++i) {
    if (i > 0) kept[keptSize++] = '/';
    std::memcpy(kept + keptSize, parts[i].data(), parts[i].size());
    keptSize += parts[i].size();
  }
  std::string_view place;
  char area = 0;
  bool dropped = false;
  for (size_t i = home + 1; i < count; ++i) {
    const std::string_view part = parts[i];
    if (part == "MM" || part == "AM") {
      r.status = CallStatus::NoEntity;
      r.message = std::string(call) + " is " +
                  (part == "MM" ? "maritime mobile" : "aeronautical mobile") +
                  " and belongs to no DXCC entity.";
      return r;
    }
    if (IsIndicator(part)) {
      dropped = true;
      continue;
    }
    kept[keptSize++] = '/';
    std::memcpy(kept + keptSize, part.data(), part.size());
    keptSize += part.size();
    if (part.size() == 1) {
      if (area == 0) area = part[0];
    } else if (place.empty()) {
      place = part;
    }
  }
  if (dropped) {
    // The exact calls again: without the last indicators, one at a time (VE3XX/P/QRP may be
    // the file's VE3XX/P), then without any.
    for (size_t i = count - 1; i > static_cast<size_t>(home) && IsIndicator(parts[i]); --i) {
      const std::string_view shorter = call.substr(0, parts[i].data() - call.data() - 1);
      if (int a = FindExact(shorter); a >= 0) {
        Fill(r, a, shorter);
        return r;
      }
    }
    if (int a = FindExact(std::string_view(kept, keptSize)); a >= 0) {
      Fill(r, a, std::string_view(kept, keptSize));
      return r;
    }
  }
  if (!place.empty()) {
    CallResult at = LookUpPlace(place);
    // A part after the call that no prefix of the file begins is an indicator too (/34K).
    if (at.status != CallStatus::NotFound) return at;
  }
  if (home > 0) return LookUpPlace(parts[home - 1]);
  if (area != 0) {
    char moved[kMaxCallLength];
    CallResult there = LookUpCall(MovedCall(parts[home], area, moved));
    // An area the file has no prefix for leaves the call where it is (VY2MGY/3 is Canada's).
    if (there.status != CallStatus::NotFound) return there;
  }
  return LookUpCall(parts[home]);
}

}  // namespace kestrel
