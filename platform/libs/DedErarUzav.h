#pragma once
// The grid, progress and mail library DedErarUzav.dll of the console's maker, linked in.
//
// Two entries are bound when the module loads and are always there: the progress window
// (GetIProgressEx) and the file list window (ShowFileList1). The other entries (grid tools and mail
// sender) are looked up by name when they are used (unit uComFormLibInt); whether the library file is
// found for that, and which of those entries it has, are switches for tests.
//
// Progress window: nothing is drawn. Each window keeps its caption, text, maximum and position and
// reports every change to the progress hook, through which the host shows it (the console draws a bar
// on the terminal). The cancel button is a process-wide flag that the host raises
// (RequestProgressCancel, safe inside a signal handler: the console maps Ctrl+C to it); the next step
// of an open window takes the flag, the window stays cancelled and every step answers False from then
// on, so that the caller ends its work with the user break. Releasing the last reference to a window
// closes it.

#include "rtl/Classes.h"
#include "rtl/System.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// --- progress window ---

inline constexpr std::string_view IID_IProgress_001 = "{15853CE5-EB9D-4B40-B83D-FBDA50F31795}";

class IProgress_001 {
public:
    virtual ~IProgress_001() = default;
    // Shows the text of the current item.
    virtual void SetText(const std::string& Text) = 0;
    // Starts again with a new text and maximum; the bar goes back to the start.
    virtual void Restart(const std::string& Text, int Max) = 0;
    // Advances by one and shows the text; False when the user has cancelled.
    virtual bool Step(const std::string& Text) = 0;
};
using IProgress_001Ptr = std::shared_ptr<IProgress_001>;

enum class TProgressEvent { Open, Text, Restart, Step, Close };

struct TProgressState {
    int Window = 0;  // a number per window, counting from 1 in the order they were opened
    std::string Caption;
    std::string Text;
    int Max = 0;
    int Position = 0;  // steps since the start or the last restart (may pass Max)
    bool Cancelled = false;
};

// Called for every change of every window; it must not raise (a failure while closing is dropped).
using TProgressHook = std::function<void(TProgressEvent Event, const TProgressState& State)>;
void SetProgressHook(TProgressHook Hook);  // an empty hook shows nothing

// Opens a progress window into Progress; a window held there before is released (closed) first.
// Kind is the window style of the caller (always 5 here) and changes nothing.
void GetIProgressEx(IProgress_001Ptr& Progress, const std::string& Caption, const std::string& Text, int Max,
                    int Kind);

// The cancel button.
void RequestProgressCancel() noexcept;
void ResetProgressCancel() noexcept;  // the host drops a cancel that no window has taken
bool ProgressCancelRequested() noexcept;

// Installs itself as the progress hook for its lifetime and records every event; with CancelAtStep
// n > 0 it presses the cancel button before the n-th step (steps counted over all windows), so that
// this step answers False.
class TProgressRecorder {
public:
    struct TEntry {
        TProgressEvent Event;
        TProgressState State;
    };
    std::vector<TEntry> Events;
    int CancelAtStep = 0;

    TProgressRecorder();
    ~TProgressRecorder();
    TProgressRecorder(const TProgressRecorder&) = delete;
    TProgressRecorder& operator=(const TProgressRecorder&) = delete;

    int Count(TProgressEvent Event) const;
    // Windows opened and not yet closed.
    int OpenWindows() const { return Count(TProgressEvent::Open) - Count(TProgressEvent::Close); }

private:
    int FSteps = 0;
};

// --- file list window ---
// Shows the lines under the caption. Without a hook they go to the message sink as an information
// box (the lines one under another).
void ShowFileList1(const TStringList& Lines, const std::string& Caption);
using TFileListHook = std::function<void(const std::vector<std::string>& Lines, const std::string& Caption)>;
void SetFileListHook(TFileListHook Hook);

// --- records of the mail entries ---
// Texts are UTF-8 (messages go out as UTF-8 whatever Charset says).
struct TSMTPConnectInfo {
    std::string Server;          // "E-MAIL&Srv"
    int32_t Port = 0;            // "E-MAIL&Port"
    bool NeedPassword = false;   // "E-MAIL&ISPswrd"
    std::string User;            // "E-MAIL&Usr", only with NeedPassword
    std::string Password;        // "E-MAIL&Wrd", only with NeedPassword; never shown or written
    std::string ConnectionName;  // fixed by the caller
    bool UseSSL = false;         // "E-MAIL&USESSL"
};
struct TEMailMessageComInfo {
    std::string Charset;  // "Windows-1251"
    std::string FromAddress;
    std::string SenderName;
    std::string FirmName;
    bool Flag = false;
};
struct TEMailMessageToInfo {
    std::string Recipient;
    std::string Copy;
    std::string Text;
    std::string Subject;
    std::string Body;
};

// --- entries looked up at the time of use ---
// "_SortDBGridB", "_FindByDBGridExB", "_FilterByDBGridD", "GridReport", "RunSelectGrid",
// "RunSelectDS", "RunMySelect", "_DlgSendingFilesByEMail_A", "_RunMailSenderEx".
const std::vector<std::string>& DedErarUzavLateEntries();
// Whether the library file is found in the host program's folder (True by default).
void SetDedErarUzavAvailable(bool Available);
bool DedErarUzavAvailable();
// Whether the library has the entry (every late entry by default). A name that is not one of the late
// entries raises EInvalidOperation.
void SetDedErarUzavEntryAvailable(std::string_view Entry, bool Available);
bool DedErarUzavHasEntry(std::string_view Entry);
// The grid tools and the mail sender are not part of this library yet: an entry that is there but
// has no body raises EInvalidOperation "DedErarUzav.dll: "<entry>" is not available yet".
[[noreturn]] void DedErarUzavNotAvailableYet(std::string_view Entry);
// All switches back to their defaults: the library and every entry present.
void ResetDedErarUzav();
