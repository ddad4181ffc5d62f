#pragma once
// The host program: its executable and its folder. The folder is where the settings files live;
// the host may name another one (its --home option), so that tests run in a temporary folder.

#include <string>

// The full name of the running executable.
std::string HostProgramFileName();
// The host program's folder without a trailing separator: the folder set by SetHostProgramFolder,
// else the executable's folder.
std::string HostProgramFolder();
// Sets the host program's folder (made absolute and normalised); an empty text restores the
// executable's folder.
void SetHostProgramFolder(const std::string& folder);
// The program's title: the executable's file name without extension.
std::string HostProgramTitle();
