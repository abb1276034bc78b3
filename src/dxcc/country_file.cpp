/*
 * Parses country-file text into entities and their prefix and call entries, and chooses between a
 * shipped file and a user's file. ParseCountryFile hands each line, numbered from 1, to a Reader
 * whose state tells entity lines from list lines. ReadEntityLine and ReadEntry check the fields
 * with the shared Check helpers. Every failure becomes a problem message, and the rest of the file
 * is still read. LoadChosenCountryFile reads the shipped file and, when there is one, the user's;
 * ChooseCountryFile picks one by usability, completeness and marker date; the chosen file comes
 * back with the choice message and its problems.
 */
#include "dxcc/country_file.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/text.h"
#include "core/text_file.h"
#include "dxcc/dxcc_numbers.h"

namespace kestrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Strips only spaces and tabs from both ends; any other character at an end is kept.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) {
  // At most the first 60 characters are shown, passed through PrintableText, and a longer text is
  // marked with "...": a 75-character field shows as 60 characters, "..." and the quotes.
  constexpr size_t kShown = 60;
  std::string shown = PrintableText(s.substr(0, kShown));
  if (s.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

// A decimal number with "." whatever the locale: a sign, digits, a "." and digits.
bool ReadDecimal(std::string_view s, double& value) {
  s = Trim(s);
  // A leading "+" is dropped before the scan, so "+12.5" reads like "12.5".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  size_t i = (!s.empty() && s.front() == '-') ? 1 : 0;
  // The scan admits an optional "-", digits, and one "." with more digits; the count covers both
  // sides, so "-.5" and "7." pass while ".", "-" and "1e5" fail.
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0 || i != s.size()) return false;
  // from_chars then converts in fixed format; a range error or a result that is not finite fails
  // the read.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

bool ReadWhole(std::string_view s, int& value) {
  s = Trim(s);
  // At most four digits and no sign, so "0040" reads as 40, no value can overflow an int, and "-3"
  // or "1.0" fail.
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

bool IsContinent(std::string_view s) {
  // The comparison is exact and case-sensitive: "eu" is not a continent.
  for (const char* c : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"})
    if (s == c) return true;
  return false;
}

// The checks shared by entity lines and overrides; each returns an empty text when the value
// is good, or says what is wrong.
std::string CheckCqZone(std::string_view s, int& zone) {
  // A value that reads but lies outside 1..40, such as "41", gets the same message as one that
  // does not read at all.
  if (!ReadWhole(s, zone) || zone < 1 || zone > 40)
    return "the CQ zone " + Quoted(Trim(s)) + " is not a whole number from 1 to 40";
  return {};
}

std::string CheckItuZone(std::string_view s, int& zone) {
  if (!ReadWhole(s, zone) || zone < 1 || zone > 90)
    return "the ITU zone " + Quoted(Trim(s)) + " is not a whole number from 1 to 90";
  return {};
}

std::string CheckContinent(std::string_view s) {
  if (!IsContinent(Trim(s)))
    return "the continent " + Quoted(Trim(s)) + " is none of AF, AN, AS, EU, NA, OC, SA";
  return {};
}

std::string CheckLatitude(std::string_view s, double& lat) {
  if (!ReadDecimal(s, lat) || lat < -90 || lat > 90)
    return "the latitude " + Quoted(Trim(s)) + " is not a number from -90 to 90";
  return {};
}

std::string CheckLongitude(std::string_view s, double& lon) {
  if (!ReadDecimal(s, lon) || lon < -180 || lon > 180)
    return "the longitude " + Quoted(Trim(s)) + " is not a number from -180 to 180";
  return {};
}

std::string CheckOffset(std::string_view s, double& hours) {
  if (!ReadDecimal(s, hours) || hours < -24 || hours > 24)
    return "the UTC offset " + Quoted(Trim(s)) + " is not a number of hours from -24 to 24";
  return {};
}

// Reads an entity line into e; returns what is wrong, or an empty text.
std::string ReadEntityLine(std::string_view line, CtyEntity& e) {
  // Each ":" ends a field, so "Name: 15: 28: EU: 41.90: -12.43: -1.0: 1A:" gives eight fields and
  // a blank rest; a ":" inside the name gives nine and fails.
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == ':') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  // The ":" after the primary prefix may be missing.
  std::string_view rest = Trim(line.substr(start));
  if (!rest.empty()) fields.push_back(rest);
  if (fields.size() != 8)
    return "an entity line has eight fields, each ended by \":\" (name, CQ zone, ITU zone, "
           "continent, latitude, longitude, UTC offset, primary prefix), not " +
           Quoted(Trim(line));
  std::string_view name = Trim(fields[0]);
  if (name.empty()) return "the entity has no name";
  e.name = std::string(name);
  // On failure e keeps the fields read so far; Entity discards it.
  std::string why;
  if (!(why = CheckCqZone(fields[1], e.cqZone)).empty()) return why;
  if (!(why = CheckItuZone(fields[2], e.ituZone)).empty()) return why;
  if (!(why = CheckContinent(fields[3])).empty()) return why;
  e.continent = std::string(Trim(fields[3]));
  // The file writes the longitude west-positive, so the bounds check applies to the file's value,
  // and EastFromWest turns it before it is stored.
  double lonWest = 0;
  if (!(why = CheckLatitude(fields[4], e.position.latNorthDeg)).empty()) return why;
  if (!(why = CheckLongitude(fields[5], lonWest)).empty()) return why;
  e.position.lonEastDeg = EastFromWest(lonWest);
  // The offset is stored as read, west-positive.
  if (!(why = CheckOffset(fields[6], e.utcOffsetWest)).empty()) return why;
  std::string_view prefix = Trim(fields[7]);
  e.dxccEntity = true;
  // A leading "*" marks a non-DXCC area: the flag is cleared and the "*" dropped, so primaryPrefix
  // and DxccNumberOf see the bare prefix.
  if (!prefix.empty() && prefix.front() == '*') {
    e.dxccEntity = false;
    prefix.remove_prefix(1);
  }
  bool good = !prefix.empty();
  // Letters of either case are accepted and kept as written, unlike list entries, which are
  // upper-cased.
  for (char c : prefix) good = good && (IsUpper(c) || IsLower(c) || IsDigit(c) || c == '/');
  if (!good)
    return "the primary prefix " + Quoted(Trim(fields[7])) +
           " is not made of letters, digits and \"/\"";
  e.primaryPrefix = std::string(prefix);
  e.dxccNumber = DxccNumberOf(prefix);
  return {};
}

// Reads one entry of a list ("UA9", "=R25EMW(17)[19]") into a; returns what is wrong, or an
// empty text.
std::string ReadEntry(std::string_view entry, CtyAlias& a) {
  size_t i = 0;
  a.exact = false;
  // A leading "=" makes the entry an exact call rather than a prefix.
  if (i < entry.size() && entry[i] == '=') {
    a.exact = true;
    ++i;
  }
  a.text.clear();
  // The text runs while letters, digits or "/" follow; the first other character starts the
  // overrides, and lower case is upper-cased, so "ua9(17)" gives the text "UA9".
  while (i < entry.size() && (IsUpper(entry[i]) || IsLower(entry[i]) || IsDigit(entry[i]) ||
                              entry[i] == '/')) {
    char c = entry[i++];
    a.text += IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (a.text.empty())
    return "the entry " + Quoted(entry) + " has no prefix or call";
  // kMaxCallLength is 32, so an entry of 33 characters or more is refused.
  if (a.text.size() > kMaxCallLength)
    return "the entry " + Quoted(entry) + " is longer than any call sign (" + std::to_string(a.text.size()) +
           " characters; a call has at most " + std::to_string(kMaxCallLength) + ")";
  if (a.text.front() == '/' || a.text.back() == '/')
    return "the entry " + Quoted(entry) + " begins or ends with \"/\"";
  CtyOverrides& o = a.overrides;
  // The overrides are reset, so they start empty on each call even when a is reused.
  o = CtyOverrides{};
  while (i < entry.size()) {
    char open = entry[i];
    // Each opener maps to its closer; "~" closes itself, so "~-5.0~" reads the text between the
    // two tildes, and any other character ends the entry with a message.
    char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>' : open == '{' ? '}'
                 : open == '~' ? '~' : '\0';
    if (!close)
      return "the entry " + Quoted(entry) + " holds " + Quoted(entry.substr(i, 1)) +
             " where an override in (), [], <>, {} or ~~ or the end was expected";
    // The closer is searched from just after the opener, so brackets do not nest: "UA9(1(2))"
    // reads "1(2" as the CQ zone and fails.
    size_t end = entry.find(close, i + 1);
    if (end == std::string_view::npos)
      return "the entry " + Quoted(entry) + " opens an override with \"" + open +
             "\" that is not closed";
    std::string_view inside = entry.substr(i + 1, end - i - 1);
    std::string why;
    bool twice = false;
    switch (open) {
      case '(': {
        int zone = 0;
        // twice is taken before the value is stored, and a bad value is reported ahead of a
        // repeat: "K(3)(x)" reports the zone "x".
        twice = o.cqZone.has_value();
        why = CheckCqZone(inside, zone);
        o.cqZone = zone;
        break;
      }
      case '[': {
        int zone = 0;
        twice = o.ituZone.has_value();
        why = CheckItuZone(inside, zone);
        o.ituZone = zone;
        break;
      }
      case '<': {
        twice = o.position.has_value();
        // The position splits at the first "/": "<41.9/-12.4>" gives latitude 41.9 and west
        // longitude -12.4; a missing "/" or a bad half fails the entry.
        size_t slash = inside.find('/');
        double lat = 0, lonWest = 0;
        if (slash == std::string_view::npos)
          why = "the position " + Quoted(inside) + " is not written <latitude/longitude>";
        else if ((why = CheckLatitude(inside.substr(0, slash), lat)).empty())
          why = CheckLongitude(inside.substr(slash + 1), lonWest);
        o.position = GeoPoint{lat, EastFromWest(lonWest)};
        break;
      }
      case '{':
        twice = o.continent.has_value();
        why = CheckContinent(inside);
        o.continent = std::string(inside);
        break;
      // Only "~" can reach here, since every other opener either has its own case or has already
      // returned.
      default: {
        double hours = 0;
        twice = o.utcOffsetWest.has_value();
        why = CheckOffset(inside, hours);
        o.utcOffsetWest = hours;
        break;
      }
    }
    // The first bad override ends the entry; the overrides after it are not read.
    if (!why.empty()) return "in the entry " + Quoted(entry) + " " + why;
    if (twice) return "the entry " + Quoted(entry) + " gives the same override twice";
    i = end + 1;
  }
  return {};
}

// The yyyymmdd of a marker call "VERyyyymmdd", or nothing.
std::optional<std::string> MarkerDate(const CtyAlias& a) {
  const std::string& t = a.text;
  // Only an exact entry made of "VER" and eight digits, eleven characters in all, is a marker; any
  // other "VER" text is an ordinary call.
  if (!a.exact || t.size() != 11 || t.compare(0, 3, "VER") != 0) return std::nullopt;
  for (size_t i = 3; i < t.size(); ++i)
    if (!IsDigit(t[i])) return std::nullopt;
  return t.substr(3);
}

// Walks the file line by line as a state machine: kHeader waits for an entity line, kList adds
// list entries to the entity at entity_, and kSkip drops the list of a failed entity line up to
// its ";". Finish must be called last, as it moves the file out.
class Reader {
 public:
  explicit Reader(const std::string& fileName) { file_.fileName = fileName; }

  void Line(std::string_view line, int number) {
    number_ = number;
    if (Trim(line).empty()) return;
    // A line that starts with a non-blank is an entity line; list lines are indented. The
    // non-empty trim above guarantees front() exists.
    if (!IsBlank(line.front())) {
      // A new entity line while a list is open closes that list with a problem; the entries
      // already read stay.
      if (state_ == State::kList)
        Problem("the list of " + PrintableText(file_.entities[entity_].name) + " (line " +
                std::to_string(file_.entities[entity_].line) +
                ") does not end with \";\"; what was read of it is used");
      Entity(line);
    } else if (state_ == State::kList) {
      List(line);
    } else if (state_ == State::kHeader) {
      // An indented line with no entity before it is reported once; SkipList then drops the
      // following list lines without a message, up to their ";".
      Problem("a list line without an entity line before it: " + Quoted(Trim(line)));
      SkipList(line);
    } else {
      SkipList(line);
    }
  }

  CountryFile Finish() {
    if (state_ == State::kList) {
      Problem("the list of " + PrintableText(file_.entities[entity_].name) + " (line " +
              std::to_string(file_.entities[entity_].line) + ") does not end with \";\"");
      // endsInAList is what CutShort later takes as the sign of a cut-short file.
      file_.endsInAList = true;
    }
    return std::move(file_);
  }

 private:
  enum class State { kHeader, kList, kSkip };

  void Problem(const std::string& what) {
    // After kKeptProblems messages, later ones are only counted: the eleventh problem makes
    // problemsNotKept 1.
    if (file_.problems.size() >= kKeptProblems) {
      ++file_.problemsNotKept;
      return;
    }
    // number_ is set by Line before any parsing, so each message carries the line being read.
    file_.problems.push_back(file_.fileName + ", line " + std::to_string(number_) + ": " + what +
                             ".");
  }

  void Entity(std::string_view line) {
    CtyEntity e;
    e.line = number_;
    std::string why = ReadEntityLine(line, e);
    if (!why.empty()) {
      Problem(why + "; the entity and its list are skipped");
      state_ = State::kSkip;
      return;
    }
    file_.entities.push_back(std::move(e));
    // entity_ indexes the entity just pushed; List stores it in each alias.
    entity_ = static_cast<int>(file_.entities.size()) - 1;
    state_ = State::kList;
  }

  // The lines of a list that is not used, up to its ";".
  void SkipList(std::string_view line) {
    // A ";" anywhere in the line ends the skipped list and returns to kHeader.
    state_ = line.find(';') == std::string_view::npos ? State::kSkip : State::kHeader;
  }

  void List(std::string_view line) {
    std::string firstWhy, firstDuplicate;
    int bad = 0, duplicates = 0;
    size_t start = 0;
    bool ended = false;
    // Entries end at "," or ";", and start steps past each separator, so after the last entry it
    // exceeds the size and the loop stops. For "  UA9, R8;" the entries are UA9 and R8 and ended
    // is set; an empty entry from ",," or a trailing "," is passed over, and a list without ";"
    // goes on in the next line.
    while (start <= line.size() && !ended) {
      size_t end = line.find_first_of(",;", start);
      if (end == std::string_view::npos) end = line.size();
      ended = end < line.size() && line[end] == ';';
      std::string_view entry = Trim(line.substr(start, end - start));
      start = end + 1;
      if (entry.empty()) continue;
      CtyAlias a;
      std::string why = ReadEntry(entry, a);
      if (!why.empty()) {
        // Only the first failing entry's reason is kept and the rest are counted: three bad
        // entries give one message ending "it and 2 other entries of the line are skipped".
        if (bad++ == 0) firstWhy = why;
        continue;
      }
      a.entity = entity_;
      a.line = number_;
      std::string duplicate = Add(std::move(a));
      if (!duplicate.empty() && duplicates++ == 0) firstDuplicate = duplicate;
    }
    // After the ";" an indented line has no entity and is reported as an orphan list line.
    if (ended) {
      state_ = State::kHeader;
      // Text after the ";" counts as one more bad entry.
      if (start < line.size() && !Trim(line.substr(start)).empty() && bad++ == 0)
        firstWhy = "text after the \";\" that ends the list: " + Quoted(Trim(line.substr(start)));
    }
    if (bad == 1) Problem(firstWhy + "; the entry is skipped");
    if (bad > 1)
      Problem(firstWhy + "; it and " + std::to_string(bad - 1) +
              " other entries of the line are skipped");
    if (duplicates == 1) Problem(firstDuplicate);
    if (duplicates > 1)
      Problem(firstDuplicate + " (and so are " + std::to_string(duplicates - 1) +
              " other entries of the line)");
  }

  // Adds the entry; returns a message when a DXCC entity listed it already.
  std::string Add(CtyAlias a) {
    std::string duplicate;
    // version keeps the largest marker date; as every marker has eight digits, text order is date
    // order.
    if (auto date = MarkerDate(a); date && *date > file_.version) file_.version = *date;
    const CtyEntity& e = file_.entities[a.entity];
    // Only DXCC entities claim entries; an area marked "*" may share a prefix with another entity
    // without a message.
    if (e.dxccEntity) {
      // A prefix or call can belong to one DXCC entity only; the first one listed keeps it.
      auto [it, fresh] = dxccOwner_.try_emplace((a.exact ? "=" : "") + a.text, a.entity);
      if (!fresh && it->second != a.entity) {
        const CtyEntity& first = file_.entities[it->second];
        duplicate = Quoted((a.exact ? "=" : "") + a.text) + " of " + PrintableText(e.name) +
                    " is listed already for " + PrintableText(first.name) + " (line " +
                    std::to_string(first.line) + "); that one is used";
      }
    }
    // The alias is appended whether or not it repeats another entity's entry.
    file_.aliases.push_back(std::move(a));
    return duplicate;
  }

  CountryFile file_;
  State state_ = State::kHeader;
  // Stays -1 until the first good entity line; List runs only in kList, which Entity sets after
  // assigning it.
  int entity_ = -1;
  int number_ = 0;
  // Maps a prefix or "="-prefixed call to the index of the first DXCC entity that listed it.
  std::unordered_map<std::string, int> dxccOwner_;
};

}  // namespace

CountryFile ParseCountryFile(const std::vector<std::string>& lines, const std::string& fileName) {
  Reader reader(fileName);
  int number = 0;
  for (const std::string& line : lines) {
    std::string_view text = line;
    // A file saved by some editors begins with the UTF-8 byte order mark.
    if (number == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    reader.Line(text, ++number);
  }
  return reader.Finish();
}

CountryFile ParseCountryFileText(const std::string& text, const std::string& fileName) {
  return ParseCountryFile(SplitLines(text), fileName);
}

CountryFile LoadCountryFile(const std::string& path) {
  struct stat st {};
  // The size is checked only when stat succeeds on a regular file; otherwise the reading is left
  // to LoadLines.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kMaxCountryFileBytes)
    throw FileError("\"" + path + "\" is " + std::to_string(st.st_size) +
                    " bytes long, more than any country file (at most " + std::to_string(kMaxCountryFileBytes) +
                    " bytes); it is not read.");
  return ParseCountryFile(LoadLines(path), path);
}

std::string VersionDate(const std::string& version) {
  // Any eight-character text gets the dashes, digits or not; other lengths, the empty text
  // included, come back unchanged.
  if (version.size() != 8) return version;
  return version.substr(0, 4) + "-" + version.substr(4, 2) + "-" + version.substr(6, 2);
}

CountryFileReading ReadCountryFile(const std::string& path) {
  CountryFileReading r;
  r.path = path;
  try {
    r.file = LoadCountryFile(path);
  } catch (const std::exception& e) {
    // A std::exception leaves file empty and its message in error; an exception of another type is
    // not caught here.
    r.error = e.what();
  }
  return r;
}

namespace {

// Why a reading cannot be used at all, or an empty text.
std::string Unusable(const CountryFileReading& r) {
  // A reading with no file and no error text gets a general reason.
  if (!r.file) return r.error.empty() ? "it could not be read." : r.error;
  if (r.file->entities.empty()) return "it holds no entity that could be read.";
  return {};
}

// More of the shipped file's DXCC entities than this missing from a user's file: it was cut
// short (an entity leaves the DXCC list once in years; the file would not drop several).
constexpr size_t kMissingEntitiesCutShort = 3;

// Why a user's file, usable as such, looks cut short against the shipped one; an empty text
// when it does not.
std::string CutShort(const CountryFile& user, const CountryFile& shipped) {
  if (user.endsInAList)
    return "it was cut short: its last list does not end with \";\".";
  std::unordered_set<std::string> prefixes;
  // Entities are matched by primary prefix as written, and only the shipped DXCC entities are
  // counted: four missing marks the user's file as cut short, three do not.
  for (const CtyEntity& e : user.entities) prefixes.insert(e.primaryPrefix);
  std::vector<std::string> missing;
  for (const CtyEntity& e : shipped.entities)
    if (e.dxccEntity && !prefixes.count(e.primaryPrefix)) missing.push_back(e.name);
  if (missing.size() <= kMissingEntitiesCutShort) return {};
  return "it was cut short: it lacks " + std::to_string(missing.size()) +
         " of the shipped file's entities, among them " + PrintableText(missing.front()) + ".";
}

}  // namespace

CountryFileChoice ChooseCountryFile(const CountryFileReading& shipped,
                                    const CountryFileReading* user) {
  CountryFileChoice c;
  const std::string shippedWhy = Unusable(shipped);
  const std::string shippedText = "The country file \"" + shipped.path + "\"";
  if (!user) {
    if (shippedWhy.empty()) {
      c.source = CountryFileSource::Shipped;
    } else {
      c.message = shippedText + " cannot be used: " + shippedWhy;
    }
    return c;
  }
  const std::string userWhy = Unusable(*user);
  const std::string userText = "Your country file \"" + user->path + "\"";
  // With the shipped file unusable, a usable user's file is taken whatever its date.
  if (!shippedWhy.empty()) {
    if (!userWhy.empty()) {
      c.message = shippedText + " cannot be used: " + shippedWhy + " " + userText +
                  " cannot be used either: " + userWhy;
    } else {
      c.source = CountryFileSource::User;
      c.message = shippedText + " cannot be used: " + shippedWhy + " " + userText +
                  " is used instead.";
    }
    return c;
  }
  // From here the shipped file is usable; it stays the source unless the user's file is usable,
  // complete and newer.
  c.source = CountryFileSource::Shipped;
  const std::string& shippedVersion = shipped.file->version;
  const std::string cutShort = userWhy.empty() ? CutShort(*user->file, *shipped.file) : std::string();
  if (!userWhy.empty() || !cutShort.empty()) {
    c.message = userText + " is not used: " + (userWhy.empty() ? cutShort : userWhy) + " The shipped one is used.";
  } else if (user->file->version.empty()) {
    c.message = userText +
                " is not used: it has no =VERyyyymmdd entry, so its date is unknown. The "
                "shipped one is used.";
  } else if (shippedVersion.empty() || user->file->version > shippedVersion) {
    c.source = CountryFileSource::User;
    c.message = userText + " of " + VersionDate(user->file->version) + " is used" +
                (shippedVersion.empty()
                     ? "; the shipped one carries no date."
                     : ", as it is newer than the shipped one of " + VersionDate(shippedVersion) +
                           ".");
  } else {
    c.message = userText + " of " + VersionDate(user->file->version) +
                " is not used: it is not newer than the shipped one of " +
                VersionDate(shippedVersion) + ".";
  }
  return c;
}

ChosenCountryFile LoadChosenCountryFile(const std::string& shippedPath,
                                        const std::string& userPath) {
  ChosenCountryFile out;
  CountryFileReading shipped = ReadCountryFile(shippedPath);
  std::optional<CountryFileReading> user;
  // The user's file is read only when its path is not empty, differs as text from the shipped
  // path, and a file exists there.
  if (!userPath.empty() && userPath != shippedPath && FileExists(userPath))
    user = ReadCountryFile(userPath);
  CountryFileChoice choice = ChooseCountryFile(shipped, user ? &*user : nullptr);
  out.source = choice.source;
  if (!choice.message.empty()) out.messages.push_back(choice.message);
  // &*user is taken only for the User source, which ChooseCountryFile sets only when a user
  // reading was passed.
  CountryFileReading* chosen = choice.source == CountryFileSource::Shipped ? &shipped
                               : choice.source == CountryFileSource::User  ? &*user
                                                                            : nullptr;
  if (chosen) {
    // The choice message comes first in messages, then the chosen file's problems, then the count
    // of the problems not kept.
    out.file = std::move(chosen->file);
    for (const std::string& p : out.file->problems) out.messages.push_back(p);
    if (out.file->problemsNotKept > 0)
      out.messages.push_back("... and " + std::to_string(out.file->problemsNotKept) +
                             " more lines that could not be read; the rest of the file is used.");
  }
  return out;
}

}  // namespace kestrel
