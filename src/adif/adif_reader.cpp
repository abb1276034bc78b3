/*
 * Reads ADIF logs in ADI or ADX form from a byte source, one record at a time. Each record is kept
 * as pieces, fields and the text between them, with their raw bytes, so the file can be written
 * back as it stood. Underneath is one growing buffer with a read position: Fill reads ahead in
 * chunks, Find and FindText search, and Take consumes. ReadHeader must come before Next; in ADI it
 * may stash the first record when the file has no header. Faults are counted and the first ones
 * kept as text, and none of them stops the read.
 */
#include "adif/adif_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/xml_text.h"

namespace kestrel {
namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr size_t kLongestTag = 4096;     // an ADI specifier or an ADX tag
constexpr size_t kBinaryLook = 4096;     // NUL bytes here: binary data
constexpr size_t npos = std::string::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that begins with c, 0 when c begins none.
size_t SequenceLength(char c) {
  // Example: 0xE2 begins a 3-byte sequence, and a continuation byte 0x80..0xBF gives 0.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x80) return 1;
  if ((u & 0xE0) == 0xC0) return 2;
  if ((u & 0xF0) == 0xE0) return 3;
  if ((u & 0xF8) == 0xF0) return 4;
  return 0;
}

// Runs of text join the last Text piece so that text never splits into adjacent pieces, except
// after an empty text piece.
void AppendText(AdifRecord& r, std::string text) {
  if (text.empty()) return;
  if (!r.pieces.empty() && r.pieces.back().kind == AdifPiece::Kind::Text && !r.pieces.back().raw.empty()) {
    r.pieces.back().raw += text;
    return;
  }
  AdifPiece p;
  p.raw = std::move(text);
  r.pieces.push_back(std::move(p));
}

bool HasField(const AdifRecord& r) {
  for (const AdifPiece& p : r.pieces)
    if (p.kind == AdifPiece::Kind::Field) return true;
  return false;
}

// Record 0 or below stands for the header, giving "the header" or, for example, "record 3, field
// CALL".
std::string Where(long long record, const std::string& field) {
  std::string w = record > 0 ? "record " + std::to_string(record) : std::string("the header");
  if (!field.empty()) w += ", field " + field;
  return w;
}

}  // namespace

size_t StringSource::Read(char* to, size_t most) {
  // Returns 0 once every byte has been given, which Fill takes as the end of input.
  const size_t n = std::min(most, bytes_.size() - at_);
  std::memcpy(to, bytes_.data() + at_, n);
  at_ += n;
  return n;
}

size_t DescriptorSource::Read(char* to, size_t most) {
  // Reads interrupted by a signal are retried; any other failure is kept in error_ and returns 0,
  // so the reader sees it as the end of input.
  for (;;) {
    const ssize_t n = ::read(fd_, to, most);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    error_ = std::strerror(errno);
    return 0;
  }
}

AdifFormat AdifFormatOfName(std::string_view name) {
  // Only the last four characters decide, in any case: "log.adx" is ADX and everything else is
  // ADI.
  return name.size() >= 4 && UpperName(name.substr(name.size() - 4)) == ".ADX" ? AdifFormat::Adx : AdifFormat::Adi;
}

// ---- The buffer ----

bool AdifReader::Fill(size_t ahead) {
  // Reads until `ahead` bytes past pos_ are buffered or the source ends, and returns whether they
  // are.
  while (buf_.size() - pos_ < ahead && !eof_) {
    // The consumed prefix is dropped only once it is over a chunk and over half the buffer, so
    // erasing stays rare. Dropping it shifts every index, which is why callers hold offsets from
    // pos_ across a Fill.
    if (pos_ > kChunk && pos_ > buf_.size() / 2) {
      buf_.erase(0, pos_);
      consumed_ += static_cast<long long>(pos_);
      pos_ = 0;
    }
    const size_t old = buf_.size();
    buf_.resize(old + kChunk);
    const size_t n = in_.Read(buf_.data() + old, kChunk);
    buf_.resize(old + n);
    if (n == 0) eof_ = true;
  }
  return buf_.size() - pos_ >= ahead;
}

size_t AdifReader::Find(char c) {
  for (size_t from = pos_;;) {
    const size_t at = buf_.find(c, from);
    if (at != npos) return at;
    from = buf_.size();
    // The search resumes where it stopped, kept relative to pos_ because Fill may erase the
    // prefix.
    const size_t keep = from - pos_;
    if (!Fill(keep + 1)) return npos;
    from = pos_ + keep;  // the buffer may have moved
  }
}

size_t AdifReader::FindText(std::string_view text) {
  for (size_t from = pos_;;) {
    Fill(from - pos_ + text.size());
    for (size_t i = from; i + text.size() <= buf_.size(); ++i)
      if (UpperName(std::string_view(buf_).substr(i, text.size())) == text) return i;
    if (eof_) return npos;
    // The next scan starts text.size() bytes before the old end, so a match split across the
    // refill is still found.
    const size_t keep = buf_.size() - pos_ - std::min(buf_.size() - pos_, text.size());
    Fill(buf_.size() - pos_ + 1);
    from = pos_ + keep;
  }
}

// end is an absolute buffer index and must be taken after the last Fill, which may shift the
// buffer.
std::string AdifReader::Take(size_t end) {
  std::string s = buf_.substr(pos_, end - pos_);
  pos_ = end;
  return s;
}

// Every fault is counted, but only the first kKeptAdifProblems are kept as text.
void AdifReader::Problem(long long record, const std::string& where, const std::string& what) {
  ++problemCount_;
  if (problems_.size() < kKeptAdifProblems) problems_.push_back(Where(record, where) + ": " + what);
}

// ---- ADI ----

bool AdifReader::ReadAdiField(AdifRecord& r, size_t gt) {
  // The record being read has not been numbered yet, so its number is one past records_.
  const long long number = records_ + 1;
  const std::string inner = buf_.substr(pos_ + 1, gt - pos_ - 1);
  const size_t colon = inner.find(':');
  // Returning false makes the caller keep the '<' as text; a specifier without a name or a length
  // is no field.
  if (colon == npos || colon == 0) return false;
  const std::string name = inner.substr(0, colon);
  for (char c : name)
    if (IsSpace(c) || c == '<' || c == ',' || c == '{' || c == '}') return false;
  const size_t colon2 = inner.find(':', colon + 1);
  const std::string length = inner.substr(colon + 1, colon2 == npos ? npos : colon2 - colon - 1);
  const std::string type = colon2 == npos ? std::string() : inner.substr(colon2 + 1);
  // With at most twelve digits, stoull cannot go out of range.
  if (length.empty() || length.size() > 12) return false;
  for (char c : length)
    if (!IsDigit(c)) return false;
  const unsigned long long declared = std::stoull(length);
  const std::string upper = UpperName(name);
  if (declared > kLongestAdifField) {
    Problem(number, upper, "its length " + length + " is more than any field has (at most 1 MiB); the specifier is "
                               "kept as text");
    return false;
  }
  const size_t start = gt + 1 - pos_;  // offsets from pos_, which Fill may move
  const size_t bytes = static_cast<size_t>(declared);
  // One byte past the data is fetched so that fits can see what follows it.
  Fill(start + bytes + 1);
  size_t end = start + bytes;  // offset of the data's end
  bool mended = false;
  if (buf_.size() - pos_ < end) {
    end = buf_.size() - pos_;
    Problem(number, upper, "its length " + length + " runs past the end of the file; the field ends there");
    mended = true;  // written anew with its true length, so that nothing after it is swallowed
  } else {
    // Bytes, as ADIF counts; characters where the data holds UTF-8 and bytes would cut a
    // character or run into what follows.
    auto fits = [&](size_t e) {
      const size_t i = pos_ + e;
      return i == buf_.size() || buf_[i] == '<' || IsSpace(buf_[i]);
    };
    // Example: <NAME:4>José< holds 5 bytes. The byte count ends inside é (a continuation byte), so
    // the 4 are counted as characters, J, o, s and é, giving 5 bytes that end at '<' and fit.
    const bool cut = pos_ + end < buf_.size() && IsContinuation(buf_[pos_ + end]);
    if (cut || !fits(end)) {
      size_t e = start;
      bool whole = true;
      // Counting stops at a byte that begins no UTF-8 sequence, a sequence that runs past the
      // buffer or a bad continuation; then the byte count stands.
      for (size_t chars = 0; chars < bytes && whole; ++chars) {
        // Fetches up to four bytes of the next character and one byte more for fits.
        Fill(e + 4 + 1);
        const size_t n = pos_ + e < buf_.size() ? SequenceLength(buf_[pos_ + e]) : 0;
        if (n == 0 || pos_ + e + n > buf_.size()) whole = false;
        for (size_t k = 1; whole && k < n; ++k) whole = IsContinuation(buf_[pos_ + e + k]);
        e += n;
      }
      Fill(e + 1);
      // The character count is taken only when every character was whole, it ends somewhere else
      // and what follows it fits.
      if (whole && e != end && fits(e)) {
        end = e;
        ++charCounted_;
      }
    }
  }
  AdifPiece p;
  p.kind = AdifPiece::Kind::Field;
  p.name = upper;
  p.type = type;
  p.value = buf_.substr(pos_ + start, end - start);
  // raw keeps the specifier and the data exactly as read so they can be written back; value holds
  // only the data.
  p.raw = Take(pos_ + end);
  p.edited = mended;
  r.pieces.push_back(std::move(p));
  return true;
}

// Reads pieces into r until <EOR>, <EOH> or the end of input, and returns which of them stopped
// it.
AdifReader::Stop AdifReader::ReadAdiPieces(AdifRecord& r) {
  for (;;) {
    const size_t lt = Find('<');
    if (lt == npos) {
      AppendText(r, Take(buf_.size()));
      return Stop::End;
    }
    AppendText(r, Take(lt));
    // A specifier is looked for only within kLongestTag bytes of its '<'.
    Fill(kLongestTag);
    const size_t gt = buf_.find('>', pos_);
    // No '>', a tag that is too long or another '<' before the '>' means this '<' is plain text,
    // and scanning goes on past it.
    if (gt == npos || gt - pos_ > kLongestTag || buf_.find('<', pos_ + 1) < gt) {
      AppendText(r, Take(pos_ + 1));  // a "<" that begins no tag
      continue;
    }
    // EOR and EOH are matched in any case; their tag goes to r.end rather than into a piece.
    const std::string inner = UpperName(std::string_view(buf_).substr(pos_ + 1, gt - pos_ - 1));
    if (inner == "EOR" || inner == "EOH") {
      r.end = Take(gt + 1);
      return inner == "EOR" ? Stop::Eor : Stop::Eoh;
    }
    // A malformed specifier consumes only its '<', so the rest of it is then taken as text up to
    // the next '<'.
    if (!ReadAdiField(r, gt)) AppendText(r, Take(pos_ + 1));
  }
}

// ---- ADX ----

bool AdifReader::NextTag(std::string& text, Tag& tag) {
  // Puts the text before the next real tag into text and parses the tag into tag; returns false at
  // the end of input, with the remaining bytes in text.
  text.clear();
  for (;;) {
    const size_t lt = Find('<');
    if (lt == npos) {
      text += Take(buf_.size());
      return false;
    }
    text += Take(lt);
    // Nine bytes cover the longest opener, "<![CDATA[".
    Fill(9);
    const std::string_view at(buf_.data() + pos_, buf_.size() - pos_);
    // Comments, CDATA, processing instructions and other declarations pass into the text whole, up
    // to their closer; an unclosed one takes the rest of the file.
    const char* close = at.substr(0, 4) == "<!--" ? "-->" : at.substr(0, 9) == "<![CDATA[" ? "]]>"
                        : at.substr(0, 2) == "<?" ? "?>" : at.substr(0, 2) == "<!" ? ">" : nullptr;
    if (close) {  // a comment, a declaration: text
      const size_t end = FindText(close);
      if (end == npos) {
        text += Take(buf_.size());
        return false;
      }
      text += Take(end + std::strlen(close));
      continue;
    }
    Fill(kLongestTag);
    const size_t gt = buf_.find('>', pos_);
    if (gt == npos || gt - pos_ > kLongestTag) {
      text += Take(pos_ + 1);
      continue;
    }
    tag = Tag{};
    tag.raw = Take(gt + 1);
    std::string_view inner(tag.raw);
    inner.remove_prefix(1);
    inner.remove_suffix(1);
    // A leading '/' marks a closing tag and a trailing '/' an empty element; both are stripped
    // before the name is read.
    if (!inner.empty() && inner.front() == '/') {
      tag.closing = true;
      inner.remove_prefix(1);
    }
    if (!inner.empty() && inner.back() == '/') {
      tag.empty = true;
      inner.remove_suffix(1);
    }
    size_t i = 0;
    while (i < inner.size() && !IsSpace(inner[i])) ++i;
    tag.name = UpperName(inner.substr(0, i));
    // Attributes: NAME="value" or NAME='value'.
    while (i < inner.size()) {
      while (i < inner.size() && IsSpace(inner[i])) ++i;
      const size_t eq = inner.find('=', i);
      // Attribute parsing stops at the first attribute without a quoted value, and the attributes
      // read before it are kept.
      if (eq == std::string_view::npos || eq + 1 >= inner.size()) break;
      const char quote = inner[eq + 1];
      const size_t endq = inner.find(quote, eq + 2);
      if ((quote != '"' && quote != '\'') || endq == std::string_view::npos) break;
      std::string value;
      DecodeXmlText(inner.substr(eq + 2, endq - eq - 2), value);
      std::string name(inner.substr(i, eq - i));
      while (!name.empty() && IsSpace(name.back())) name.pop_back();
      tag.attributes.emplace_back(UpperName(name), value);
      i = endq + 1;
    }
    return true;
  }
}

void AdifReader::ReadAdxElement(AdifRecord& r, const Tag& start, long long number) {
  auto attribute = [&](const char* name) {
    for (const auto& [n, v] : start.attributes)
      if (n == name) return UpperName(v);
    return std::string();
  };
  std::string name = start.name;
  // APP elements are named APP_<PROGRAMID>_<FIELDNAME>. USERDEF takes its FIELDNAME inside a
  // record and USERDEF<FIELDID> in the header.
  if (name == "APP") name = "APP_" + attribute("PROGRAMID") + "_" + attribute("FIELDNAME");
  else if (name == "USERDEF") name = number > 0 ? attribute("FIELDNAME") : "USERDEF" + attribute("FIELDID");
  // A name ADI can carry: not empty, none of the characters that end or split a specifier.
  const bool named = !name.empty() && name.find_first_of(":<>,{} \t\r\n") == std::string::npos;
  // An element whose name ADI cannot carry is kept as text with a fault, so it is still written
  // back unchanged.
  auto keep = [&](AdifPiece&& p) {
    if (named) {
      r.pieces.push_back(std::move(p));
    } else {
      Problem(number, start.name, "<" + start.name + "> names no field it could be written as; kept as it stands");
      AppendText(r, p.raw);
    }
  };
  AdifPiece p;
  p.kind = AdifPiece::Kind::Field;
  p.name = name;
  p.type = attribute("TYPE");
  // An empty element such as <CALL/> becomes a field with an empty value.
  if (start.empty) {
    p.raw = start.raw;
    keep(std::move(p));
    return;
  }
  const size_t lt = Find('<');
  if (lt == npos) {
    Problem(number, name, "<" + start.name + "> is not closed");
    AppendText(r, start.raw + Take(buf_.size()));
    return;
  }
  const std::string content = Take(lt);
  // Fetches enough bytes to compare "</NAME>", whose length is the name's plus three.
  Fill(start.name.size() + 3);
  const std::string close = "</" + start.name + ">";
  if (UpperName(std::string_view(buf_).substr(pos_, close.size())) != close) {
    Problem(number, name, "it holds other elements; kept as it stands");
    AppendText(r, start.raw + content);
    return;
  }
  // Content with an unknown entity keeps its encoded form as the value.
  if (!DecodeXmlText(content, p.value)) {
    Problem(number, name, "an entity (\"&...;\") that is none of XML's; the text is kept as it stands");
    p.value = content;
  }
  // A header's user-defined field: its name, then its enumeration or range, as ADI writes it.
  if (number == 0 && start.name == "USERDEF") {
    // Example: content SIZE with ENUM {S,M,L} gives the value "SIZE,{S,M,L}".
    for (const auto& [n, v] : start.attributes)
      if ((n == "ENUM" || n == "RANGE") && !v.empty()) p.value += "," + v;
  }
  // raw is the start tag, the content and the closing tag exactly as read.
  p.raw = start.raw + content + Take(pos_ + close.size());
  keep(std::move(p));
}

// Reads child elements as fields until the matching close tag of endName; returns false when the
// input ends first.
bool AdifReader::ReadAdxChildren(AdifRecord& r, const char* endName, long long number) {
  std::string text;
  Tag t;
  while (NextTag(text, t)) {
    AppendText(r, text);
    // Only the matching close ends the parent, and its tag becomes the record's end text.
    if (t.closing && t.name == endName) {
      r.end = t.raw;
      return true;
    }
    if (t.closing) {
      Problem(number, "", "</" + t.name + "> closes nothing; kept as it stands");
      AppendText(r, t.raw);
      continue;
    }
    if (t.name == "ADX" || t.name == "HEADER" || t.name == "RECORDS" || t.name == "RECORD") {
      // The log's own structure is never a field, where it stands out of place.
      Problem(number, "", "<" + t.name + "> inside <" + endName + ">; kept as it stands");
      AppendText(r, t.raw);
      continue;
    }
    // Any other opening tag is read as one field element.
    ReadAdxElement(r, t, number);
  }
  AppendText(r, text);
  // Reaching the end without the close counts a fault, and everything read stays in r.
  Problem(number, "", std::string("<") + endName + "> is not closed: the file ends");
  return false;
}

// ---- Header and records ----

bool AdifReader::ReadHeader(AdifHeader& header) {
  header = AdifHeader{};
  // The first kBinaryLook bytes decide the line ending and whether the file is binary.
  Fill(kBinaryLook);
  // A CR before the first LF records that the file ends its lines with CRLF.
  if (const size_t nl = buf_.find('\n', pos_); nl != npos && nl > pos_ && buf_[nl - 1] == '\r') lineEnd_ = "\r\n";
  if (buf_.substr(pos_, kBinaryLook).find('\0') != npos) {
    Problem(0, "", "the file holds binary data (NUL bytes): it is no ADIF log");
    done_ = true;
    return false;
  }
  if (format_ == AdifFormat::Adi) {
    AdifRecord first;
    const Stop s = ReadAdiPieces(first);
    if (s == Stop::Eoh) {
      header.present = true;
      header.fields = std::move(first);
      return true;
    }
    // No header: what was read is the first record, or the file holds none.
    if (s == Stop::End && !HasField(first)) {
      for (const AdifPiece& p : first.pieces) trailing_ += p.raw;
      done_ = true;
      // An empty file gives no fault; a file with bytes but no field gives one.
      if (records_ == 0 && bytesRead() > 0) Problem(0, "", "no ADIF field in the file");
      return true;
    }
    // The first record was read while looking for a header; it is numbered and stashed so that the
    // next call to Next returns it.
    first.number = ++records_;
    if (s == Stop::End) Problem(first.number, "", "it has no <EOR>: the file ends there");
    stashed_ = std::move(first);
    haveStashed_ = true;
    done_ = s == Stop::End;
    return true;
  }
  // ADX: everything up to <RECORDS>; the <HEADER> element's children are its fields.
  std::string text;
  Tag t;
  AdifRecord& h = header.fields;
  while (NextTag(text, t)) {
    // After </HEADER>, what stands up to <RECORDS> is kept with the header's end.
    if (header.present) h.end += text;
    else AppendText(h, text);
    // Only the first <HEADER> opens the header's fields; text and tags after its close, up to
    // <RECORDS>, go to h.end.
    if (t.name == "HEADER" && !t.closing && !header.present) {
      header.present = true;
      AppendText(h, t.raw);
      ReadAdxChildren(h, "HEADER", 0);
      continue;
    }
    if (t.name == "RECORDS" && !t.closing) {
      // <RECORDS> ends the header and leaves the reader at the first record.
      if (header.present) h.end += t.raw;
      else h.end = t.raw;
      return true;
    }
    if (header.present) h.end += t.raw;
    else AppendText(h, t.raw);
  }
  Problem(0, "", "no <RECORDS> element: it is no ADX log");
  done_ = true;
  return false;
}

bool AdifReader::Next(AdifRecord& record) {
  // A stashed record is returned before done_ is looked at, because ReadHeader sets done_ when
  // that record ran to the end of the file.
  if (haveStashed_) {
    record = std::move(stashed_);
    haveStashed_ = false;
    return true;
  }
  if (done_) return false;
  record.Clear();
  if (format_ == AdifFormat::Adi) {
    for (;;) {
      const Stop s = ReadAdiPieces(record);
      if (s == Stop::Eor) {
        record.number = ++records_;
        return true;
      }
      if (s == Stop::Eoh) {  // a second header end among the records: text
        Problem(records_ + 1, "", "a second <EOH>; kept as it stands");
        // The misplaced <EOH> tag becomes plain text of this record, and reading goes on to its
        // <EOR>.
        AppendText(record, record.end);
        record.end.clear();
        continue;
      }
      done_ = true;
      // Text after the last <EOR> is kept in trailing_ and is not made a record.
      if (!HasField(record)) {
        for (const AdifPiece& p : record.pieces) trailing_ += p.raw;
        record.Clear();
        return false;
      }
      record.number = ++records_;
      Problem(record.number, "", "it has no <EOR>: the file ends there");
      return true;
    }
  }
  std::string text, lead;
  Tag t;
  while (NextTag(text, t)) {
    // Text and stray tags between records are put at the front of the next record.
    lead += text;
    if (t.name == "RECORD" && !t.closing) {
      record.number = ++records_;
      AppendText(record, lead + t.raw);
      ReadAdxChildren(record, "RECORD", record.number);
      return true;
    }
    if (t.name == "RECORDS" && t.closing) {
      // Everything after </RECORDS>, up to the end of the file, is trailing text.
      trailing_ = lead + t.raw;
      Fill(1);
      while (!eof_ || pos_ < buf_.size()) {
        trailing_ += Take(buf_.size());
        if (!Fill(1)) break;
      }
      done_ = true;
      return false;
    }
    Problem(records_ + 1, "", "<" + std::string(t.closing ? "/" : "") + t.name + "> stands between records; kept");
    lead += t.raw;
  }
  // Input that ends without </RECORDS> leaves what followed the last record in trailing_.
  trailing_ = lead + text;
  Problem(records_, "", "</RECORDS> is missing: the file ends");
  done_ = true;
  return false;
}

}  // namespace kestrel
