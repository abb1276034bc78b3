// One ADIF record (a QSO) or the header, as read: the fields in their order, and everything
// around them as it stood in the file, so that a record written back unchanged is the same
// bytes, and a record with a field set or added differs only there.
//
// ADIF keeps a log in two forms: ADI, fields "<NAME:LENGTH[:TYPE]>DATA" with records ended by
// "<EOR>" and an optional header ended by "<EOH>", and ADX, the same in XML ("<CALL>W1AW</CALL>"
// in "<RECORD>" elements). Field names are read in any case and kept as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

enum class AdifFormat { Adi, Adx };

struct AdifPiece {
  enum class Kind { Text, Field };
  Kind kind = Kind::Text;
  // The bytes as read: for a Field its whole specifier and data ("<CALL:4>W1AW") or element
  // ("<CALL>W1AW</CALL>"), for Text everything between fields. Empty for a piece made here.
  std::string raw;
  std::string name;   // a field's name in upper case ("CALL", "APP_N1MM_EXCHANGE1")
  std::string value;  // its data (ADX entities read)
  std::string type;   // ADI's data type indicator ("N"), as written; may be empty
  bool edited = false;  // set here: written anew
};

class AdifRecord {
 public:
  long long number = 0;       // from 1, in the file's order
  std::vector<AdifPiece> pieces;
  std::string end;            // the end as read ("<EOR>", "</RECORD>"); empty when the file lacked it

  // The value of the first field of that name (any case), or null.
  const std::string* Get(std::string_view name) const;
  // Sets a field: the first of that name gets the value (written anew), or a field is added at
  // the end of the record.
  void Set(std::string_view name, std::string value);
  bool Edited() const;
  void Clear();
};

// The header: fields such as ADIF_VER, PROGRAMID, USERDEFn before "<EOH>" (ADI) or in
// "<HEADER>" (ADX), and the text around them.
struct AdifHeader {
  bool present = false;
  AdifRecord fields;  // its pieces, and `end`: "<EOH>", or for ADX "</HEADER>" and what follows to "<RECORDS>"
};

// The upper case of an ASCII name.
std::string UpperName(std::string_view name);

}  // namespace kestrel
