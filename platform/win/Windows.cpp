/*
 * Passes message boxes and beeps to the current message sink, answers window questions through
 * installed callbacks, and decodes the flag word of a box. ShowMessage goes through
 * GetActiveWindow and MessageBox, so the box it shows has the active window as its owner.
 * OffersButton and DefaultButtonOf build on ButtonsOf, so the button sets are defined in one
 * place.
 */
#include "win/Windows.h"

#include "win/MessageSink.h"
#include "win/Program.h"

namespace {

TWindowQuery& WindowQuery() {
    static TWindowQuery query;
    return query;
}

}  // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags) {
    TMessageBoxCall call;
    call.Owner = owner;
    call.Text = std::string(text);
    call.Caption = std::string(caption);
    call.Flags = flags;
    return GetMessageSink().MessageBox(call);
}

void MessageBeep(unsigned type) { GetMessageSink().Beep(type); }

void Beep() { MessageBeep(MB_OK); }

void ShowMessage(std::string_view text) { MessageBox(GetActiveWindow(), text, HostProgramTitle(), MB_OK); }

void SetWindowQuery(TWindowQuery query) { WindowQuery() = std::move(query); }

HWND GetActiveWindow() {
    const TWindowQuery& q = WindowQuery();
    // Calling an empty std::function throws, so an unset callback is tested for and reads as "no
    // window".
    return q.ActiveWindow ? q.ActiveWindow() : nullptr;
}

bool IsWindowVisible(HWND window) {
    const TWindowQuery& q = WindowQuery();
    return window != nullptr && q.IsVisible && q.IsVisible(window);
}

TMessageIcon MessageIconOf(unsigned flags) {
    // The icon is a number in its four bits, not a set of flags: 0x30 is the warning, not hand
    // plus question.
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return TMessageIcon::Error;
    case MB_ICONQUESTION: return TMessageIcon::Question;
    case MB_ICONEXCLAMATION: return TMessageIcon::Warning;
    case MB_ICONASTERISK: return TMessageIcon::Information;
    default: return TMessageIcon::None;
    }
}

std::vector<int> ButtonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};  // MB_OK, and sets the system does not know
    }
}

bool OffersButton(unsigned flags, int id) {
    for (int b : ButtonsOf(flags))
        if (b == id) return true;
    return false;
}

int DefaultButtonOf(unsigned flags) {
    std::vector<int> buttons = ButtonsOf(flags);
    // Bits 8 to 11 hold the index: MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103, index 1, IDNO.
    // MB_YESNO | MB_DEFBUTTON3 gives index 2 of two buttons and falls back to IDYES.
    size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string ButtonName(int id) {
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
    }
}
