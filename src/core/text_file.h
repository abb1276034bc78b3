// Text files read and written whole, line by line, as the program's string lists do.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrel {

// A file that cannot be read or written; the message names the file.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits text into lines at CR LF, LF or CR. A final line end does not start another line.
std::vector<std::string> SplitLines(const std::string& text);

bool FileExists(const std::string& path);

// Reads a whole file into lines (any of the usual line ends), bytes unchanged (Latin-1).
// Throws FileError when the file is missing or cannot be read.
std::vector<std::string> LoadLines(const std::string& path);

// Writes the lines, each ended by CR LF, replacing the file atomically: the text goes to a
// temporary file of its own in the same folder (".<name>.XXXXXX", created exclusively), is
// flushed to disk and then renamed over the old file, so a crash, a full disk or another
// program saving at the same time never leaves half a file or a mix. A symbolic link is saved
// through: its target is replaced and the link stays. The file keeps its permissions; a
// read-only file is refused. Throws FileError on failure (the old file is then left as it was).
void SaveLines(const std::string& path, const std::vector<std::string>& lines);
// The same for a text written as it is (a picture, a document).
void SaveText(const std::string& path, const std::string& text);
// A text written to a path the user names for output: a file is saved as SaveText saves it; a
// character device or a pipe (/dev/stdout, a FIFO), which cannot be replaced, is written
// straight into. Throws FileError on failure.
void WriteOutput(const std::string& path, const std::string& text);

// Removes what saves of these files left behind when the program was killed in the middle of
// one (".<name>.XXXXXX" in the folder). Only safe while no other program saves them.
void RemoveLeftTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

// Joins a folder and a file name.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder a path lies in: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

}  // namespace kestrel
