/*
 * Reads an ADI or ADX log through AdifReader and keeps the place, band index, call and date of
 * each record that has a position, while counting every record and the reader's faults.
 * ReadLogPlaces and ReadLogPlacesFrom differ only in their byte source, and both go through Read.
 * LogPlacesSummary turns the result into one line.
 */
#include "adif/adif_log_places.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "adif/adif_location.h"
#include "adif/adif_reader.h"
#include "adif/adif_tables.h"
#include "core/numbers.h"
#include "geo/locator.h"

namespace kestrel {
namespace {

constexpr size_t kCallKept = 20;

// A LAT/LON pair is used only when both fields read; if either is absent or unreadable, a nonempty
// GRIDSQUARE is tried instead of dropping the QSO.
std::optional<GeoPoint> QsoPlace(const AdifRecord& r) {
  if (std::optional<GeoPoint> logged = AdifRecordPosition(r, "LAT", "LON")) return logged;
  if (const std::string* grid = r.Get("GRIDSQUARE"); grid && !grid->empty()) return GridSquareCentre(*grid);
  return std::nullopt;
}

// The band is the found entry's offset into kAdifBands. FREQ is read as a number only when BAND is
// absent or names no band, and -1 means neither gave one.
int QsoBand(const AdifRecord& r) {
  if (const std::string* name = r.Get("BAND"))
    if (const AdifBand* b = AdifBandNamed(*name)) return static_cast<int>(b - kAdifBands);
  if (const std::string* freq = r.Get("FREQ")) {
    long double mhz = 0;
    if (TryStrToFloat(*freq, mhz))
      if (const AdifBand* b = AdifBandOf(static_cast<double>(mhz))) return static_cast<int>(b - kAdifBands);
  }
  return -1;
}

// Only exactly eight digits are accepted, and YYYYMMDD becomes YYYY-MM-DD; anything else gives an
// empty date.
std::string QsoDate(const AdifRecord& r) {
  const std::string* d = r.Get("QSO_DATE");
  if (!d || d->size() != 8) return {};
  for (char c : *d)
    if (c < '0' || c > '9') return {};
  return d->substr(0, 4) + "-" + d->substr(4, 2) + "-" + d->substr(6, 2);
}

LogPlaces Read(ByteSource& in, AdifFormat format) {
  AdifReader reader(in, format);
  LogPlaces log;
  AdifHeader header;
  const bool readable = reader.ReadHeader(header);
  AdifRecord r;
  // A header that cannot be read stops the loop before any record, so records stays zero.
  while (readable && reader.Next(r)) {
    ++log.records;
    const std::optional<GeoPoint> place = QsoPlace(r);
    if (!place) continue;
    const std::string* call = r.Get("CALL");
    log.qsos.push_back({*place, QsoBand(r), call ? call->substr(0, kCallKept) : std::string(), QsoDate(r)});
  }
  log.problems = reader.problems();
  log.problemCount = reader.problemCount();
  // A read error from the source outranks the reader's faults; otherwise a failed header reports
  // the reader's first fault, or a generic reason when it kept none.
  if (!in.error().empty()) log.error = in.error();
  else if (!readable) log.error = log.problems.empty() ? "it is no ADIF log" : log.problems.front();
  return log;
}

}  // namespace

LogPlaces ReadLogPlaces(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LogPlaces failed;
    failed.error = std::strerror(errno);
    return failed;
  }
  DescriptorSource in(fd);
  LogPlaces log = Read(in, AdifFormatOfName(path));
  ::close(fd);
  return log;
}

LogPlaces ReadLogPlacesFrom(const std::string& bytes, bool adx) {
  StringSource in(bytes);
  return Read(in, adx ? AdifFormat::Adx : AdifFormat::Adi);
}

std::string LogPlacesSummary(const LogPlaces& log) {
  auto grouped = [](long long n) { return FormatFloat("#,##0", static_cast<long double>(n)); };
  std::string text = grouped(static_cast<long long>(log.qsos.size())) + " of " + grouped(log.records) +
                     (log.records == 1 ? " QSO" : " QSOs") + " on the map";
  // The note is added only when some records were dropped for having no position.
  if (log.qsos.size() < static_cast<size_t>(log.records)) text += " (the others give no LAT/LON or GRIDSQUARE)";
  if (log.problemCount > 0)
    text += "; " + grouped(log.problemCount) + (log.problemCount == 1 ? " fault" : " faults") + " in the log";
  return text;
}

}  // namespace kestrel
