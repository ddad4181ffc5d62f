#pragma once
// The console's message sink: every box is printed to the error stream. A question is answered from
// the command line (--yes, --no); without either, the operator is asked at a prompt when the input
// is a terminal, and otherwise the box's default button is taken.

#include "win/MessageSink.h"

#include <functional>
#include <iosfwd>

enum class TConsoleAnswers { Default, Yes, No };

class TConsoleMessageSink : public TMessageSink {
public:
    // In is read for prompts only when Interactive is set.
    TConsoleMessageSink(std::ostream& err, TConsoleAnswers answers, std::istream* in = nullptr,
                        bool interactive = false)
        : FErr(err), FAnswers(answers), FIn(in), FInteractive(interactive && in != nullptr) {}
    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
    // The answer to a box under the policy (no prompt).
    static int Choose(unsigned flags, TConsoleAnswers answers);
    // The button an operator's reply names: a button name or its first letter, without case; the
    // default button for an empty reply; 0 when the reply names none of the box's buttons.
    static int ButtonOfReply(unsigned flags, const std::string& reply);
    // Whether questions are asked at a prompt.
    bool Interactive() const { return FInteractive && FAnswers == TConsoleAnswers::Default; }
    // Called before anything is printed (the progress bar leaves its line).
    std::function<void()> BeforeOutput;
    // How many error or warning notices (boxes with one button) were shown so far.
    int Alerts() const { return FAlerts; }

private:
    std::ostream& FErr;
    TConsoleAnswers FAnswers;
    std::istream* FIn;
    bool FInteractive;
    int FAlerts = 0;
};
