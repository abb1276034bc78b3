// Finds the DXCC entity of a call sign from the country file.
//
// A call is written as its parts between "/": the call itself (W1AW), and before or after it
// what says where the station is or how it works (KH6/W1AW, W1AW/KH6, W1AW/6, W1AW/P). The
// rules, in order:
//  1. The text is upper-cased and trimmed. It is letters, digits and "/" only, at most
//     kMaxCallLength characters, and neither begins nor ends with "/" nor has two in a row.
//  2. An exact call of the file ("=CALL") equal to the whole text decides.
//  3. The call is the first part with the shape of a call (HasCallShape) that does not read
//     as a place: an entity's own primary prefix (CE0Y, VK9N, VP2E), or three characters
//     beside a longer call (C6A/9H5A). A text with no part of that shape is no call sign
//     (N0, 32 letters, AB12CD34EF56).
//  4. After the call, "MM" (maritime mobile) or "AM" (aeronautical mobile) belongs to no
//     entity.
//  5. After the call, indicators tell how the station works, not where: one letter (/P, /M,
//     /R, Argentina's province letters /D ...), a group of letters that is no entity's primary
//     prefix (/QRP, /LH, /NOT, /BCN), or that is LH, QRP, QRPP or YL (a woman operator; YL is
//     also Latvia's prefix), and a number of two or more digits (/70 of an anniversary). They
//     are dropped wherever they stand (N0CALL/P/YV7), and the exact calls are tried again:
//     without the last indicators one at a time (VE3XX/P/QRP may be the file's VE3XX/P), then
//     without any (VE3XX/QRP is the file's VE3XX).
//  6. The station's place is the first part after the call that is neither an indicator nor
//     an area digit (W1AW/KH6, K1ABC/VP2E, DL1ABC/EA8, W1AW/VE, and a second call: a guest
//     signs before the host station's call, OD5LN/BY1TTY), else the part just before the call
//     (KH6/W1AW, F/G4ABC, FR/F5NHJ/E). A place that is an entity's primary prefix is that
//     entity (W1AW/CE0Y, 9A1A/VK9N), even where the file does not list the primary prefix;
//     a place with the shape of a call is looked up as a call (its exact entry, rule 8);
//     any other place by its longest prefix. KC4 as a place is Antarctica: the stations of the
//     US Antarctic Program sign /KC4 (W3ASA/KC4), while KC4 calls are issued in the United
//     States too (KC4ABC). A place after the call that no prefix of the file begins is an
//     indicator (/34K, /VFW06).
//  7. Else a single digit after the call is a call area: the call's area digit is replaced
//     by it (VE7ABC/2 is looked up as VE2ABC, UA9ABC/1 as UA1ABC). The area digit is the
//     first digit after the nationality part: the first character for the single-letter
//     series B F G I K M N R W when a digit follows it (K1ABC, G4ABC), the first two
//     characters otherwise (KH6ABC, 9A1A, S56A, 2E0ABC). A call of a US possession (the US
//     blocks K N W AA-AL with H, L or P second: KH6, AL7, KP4, NH2) names its possession with
//     that digit, so with an area after it the station is in that US call area, looked up as
//     K and the digit (KH6ABC/0 as K0ABC).
//     An area that no prefix of the file begins leaves the call as it is (VY2MGY/3).
//  8. A call is looked up by the longest prefix of the file that begins it. KG4 is Guantanamo
//     Bay only with a two-letter suffix (KG4AB): other KG4 calls are issued in the United
//     States and skip the KG4 prefix (KG4ABC, KG4A).
//  9. The overrides of the matching prefix or exact call replace the entity's zones,
//     continent, position and offset.
// 10. The areas marked "*" in the file count for other awards only (Sicily, Shetland): their
//     prefixes and exact calls find the DXCC entity they are part of, the one with the same
//     DXCC number (Italy, Scotland), with the area's own zones, position and offset, and
//     name the area. An area whose DXCC number is unknown is left out.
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

// Whether a part of a call has the shape of a call sign: an optional digit, one to three
// letters, one to five digits and one to eight letters (W1AW, 9A1A, 3DA0XX, 2E0ABC, GB90RSGB,
// A60STAYHOME), where a number may follow the suffix's first letter if letters follow it
// (8J1H90T, TI5N5BEK); or, for calls that end in their digits, an optional digit, one or two
// letters and three to five digits (AX2000, VP9400).
bool HasCallShape(std::string_view part);

struct CallResult {
  CallStatus status = CallStatus::BadCall;
  std::string message;  // when not Found: what happened, in words
  // The rest is set when Found. The views point into the resolver, which must outlive them.
  const CtyEntity* entity = nullptr;  // the DXCC entity
  std::string_view entityName;     // "Italy"
  std::string_view primaryPrefix;  // as the file writes it: "I", "3Y/b"
  int dxcc = 0;                    // ADIF's DXCC entity number: 248; 0 when unknown
  std::string_view area;           // the "*" area the call lies in, "Sicily"; else empty
  int cqZone = 0;
  int ituZone = 0;
  std::string continent;
  GeoPoint position;
  double utcOffsetWest = 0;  // the file's sign: UTC = local time + offset
  bool overridden = false;   // the matching entry (or "*" area) changed the entity's values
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
  // The entity of a prefix as it stands before a call (rule 6): "KH6", "VP2E", "IT9".
  CallResult ResolvePrefix(std::string_view prefix) const;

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
  // The alias of the longest prefix of at most maxLength characters that begins the text, or -1.
  int LongestPrefix(std::string_view text, size_t maxLength = kMaxCallLength) const;
  // The entity whose primary prefix the text is, or -1.
  int PrimaryPrefixEntity(std::string_view text) const;
  bool IsIndicator(std::string_view part) const;
  // Rules 6 and 8: a place, and a call.
  CallResult LookUpPlace(std::string_view place) const;
  CallResult LookUpCall(std::string_view call) const;
  CallResult NotFound(std::string_view lookedUp) const;
  void Fill(CallResult& r, int alias, std::string_view lookedUp) const;
  void FillEntity(CallResult& r, int entity, std::string_view lookedUp) const;
  void FillValues(CallResult& r, int entity, const CtyOverrides& o, std::string_view lookedUp) const;

  CountryFile file_;
  KeyTable exact_, prefixes_, primaries_;
  uint64_t prefixLengths_ = 0;  // bit n set: some prefix has n characters
  // For each entity, the DXCC entity its calls belong to: itself, a "*" area's entity of the
  // same DXCC number, or -1 (an area whose entity is unknown).
  std::vector<int> dxccEntityOf_;
  static constexpr int kAntarctica = 13;  // its DXCC number
  int antarctica_ = -1;                   // its entity
};

}  // namespace kestrel
