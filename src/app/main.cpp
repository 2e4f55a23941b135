/*
 * Turns RunProgram's result into the process's exit status.
 */
#include "app/Program.hpp"

#include <iostream>

int main(int argc, char** argv) {
  // Skips argv[0], the program's name.
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunProgram(args, std::cout, std::cerr);
}
