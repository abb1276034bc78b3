// kestrel-calc's adif command: fills what a log's QSOs lack (entity, zones, position, distance,
// heading) or checks what they say, record by record, in little memory whatever the log's size,
// every other byte of the log as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "adif/adif_fill.h"
#include "adif/adif_reader.h"
#include "adif/adif_writer.h"
#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_text.h"
#include "core/text_file.h"
#include "dxcc/call_book.h"
#include "home/home_station.h"
#include "home/prefs.h"

#ifndef KESTREL_VERSION
// The version written as PROGRAMVERSION when a QSO changes; a build that defines KESTREL_VERSION
// replaces this fallback.
#define KESTREL_VERSION "0"
#endif

namespace kestrel {
namespace {

// The exit statuses listed here match what RunAdif sets: r.status 1 for reader faults, read
// errors, an unreadable header or --check disagreements, and 3 when the output fails; bad options
// come back as a CalcFailure.
constexpr const char* kAdifHelp =
    "Usage: kestrel-calc adif FILE|- [--from POSITION] [--fill FIELDS] [--overwrite]\n"
    "                         [--long-path] [--cty FILE] [--out FILE|-]\n"
    "       kestrel-calc adif FILE|- --check [--from POSITION] [--cty FILE]\n"
    "Fills what the QSOs of an ADIF log (.adi, or .adx for the XML form; - for standard\n"
    "input) lack, and writes the log to --out (standard output without it; never the log\n"
    "itself; the form by its name's ending, else the log's own):\n"
    "  DXCC COUNTRY CQZ ITUZ CONT  the contacted station's entity, from CALL through the country\n"
    "                          file (as call reads it); the country file knows today's entities,\n"
    "                          not their history: a QSO with an entity since deleted gets today's\n"
    "  LAT LON                 its position (\"N041 30.000\"): the centre of its GRIDSQUARE, else\n"
    "                          its entity's place\n"
    "  DISTANCE                km from the logging station on the WGS-84 ellipsoid\n"
    "  ANT_AZ                  (only when asked) the beam heading, with ANT_PATH S; with\n"
    "                          --long-path the long path's heading and distance and ANT_PATH L\n"
    "The logging station is the QSO's MY_LAT and MY_LON, else MY_GRIDSQUARE's centre, else\n"
    "--from, else the home of the preferences. --fill chooses the fields (\"DXCC,LAT,LON\",\n"
    "ALL); a field the QSO has is left alone unless --overwrite. Everything else stays as it\n"
    "was, byte for byte: fields, their order and case, application and user-defined fields, the\n"
    "header (its PROGRAMID and PROGRAMVERSION become Kestrel's when a QSO changes); a log with\n"
    "nothing to fill comes out the same. New fields are written with their byte counts.\n"
    "--check changes nothing and writes no log: it says where the QSOs disagree with the\n"
    "country file (DXCC, CQZ, ITUZ) or with their own positions (a DISTANCE off by more than\n"
    "their locators' cells allow), with counts and the first cases.\n"
    "A summary goes to standard error. Faults of the log (a length in characters, past the\n"
    "end or of 1 MiB and more, a record without <EOR>, binary data) are said with the record\n"
    "and the field; every record that can be read is written.\n"
    "Exit status: 0 done; 1 faults in the log, or disagreements found by --check; 2 bad input;\n"
    "3 the output could not be written.\n"
    "\n";

// Reads from a descriptor after handing out bytes already read (to tell ADX from ADI).
class PeekedSource : public ByteSource {
 public:
  // `first` holds the bytes already taken from `fd` to choose the form. Read hands them out first,
  // in pieces of at most `most`, then passes every later call to the descriptor, so the reader
  // sees the stream whole. For example, with 512 peeked bytes, a Read of 4096 returns those 512
  // and the next Read goes to the descriptor.
  PeekedSource(std::string first, int fd) : first_(std::move(first)), rest_(fd) {}
  size_t Read(char* to, size_t most) override {
    if (at_ < first_.size()) {
      const size_t n = std::min(most, first_.size() - at_);
      std::memcpy(to, first_.data() + at_, n);
      at_ += n;
      return n;
    }
    return rest_.Read(to, most);
  }
  // Only the descriptor can fail, because the peeked bytes are already in memory.
  std::string error() const override { return rest_.error(); }

 private:
  std::string first_;
  size_t at_ = 0;
  DescriptorSource rest_;
};

// The log as written: the header held back until it is known whether a QSO changes (then
// Kestrel's PROGRAMID and PROGRAMVERSION), the records before that kept in memory up to 1 MiB
// and beyond it in a temporary file, so that memory stays flat.
class HeldOutput {
 public:
  // `original` is the header as read and `updated` is the same header with Kestrel's program
  // fields. The first changed record chooses `updated`; if no record changes, Finish chooses
  // `original`, so an unchanged log comes out byte for byte.
  HeldOutput(ByteSink& out, std::string original, std::string updated)
      : out_(out), original_(std::move(original)), updated_(std::move(updated)) {}
  ~HeldOutput() {
    if (spill_) std::fclose(spill_);
  }
  // Once the header is decided, records go straight through. Before that they gather in held_, and
  // each time held_ passes 1 MiB (1 << 20 = 1048576 bytes) it is appended to the spill file and
  // emptied, so memory holds at most about 1 MiB plus one record. After any fault, every call
  // returns false.
  bool Record(const std::string& text, bool changed) {
    // The changed record decides the header before it is written itself, so it follows the header
    // and all earlier records in the log's order.
    if (!decided_ && changed) Decide(updated_);
    if (decided_) return Write(text);
    held_ += text;
    if (held_.size() > (1 << 20)) {
      // The temporary file is opened once and reused for every later overflow.
      if (!spill_ && !(spill_ = std::tmpfile())) return Fail("cannot open a temporary file: " + std::string(std::strerror(errno)));
      if (std::fwrite(held_.data(), 1, held_.size(), spill_) != held_.size()) return Fail("cannot write a temporary file");
      held_.clear();
    }
    return ok_;
  }
  // With no changed record the original header is written, then the held records, then the text
  // after the last record.
  bool Finish(const std::string& trailing) {
    if (!decided_) Decide(original_);
    return Write(trailing);
  }
  const std::string& error() const { return error_; }

 private:
  // The order keeps the log's order: the header, then the spilled records (the oldest), then those
  // still in memory. Write's faults land in error_ through Fail, and the caller learns of them
  // from its own next result.
  void Decide(const std::string& header) {
    decided_ = true;
    Write(header);
    if (spill_) {
      std::rewind(spill_);
      char chunk[65536];
      size_t n;
      while ((n = std::fread(chunk, 1, sizeof chunk, spill_)) > 0) Write(std::string_view(chunk, n));
    }
    Write(held_);
    held_.clear();
  }
  // After the first fault nothing more is written, so the output stops at that point.
  bool Write(std::string_view text) {
    if (ok_ && !out_.Write(text)) Fail(out_.error());
    return ok_;
  }
  // Only the first fault's message is kept.
  bool Fail(const std::string& why) {
    if (ok_) error_ = why;
    ok_ = false;
    return false;
  }
  ByteSink& out_;
  std::string original_, updated_, held_;
  std::FILE* spill_ = nullptr;
  bool decided_ = false, ok_ = true;
  std::string error_;
};

// The home of the preferences file in the user's folder, when it holds one.
std::optional<GeoPoint> PreferencesHome(const CalcArgs& a) {
  // Any exception from loading or reading the preferences, and any position HomeStation rejects (a
  // non-empty message), gives no home rather than an error.
  try {
    const PrefsRead read = ReadPrefs(LoadLines(JoinPath(a.files.user, kPrefsFile)));
    if (!read.hasHomeTexts) return std::nullopt;
    HomeStation home;
    if (!home.SetPosition(read.prefs.latText, read.prefs.lonText).empty()) return std::nullopt;
    return home.position();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// With --check the summary reads "N records; D disagree (FIELD n, ...)", then each kept case, then
// "..." when there are more disagreements than kept cases. Otherwise it gives the count filled per
// field and the reasons fields were skipped. A count of 1 gives "1 record"; any other count takes
// the plural.
std::string Summary(const AdifFillSummary& s, bool check) {
  std::string text = std::string(kCalcTool) + ": adif: " + std::to_string(s.records) + " record" +
                     (s.records == 1 ? "" : "s");
  if (check) {
    text += "; " + std::to_string(s.disagreeing) + " disagree";
    std::string which;
    for (const auto& [field, n] : s.disagree) which += (which.empty() ? "" : ", ") + field + " " + std::to_string(n);
    if (!which.empty()) text += " (" + which + ")";
    text += "\n";
    for (const std::string& c : s.cases) text += "  " + ValidUtf8(c) + "\n";
    if (s.disagreeing > static_cast<long long>(s.cases.size()) && !s.cases.empty()) text += "  ...\n";
    return text;
  }
  std::string filled;
  for (size_t i = 0; i < kAdifFillFields; ++i)
    if (s.filled[i]) filled += (filled.empty() ? "" : ", ") + std::string(AdifFillName(static_cast<AdifFillField>(i))) + " " +
                               std::to_string(s.filled[i]);
  text += filled.empty() ? "; nothing to fill" : "; filled " + filled;
  std::string skipped;
  for (const auto& [why, n] : s.skipped) skipped += (skipped.empty() ? "" : ", ") + why + " (" + std::to_string(n) + ")";
  if (!skipped.empty()) text += "; not filled where: " + skipped;
  return text + "\n";
}

// Arguments and options are all checked before any file is opened, so bad input fails without
// touching the log or the output.
std::optional<CalcFailure> RunAdif(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a FILE (or - for standard input)")) return f;
  AdifFillOptions options;
  std::string why;
  if (a.fill && !ReadAdifFillFields(*a.fill, options.fields, why)) return CalcFailure{"adif: --fill: " + why};
  // --check writes no log, so the options that shape the written log are refused with it.
  if (a.check && (a.fill || a.overwrite || a.out))
    return CalcFailure{"adif: --check changes nothing: --fill, --overwrite and --out do not go with it"};
  options.overwrite = a.overwrite;
  options.longPath = a.longPath;
  // --from takes precedence over the preferences. With neither, options.home stays empty.
  if (a.from) {
    GeoPoint from;
    if (!ParseCalcPosition(*a.from, from, why)) return CalcFailure{"adif: --from \"" + Shown(*a.from) + "\": " + why};
    options.home = from;
  } else {
    options.home = PreferencesHome(a);
  }

  const std::string& name = a.rawPositional[0];
  // Descriptor 0 is standard input, used for "-".
  int fd = 0;
  if (name != "-") {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return CalcFailure{"adif: cannot open \"" + Shown(name) + "\": " + std::strerror(errno)};
  }
  // The guard closes only an opened file: standard input (fd 0) stays open.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd > 0) ::close(fd);
    }
  } closer{fd};
  // The form: by the name, and for standard input by its first bytes.
  std::string first(512, '\0');
  // Up to 512 bytes are read once, retrying when interrupted by a signal. A failed read leaves
  // `first` empty. The bytes read are not lost, because PeekedSource hands them out again.
  ssize_t n = 0;
  do n = ::read(fd, first.data(), first.size());
  while (n < 0 && errno == EINTR);
  first.resize(n > 0 ? static_cast<size_t>(n) : 0);
  AdifFormat format = AdifFormatOfName(name);
  if (name == "-") {
    // For standard input the form is guessed by skipping blanks and the bytes of a UTF-8 byte
    // order mark. Then "<?xml" (exact case) or "<ADX" (any case) means ADX; anything else keeps
    // the form taken from the name.
    const size_t start = first.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string::npos && (first.compare(start, 5, "<?xml") == 0 || UpperName(first.substr(start, 4)) == "<ADX"))
      format = AdifFormat::Adx;
  }
  PeekedSource source(first, fd);
  AdifReader reader(source, format);

  // The country file as call reads it.
  const std::unique_ptr<CallBook> book = CalcCallBook(a);
  // If the country file gives no resolver, its report goes to err and the run goes on with the
  // filler built on what Resolver returned.
  if (!book->Resolver()) r.err += std::string(kCalcTool) + ": adif: " + Latin1ToUtf8(book->TakeReport()) + "\n";
  AdifFiller filler(book->Resolver(), options);

  // Where the log goes.
  const bool toStdout = !a.out || *a.out == "-";
  int outFd = 1;
  if (!a.check && !toStdout) {
    // The log is read while the new one is written: never into itself, which would empty it.
    struct stat in{}, out{};
    // Same device and inode means the same file even under another name. This is checked before
    // the O_TRUNC open, which would empty the log before it was read. When --out does not exist
    // yet, stat fails and the check passes.
    if (::fstat(fd, &in) == 0 && ::stat(a.out->c_str(), &out) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
      return CalcFailure{"adif: --out \"" + Shown(*a.out) + "\" is the log itself: write the filled log to another file"};
    outFd = ::open(a.out->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0) return CalcFailure{"adif: cannot write \"" + Shown(*a.out) + "\": " + std::strerror(errno)};
  }
  // Standard output (fd 1) and standard input are never closed here.
  struct OutCloser {
    int fd;
    ~OutCloser() {
      if (fd > 1) ::close(fd);
    }
  } outCloser{outFd};
  StringSink captured;  // in-process (the tests): the log gathers into the result
  DescriptorSink descriptor(outFd);
  // With no output hook and the log going to standard output, the log gathers in memory and is
  // appended to r.out at the end.
  const bool inProcess = !a.output && toStdout;
  ByteSink& sink = inProcess ? static_cast<ByteSink&>(captured) : descriptor;

  AdifHeader header;
  const bool readable = reader.ReadHeader(header);
  // The output form comes from --out's ending, otherwise it matches the input's. The line ending
  // is taken from the reader.
  AdifLayout layout{format, a.out && *a.out != "-" ? AdifFormatOfName(*a.out) : format, reader.lineEnd()};
  std::string original, updated;
  AppendAdifHeader(original, header, layout);
  // The program fields are set only when the log has a header. Without one, `updated` renders the
  // same as `original`.
  AdifHeader ours = header;
  if (ours.present) {
    ours.fields.Set("PROGRAMID", "Kestrel");
    ours.fields.Set("PROGRAMVERSION", KESTREL_VERSION);
  }
  AppendAdifHeader(updated, ours, layout);
  HeldOutput out(sink, original, updated);
  // When the forms differ, every record counts as changed, so the header gets Kestrel's fields.
  const bool converted = layout.from != layout.to;

  // Progress is shown only with a hook and a terminal on standard error, at most every 500 ms. The
  // closing "\r\x1b[K" returns to the line's start and erases it.
  const bool terminal = a.progress && ::isatty(2);
  auto lastShown = std::chrono::steady_clock::now();
  AdifRecord record;
  std::string text;
  bool written = true;
  // If the header cannot be read, no record is read at all.
  while (readable && reader.Next(record)) {
    if (a.check) {
      filler.Check(record);
    } else {
      filler.Fill(record);
      text.clear();
      AppendAdifRecord(text, record, layout);
      // A record also counts as changed when it lacked its end marker, since it is written anew.
      // Record is called before `&& written`, so every later record still passes through, while
      // `written` stays false after one failure.
      written = out.Record(text, converted || record.Edited() || record.end.empty()) && written;
    }
    if (terminal && std::chrono::steady_clock::now() - lastShown > std::chrono::milliseconds(500)) {
      lastShown = std::chrono::steady_clock::now();
      a.progress("\r" + std::to_string(record.number) + " records");
    }
  }
  if (terminal) a.progress("\r\x1b[K");
  if (!a.check) {
    text.clear();
    AppendAdifTrailing(text, reader.trailing(), layout);
    written = out.Finish(text) && written;
    if (inProcess) r.out += captured.text;
  }
  if (!source.error().empty())
    r.err += std::string(kCalcTool) + ": adif: cannot read \"" + Shown(name) + "\": " + source.error() + "\n";
  for (const std::string& p : reader.problems()) r.err += std::string(kCalcTool) + ": adif: " + ValidUtf8(p) + "\n";
  // The reader keeps a limited list of faults; the rest are only counted and reported as one line.
  if (reader.problemCount() > static_cast<long long>(reader.problems().size()))
    r.err += std::string(kCalcTool) + ": adif: ... and " +
             std::to_string(reader.problemCount() - static_cast<long long>(reader.problems().size())) + " more faults\n";
  if (reader.charCountedFields() > 0)
    r.err += std::string(kCalcTool) + ": adif: " + std::to_string(reader.charCountedFields()) +
             " fields counted their length in characters, not bytes (read as characters" +
             (a.check ? ")" : "; fields written anew count bytes)") + "\n";
  r.err += Summary(filler.summary(), a.check);
  // A write failure sets status 3 and returns early, so status 1 is not also set.
  if (!written) {
    r.err += std::string(kCalcTool) + ": adif: the log could not be written: " + out.error() + "\n";
    r.status = 3;
    return std::nullopt;
  }
  // Status 1 covers faults in the log, a read error, a header that could not be read, and
  // disagreements found by --check.
  if (reader.problemCount() > 0 || !source.error().empty() || !readable || (a.check && filler.summary().disagreeing > 0))
    r.status = 1;
  return std::nullopt;
}

}  // namespace

const CalcCommand kAdifCommand{"adif", kAdifHelp, true, kOptionFrom | kOptionLongPath | kOptionCty | kOptionOut | kOptionAdif,
                               RunAdif};

}  // namespace kestrel
