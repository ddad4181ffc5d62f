/*
 * Turns progress events into output on one stream, in a way fixed at construction. On a terminal
 * Show redraws a single line and Clear wipes it, with FShown telling whether there is a line to
 * wipe. On other outputs Show appends whole lines, and FTenths holds back steps that stay in the
 * tenth last written. Both ways take their text from BarLine.
 */
#include "ConsoleProgress.h"

#include "rtl/SysUtils.h"
#include "win/MessageSink.h"

#include <ostream>

namespace {

// One line of printable text: line breaks and escapes never reach the terminal.
std::string OneLine(const std::string& text) {
    std::string safe = SafeTerminalText(text);
    for (char& c : safe)
        if (c == '\n' || c == '\t') c = ' ';
    return safe;
}

std::string Cut(const std::string& text, int width) {
    // A width below 1 means no limit.
    if (width < 1 || Utf8Length(text) <= static_cast<size_t>(width)) return text;
    return Utf8Left(text, static_cast<size_t>(width));
}

}  // namespace

std::string TConsoleProgress::BarLine(const TProgressState& State, int Width) {
    std::string line;
    if (State.Max > 0) {
        // Position 5 of 10 gives 50 percent and 10 of the 20 cells; capping at Max keeps cells -
        // filled from going negative.
        int pos = std::min(State.Position, State.Max);
        int percent = pos * 100 / State.Max;
        const int cells = 20;
        int filled = pos * cells / State.Max;
        line = "[" + std::string(static_cast<size_t>(filled), '#') +
               std::string(static_cast<size_t>(cells - filled), ' ') + "] ";
        std::string p = std::to_string(percent);
        line += std::string(3 - std::min<size_t>(3, p.size()), ' ') + p + "%  " + std::to_string(State.Position) + "/" +
                std::to_string(State.Max);
    } else {
        line = "[" + std::to_string(State.Position) + "]";
    }
    if (State.Cancelled) line += "  cancelled";
    std::string what = OneLine(State.Caption);
    std::string text = OneLine(State.Text);
    if (!text.empty()) what += what.empty() ? text : ": " + text;
    if (!what.empty()) line += "  " + what;
    return Cut(line, Width);
}

void TConsoleProgress::Clear() {
    if (!FTerminal || !FShown) return;
    FErr << "\r\x1b[K";
    FErr.flush();
    FShown = false;
}

void TConsoleProgress::Show(TProgressEvent Event, const TProgressState& State) {
    if (FTerminal) {
        if (Event == TProgressEvent::Close) {
            Clear();
            return;
        }
        // The line is erased before it is drawn, and the bar stops one column short so that the
        // terminal does not wrap.
        FErr << "\r\x1b[K" << BarLine(State, FWidth - 1);
        FErr.flush();
        FShown = true;
        return;
    }
    // Not a terminal: a line now and then, never one per step.
    if (Event == TProgressEvent::Close || Event == TProgressEvent::Text) {
        if (Event == TProgressEvent::Close) FTenths = -1;
        return;
    }
    int tenths = State.Max > 0 ? std::min(State.Position, State.Max) * 10 / State.Max : 0;
    // A value outside 0 to 10, so the first step after a cancel is written and the following ones
    // are held back.
    if (State.Cancelled) tenths = -2;
    if (Event == TProgressEvent::Step && tenths == FTenths) return;
    FTenths = tenths;
    FErr << BarLine(State, FWidth) << "\n";
}
