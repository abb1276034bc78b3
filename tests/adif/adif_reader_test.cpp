// Reading ADIF logs as they are found: both forms, every fault the reader mends or says, and
// the same records whatever size the pieces of input come in; writing them back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/adif_log.h"

namespace kestrel {
namespace {

using Log = testing::AdifLog;
// Every test reads through this wrapper, and step is passed to ReadAdifLog unchanged; reads at
// other steps are compared with the read at the default step 0, so the step must not change which
// records or bytes come out.
Log Read(const std::string& bytes, AdifFormat format = AdifFormat::Adi, size_t step = 0) {
  return testing::ReadAdifLog(bytes, format, step);
}
// The form the log was read in and the form to write are both given, so one helper covers writing
// back unchanged (Adi to Adi) and converting (Adi to Adx or back).
std::string Write(const Log& log, AdifFormat from, AdifFormat to) { return testing::WriteAdifLog(log, from, to); }
// Tests compare records through this flattened NAME=value text, so two records match when their
// names and values match, whatever tag spelling or form they were read from.
std::string Fields(const AdifRecord& r) { return testing::AdifFields(r); }

// The log mixes cases the reader must keep: free text before the header, a lowercase tag name, a
// data type letter, a note before the second record, fields with no space between them, a
// lowercase end tag, and a COMMENT whose length 11 spans "a <b> c <d>" (1+1+3+1+1+1+3), so its
// brackets stay data.
const char* const kLog =
    "Kestrel test log\r\n"
    "<ADIF_VER:5>3.1.6 <PROGRAMID:5>N1MM+ <USERDEF1:19:E>SweaterSize,{S,M,L}\r\n"
    "<EOH>\r\n"
    "<CALL:6>JA1XYZ <QSO_DATE:8:D>20240101 <band:3>20m <App_N1MM_Exchange1:3>599 <SWEATERSIZE:1>M <EOR>\r\n"
    "a note between records <CALL:5>G4ABC<GRIDSQUARE:6>IO91wm<eor>\r\n"
    "<CALL:4>W1AW <COMMENT:11>a <b> c <d> <EOR>\r\n";

TEST(AdifReader, FieldsHeaderAndWhatStandsBetween) {
  const Log log = Read(kLog);
  ASSERT_TRUE(log.readable);
  EXPECT_TRUE(log.problems.empty()) << log.problems[0];
  EXPECT_TRUE(log.header.present);
  // Header fields come out in file order, and the USERDEF1 value is the text after its ":E" type
  // letter.
  EXPECT_EQ(Fields(log.header.fields), "ADIF_VER=3.1.6\nPROGRAMID=N1MM+\nUSERDEF1=SweaterSize,{S,M,L}\n");
  ASSERT_EQ(log.records.size(), 3u);
  // Names are uppercased (band becomes BAND) while values keep their case, and the D type letter
  // of QSO_DATE does not appear in the flattened text.
  EXPECT_EQ(Fields(log.records[0]),
            "CALL=JA1XYZ\nQSO_DATE=20240101\nBAND=20m\nAPP_N1MM_EXCHANGE1=599\nSWEATERSIZE=M\n");
  // Get finds the field by a lowercase name; its result is dereferenced because this field is
  // known to exist.
  EXPECT_EQ(*log.records[0].Get("qso_date"), "20240101");
  // Record numbers count from 1, as the "record 2" wording of the problem texts below does.
  EXPECT_EQ(log.records[0].number, 1);
  EXPECT_EQ(Fields(log.records[1]), "CALL=G4ABC\nGRIDSQUARE=IO91wm\n");
  // The end tag keeps its spelling, so writing back can give "<eor>" again rather than "<EOR>".
  EXPECT_EQ(log.records[1].end, "<eor>");
  EXPECT_EQ(*log.records[2].Get("COMMENT"), "a <b> c <d>") << "a length covers what looks like tags";
  // The line end is taken from the file, and trailing holds what follows the last end tag; the
  // byte-for-byte write below needs both.
  EXPECT_EQ(log.lineEnd, "\r\n");
  EXPECT_EQ(log.trailing, "\r\n");
  EXPECT_EQ(Write(log, AdifFormat::Adi, AdifFormat::Adi), kLog) << "written back byte for byte";
  // Read in pieces of every small size: the same records.
  for (size_t step : {1u, 2u, 3u, 7u, 64u}) {
    // Whatever the step, the records, their fields and the written bytes must equal the read of
    // the whole text above.
    const Log dribbled = Read(kLog, AdifFormat::Adi, step);
    ASSERT_EQ(dribbled.records.size(), 3u) << step;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Fields(dribbled.records[i]), Fields(log.records[i])) << step;
    EXPECT_EQ(Write(dribbled, AdifFormat::Adi, AdifFormat::Adi), kLog) << step;
  }
}

// Each text is read whole and at steps 1 and 5, and the same values must come out whether a length
// counts bytes or characters.
TEST(AdifReader, LengthsInBytesOrInCharacters) {
  // "Müller" is 6 characters and 7 bytes; "Zoë Ødegård" 11 and 14.
  const std::string bytes = "<CALL:4>W1AW <NAME:7>Müller <QTH:14>Zoë Ødegård<EOR>\n";
  // Here NAME:6 and QTH:11 count characters; CALL:4 is the same count either way, as W1AW is plain
  // ASCII.
  const std::string chars = "<CALL:4>W1AW <NAME:6>Müller <QTH:11>Zoë Ødegård<EOR>\n";
  for (const std::string* text : {&bytes, &chars}) {
    for (size_t step : {0u, 1u, 5u}) {
      const Log log = Read(*text, AdifFormat::Adi, step);
      ASSERT_EQ(log.records.size(), 1u);
      EXPECT_EQ(*log.records[0].Get("NAME"), "Müller");
      EXPECT_EQ(*log.records[0].Get("QTH"), "Zoë Ødegård");
      // charCounted is 2 for the character-counted text, one for each of NAME and QTH, and 0 when
      // every length counts bytes.
      EXPECT_EQ(log.charCounted, text == &chars ? 2 : 0);
      EXPECT_TRUE(log.problems.empty());
      // Lengths are written back as they were read, so the character-counted text keeps its 6 and
      // 11.
      EXPECT_EQ(Write(log, AdifFormat::Adi, AdifFormat::Adi), *text);
    }
  }
  // A field written anew counts bytes.
  Log log = Read(chars);
  log.records[0].Set("NAME", "Müllerová");
  // "Müllerová" is 9 characters but 11 bytes (ü and á take two each), so the set field gets
  // NAME:11, while the untouched QTH keeps its character count 11.
  EXPECT_EQ(Write(log, AdifFormat::Adi, AdifFormat::Adi), "<CALL:4>W1AW <NAME:11>Müllerová <QTH:11>Zoë Ødegård<EOR>\n");
  // Latin-1 data (no UTF-8) is read by its bytes.
  const Log latin1 = Read("<NAME:6>M\xFCller<EOR>");
  // The byte 0xFC alone is no valid UTF-8, so the 6 counts bytes: M, that byte and "ller" make
  // six, and the value keeps the raw byte.
  EXPECT_EQ(*latin1.records[0].Get("NAME"), "M\xFCller");
}

TEST(AdifReader, BrokenLogsAreReadAsFarAsTheyCanBe) {
  // Each case gives a damaged log, the CALL of every record still returned ("?" when a record has
  // none), the exact problem texts in order, and, where the written text differs from the input
  // beyond an added end tag, the expected prefix.
  struct Case {
    std::string log;
    std::vector<std::string> calls;  // the records read, by their CALL
    std::vector<std::string> problems;
    std::string written = {};  // when it is not the log itself followed by what was missing
  } cases[] = {
      {"<CALL:4>W1AW<EOR>\n<CALL:5>G4ABC <BAND:3>20m", {"W1AW", "G4ABC"},
       {"record 2: it has no <EOR>: the file ends there"}},
      // A length past the end is written as it was read, so that a field added after it is not
      // swallowed when the log is read again.
      {"<CALL:4>W1AW<EOR><CALL:5>G4ABC <COMMENT:40>cut short", {"W1AW", "G4ABC"},
       {"record 2, field COMMENT: its length 40 runs past the end of the file; the field ends there",
        "record 2: it has no <EOR>: the file ends there"},
       "<CALL:4>W1AW<EOR><CALL:5>G4ABC <COMMENT:9>cut short<EOR>"},
      {"<CALL:4>W1AW <COMMENT:1000000000>huge<EOR><CALL:5>G4ABC<EOR>", {"W1AW", "G4ABC"},
       {"record 1, field COMMENT: its length 1000000000 is more than any field has (at most 1 MiB); the "
        "specifier is kept as text"}},
      {"stray words <CALL:4>W1AW < not a tag <CALL:3:X>K1A <x> <EOR>", {"W1AW"}, {}},
      {"<CALL:4>W1AW<EOR><EOH><CALL:5>G4ABC<EOR>", {"W1AW", "G4ABC"}, {"record 2: a second <EOH>; kept as it stands"}},
      {"no fields at all\n", {}, {"the header: no ADIF field in the file"}},
      {"", {}, {}},
      {"<EOH>", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log.substr(0, 60));
    // Each case is read whole and at step 1; both reads must give the same calls and problems.
    for (size_t step : {0u, 1u}) {
      const Log log = Read(c.log, AdifFormat::Adi, step);
      std::vector<std::string> calls;
      for (const AdifRecord& r : log.records) calls.push_back(r.Get("CALL") ? *r.Get("CALL") : "?");
      EXPECT_EQ(calls, c.calls);
      EXPECT_EQ(log.problems, c.problems);
      // Nothing lost: what was read writes back as it was, a missing <EOR> added.
      const std::string out = Write(log, AdifFormat::Adi, AdifFormat::Adi);
      // Only a prefix as long as the input, or as the expected text, is compared, since writing
      // may add what the log lacked, such as the closing <EOR>; for the cut-short COMMENT the
      // expected text has the length 9, the size of "cut short".
      if (c.written.empty()) EXPECT_EQ(out.substr(0, c.log.size()), c.log);
      else EXPECT_EQ(out.substr(0, c.written.size()), c.written);
    }
  }
  // The length 24 is given because the char-pointer constructor stops at the first NUL; it keeps
  // the ten leading bytes, three of them NUL, and the record after them up to "<E".
  const Log binary = Read(std::string("\x7f" "ELF\x02\x01\x01\0\0\0<CALL:4>W1AW<EOR>", 24));
  // The NUL bytes make the whole log unreadable although an ADIF tag follows them, and the problem
  // list holds that one text.
  EXPECT_FALSE(binary.readable);
  EXPECT_EQ(binary.problems, std::vector<std::string>{"the header: the file holds binary data (NUL bytes): it is no ADIF log"});
}

// The header and the three records of kLog in XML form: the application field as an APP element
// with PROGRAMID and FIELDNAME attributes, the user-defined field as a USERDEF naming it, the
// header's USERDEF carrying number and enumeration as attributes, and the comment's brackets as
// entities.
const char* const kAdx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- a comment -->\n"
    "<ADX>\n"
    "  <HEADER>\n"
    "    <ADIF_VER>3.1.6</ADIF_VER>\n"
    "    <PROGRAMID>N1MM+</PROGRAMID>\n"
    "    <USERDEF FIELDID=\"1\" TYPE=\"E\" ENUM=\"{S,M,L}\">SweaterSize</USERDEF>\n"
    "  </HEADER>\n"
    "  <RECORDS>\n"
    "    <RECORD>\n"
    "      <CALL>JA1XYZ</CALL>\n"
    "      <QSO_DATE>20240101</QSO_DATE>\n"
    "      <BAND>20m</BAND>\n"
    "      <APP PROGRAMID=\"N1MM\" FIELDNAME=\"Exchange1\" TYPE=\"S\">599</APP>\n"
    "      <USERDEF FIELDNAME=\"SweaterSize\">M</USERDEF>\n"
    "    </RECORD>\n"
    "    <RECORD>\n"
    "      <CALL>G4ABC</CALL>\n"
    "      <GRIDSQUARE>IO91wm</GRIDSQUARE>\n"
    "    </RECORD>\n"
    "    <RECORD>\n"
    "      <CALL>W1AW</CALL>\n"
    "      <COMMENT>a &lt;b&gt; c &lt;d&gt;</COMMENT>\n"
    "    </RECORD>\n"
    "  </RECORDS>\n"
    "</ADX>\n";

TEST(AdifReader, AdxReadsAsItsAdiTwin) {
  const Log adx = Read(kAdx, AdifFormat::Adx);
  const Log adi = Read(kLog);
  ASSERT_TRUE(adx.readable);
  EXPECT_TRUE(adx.problems.empty()) << adx.problems[0];
  ASSERT_EQ(adx.records.size(), adi.records.size());
  // The APP and USERDEF elements must flatten to the same names as kLog's ADI tags, and the
  // entities to plain brackets, for these records to compare equal.
  for (size_t i = 0; i < adi.records.size(); ++i) EXPECT_EQ(Fields(adx.records[i]), Fields(adi.records[i])) << i;
  EXPECT_EQ(Fields(adx.header.fields), "ADIF_VER=3.1.6\nPROGRAMID=N1MM+\nUSERDEF1=SweaterSize,{S,M,L}\n");
  EXPECT_EQ(Write(adx, AdifFormat::Adx, AdifFormat::Adx), kAdx) << "written back byte for byte";
  // Writing back after reads at steps 1, 3 and 11 must also give kAdx exactly.
  for (size_t step : {1u, 3u, 11u}) EXPECT_EQ(Write(Read(kAdx, AdifFormat::Adx, step), AdifFormat::Adx, AdifFormat::Adx), kAdx);
  // From one form to the other and back: the same records.
  for (auto [from, log] : {std::pair{AdifFormat::Adi, &adi}, std::pair{AdifFormat::Adx, &adx}}) {
    // A conversion and its way back are compared by fields, not bytes, since the layout of one
    // form cannot be kept in the other; the header is compared the same way.
    const AdifFormat other = from == AdifFormat::Adi ? AdifFormat::Adx : AdifFormat::Adi;
    const Log there = Read(Write(*log, from, other), other);
    const Log back = Read(Write(there, other, from), from);
    // Neither the converted text nor the text converted back may give the reader any problem.
    EXPECT_TRUE(there.problems.empty() && back.problems.empty());
    ASSERT_EQ(back.records.size(), log->records.size());
    for (size_t i = 0; i < log->records.size(); ++i) {
      EXPECT_EQ(Fields(there.records[i]), Fields(log->records[i]));
      EXPECT_EQ(Fields(back.records[i]), Fields(log->records[i]));
    }
    EXPECT_EQ(Fields(back.header.fields), Fields(log->header.fields));
  }
}

TEST(AdifReader, AFieldSetOrAddedChangesOnlyThat) {
  Log log = Read(kLog);
  // Setting an existing field replaces its value in place and keeps the tag as spelt, lowercase
  // "band" included; new fields go after the last field, in the order they are set.
  log.records[0].Set("BAND", "15m");
  log.records[1].Set("DXCC", "223");
  log.records[1].Set("CQZ", "14");
  const std::string out = Write(log, AdifFormat::Adi, AdifFormat::Adi);
  std::string expected = kLog;
  // 11 is the length of "<band:3>20m" (8 + 3) and of "IO91wm<eor>" below (6 + 5); each added field
  // gets a space before it, and the end tag gets one too, though the original had none.
  expected.replace(expected.find("<band:3>20m"), 11, "<band:3>15m");
  expected.replace(expected.find("IO91wm<eor>"), 11, "IO91wm <DXCC:3>223 <CQZ:2>14 <eor>");
  EXPECT_EQ(out, expected);

  Log adx = Read(kAdx, AdifFormat::Adx);
  adx.records[1].Set("DXCC", "223");
  // A lowercase name finds the existing COMMENT, and the written value escapes & as &amp;.
  adx.records[2].Set("comment", "x & y");
  std::string expectedAdx = kAdx;
  // 32 is the length of "<GRIDSQUARE>IO91wm</GRIDSQUARE>\n" (12 + 6 + 13 + 1); the new field takes
  // a line of its own after it, with the same indent.
  expectedAdx.replace(expectedAdx.find("<GRIDSQUARE>IO91wm</GRIDSQUARE>\n"), 32,
                      "<GRIDSQUARE>IO91wm</GRIDSQUARE>\n      <DXCC>223</DXCC>\n");
  // 23 is the length of the old escaped comment, "a &lt;b&gt; c &lt;d&gt;".
  expectedAdx.replace(expectedAdx.find("a &lt;b&gt; c &lt;d&gt;"), 23, "x &amp; y");
  EXPECT_EQ(Write(adx, AdifFormat::Adx, AdifFormat::Adx), expectedAdx);
}

TEST(AdifReader, AdxFaults) {
  // Each case gives a damaged ADX text, the number of records still read, the problem texts in
  // order, and the flattened fields of every record, CALL=W1AW unless the case says otherwise.
  struct Case {
    std::string xml;
    size_t records;
    std::vector<std::string> problems;
    std::string fields = "CALL=W1AW\n";  // of each record
  } cases[] = {
      {"<ADX><RECORDS><RECORD><CALL>W1AW</CALL></RECORD>", 1, {"record 1: </RECORDS> is missing: the file ends"}},
      {"<ADX><RECORDS><RECORD><CALL>W1AW</CALL>", 1,
       {"record 1: <RECORD> is not closed: the file ends", "record 1: </RECORDS> is missing: the file ends"}},
      {"<ADX><RECORDS><RECORD><CALL>W1&nbsp;AW</CALL></RECORD></RECORDS></ADX>", 1,
       {"record 1, field CALL: an entity (\"&...;\") that is none of XML's; the text is kept as it stands"},
       "CALL=W1&nbsp;AW\n"},
      {"<ADX><RECORDS><RECORD><CALL><B>W1AW</B></CALL></RECORD></RECORDS></ADX>", 1,
       {"record 1, field CALL: it holds other elements; kept as it stands",
        "record 1: </CALL> closes nothing; kept as it stands"},
       "B=W1AW\n"},
      // A user-defined field without its name could not be written as ADI: kept as text.
      {"<ADX><RECORDS><RECORD><CALL>W1AW</CALL><USERDEF TYPE=\"N\">3</USERDEF></RECORD></RECORDS></ADX>", 1,
       {"record 1, field USERDEF: <USERDEF> names no field it could be written as; kept as it stands"}},
      // A record without its end: the next <RECORD> is no field of it.
      {"<ADX><RECORDS><RECORD><CALL>W1AW</CALL><RECORD>x</RECORD></RECORDS></ADX>", 1,
       {"record 1: <RECORD> inside <RECORD>; kept as it stands"}},
  };
  for (const Case& c : cases) {
    const Log log = Read(c.xml, AdifFormat::Adx);
    EXPECT_EQ(log.records.size(), c.records) << c.xml;
    EXPECT_EQ(log.problems, c.problems) << c.xml;
    // The comparison stops at the input's length, so the written text must hold the input
    // unchanged, whatever closing tags follow it.
    EXPECT_EQ(Write(log, AdifFormat::Adx, AdifFormat::Adx).substr(0, c.xml.size()), c.xml);
    for (const AdifRecord& r : log.records) EXPECT_EQ(Fields(r), c.fields) << c.xml;
  }
  // Well-formed XML with no RECORDS element is refused as unreadable, with that one problem.
  const Log none = Read("<html><body>no log</body></html>", AdifFormat::Adx);
  EXPECT_FALSE(none.readable);
  EXPECT_EQ(none.problems, std::vector<std::string>{"the header: no <RECORDS> element: it is no ADX log"});
}

}  // namespace
}  // namespace kestrel
