#pragma once
// The console's message sink: every box is printed to the error stream, and questions are answered
// from the command line (--yes, --no) or with the box's default button. Nothing is asked
// interactively.

#include "win/MessageSink.h"

#include <iosfwd>

enum class TConsoleAnswers { Default, Yes, No };

class TConsoleMessageSink : public TMessageSink {
public:
    TConsoleMessageSink(std::ostream& err, TConsoleAnswers answers) : FErr(err), FAnswers(answers) {}
    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
    // The answer to a box under the policy.
    static int Choose(unsigned flags, TConsoleAnswers answers);

private:
    std::ostream& FErr;
    TConsoleAnswers FAnswers;
};
