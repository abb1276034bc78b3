// Lines from a stream of bytes that arrives in pieces: ended by LF, CR LF or CR, each handed
// over whole however the pieces cut it. A line longer than the cap is not kept: it is handed
// over once, empty and marked as too long, and its bytes up to its end are skipped, so memory
// stays flat on any input.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kestrel {

class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxLine = 64 * 1024;
  explicit LineReader(std::size_t maxLine = kDefaultMaxLine) : max_(maxLine) {}
  std::size_t maxLine() const { return max_; }

  // Calls onLine(std::string_view line, bool tooLong) for every line that `chunk` completes.
  template <class OnLine>
  void Feed(std::string_view chunk, OnLine&& onLine) {
    while (!chunk.empty()) {
      if (afterCr_) {  // a CR ended the last line: an LF right after it belongs to that end
        afterCr_ = false;
        if (chunk.front() == '\n') {
          chunk.remove_prefix(1);
          continue;
        }
      }
      const std::size_t end = LineEnd(chunk);
      const std::string_view part = chunk.substr(0, end);
      if (end == std::string_view::npos) {
        Keep(part, onLine);
        return;
      }
      if (!tooLong_) {
        if (pending_.empty() && part.size() <= max_) {
          onLine(part, false);
        } else {
          Keep(part, onLine);
          if (!tooLong_) onLine(std::string_view(pending_), false);
        }
      }
      pending_.clear();
      tooLong_ = false;
      afterCr_ = chunk[end] == '\r';
      chunk.remove_prefix(end + 1);
    }
  }

  // Hands over a last line that had no line end.
  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (!tooLong_ && !pending_.empty()) onLine(std::string_view(pending_), false);
    pending_.clear();
    tooLong_ = false;
    afterCr_ = false;
  }

 private:
  // The first LF or CR of the text, or npos.
  static std::size_t LineEnd(std::string_view text) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    const std::size_t upTo = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    const void* cr = std::memchr(text.data(), '\r', upTo);
    if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    return lf ? upTo : std::string_view::npos;
  }

  // Keeps a part of the line not yet ended, or marks the line too long once it is.
  template <class OnLine>
  void Keep(std::string_view part, OnLine& onLine) {
    if (tooLong_) return;
    if (pending_.size() + part.size() > max_) {
      tooLong_ = true;
      pending_.clear();
      pending_.shrink_to_fit();
      onLine(std::string_view(), true);
      return;
    }
    pending_.append(part);
  }

  std::size_t max_;
  std::string pending_;  // the line begun in an earlier piece
  bool tooLong_ = false;  // the line under way was reported too long; its rest is skipped
  bool afterCr_ = false;
};

}  // namespace kestrel
