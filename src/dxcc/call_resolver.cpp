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
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

bool IsOperatingSuffix(std::string_view part) {
  return part == "P" || part == "M" || part == "A" || part == "B" || part == "J" ||
         part == "LH" || part == "QRP" || part == "QRPP";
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

CallResolver::CallResolver(CountryFile file) : file_(std::move(file)) {
  size_t exact = 0;
  for (const CtyAlias& a : file_.aliases) exact += a.exact;
  exact_.Reserve(exact);
  prefixes_.Reserve(file_.aliases.size() - exact);
  for (size_t i = 0; i < file_.aliases.size(); ++i) {
    const CtyAlias& a = file_.aliases[i];
    if (!file_.entities[a.entity].dxcc || a.text.empty() || a.text.size() > kMaxCallLength) continue;
    if (a.exact) {
      exact_.Add(a.text, Hash(a.text), static_cast<int>(i));
    } else if (std::all_of(a.text.begin(), a.text.end(), [](char c) { return CharIndex(c) >= 0; })) {
      prefixes_.Add(a.text, Hash(a.text), static_cast<int>(i));
      prefixLengths_ |= uint64_t{1} << a.text.size();
    }
  }
}

int CallResolver::FindExact(std::string_view text) const { return exact_.Find(text, Hash(text)); }

int CallResolver::LongestPrefix(std::string_view text) const {
  // The hash of every beginning of the text, as Hash would give it, in one pass; then the
  // beginnings a prefix could be, longest first.
  uint32_t hashes[kMaxCallLength + 1];
  size_t n = 0;
  uint32_t h = 2166136261u;
  while (n < text.size() && n < kMaxCallLength && CharIndex(text[n]) >= 0) {
    h = (h ^ static_cast<unsigned char>(text[n])) * 16777619u;
    hashes[++n] = h;
  }
  for (size_t length = n; length > 0; --length) {
    if (!(prefixLengths_ >> length & 1)) continue;
    if (int a = prefixes_.Find(text.substr(0, length), hashes[length]); a >= 0) return a;
  }
  return -1;
}

bool CallResolver::IsListedPrefix(std::string_view text) const {
  return !text.empty() && text.size() <= kMaxCallLength && prefixes_.Find(text, Hash(text)) >= 0;
}

void CallResolver::Fill(CallResult& r, int alias, std::string_view lookedUp) const {
  const CtyAlias& a = file_.aliases[alias];
  const CtyEntity& e = file_.entities[a.entity];
  const CtyOverrides& o = a.overrides;
  r.status = CallStatus::Found;
  r.entity = &e;
  r.entityName = e.name;
  r.primaryPrefix = e.primaryPrefix;
  r.cqZone = o.cqZone.value_or(e.cqZone);
  r.ituZone = o.ituZone.value_or(e.ituZone);
  r.continent = o.continent ? *o.continent : e.continent;
  r.position = o.position.value_or(e.position);
  r.utcOffsetWest = o.utcOffsetWest.value_or(e.utcOffsetWest);
  r.overridden = o.Any();
  r.exactCall = a.exact;
  r.lookedUp.assign(lookedUp);
  r.matched = a.text;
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

  std::string_view rest = call;
  bool dropped = false;
  for (size_t slash; (slash = rest.rfind('/')) != std::string_view::npos;) {
    std::string_view last = rest.substr(slash + 1);
    if (last == "MM" || last == "AM") {
      r.status = CallStatus::NoEntity;
      r.message = std::string(call) + " is " +
                  (last == "MM" ? "maritime mobile" : "aeronautical mobile") +
                  " and belongs to no DXCC entity.";
      return r;
    }
    if (!IsOperatingSuffix(last)) break;
    rest = rest.substr(0, slash);
    dropped = true;
  }
  if (dropped) {
    if (int a = FindExact(rest); a >= 0) {
      Fill(r, a, rest);
      return r;
    }
  }

  char moved[kMaxCallLength];
  std::string_view look = rest;
  if (size_t slash = rest.find('/'); slash != std::string_view::npos) {
    if (rest.find('/', slash + 1) != std::string_view::npos)
      return bad(Quoted(call) + " is not a call sign: it has more than one \"/\" besides the "
                 "operating suffixes /P /M /A /B /J /LH /QRP /QRPP.");
    const std::string_view first = rest.substr(0, slash), second = rest.substr(slash + 1);
    if (second.size() == 1 && IsDigit(second[0])) {
      std::memcpy(moved, first.data(), first.size());
      if (int d = AreaDigitIndex(first); d >= 0) moved[d] = second[0];
      look = std::string_view(moved, first.size());
    } else if (first.size() != second.size()) {
      look = first.size() < second.size() ? first : second;
    } else {
      look = IsListedPrefix(second) && !IsListedPrefix(first) ? second : first;
    }
  }

  int a = LongestPrefix(look);
  if (a < 0) {
    r.status = CallStatus::NotFound;
    r.lookedUp.assign(look);
    r.message = "No prefix of the country file begins " + Quoted(look) + ".";
    return r;
  }
  Fill(r, a, look);
  return r;
}

}  // namespace kestrel
