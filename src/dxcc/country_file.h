// The country file, cty.dat: the DXCC entities with their zones, position and time offset, and
// for each the call-sign prefixes and exact calls that belong to it.
//
// The file is a list of entities. Each begins with an entity line of eight fields, each ended
// by ":":
//   Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:
// name, CQ zone, ITU zone, continent, latitude (north +), longitude (WEST +; the reader turns it
// east positive), UTC offset with the sign reversed (west +: UTC = local time + offset), and the
// primary prefix; a "*" before
// it marks an area that counts only for other awards (WAE), not for DXCC. Indented lines follow
// with the entity's prefixes and exact calls ("=CALL"), parted by "," and ended by ";". Any of
// them may carry overrides of the entity's values: "(cq)", "[itu]", "<lat/lon>", "{continent}",
// "~offset~".
//
// The file names its date with an exact call "=VERyyyymmdd".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/geo_point.h"

namespace kestrel {

// The name of the country file, shipped in the program's folder.
inline constexpr const char* kCountryFileName = "cty.dat";

// The longest call sign there can be; a prefix or exact call of the file longer than this is
// no call's and is skipped.
inline constexpr size_t kMaxCallLength = 32;
// The largest country file that is read (the shipped one is about 330 KB): a larger one is no
// country file, and reading it would only fill the memory.
inline constexpr long long kMaxCountryFileBytes = 2 * 1024 * 1024;
// The problems of a file that are kept to be said; the others are only counted.
inline constexpr size_t kKeptProblems = 10;

struct CtyEntity {
  std::string name;           // "Sov Mil Order of Malta"
  std::string primaryPrefix;  // as the file writes it, without the "*": "1A", "3D2/c", "GM/s"
  bool dxccEntity = true;     // false for the areas marked "*" (they count only for other awards)
  int dxccNumber = 0;         // ADIF's number of the DXCC entity (an area's: its entity's); 0 unknown
  int cqZone = 0;
  int ituZone = 0;
  std::string continent;      // AF, AN, AS, EU, NA, OC or SA
  GeoPoint position;
  double utcOffsetWest = 0;   // hours; UTC = local time + offset
  int line = 0;               // the entity line, from 1
};

// What one prefix or exact call changes of its entity's values.
struct CtyOverrides {
  std::optional<int> cqZone;
  std::optional<int> ituZone;
  std::optional<std::string> continent;
  std::optional<GeoPoint> position;
  std::optional<double> utcOffsetWest;
  bool Any() const { return cqZone || ituZone || continent || position || utcOffsetWest; }
};

// One entry of an entity's list: a prefix ("UA9") or an exact call ("=R25EMW").
struct CtyAlias {
  std::string text;  // upper case, without the "=" and the overrides
  bool exact = false;
  int entity = 0;    // index into CountryFile::entities
  CtyOverrides overrides;
  int line = 0;      // from 1
};

struct CountryFile {
  std::string fileName;              // as given to the reader; every problem names it
  std::vector<CtyEntity> entities;   // in the file's order
  std::vector<CtyAlias> aliases;     // in the file's order
  std::string version;               // "20260530" of the entry "=VER20260530"; empty when none
  // One message for each line that could not be used, "cty.dat, line 12: ...", the first
  // kKeptProblems of them; the rest are counted. The rest of the file is used.
  std::vector<std::string> problems;
  int problemsNotKept = 0;
  // The last entity's list does not end with ";": the file was cut short.
  bool endsInAList = false;
};

// Reads the lines of a country file. Never throws: a malformed entity line is reported once and
// its list is skipped; a malformed entry is reported once for its line and the line's other
// entries are kept; an entity whose list has no ";" keeps what was read.
CountryFile ParseCountryFile(const std::vector<std::string>& lines, const std::string& fileName);
CountryFile ParseCountryFileText(const std::string& text, const std::string& fileName);

// Reads a country file from disk. Throws FileError when it cannot be read or is larger than
// kMaxCountryFileBytes.
CountryFile LoadCountryFile(const std::string& path);

// The marker date "20260530" shown as "2026-05-30"; another text is returned as it is.
std::string VersionDate(const std::string& version);

// A country file read for the choice below: the file, or why it could not be read.
struct CountryFileReading {
  std::string path;
  std::optional<CountryFile> file;
  std::string error;  // set when there is no file
};

// Reads a country file; never throws.
CountryFileReading ReadCountryFile(const std::string& path);

enum class CountryFileSource { Shipped, User, None };

struct CountryFileChoice {
  CountryFileSource source = CountryFileSource::None;
  std::string message;  // what the user should know about the choice; empty when nothing
};

// Chooses between the shipped country file and one the user placed (user == nullptr when
// there is none). The user's file is used only when its =VERyyyymmdd marker is newer than the
// shipped file's; a user's file that cannot be read, holds no entity, has no marker or was cut
// short (its last list does not end with ";", or it lacks more than a few of the shipped file's
// DXCC entities) is not used, and the message says why. When the shipped file is unusable, a usable user's file is
// taken whatever its date; when neither is usable the source is None.
CountryFileChoice ChooseCountryFile(const CountryFileReading& shipped,
                                    const CountryFileReading* user);

// The country file the program uses, with everything the user should be told: the choice's
// message and the problems of the chosen file. file is empty only when neither could be used.
struct ChosenCountryFile {
  std::optional<CountryFile> file;
  CountryFileSource source = CountryFileSource::None;
  std::vector<std::string> messages;
};

// Reads the shipped file and, when a file lies at userPath, the user's, and chooses.
ChosenCountryFile LoadChosenCountryFile(const std::string& shippedPath,
                                        const std::string& userPath);

}  // namespace kestrel
