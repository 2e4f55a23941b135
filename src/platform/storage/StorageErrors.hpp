#pragma once
// The errors of the storage layer. Each names the file or folder concerned and the reason, on one
// line, so the program can show it to the player as it is.

#include <stdexcept>
#include <string>

namespace storage {

// The stored settings could not be opened, created or saved.
class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

// The persistent data folder could not be resolved, created or written to.
class DataFolderError : public std::runtime_error {
 public:
  explicit DataFolderError(const std::string& message) : std::runtime_error(message) {}
};

// A whole-file write did not complete; the previous file, if any, is unchanged.
class FileWriteError : public std::runtime_error {
 public:
  explicit FileWriteError(const std::string& message) : std::runtime_error(message) {}
};

// An existing file could not be read back.
class FileReadError : public std::runtime_error {
 public:
  explicit FileReadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace storage
