/*
 * Implements progress windows as objects that hold only state and send a snapshot of it to one
 * process-wide hook on every change. A cancel travels the other way: it is raised in an atomic
 * flag and taken by the next step of a window not yet cancelled. The file list goes to its own
 * hook or to a message box, and the switches for the late entries live in function-local statics.
 */
#include "libs/DedErarUzav.h"

#include "rtl/SysUtils.h"
#include "win/Windows.h"

#include <algorithm>
#include <atomic>
#include <set>

namespace {

std::atomic<bool> gCancel{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the cancel flag is raised inside signal handlers");

TProgressHook& Hook() {
    static TProgressHook hook;
    return hook;
}

TFileListHook& FileListHook() {
    static TFileListHook hook;
    return hook;
}

// The count only grows, so the number of a closed window is not given out again.
int& WindowCount() {
    static int count = 0;
    return count;
}

class TProgressWindow final : public IProgress_001 {
public:
    TProgressWindow(const std::string& Caption, const std::string& Text, int Max) {
        FState.Window = ++WindowCount();
        FState.Caption = Caption;
        FState.Text = Text;
        FState.Max = Max;
        Notify(TProgressEvent::Open);
    }
    // An exception that left a destructor would end the process, so whatever the hook raises on
    // Close stops here.
    ~TProgressWindow() override {
        try {
            Notify(TProgressEvent::Close);
        } catch (...) {
            // The window goes away whatever its viewer thinks of it.
        }
    }
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    void SetText(const std::string& Text) override {
        FState.Text = Text;
        Notify(TProgressEvent::Text);
    }
    void Restart(const std::string& Text, int Max) override {
        FState.Text = Text;
        FState.Max = Max;
        FState.Position = 0;
        Notify(TProgressEvent::Restart);
    }
    bool Step(const std::string& Text) override {
        FState.Text = Text;
        // The exchange reads and clears the flag in one operation, so one press cancels one
        // window. A window already cancelled does not reach the exchange and leaves a new press
        // for another window.
        if (!FState.Cancelled && gCancel.exchange(false)) FState.Cancelled = true;
        // The refused step does not count: a window at position 4 that takes the cancel reports
        // Step with position 4 and Cancelled set, and stays at 4.
        if (!FState.Cancelled) ++FState.Position;
        Notify(TProgressEvent::Step);
        return !FState.Cancelled;
    }

private:
    TProgressState FState;

    void Notify(TProgressEvent Event) const {
        // A copy, so that a hook replaced from inside itself is not destroyed while it runs.
        TProgressHook hook = Hook();
        if (hook) hook(Event, FState);
    }
};

const std::vector<std::string>& LateEntries() {
    static const std::vector<std::string> entries = {
        "_SortDBGridB", "_FindByDBGridExB", "_FilterByDBGridD", "GridReport", "RunSelectGrid",
        "RunSelectDS", "RunMySelect", "_DlgSendingFilesByEMail_A", "_RunMailSenderEx",
    };
    return entries;
}

bool& LibraryAvailable() {
    static bool available = true;
    return available;
}

std::set<std::string>& MissingEntries() {
    static std::set<std::string> missing;
    return missing;
}

bool IsLateEntry(std::string_view Entry) {
    const std::vector<std::string>& entries = LateEntries();
    return std::find(entries.begin(), entries.end(), Entry) != entries.end();
}

}  // namespace

void SetProgressHook(TProgressHook Hook_) { Hook() = std::move(Hook_); }

void GetIProgressEx(IProgress_001Ptr& Progress, const std::string& Caption, const std::string& Text, int Max,
                    int /*Kind*/) {
    // Dropping the old reference before the new window is built makes the hook see Close before
    // Open, if this was the last reference.
    Progress.reset();
    Progress = std::make_shared<TProgressWindow>(Caption, Text, Max);
}

void RequestProgressCancel() noexcept { gCancel.store(true); }

void ResetProgressCancel() noexcept { gCancel.store(false); }

bool ProgressCancelRequested() noexcept { return gCancel.load(); }

TProgressRecorder::TProgressRecorder() {
    SetProgressHook([this](TProgressEvent Event, const TProgressState& State) {
        Events.push_back({Event, State});
        // Counting comes before the comparison below. With CancelAtStep 3 the flag goes up once
        // the second step is recorded, and with 1 it goes up on the Open event, when FSteps is
        // still 0.
        if (Event == TProgressEvent::Step) ++FSteps;
        // The button is pressed while the step before the n-th is on show.
        if (CancelAtStep > 0 && FSteps + 1 == CancelAtStep) RequestProgressCancel();
    });
}

TProgressRecorder::~TProgressRecorder() {
    // The hook holds a pointer to this recorder and must go before the recorder does. A hook
    // installed earlier is not put back.
    SetProgressHook(nullptr);
    if (CancelAtStep > 0) ResetProgressCancel();  // a scripted press that no step took
}

int TProgressRecorder::Count(TProgressEvent Event) const {
    return static_cast<int>(std::count_if(Events.begin(), Events.end(), [Event](const TEntry& e) { return e.Event == Event; }));
}

void ShowFileList1(const TStringList& Lines, const std::string& Caption) {
    std::vector<std::string> lines = Lines.ToVector();
    TFileListHook hook = FileListHook();
    if (hook) {
        hook(lines, Caption);
        return;
    }
    std::string text;
    // The line break goes before each line but the first, so "a" and "b" give two lines with no
    // empty one at the end.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    MessageBox(GetActiveWindow(), text, Caption, MB_OK | MB_ICONINFORMATION);
}

void SetFileListHook(TFileListHook Hook_) { FileListHook() = std::move(Hook_); }

const std::vector<std::string>& DedErarUzavLateEntries() { return LateEntries(); }

void SetDedErarUzavAvailable(bool Available) { LibraryAvailable() = Available; }

bool DedErarUzavAvailable() { return LibraryAvailable(); }

void SetDedErarUzavEntryAvailable(std::string_view Entry, bool Available) {
    if (!IsLateEntry(Entry))
        throw EInvalidOperation("DedErarUzav.dll: \"" + std::string(Entry) + "\" is not an entry looked up by name");
    if (Available)
        MissingEntries().erase(std::string(Entry));
    else
        MissingEntries().insert(std::string(Entry));
}

bool DedErarUzavHasEntry(std::string_view Entry) {
    return IsLateEntry(Entry) && MissingEntries().count(std::string(Entry)) == 0;
}

void DedErarUzavNotAvailableYet(std::string_view Entry) {
    throw EInvalidOperation("DedErarUzav.dll: \"" + std::string(Entry) + "\" is not available yet");
}

// Hooks, the cancel flag and the window count are not switches and keep their values.
void ResetDedErarUzav() {
    LibraryAvailable() = true;
    MissingEntries().clear();
}
