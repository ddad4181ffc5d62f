#pragma once
// The process-wide message sink: every message box and beep of the system ends here. The host
// installs its own (the console prints boxes and answers from its options); tests install a
// scripted one; without either, boxes are printed to stderr and answered with the default button.

#include "rtl/System.h"
#include "win/Windows.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct TMessageBoxCall {
    HWND Owner = nullptr;
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
};

class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Shows the box and returns the id of the button chosen; it must be one of the box's buttons.
    virtual int MessageBox(const TMessageBoxCall& call) = 0;
    virtual void Beep(unsigned type) = 0;
};

// Prints every box to stderr and answers with its default button; beeps are silent.
class TDefaultMessageSink : public TMessageSink {
public:
    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
};

// Records every box and beep. A box with only an OK button is answered OK; any other box takes the
// next scripted answer. A box without a scripted answer, or an answer the box does not offer, is
// recorded in Failures and raises EInvalidOperation: unanswered questions are never defaulted.
class TScriptedMessageSink : public TMessageSink {
public:
    std::deque<int> Answers;
    std::vector<TMessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    std::vector<std::string> Failures;

    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
    void Clear();
};

// Installs the sink for the whole process (it is not owned and must outlive its installation);
// nullptr restores the default sink.
void SetMessageSink(TMessageSink* sink);
TMessageSink& GetMessageSink();

// Installs a sink for a scope and puts the previous one back afterwards.
class TMessageSinkScope {
public:
    explicit TMessageSinkScope(TMessageSink& sink);
    ~TMessageSinkScope();
    TMessageSinkScope(const TMessageSinkScope&) = delete;
    TMessageSinkScope& operator=(const TMessageSinkScope&) = delete;

private:
    TMessageSink* FPrevious;
};

// A box as a terminal shows it: a title line ("Error: <caption>", "Warning" ...), the text, and the
// buttons with the default one marked. Ends with a line break.
std::string DescribeMessageBox(const TMessageBoxCall& call);
// The text made safe for a terminal: line breaks (CR LF, CR, LF) become LF, tabs stay, every other
// control character (C0, DEL, C1) is shown as \xNN so that no escape sequence reaches the terminal.
std::string SafeTerminalText(std::string_view text);
