// What Kestrel knows of a QSO and a log may lack: the contacted station's DXCC entity (DXCC,
// COUNTRY, CQZ, ITUZ, CONT, from the call through the country file), its position (LAT, LON,
// at the centre of its GRIDSQUARE, else its entity's place), and the path to it from the
// logging station (DISTANCE in km, ANT_AZ with ANT_PATH, on the WGS-84 ellipsoid).
//
// The logging station is where the QSO says (MY_LAT and MY_LON, else MY_GRIDSQUARE's centre),
// else the home given. The country file knows today's entities, not their history: a QSO with
// a station of an entity since deleted or moved gets today's answer.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adif/adif_record.h"
#include "core/geo_point.h"
#include "dxcc/call_resolver.h"

namespace kestrel {

// The fields that can be filled, in the order they are added to a record.
enum class AdifFillField { Dxcc, Country, Cqz, Ituz, Cont, Lat, Lon, Distance, AntAz, Count };
inline constexpr size_t kAdifFillFields = static_cast<size_t>(AdifFillField::Count);
// Their ADIF names ("DXCC", ..., "ANT_AZ"; ANT_PATH goes with ANT_AZ).
const char* AdifFillName(AdifFillField f);

struct AdifFillOptions {
  std::array<bool, kAdifFillFields> fields{true, true, true, true, true, true, true, true, false};
  bool overwrite = false;   // set present fields too
  bool longPath = false;    // ANT_AZ, ANT_PATH and DISTANCE of the long path
  std::optional<GeoPoint> home;  // the logging station when the QSO does not say
};
// "DXCC,LAT,ANT_AZ" (any case, "ALL" for every field) into the set of fields; false with the
// reason for a name that is none of them.
bool ReadAdifFillFields(std::string_view text, std::array<bool, kAdifFillFields>& fields, std::string& why);

// What a run did: per field how many were filled, and why records were left alone.
struct AdifFillSummary {
  long long records = 0;
  std::array<long long, kAdifFillFields> filled{};
  std::map<std::string, long long> skipped;  // reason -> records
  // --check: per field how many disagree, and the first cases in words.
  std::map<std::string, long long> disagree;
  std::vector<std::string> cases;
  long long disagreeing = 0;  // records with at least one
};

class AdifFiller {
 public:
  // The resolver may be null (no country file): the entity's fields are left alone.
  AdifFiller(const CallResolver* resolver, AdifFillOptions options);
  // Fills what the record lacks (or everything chosen, with overwrite).
  void Fill(AdifRecord& r);
  // Compares what the record says with the country file and with its own locator; changes
  // nothing.
  void Check(const AdifRecord& r);
  const AdifFillSummary& summary() const { return summary_; }

  // The first kept cases of a check.
  static constexpr size_t kCasesKept = 10;

 private:
  struct Known;  // what is known of one QSO
  Known Learn(const AdifRecord& r, bool fromLog) const;
  void Skip(const std::string& why) { ++summary_.skipped[why]; }
  void Disagree(const AdifRecord& r, const std::string& field, const std::string& words, bool& any);

  const CallResolver* resolver_;
  AdifFillOptions options_;
  AdifFillSummary summary_;
};

}  // namespace kestrel
