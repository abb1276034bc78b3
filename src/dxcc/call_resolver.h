// Finds the DXCC entity of a call sign from the country file.
//
// The rules, in order:
//  1. The call is upper-cased and trimmed. It is letters, digits and "/" only, at most
//     kMaxCallLength characters, and neither begins nor ends with "/" nor has two in a row;
//     anything else is bad input.
//  2. An exact call of the file ("=CALL") equal to the whole call decides.
//  3. A final "/MM" (maritime mobile) or "/AM" (aeronautical mobile) belongs to no entity.
//  4. Final operating suffixes /P /M /A /B /J /LH /QRP /QRPP are dropped (several, if there
//     are), and the exact calls are tried again.
//  5. With one "/" left:
//     - a single digit after it changes the call area: the call's area digit is replaced by
//       it (VE7ABC/2 is looked up as VE2ABC, W1AW/0 as W0AW, UA9ABC/1 as UA1ABC). The area
//       digit is the first digit after the nationality part of the call: the first character
//       for the single-letter series B F G I K M N R W when a digit follows it (K1ABC, G4ABC),
//       the first two characters otherwise (KH6ABC, 9A1A, S56A, 2E0ABC). So KH6ABC/7 is
//       KH7ABC, 9A1A/3 is 9A3A and S56A/2 is S52A. A call with no digit after its nationality
//       part is looked up as it is.
//     - otherwise the shorter part is the prefix looked up (F/G4ABC: "F", KB7G/KH6: "KH6",
//       K1ABC/VP2E: "VP2E"). With both parts of one length, a part that the file lists as a
//       prefix of a DXCC entity is taken; if both or neither are, the first part (ITU order
//       prefix/call: VP2E/K1AB and K1AB/VP2E are both "VP2E").
//     More than one "/" left is bad input.
//  6. The longest prefix of the file that begins the text looked up decides; the overrides
//     of the prefix or exact call replace the entity's zones, continent, position and offset.
//  7. The areas marked "*" in the file (not DXCC entities) are left out, their prefixes and
//     exact calls alike: when the longest matching prefix is theirs, the next shorter prefix
//     of a DXCC entity decides (IG9ABC is Italy).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxcc/country_file.h"

namespace kestrel {

enum class CallStatus {
  Found,     // an entity was found
  NoEntity,  // maritime or aeronautical mobile: no entity by rule
  NotFound,  // no prefix of the file begins the text looked up
  BadCall,   // not a call sign
};

struct CallResult {
  CallStatus status = CallStatus::BadCall;
  std::string message;  // when not Found: what happened, in words
  // The rest is set when Found. The views point into the resolver, which must outlive them.
  const CtyEntity* entity = nullptr;
  std::string_view entityName;     // "Italy"
  std::string_view primaryPrefix;  // as the file writes it, without "*": "I", "3Y/b"
  int cqZone = 0;
  int ituZone = 0;
  std::string continent;
  GeoPoint position;
  double utcOffsetWest = 0;  // the file's sign: UTC = local time + offset
  bool overridden = false;   // the matching entry changed one of the entity's values
  bool exactCall = false;    // an exact call of the file decided, not a prefix
  std::string lookedUp;      // the text whose exact entry or prefix decided: "VE2ABC", "KH6"
  std::string_view matched;  // the file's prefix or exact call that matched: "VE2", "KH6"

  bool Found() const { return status == CallStatus::Found; }
  // Hours east of UTC: local time = UTC + offset.
  double UtcOffsetEast() const { return -utcOffsetWest; }
};

class CallResolver {
 public:
  explicit CallResolver(CountryFile file);

  // Applies the rules above; never throws for any input.
  CallResult Resolve(std::string_view call) const;

  const CountryFile& File() const { return file_; }

 private:
  // Texts (exact calls, or prefixes) and the alias each belongs to, in an open-addressing hash
  // table: memory in proportion to the number of entries and their characters, never more.
  class KeyTable {
   public:
    void Reserve(size_t entries);
    // Adds a text; the first alias that lists it keeps it.
    void Add(std::string_view text, uint32_t hash, int alias);
    // The alias of the text whose hash is given, or -1.
    int Find(std::string_view text, uint32_t hash) const;

   private:
    struct Slot {
      uint32_t hash = 0;
      uint32_t length = 0;
      uint32_t offset = 0;
      int32_t alias = -1;
    };
    std::vector<Slot> slots_;
    std::string keys_;
    uint32_t mask_ = 0;
  };

  int FindExact(std::string_view text) const;
  // The alias of the longest DXCC prefix that begins the text, or -1.
  int LongestPrefix(std::string_view text) const;
  bool IsListedPrefix(std::string_view text) const;
  void Fill(CallResult& r, int alias, std::string_view lookedUp) const;

  CountryFile file_;
  KeyTable exact_, prefixes_;
  uint64_t prefixLengths_ = 0;  // bit n set: some prefix has n characters
};

}  // namespace kestrel
