// The country file the program uses and what it tells about a call: read when first needed
// (the shipped file, or the user's newer one), its messages handed out once, and the texts the
// main window and kestrel-calc show for a call.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dxcc/call_resolver.h"

namespace kestrel {

class CallBook {
 public:
  // The shipped file and the place where a user's newer file would lie (the same path when the
  // program keeps its data and the user's files in one folder).
  CallBook(std::string shippedPath, std::string userPath);

  // The resolver, or nullptr when no country file could be used. The first call reads the file.
  const CallResolver* Resolver();
  // What the user should be told about the country file (which file, lines it could not read),
  // as one text; empty when nothing. Each message is handed out once.
  std::string TakeReport();
  // Which country file is used: "cty.dat of 2026-05-30 (VER20260530), /path/cty.dat", or why
  // none is.
  std::string Description();
  // What the data in use lacks, for the user to know: said of the shipped file (the first path
  // given), which is written from AD1C's comma-separated form; empty for a file of the user's.
  std::string DataNote();

 private:
  void Load();
  std::string shippedPath_, userPath_;
  bool loaded_ = false;
  std::unique_ptr<CallResolver> resolver_;
  std::string path_;  // the file in use
  CountryFileSource source_ = CountryFileSource::None;
  std::vector<std::string> messages_;
};

// The status note of a found call: "DL1ABC  Fed. Rep. of Germany  CQ 14 ITU 28 EU".
std::string CallNote(const std::string& call, const CallResult& found);

// The DX station's local standard time and today's sunrise and sunset there (in UTC), for a
// moment given in UTC: "local time 14:05 (UTC+1), sunrise 03:12 UTC, sunset 19:44 UTC";
// "no sunrise" / "no sunset" where the sun stays down or up all day.
std::string DxStationTimes(const CallResult& found, int utcYear, int utcMonth, int utcDay,
                           int utcHour, int utcMinute);

}  // namespace kestrel
