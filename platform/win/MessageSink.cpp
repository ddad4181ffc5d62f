/*
 * Routes message boxes, beeps, modal forms and popup menus to a replaceable sink. GetMessageSink
 * gives the installed sink, or a built-in one that prints to standard error and answers by itself.
 * The scripted sink records each call and takes its answers from queues filled beforehand, raising
 * when a needed answer is missing or does not fit. Text bound for the terminal passes through
 * SafeTerminalText first.
 */
#include "win/MessageSink.h"

#include "rtl/System.h"

#include <atomic>
#include <cstdio>
#include <iostream>

namespace {

TDefaultMessageSink& DefaultSink() {
    static TDefaultMessageSink sink;
    return sink;
}

// Null means that no sink is installed. Being local to the function, the pointer is ready even for
// calls made while other statics are being initialised.
std::atomic<TMessageSink*>& InstalledSink() {
    static std::atomic<TMessageSink*> sink{nullptr};
    return sink;
}

std::string IconLabel(unsigned flags) {
    switch (MessageIconOf(flags)) {
    case TMessageIcon::Error: return "Error";
    case TMessageIcon::Question: return "Question";
    case TMessageIcon::Warning: return "Warning";
    case TMessageIcon::Information: return "Information";
    default: return "Message";
    }
}

// Writes the byte as four characters, for example 0x1B as "\x1B". The mask keeps it to two digits,
// so it fits the buffer.
void AppendEscaped(std::string& out, unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", code & 0xFFu);
    out += buf;
}

}  // namespace

int TDefaultMessageSink::MessageBox(const TMessageBoxCall& call) {
    // Nobody is there to press a button, so the box's default button is the answer.
    int answer = DefaultButtonOf(call.Flags);
    std::string out = DescribeMessageBox(call);
    // With a single button there was no choice to report.
    if (ButtonsOf(call.Flags).size() > 1) out += "Answer: " + ButtonName(answer) + " (default)\n";
    std::cerr << out << std::flush;
    return answer;
}

void TDefaultMessageSink::Beep(unsigned) {}

bool TDefaultMessageSink::ModalForm(const TModalFormCall& call) {
    std::cerr << "[Form] " << SafeTerminalText(call.Caption.empty() ? call.FormName : call.Caption)
              << "\nNo one to answer it: cancelled\n" << std::flush;
    return false;
}

int TDefaultMessageSink::PopupMenu(const TPopupMenuCall& call) {
    std::cerr << "[Menu] " << SafeTerminalText(call.MenuName) << "\nNo one to choose: closed\n" << std::flush;
    // -1 stands for no choice; item indexes start at 0.
    return -1;
}

bool TMessageSink::ModalForm(const TModalFormCall&) { return false; }

int TMessageSink::PopupMenu(const TPopupMenuCall&) { return -1; }

int TScriptedMessageSink::MessageBox(const TMessageBoxCall& call) {
    // Recorded before any check, so a call that ends in an exception is still listed.
    Boxes.push_back(call);
    // A box with only OK has one possible answer, so it takes none from the queue.
    if ((call.Flags & MB_TYPEMASK) == MB_OK) return IDOK;
    if (Answers.empty()) {
        // The failure is kept as well as raised, so it remains visible if the calling code
        // swallows the exception.
        Failures.push_back("no scripted answer for the box \"" + call.Text + "\"");
        throw EInvalidOperation("TScriptedMessageSink: " + Failures.back());
    }
    int answer = Answers.front();
    // Taken off before it is checked, so an unfit answer is used up too.
    Answers.pop_front();
    if (!OffersButton(call.Flags, answer)) {
        Failures.push_back("the scripted answer " + ButtonName(answer) + " is not a button of the box \"" +
                           call.Text + "\"");
        throw EInvalidOperation("TScriptedMessageSink: " + Failures.back());
    }
    return answer;
}

void TScriptedMessageSink::Beep(unsigned type) { Beeps.push_back(type); }

bool TScriptedMessageSink::ModalForm(const TModalFormCall& call) {
    ModalForms.push_back(call);
    if (ModalResponders.empty()) {
        Failures.push_back("no scripted responder for the form \"" + call.FormName + "\"");
        throw EInvalidOperation("TScriptedMessageSink: " + Failures.back());
    }
    std::function<void(TObject*)> responder = std::move(ModalResponders.front());
    // Removed before it runs: a responder that opens another modal form then gets the next one in
    // the queue, not itself again.
    ModalResponders.pop_front();
    // An empty responder does nothing, and the form still answers True.
    if (responder) responder(call.Form);
    return true;
}

int TScriptedMessageSink::PopupMenu(const TPopupMenuCall& call) {
    Popups.push_back(call);
    if (PopupAnswers.empty()) {
        Failures.push_back("no scripted choice for the menu \"" + call.MenuName + "\"");
        throw EInvalidOperation("TScriptedMessageSink: " + Failures.back());
    }
    int answer = PopupAnswers.front();
    PopupAnswers.pop_front();
    // With three items, -1 to 2 are accepted. The size is cast to int because against an unsigned
    // size -1 would count as a huge number.
    if (answer < -1 || answer >= static_cast<int>(call.Items.size())) {
        Failures.push_back("the scripted choice " + std::to_string(answer) + " is not an item of the menu \"" +
                           call.MenuName + "\"");
        throw EInvalidOperation("TScriptedMessageSink: " + Failures.back());
    }
    return answer;
}

// Empties both the prepared answers and the records; which sink is installed does not change.
void TScriptedMessageSink::Clear() {
    Answers.clear();
    Boxes.clear();
    Beeps.clear();
    Failures.clear();
    ModalResponders.clear();
    ModalForms.clear();
    PopupAnswers.clear();
    Popups.clear();
}

// Only the pointer is kept, so the sink must outlive its installation. Null brings back the
// built-in one.
void SetMessageSink(TMessageSink* sink) { InstalledSink().store(sink); }

TMessageSink& GetMessageSink() {
    TMessageSink* sink = InstalledSink().load();
    return sink ? *sink : DefaultSink();
}

// Remembers the raw pointer, which may be null, so the destructor restores exactly the earlier
// setting. Nested scopes must end in reverse order.
TMessageSinkScope::TMessageSinkScope(TMessageSink& sink) : FPrevious(InstalledSink().load()) {
    SetMessageSink(&sink);
}

TMessageSinkScope::~TMessageSinkScope() { SetMessageSink(FPrevious); }

std::string SafeTerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A bare carriage return would let later text overwrite the line, so it becomes a line
        // break; "\r\n" gives one break, not two.
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t') {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscaped(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // C1 control characters (U+0080..U+009F) include the one-byte escape introducers.
            AppendEscaped(out, static_cast<unsigned char>(text[i + 1]));
            // Both bytes of the pair are used up: C2 9B comes out as "\x9B".
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string DescribeMessageBox(const TMessageBoxCall& call) {
    std::string out = "[" + IconLabel(call.Flags) + "]";
    if (!call.Caption.empty()) out += " " + SafeTerminalText(call.Caption);
    out += "\n";
    std::string text = SafeTerminalText(call.Text);
    out += text;
    // Ends the text with a line break exactly when it lacks one, so what follows starts on its own
    // line.
    if (text.empty() || text.back() != '\n') out += "\n";
    std::vector<int> buttons = ButtonsOf(call.Flags);
    if (buttons.size() > 1) {
        int def = DefaultButtonOf(call.Flags);
        out += "Buttons:";
        // The star marks the default button, the one TDefaultMessageSink answers with.
        for (int b : buttons) out += " " + ButtonName(b) + (b == def ? "*" : "");
        out += "\n";
    }
    return out;
}
