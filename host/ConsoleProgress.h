#pragma once
// The progress window on the terminal. On a terminal the bar is redrawn in place on one line of
// the error output; elsewhere (a pipe, a log file) a line is written when a window opens or starts
// again, at every tenth of the way and when it closes.

#include "libs/DedErarUzav.h"

#include <iosfwd>
#include <string>

class TConsoleProgress {
public:
    TConsoleProgress(std::ostream& Err, bool Terminal, int Width = 80)
        : FErr(Err), FTerminal(Terminal), FWidth(Width) {}
    void Show(TProgressEvent Event, const TProgressState& State);
    // Takes the bar off its line before other output goes to the terminal; it comes back with the
    // next step.
    void Clear();
    // The bar line for a state: "[#####     ]  50%  5/10  caption: text", cut to Width.
    static std::string BarLine(const TProgressState& State, int Width);

private:
    std::ostream& FErr;
    bool FTerminal;
    int FWidth;
    bool FShown = false;  // a bar is on the line
    int FTenths = -1;     // the last tenth written (not on a terminal)
};
