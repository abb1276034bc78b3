/*
 * Turns read records back into bytes. When the form written is the one read, each piece's raw
 * bytes are copied, edited or added fields are written anew, and new fields go before the record's
 * closing whitespace. Otherwise only Field pieces are written, in a plain layout, and all text
 * between them is dropped. The header, record and trailing calls append to the caller's string;
 * when converting to ADX, the header opens the ADX and RECORDS elements and the trailing call
 * closes them.
 */
#include "adif/adif_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "adif/adif_tables.h"
#include "core/xml_text.h"

namespace kestrel {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The name as the field's raw specifier or element wrote it (its case), else the name.
std::string WrittenName(const AdifPiece& p, AdifFormat format) {
  // The name runs from after '<' to the first ':', '>' or whitespace, so "<Call:4>W1AW" gives
  // "Call". ADI keeps it only when it upper-cases to p.name; ADX keeps it as read.
  if (p.raw.size() > 1 && p.raw[0] == '<') {
    size_t end = 1;
    while (end < p.raw.size() && p.raw[end] != ':' && p.raw[end] != '>' && !IsSpace(p.raw[end])) ++end;
    const std::string name = p.raw.substr(1, end - 1);
    if (UpperName(name) == p.name || format == AdifFormat::Adx) return name;
  }
  return p.name;
}

// An ADX element for a field: a standard one by its name, an application's as APP, any other
// as USERDEF (in a header, USERDEFn with its enumeration or range).
std::string AdxElement(const AdifPiece& p, bool inHeader) {
  const std::string v = EscapeXmlText(p.value);
  // The name splits at the next '_' after the prefix: "APP_N1MM_EXCHANGE1" gives program "N1MM"
  // and field "EXCHANGE1". With no further '_', the whole rest is the program and the field name
  // is empty.
  if (p.name.rfind("APP_", 0) == 0) {
    const size_t sep = p.name.find('_', 4);
    const std::string program = p.name.substr(4, sep == std::string::npos ? std::string::npos : sep - 4);
    const std::string field = sep == std::string::npos ? std::string() : p.name.substr(sep + 1);
    std::string e = "<APP PROGRAMID=\"" + EscapeXmlText(program) + "\" FIELDNAME=\"" + EscapeXmlText(field) + "\"";
    if (!p.type.empty()) e += " TYPE=\"" + EscapeXmlText(p.type) + "\"";
    return e + ">" + v + "</APP>";
  }
  if (inHeader && p.name.rfind("USERDEF", 0) == 0 && p.name.size() > 7) {
    // "NAME,{A,B}" (an enumeration) or "NAME,{5:20}" (a range).
    const size_t brace = p.value.find(",{");
    // With no ",{" the whole value is the name and no ENUM or RANGE is written. A ':' inside the
    // braces makes a RANGE. "USERDEF2" gives FIELDID "2".
    const std::string name = p.value.substr(0, brace);
    std::string e = "<USERDEF FIELDID=\"" + p.name.substr(7) + "\"";
    if (!p.type.empty()) e += " TYPE=\"" + EscapeXmlText(p.type) + "\"";
    if (brace != std::string::npos) {
      const std::string values = p.value.substr(brace + 1);
      e += std::string(values.find(':') != std::string::npos ? " RANGE=\"" : " ENUM=\"") + EscapeXmlText(values) + "\"";
    }
    return e + ">" + EscapeXmlText(name) + "</USERDEF>";
  }
  // In a record, a name the standard lacks becomes a USERDEF element with the name as an
  // attribute; header fields keep their own element name.
  if (!inHeader && !IsAdifField(p.name))
    return "<USERDEF FIELDNAME=\"" + EscapeXmlText(p.name) + "\">" + v + "</USERDEF>";
  return "<" + p.name + ">" + v + "</" + p.name + ">";
}

// A field written anew in its own form, in place of the bytes it was read as.
std::string FieldAnew(const AdifPiece& p, AdifFormat format, bool inHeader) {
  if (format == AdifFormat::Adi) return AdiField(WrittenName(p, format), p.value, p.type);
  if (p.raw.empty()) return AdxElement(p, inHeader);
  // An element read: its start tag kept (attributes and all), its text anew.
  const size_t gt = p.raw.find('>');
  const std::string start = p.raw.substr(0, gt + 1);
  // A self-closing start tag such as "<CALL/>" loses its '/' and gets a closing tag from the
  // written name. Otherwise the raw element's closing tag, from its last "</", is kept.
  if (!start.empty() && start[start.size() - 2] == '/')  // an empty element
    return start.substr(0, start.size() - 2) + ">" + EscapeXmlText(p.value) + "</" + WrittenName(p, format) + ">";
  const size_t close = p.raw.rfind("</");
  return start + EscapeXmlText(p.value) + p.raw.substr(close);
}

// The whitespace a new field is put after: in ADX the indentation of the record's first field,
// in ADI a blank.
std::string NewFieldLead(const AdifRecord& r, const AdifLayout& layout) {
  // For ADX, the first Text piece before a Field that holds a '\n' gives the lead: the line end
  // plus what follows that '\n'. For example, "\n      " gives lineEnd and six blanks. With no
  // such piece, the lead is two blanks.
  if (layout.to == AdifFormat::Adi) return " ";
  for (size_t i = 0; i + 1 < r.pieces.size(); ++i)
    if (r.pieces[i].kind == AdifPiece::Kind::Text && r.pieces[i + 1].kind == AdifPiece::Kind::Field) {
      const std::string& t = r.pieces[i].raw;
      const size_t nl = t.rfind('\n');
      if (nl != std::string::npos) return layout.lineEnd + t.substr(nl + 1);
    }
  return layout.lineEnd + "  ";
}

void AppendSameForm(std::string& out, const AdifRecord& r, const AdifLayout& layout, bool inHeader,
                    const std::string& missingEnd) {
  const std::string lead = NewFieldLead(r, layout);
  // New fields go before the whitespace that ends the record.
  size_t tail = r.pieces.size();
  while (tail > 0 && r.pieces[tail - 1].raw.empty() && r.pieces[tail - 1].kind == AdifPiece::Kind::Field) --tail;
  // tail has stepped back over the trailing Field pieces with no raw bytes, which are the ones Set
  // appended. A whitespace-only Text piece just before them is held back, so the new fields go
  // inside the record's closing space.
  const bool endsInSpace = tail > 0 && r.pieces[tail - 1].kind == AdifPiece::Kind::Text &&
                           r.pieces[tail - 1].raw.find_first_not_of(" \t\r\n") == std::string::npos;
  const size_t before = endsInSpace ? tail - 1 : tail;
  auto piece = [&](const AdifPiece& p) {
    if (p.kind == AdifPiece::Kind::Text) out += p.raw;
    else if (!p.edited && !p.raw.empty()) out += p.raw;
    else out += FieldAnew(p, layout.to, inHeader);
  };
  for (size_t i = 0; i < before; ++i) piece(r.pieces[i]);
  for (size_t i = tail; i < r.pieces.size(); ++i) {
    // In ADI no lead is added when the output already ends in whitespace, so fields are not doubly
    // spaced.
    if (layout.to == AdifFormat::Adi && !out.empty() && IsSpace(out.back())) {
      // already apart
    } else {
      out += lead;
    }
    piece(r.pieces[i]);
  }
  // The held-back space follows the new fields. Without one, ADI adds a single blank between the
  // last new field and the end marker.
  if (endsInSpace) out += r.pieces[tail - 1].raw;
  else if (layout.to == AdifFormat::Adi && tail < r.pieces.size()) out += " ";
  out += r.end.empty() ? missingEnd : r.end;
}

// An ADI header puts each field on its own line; an ADI record stays on one line with a blank
// after each field.
void AppendOtherForm(std::string& out, const AdifRecord& r, const AdifLayout& layout, bool inHeader) {
  for (const AdifPiece& p : r.pieces) {
    if (p.kind != AdifPiece::Kind::Field) continue;
    if (layout.to == AdifFormat::Adi) {
      out += AdiField(p.name, p.value, p.type);
      out += inHeader ? layout.lineEnd : std::string(" ");
    } else {
      out += (inHeader ? "    " : "    ") + AdxElement(p, inHeader) + layout.lineEnd;
    }
  }
}

}  // namespace

bool DescriptorSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = std::strerror(errno);
      return false;
    }
    // A short write moves past the bytes written and loops until every byte is out; EINTR retries
    // the same bytes.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string AdiField(std::string_view name, std::string_view value, std::string_view type) {
  // LENGTH is the byte count, so "W1AW" gives "<CALL:4>W1AW" and a two-byte UTF-8 character counts
  // as 2.
  std::string f = "<" + std::string(name) + ":" + std::to_string(value.size());
  if (!type.empty()) f += ":" + std::string(type);
  return f + ">" + std::string(value);
}

void AppendAdifHeader(std::string& out, const AdifHeader& h, const AdifLayout& layout) {
  if (layout.from == layout.to) {
    // An ADI file read without a header gets none; in ADX the header's pieces and end are written
    // whatever present says.
    if (!h.present && layout.to == AdifFormat::Adi) return;
    AppendSameForm(out, h.fields, layout, true, "");
    return;
  }
  const std::string& nl = layout.lineEnd;
  if (layout.to == AdifFormat::Adi) {
    out += "ADIF written by Kestrel" + nl;
    AppendOtherForm(out, h.fields, layout, true);
    out += "<EOH>" + nl;
  } else {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nl + "<ADX>" + nl + "  <HEADER>" + nl;
    AppendOtherForm(out, h.fields, layout, true);
    out += "  </HEADER>" + nl + "  <RECORDS>" + nl;
  }
}

void AppendAdifRecord(std::string& out, const AdifRecord& r, const AdifLayout& layout) {
  if (layout.from == layout.to) {
    // A record read without its end gets "<EOR>" and the line end in ADI, or "</RECORD>" in ADX.
    AppendSameForm(out, r, layout, false, layout.to == AdifFormat::Adi ? "<EOR>" + layout.lineEnd : "</RECORD>");
    return;
  }
  if (layout.to == AdifFormat::Adi) {
    AppendOtherForm(out, r, layout, false);
    out += "<EOR>" + layout.lineEnd;
  } else {
    out += "    <RECORD>" + layout.lineEnd;
    for (const AdifPiece& p : r.pieces)
      if (p.kind == AdifPiece::Kind::Field) out += "      " + AdxElement(p, false) + layout.lineEnd;
    out += "    </RECORD>" + layout.lineEnd;
  }
}

void AppendAdifTrailing(std::string& out, const std::string& trailing, const AdifLayout& layout) {
  if (layout.from == layout.to) {
    // The trailing text is copied as read. Converting to ADI adds nothing after the last "<EOR>".
    out += trailing;
    return;
  }
  if (layout.to == AdifFormat::Adx) out += "  </RECORDS>" + layout.lineEnd + "</ADX>" + layout.lineEnd;
}

}  // namespace kestrel
