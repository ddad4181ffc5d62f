#pragma once
// Windows services the system calls: message boxes, beeps and the window state they consult.
// Nothing is drawn: every box and beep goes to the process-wide message sink (win/MessageSink.h).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An opaque window handle. Forms hand out their own; nullptr is "no window".
using HWND = void*;

// Buttons (low four bits of the flags).
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_OKCANCEL = 0x00000001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr unsigned MB_YESNOCANCEL = 0x00000003;
inline constexpr unsigned MB_YESNO = 0x00000004;
inline constexpr unsigned MB_RETRYCANCEL = 0x00000005;
inline constexpr unsigned MB_TYPEMASK = 0x0000000F;
// Icons.
inline constexpr unsigned MB_ICONHAND = 0x00000010;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0x000000F0;
// Default button.
inline constexpr unsigned MB_DEFBUTTON1 = 0x00000000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
inline constexpr unsigned MB_DEFBUTTON4 = 0x00000300;
inline constexpr unsigned MB_DEFMASK = 0x00000F00;
// Modality and placement.
inline constexpr unsigned MB_APPLMODAL = 0x00000000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x00001000;
inline constexpr unsigned MB_TASKMODAL = 0x00002000;
inline constexpr unsigned MB_SETFOREGROUND = 0x00010000;
inline constexpr unsigned MB_TOPMOST = 0x00040000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Sounds for MessageBeep.
inline constexpr unsigned MB_SIMPLEBEEP = 0xFFFFFFFF;

// Shows a modal message box through the message sink and returns the button chosen.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags);
// Plays a sound through the message sink (recorded, never heard).
void MessageBeep(unsigned type);
// The simple beep of the run time.
void Beep();
// The plain message dialog of the run time: an OK box captioned with the program's title.
void ShowMessage(std::string_view text);

// Window state. The form layer answers these questions once it exists; until then there are no
// windows: no active window, and no window is visible.
struct TWindowQuery {
    std::function<HWND()> ActiveWindow;
    std::function<bool(HWND)> IsVisible;
};
void SetWindowQuery(TWindowQuery query);  // an empty query restores "no windows"
HWND GetActiveWindow();
bool IsWindowVisible(HWND window);

// Reading the flags.
enum class TMessageIcon { None, Error, Question, Warning, Information };
TMessageIcon MessageIconOf(unsigned flags);
// The buttons of the flags' button set, in display order (IDOK, IDCANCEL ...).
std::vector<int> ButtonsOf(unsigned flags);
bool OffersButton(unsigned flags, int id);
// The button that Enter would choose: the default button of the set, or the first one.
int DefaultButtonOf(unsigned flags);
// "OK", "Cancel", "Yes" ... for an answer id; "?" for an unknown one.
std::string ButtonName(int id);
