#pragma once
// Running other programs: always an argument vector, never a shell, so that no file or printer
// name can change what runs.

#include <string>
#include <string_view>
#include <vector>

struct TProcessResult {
    int ExitCode = -1;   // the exit status; -1 when the program ended by a signal
    std::string Output;  // what it wrote to its output
    std::string Errors;  // what it wrote to its error output
};

// The full name of Program: a name with "/" as it is, else the first executable of that name on
// PATH; "" when there is none.
std::string FindProgram(std::string_view Program);

// Runs Argv[0] (found as FindProgram finds it) with the other elements as its arguments, its input
// empty, and waits for it; its output and error output are collected. Raises EOSError when the
// program is not found or cannot be started.
TProcessResult RunProgram(const std::vector<std::string>& Argv);

// Runs the program as RunProgram does but on the caller's own input and outputs (a viewer the user
// works with), waits for it and returns its exit status (-1 after a signal).
int RunProgramAttached(const std::vector<std::string>& Argv);
