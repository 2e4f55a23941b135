#pragma once
// Starting an outside program (the desktop's opener of addresses) without a shell.
//
// SpawnDetached runs argv[0], found on PATH, with the given arguments through posix_spawnp —
// the arguments reach the program as they are, never through a shell — and does not wait for
// it: a background thread reaps it when it exits. Returns false (and logs a warning) when the
// program could not be started.

#include <functional>
#include <string>
#include <vector>

namespace sdk {

using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace sdk
