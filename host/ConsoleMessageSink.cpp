/*
 * Prints each message box to the error stream and returns the button that answers it. MessageBox
 * takes the policy's answer from Choose first, then, for a question in interactive use, lets a
 * reply matched by ButtonOfReply replace it. Boxes with a single button are never prompted for.
 */
#include "ConsoleMessageSink.h"

#include "rtl/SysUtils.h"

#include <istream>
#include <ostream>

int TConsoleMessageSink::Choose(unsigned flags, TConsoleAnswers answers) {
    // The ids are tried in order of preference and the box's own default is the fallback: under No
    // an abort/retry/ignore box gives IDABORT, while a box with only OK still gives IDOK.
    auto first = [&](std::initializer_list<int> ids) {
        for (int id : ids)
            if (OffersButton(flags, id)) return id;
        return DefaultButtonOf(flags);
    };
    switch (answers) {
        case TConsoleAnswers::Yes:
            return first({IDYES, IDOK, IDRETRY});
        case TConsoleAnswers::No:
            return first({IDNO, IDCANCEL, IDABORT});
        default:
            return DefaultButtonOf(flags);
    }
}

int TConsoleMessageSink::ButtonOfReply(unsigned flags, const std::string& reply) {
    std::string r = LowerCase(Trim(reply));
    if (r.empty()) return DefaultButtonOf(flags);
    for (int id : ButtonsOf(flags)) {
        std::string name = LowerCase(ButtonName(id));
        if (r == name || (r.size() == 1 && r[0] == name[0])) return id;
    }
    // Button ids start at 1, so 0 can mean no match, and MessageBox then asks again.
    return 0;
}

int TConsoleMessageSink::MessageBox(const TMessageBoxCall& call) {
    if (BeforeOutput) BeforeOutput();
    FErr << DescribeMessageBox(call);
    std::vector<int> buttons = ButtonsOf(call.Flags);
    unsigned icon = call.Flags & MB_ICONMASK;
    if (buttons.size() == 1 && (icon == MB_ICONERROR || icon == MB_ICONWARNING)) ++FAlerts;
    int answer = Choose(call.Flags, FAnswers);
    // With --yes or --no Interactive is false, so the answer from Choose stands.
    if (buttons.size() > 1 && Interactive()) {
        std::string choices;
        for (int id : buttons) choices += (choices.empty() ? "" : "/") + ButtonName(id);
        for (;;) {
            FErr << "Answer (" << choices << ", Enter for " << ButtonName(DefaultButtonOf(call.Flags)) << "): ";
            FErr.flush();
            std::string reply;
            if (!std::getline(*FIn, reply)) {
                // The input ended: the default, as without a terminal.
                FErr << "\n";
                answer = DefaultButtonOf(call.Flags);
                break;
            }
            if (int id = ButtonOfReply(call.Flags, reply)) {
                answer = id;
                break;
            }
        }
    }
    if (buttons.size() > 1) FErr << "Answer: " << ButtonName(answer) << "\n";
    FErr.flush();
    return answer;
}

void TConsoleMessageSink::Beep(unsigned) {}
