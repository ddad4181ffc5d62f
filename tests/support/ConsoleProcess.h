#pragma once
// The console run as a program, with its arguments as they are (no shell) and its input empty.

#include <string>
#include <vector>

struct TConsoleRun {
    int code = -1;  // -1 when it could not start or did not exit by itself
    std::string out, err;
};

// The folder of the built programs (QUILLON_BIN_DIR, else the current folder).
std::string ConsoleBinDir();
TConsoleRun RunConsole(const std::vector<std::string>& Args);
