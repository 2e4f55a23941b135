#pragma once
// Whole-file writes that a crash cannot tear, and reading such a file back.
//
// WriteFileAtomically writes the bytes to a new, uniquely named file beside the target, flushes it
// to the disk, renames it over the target and flushes the folder. Whenever the process or the
// machine stops, the target holds either its old content or the new one, never a mix. On failure
// the temporary file is removed and FileWriteError names the path and the reason.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content of the file, or nullopt when there is no such file. Throws FileReadError when
// the file exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The whole content of a file that comes from outside the program (named on the command line or
// found in the data folder), or nullopt when there is no such file. Only a regular file of at most
// maxBytes is read: a folder, a device, a FIFO or a socket is refused without reading from it (so
// "/dev/zero" cannot exhaust memory and a FIFO cannot block), and so is a larger file. Throws
// FileReadError naming the file and saying which rule it broke, or why it could not be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// Writes the bytes to a new file at `path` and flushes it and its folder to the disk. Returns false,
// without touching anything, when something of that name exists already, so no file is ever
// replaced. Throws FileWriteError naming the path when the file cannot be made or written; a
// partly written file is removed.
bool CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes);

// Removes, from `folder`, the temporary files that whole-file writes of processes that are no
// longer running left behind. A temporary file of a running process, this one included while its
// write is under way, is kept, and so is every file whose name is not exactly the temporary-name
// form. Returns how many were removed; a file that cannot be removed is left (this is a clean-up,
// never a reason to fail).
size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace storage
