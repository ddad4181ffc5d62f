#pragma once
// Printing and previewing report files: the printer list from CUPS, printing through lp, and the
// host's viewer for previews. Programs run with an argument vector, never through a shell.
//
// The list of printers itself is the one of win/Printers.h: the host configures it, or has it
// filled from CUPS (LoadSystemPrinters). Index -1 is the default printer everywhere.

#include "win/Printers.h"

#include <functional>
#include <string>
#include <vector>

// Fills the printer list with the CUPS destinations when the program lpstat is on PATH ("lpstat -e"
// for the destinations, "lpstat -d" for the default one). Returns False and leaves the list as it
// was when lpstat is not there (Problem empty) or fails (Problem says why).
bool LoadSystemPrinters(std::string& Problem);

// The default printer: the CUPS default after LoadSystemPrinters ("" when CUPS has none: lp then
// chooses), else the first printer of the list, else "".
std::string DefaultPrinterName();
// Forgets the CUPS default (the configured list's rule applies again).
void ResetDefaultPrinter();
// The name of printer Index; -1 gives DefaultPrinterName(). EListError outside the list.
std::string PrinterNameOfIndex(int Index);

// Copies clamped to 1..32767.
int ClampCopies(int Copies);

// Prints the file with "lp [-d PRINTER] -n COPIES -- FILE" and waits for lp to take it (the file
// may go once this returns). PrinterName "" is the default printer. Raises EInOutError for a
// missing file, EOSError when lp is not there or refuses the job (with what lp said).
void PrintFile(const std::string& FileName, const std::string& PrinterName, int Copies);

// Previews go to the host's viewer. Without a hook PreviewFile raises EInvalidOperation.
using TPreviewHook = std::function<void(const std::string& FileName)>;
void SetPreviewHook(TPreviewHook Hook);
void PreviewFile(const std::string& FileName);

// Runs a viewer: Command is the program and its first arguments, the file is added as the last
// one; the viewer works on the caller's terminal and is waited for. EOSError when it cannot start
// or exits with a failure.
void RunViewer(const std::vector<std::string>& Command, const std::string& FileName);
// A viewer option split into words at blanks (no quoting, no shell).
std::vector<std::string> SplitCommandWords(const std::string& Command);
