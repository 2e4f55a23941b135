#pragma once
// The program: reads the command line, prepares the data folder, the log and the stored
// settings, then runs the game in a window or headless.
//
// Exit status: 0 when the run succeeded, 2 on bad arguments or an unreadable script (one line
// on the error stream), 1 with a message when the run itself failed (a scene the game asked for
// that does not load ends the run so). A headless run asked to stop by SIGTERM or SIGINT ends
// as one that quits: after its frame, with its teardown, exit status 0.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
