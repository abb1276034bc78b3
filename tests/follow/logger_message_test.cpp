// Loggers' UDP datagrams (N1MM Logger+'s layout): the call being worked, rotator commands and
// the rotator's answer; and XML that cannot be read.
#include <gtest/gtest.h>

#include "follow/logger_message.h"

namespace kestrel {
namespace {

// As N1MM Logger+ writes them (its documentation's layout), shortened.
const char* const kContactInfo =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<contactinfo>\r\n"
    "\t<app>N1MM</app>\r\n"
    "\t<contestname>CQWWSSB</contestname>\r\n"
    "\t<mycall>W2XYZ</mycall>\r\n"
    "\t<band>14</band>\r\n"
    "\t<call> ja1xyz </call>\r\n"
    "\t<countryprefix>JA</countryprefix>\r\n"
    "\t<gridsquare>pm95</gridsquare>\r\n"
    "\t<comment>R&amp;R &lt;5&gt; &#x42;&#67;</comment>\r\n"
    "</contactinfo>\r\n";

TEST(LoggerMessage, TheCallBeingWorked) {
  // The element name gives the kind in lower case, and tag names match regardless of case. The
  // call is trimmed and upper-cased, and the grid is upper-cased. An empty or self-closed element
  // gives "".
  struct Case { std::string xml; const char* kind; const char* app; const char* call; const char* grid; } cases[] = {
      {kContactInfo, "contactinfo", "N1MM", "JA1XYZ", "PM95"},
      {"<lookupinfo><app>N1MM</app><call>VK9XX</call><gridsquare/></lookupinfo>", "lookupinfo", "N1MM", "VK9XX", ""},
      {"<contactreplace><call>W1AW</call></contactreplace>", "contactreplace", "", "W1AW", ""},
      {"<LookupInfo><Call>G4ABC</Call></LookupInfo>", "lookupinfo", "", "G4ABC", ""},
      {"<lookupinfo><call></call></lookupinfo>", "lookupinfo", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto got = ReadLoggerDatagram(c.xml, why);
    ASSERT_TRUE(got) << c.xml << ": " << why;
    EXPECT_EQ(got->kind, c.kind);
    EXPECT_EQ(got->app, c.app);
    EXPECT_EQ(got->call, c.call);
    EXPECT_EQ(got->grid, c.grid);
  }
  // Other datagrams of the port are no call being worked, and not faults.
  for (const char* other : {"<RadioInfo><Freq>1407400</Freq></RadioInfo>", "<spot><dxcall>K1ABC</dxcall></spot>"}) {
    std::string why;
    EXPECT_FALSE(ReadLoggerDatagram(other, why));
    EXPECT_EQ(why, "") << other;
  }
  std::string why;
  EXPECT_FALSE(ReadLoggerDatagram("<contactinfo><mycall>W2XYZ</mycall></contactinfo>", why));
  EXPECT_EQ(why, "<contactinfo> without <call>");
}

TEST(LoggerMessage, EntitiesAndLeaves) {
  std::string why;
  // Leaves are elements without child elements: the eight children of contactinfo, with comment
  // last at index 7. Its text has the predefined entities and the numeric references &#x42; and
  // &#67; turned into characters.
  const auto leaves = ReadSmallXml(kContactInfo, why);
  ASSERT_TRUE(leaves) << why;
  ASSERT_EQ(leaves->size(), 8u);
  EXPECT_EQ(leaves->at(7).path, "contactinfo/comment");
  EXPECT_EQ(leaves->at(7).text, "R&R <5> BC");
  // Attributes and comments are skipped, and a path joins element names with "/". The self-closed
  // d counts as a leaf, while b, which holds c, does not.
  const auto nested = ReadSmallXml("<a x='1'><b><c>deep</c></b><!-- a note --><d/></a>", why);
  ASSERT_TRUE(nested) << why;
  ASSERT_EQ(nested->size(), 2u);
  EXPECT_EQ(nested->at(0).path, "a/b/c");
  EXPECT_EQ(nested->at(1).path, "a/d");
}

TEST(LoggerMessage, XmlThatCannotBeRead) {
  // deep nests 17 elements, one past the limit. many has a root plus 4100 children, 4101 elements
  // in all, which is past 4096.
  std::string deep, many = "<a>";
  for (int i = 0; i < 17; ++i) deep += "<x>";
  for (int i = 0; i < 17; ++i) deep += "</x>";
  for (int i = 0; i < 4100; ++i) many += "<b/>";
  many += "</a>";
  // Only XML's own entities are accepted. &#0; and &#xD800; are refused because they name no
  // character XML allows: a null and a surrogate.
  struct Case { std::string xml; const char* why; } cases[] = {
      {"", "there is no element"},
      {"just text", "text stands outside the document's element"},
      {"<a><b></a></b>", "</a> closes no open <a>"},
      {"<a>", "<a> is not closed"},
      {"<a></a><b></b>", "a second element stands beside the document's"},
      {"<a>&nbsp;</a>", "an entity (\"&...;\") that is none of XML's"},
      {"<a>&#0;</a>", "an entity (\"&...;\") that is none of XML's"},
      {"<a>&#xD800;</a>", "an entity (\"&...;\") that is none of XML's"},
      {"<a><!-- open", "a comment is not closed"},
      {"<a><b", "a tag is not closed"},
      {"<a>< b></a>", "a tag has no name"},
      {deep, "more than 16 levels of elements"},
      {many, "more than 4096 elements"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadSmallXml(c.xml, why)) << c.xml.substr(0, 40);
    EXPECT_EQ(why, c.why) << c.xml.substr(0, 40);
  }
  std::string why;
  // ReadLoggerDatagram prefixes the XML reader's reason with "not XML: ". A datagram one byte over
  // kLargestLoggerDatagram, 65537 bytes, is refused for its size.
  EXPECT_FALSE(ReadLoggerDatagram("<contactinfo><call>W1AW</contactinfo>", why));
  EXPECT_EQ(why, "not XML: </contactinfo> closes no open <contactinfo>");
  EXPECT_FALSE(ReadLoggerDatagram(std::string(kLargestLoggerDatagram + 1, ' '), why));
  EXPECT_EQ(why, "a datagram of 65537 bytes is no logger's");
}

TEST(LoggerMessage, RotatorCommands) {
  // Headings are wrapped into 0 to 360, so -90 becomes 270 and 450 becomes 90. Bidirectional 1
  // reads as true. A stop may carry the rotor inside it or be empty, and its azimuth stays 0.
  struct Case { const char* xml; const char* rotor; bool stop; double azimuth; bool both; } cases[] = {
      {"<N1MMRotor><rotor>Tower 1</rotor><goazi>55.0</goazi><offset>0.0</offset><bidirectional>0</bidirectional>"
       "<freqband>14</freqband></N1MMRotor>", "Tower 1", false, 55.0, false},
      {"<N1MMRotor><rotor>R</rotor><goazi>-90</goazi><bidirectional>1</bidirectional></N1MMRotor>", "R", false, 270.0, true},
      {"<N1MMRotor><rotor>R</rotor><goazi>450</goazi></N1MMRotor>", "R", false, 90.0, false},
      {"<N1MMRotor><stop><rotor>Tower 1</rotor><freqband>14</freqband></stop></N1MMRotor>", "Tower 1", true, 0, false},
      {"<N1MMRotor><stop/></N1MMRotor>", "", true, 0, false},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto got = ReadRotorCommand(c.xml, why);
    ASSERT_TRUE(got) << c.xml << ": " << why;
    EXPECT_EQ(got->rotor, c.rotor);
    EXPECT_EQ(got->stop, c.stop);
    EXPECT_DOUBLE_EQ(got->azimuth, c.azimuth);
    EXPECT_EQ(got->bidirectional, c.both);
  }
  // A heading must be a finite number within a limited range: text, nan and 1e9 are all refused.
  struct Bad { const char* xml; const char* why; } bad[] = {
      {"<N1MMRotor><rotor>R</rotor></N1MMRotor>", "an <N1MMRotor> command with neither <goazi> nor <stop>"},
      {"<N1MMRotor><goazi>north</goazi></N1MMRotor>", "<goazi> \"north\" is no heading"},
      {"<N1MMRotor><goazi>1e9</goazi></N1MMRotor>", "<goazi> \"1e9\" is no heading"},
      {"<N1MMRotor><goazi>nan</goazi></N1MMRotor>", "<goazi> \"nan\" is no heading"},
      {"<contactinfo><call>W1AW</call></contactinfo>", "not an <N1MMRotor> command"},
      {"<N1MMRotor><goazi>5", "not XML: <goazi> is not closed"},
  };
  for (const Bad& b : bad) {
    std::string why;
    EXPECT_FALSE(ReadRotorCommand(b.xml, why)) << b.xml;
    EXPECT_EQ(why, b.why);
  }
}

TEST(LoggerMessage, ABidirectionalAntennaTurnsTheShorterWay) {
  // A bidirectional antenna may point either way, at 250 or at its reverse 70, and takes whichever
  // is nearer the antenna. From 60, 70 is 10° away against 170. From 200, 250 is 50° against 130.
  // From 350, 70 is 80° against 100. From 340 both are 90°, and the commanded 250 is kept. With
  // the antenna unknown, 250 is kept too.
  RotorCommand c;
  c.azimuth = 250;
  struct Case { bool both; std::optional<double> antenna; double heading; } cases[] = {
      {false, 60.0, 250}, {true, 60.0, 70}, {true, 200.0, 250}, {true, std::nullopt, 250}, {true, 350.0, 70}, {true, 340.0, 250},
  };
  for (const Case& k : cases) {
    c.bidirectional = k.both;
    EXPECT_DOUBLE_EQ(RotorCommandHeading(c, k.antenna), k.heading) << k.both << " " << k.antenna.value_or(-1);
  }
}

TEST(LoggerMessage, TheRotatorsAnswer) {
  // The answer gives tenths of a degree, rounded and wrapped. 359.94 becomes 3599, while 359.96
  // rounds to 3600, which wraps to 0. -10 becomes 350, so 3500. 370.04 becomes 10.04, so 100.
  struct Case { double heading; const char* text; } cases[] = {
      {55.0, "Tower 1 @ 550"}, {0, "Tower 1 @ 0"}, {359.94, "Tower 1 @ 3599"},
      {359.96, "Tower 1 @ 0"}, {-10, "Tower 1 @ 3500"}, {370.04, "Tower 1 @ 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(RotorHeadingDatagram("Tower 1", c.heading), c.text) << c.heading;
}

}  // namespace
}  // namespace kestrel
