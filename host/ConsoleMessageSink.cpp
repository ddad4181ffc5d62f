#include "ConsoleMessageSink.h"

#include <ostream>

int TConsoleMessageSink::Choose(unsigned flags, TConsoleAnswers answers) {
    auto first = [&](std::initializer_list<int> ids) {
        for (int id : ids)
            if (OffersButton(flags, id)) return id;
        return DefaultButtonOf(flags);
    };
    switch (answers) {
    case TConsoleAnswers::Yes: return first({IDYES, IDOK, IDRETRY});
    case TConsoleAnswers::No: return first({IDNO, IDCANCEL, IDABORT});
    default: return DefaultButtonOf(flags);
    }
}

int TConsoleMessageSink::MessageBox(const TMessageBoxCall& call) {
    int answer = Choose(call.Flags, FAnswers);
    FErr << DescribeMessageBox(call);
    if (ButtonsOf(call.Flags).size() > 1) FErr << "Answer: " << ButtonName(answer) << "\n";
    FErr.flush();
    return answer;
}

void TConsoleMessageSink::Beep(unsigned) {}
