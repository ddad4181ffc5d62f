#pragma once
// The process-wide message sink: every message box and beep of the system ends here. The host
// installs its own (the console prints boxes and answers from its options); tests install a
// scripted one; without either, boxes are printed to stderr and answered with the default button.

#include "rtl/System.h"
#include "win/Windows.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TMessageBoxCall {
    HWND Owner = nullptr;
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
};

// A form shown modally: the sink's responder operates it through its components (clicks, typing
// ...) until the form has a modal result. Form is the form object (a TCustomForm of vcl/Forms.h).
struct TModalFormCall {
    TObject* Form = nullptr;
    std::string FormName;
    std::string Caption;
    int Attempt = 1;  // 2, 3 ... when the form refused to close and is handed over again
};

// A pop-up menu: the captions of the items that may be chosen, in menu order.
struct TPopupMenuCall {
    std::string MenuName;
    std::vector<std::string> Items;
};

class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Shows the box and returns the id of the button chosen; it must be one of the box's buttons.
    virtual int MessageBox(const TMessageBoxCall& call) = 0;
    virtual void Beep(unsigned type) = 0;
    // Lets the operator work on a modal form; false when nobody did (the form is then cancelled).
    virtual bool ModalForm(const TModalFormCall& call);
    // The index of the item chosen, or -1 for none.
    virtual int PopupMenu(const TPopupMenuCall& call);
};

// Prints every box to stderr and answers with its default button; beeps are silent.
// Modal forms are cancelled and pop-up menus closed without a choice, both noted on stderr.
class TDefaultMessageSink : public TMessageSink {
public:
    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
    bool ModalForm(const TModalFormCall& call) override;
    int PopupMenu(const TPopupMenuCall& call) override;
};

// Records every box and beep. A box with only an OK button is answered OK; any other box takes the
// next scripted answer. A box without a scripted answer, or an answer the box does not offer, is
// recorded in Failures and raises EInvalidOperation: unanswered questions are never defaulted.
// Modal forms take the next scripted responder and pop-up menus the next scripted choice (-1 for
// none); a missing one, or a choice outside the menu, is a failure in the same way.
class TScriptedMessageSink : public TMessageSink {
public:
    std::deque<int> Answers;
    std::vector<TMessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    std::vector<std::string> Failures;
    std::deque<std::function<void(TObject* Form)>> ModalResponders;
    std::vector<TModalFormCall> ModalForms;
    std::deque<int> PopupAnswers;
    std::vector<TPopupMenuCall> Popups;

    int MessageBox(const TMessageBoxCall& call) override;
    void Beep(unsigned type) override;
    bool ModalForm(const TModalFormCall& call) override;
    int PopupMenu(const TPopupMenuCall& call) override;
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
