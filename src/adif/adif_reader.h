// Reads an ADIF log record by record, in little memory whatever its size: ADI or ADX.
//
// Real logs break the rules, and what can be read is read; each fault is said once, with the
// record's number and the field, and no record is lost or garbled:
//  - a field's LENGTH counted in characters where the data holds UTF-8 (as some programs
//    write it) is read as characters when bytes would cut a character or run into the next
//    field, and counted;
//  - a LENGTH past the end of the file takes what is there; one longer than any field
//    (kLongestAdifField) is no field: its specifier stays as text;
//  - the last record without "<EOR>" is a record all the same;
//  - text between fields (line ends, comments, stray words) is kept as it stands;
//  - a file of binary data (NUL bytes in its first 4 KiB) is no ADIF file.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "adif/adif_record.h"

namespace kestrel {

// Where the bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `most` bytes into `to`; 0 at the end (or when reading failed: error() says why).
  virtual size_t Read(char* to, size_t most) = 0;
  virtual std::string error() const { return {}; }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* to, size_t most) override;

 private:
  std::string bytes_;
  size_t at_ = 0;
};

// A file descriptor (a file, a pipe, standard input); it is not closed here.
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  size_t Read(char* to, size_t most) override;
  std::string error() const override { return error_; }

 private:
  int fd_;
  std::string error_;
};

// The longest field read (ADIF's fields are short; a comment is a few hundred bytes).
inline constexpr size_t kLongestAdifField = 1 << 20;
// The faults kept to be said; the others are counted.
inline constexpr size_t kKeptAdifProblems = 20;

class AdifReader {
 public:
  AdifReader(ByteSource& in, AdifFormat format) : in_(in), format_(format) {}

  // Reads the header, when the file has one; call it first. False when the source is no
  // ADIF log at all (binary data, or an ADX file without its elements): problems() says why.
  bool ReadHeader(AdifHeader& header);
  // The next record; false at the end of the log.
  bool Next(AdifRecord& record);
  // What stands after the last record (a line end; ADX's closing elements).
  const std::string& trailing() const { return trailing_; }

  // "record 12, field NAME: ...", the first kKeptAdifProblems of them; problemCount() counts all.
  const std::vector<std::string>& problems() const { return problems_; }
  long long problemCount() const { return problemCount_; }
  // Fields whose LENGTH counted characters, not bytes.
  long long charCountedFields() const { return charCounted_; }
  long long bytesRead() const { return consumed_ + static_cast<long long>(pos_); }
  // The file's line end ("\r\n" or "\n"), for what is written into it.
  const std::string& lineEnd() const { return lineEnd_; }

 private:
  // ---- The buffer ----
  bool Fill(size_t ahead);  // at least `ahead` bytes after pos_, unless the source ends
  size_t Find(char c);      // the index of c from pos_ on, or npos at the end of the source
  size_t FindText(std::string_view text);  // case-insensitive
  std::string Take(size_t end);            // the bytes from pos_ to `end`, moving on
  void Problem(long long record, const std::string& where, const std::string& what);

  // ---- ADI ----
  enum class Stop { Eor, Eoh, End };
  // Reads pieces into `r` up to <EOR>, <EOH> or the end of the source.
  Stop ReadAdiPieces(AdifRecord& r);
  bool ReadAdiField(AdifRecord& r, size_t lt);  // at a "<": one field, or false (not a field)

  // ---- ADX ----
  struct Tag {
    std::string raw, name;  // name upper case
    bool closing = false, empty = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names upper case
  };
  // The text up to the next tag (kept in `text`) and the tag; false at the end.
  bool NextTag(std::string& text, Tag& tag);
  // An element's content and end after its start tag `start`: a field piece; false when it is
  // not one (nested elements, no end) and the raw bytes become text.
  void ReadAdxElement(AdifRecord& r, const Tag& start, long long number);
  bool ReadAdxChildren(AdifRecord& r, const char* endName, long long number);

  ByteSource& in_;
  AdifFormat format_;
  std::string buf_;
  size_t pos_ = 0;
  long long consumed_ = 0;  // bytes dropped from the front of buf_
  bool eof_ = false;
  long long records_ = 0;
  AdifRecord stashed_;      // the first record, read while looking for a header
  bool haveStashed_ = false;
  bool done_ = false;
  std::string trailing_;
  std::string lineEnd_ = "\n";
  std::vector<std::string> problems_;
  long long problemCount_ = 0;
  long long charCounted_ = 0;
};

// The format a file's name says: ".adx" is ADX, anything else ADI.
AdifFormat AdifFormatOfName(std::string_view name);

}  // namespace kestrel
