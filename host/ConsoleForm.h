#pragma once
// The service form the console opens through the module's InitServiceForm, and the console's end of
// the link: the console hands the module its session and schema when asked, and is told when the
// form goes. The form is driven as an operator would: by component names, through the controls'
// operator operations (click, toggle, choose, type), after which the console runs the idle update
// as a screen's message loop would.

#include "vcl/HostLink.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TCustomForm;
class TDataSet;
class TForm;
class TOraSession;
class TServiceModule;
struct TReportListItem;

class TConsoleForm : public IHostLink, public IHostCallback {
public:
    // Session is the processing database's session the console hands over.
    TConsoleForm(TServiceModule& Module, TOraSession& Session, const std::string& Schema);
    // The form is closed as the operator closes it, and freed when it refuses to close. Its
    // questions are asked, except that unsent e-mail jobs are kept with their reports on disk.
    ~TConsoleForm() override;
    TConsoleForm(const TConsoleForm&) = delete;
    TConsoleForm& operator=(const TConsoleForm&) = delete;

    // Asks the module for the form of the service (the module's first one for "") with the access
    // mode (every right granted for "") and shows it. std::runtime_error when the module gives none.
    void Open(const std::string& Service, const std::string& Access);
    TCustomForm* Form() const { return FForm; }
    const std::string& Service() const { return FService; }

    // After each command: released forms are freed, the idle update runs.
    void Idle();

    // --- finding ---
    // The component of that name; std::runtime_error naming it when the form has none.
    TComponent* Component(const std::string& Name) const;
    // The grid of the client rows: Name, or the first data grid whose data set has the fields ID
    // and RCHECK; std::runtime_error when there is none.
    TControl* ClientGrid(const std::string& Name = "") const;
    TDataSet* ClientData(const std::string& GridName = "") const;

    // --- operator actions ---
    // Makes the control reachable: every tab sheet it lies on becomes its page control's active page.
    static void Reveal(TControl* Control);
    // Sets the control or property as an operator would; see the command help for VALUE forms.
    // std::runtime_error for a value the control does not take.
    void Set(const std::string& Name, const std::string& Value);
    // "pick:KEYS" (or "pick:all"): opens the dialog the control, action or edit panel opens, marks
    // exactly the rows with those keys (the field ID, else the first field it reads) and confirms it.
    void PickThrough(const std::string& Name, const std::string& Value);
    // Marks (or unmarks) the client rows with these IDs, or every row for {"all"}.
    void MarkClients(const std::vector<std::string>& Ids, bool Mark, const std::string& GridName = "");
    // Checks (or unchecks) the report rows with these catalogue indexes (or "row:N"), or every
    // enabled row for {"all"}.
    void CheckReports(const std::vector<std::string>& Indexes, bool Check);
    // Fails, with the reason as CheckReports gives it, when a named report is no longer checked:
    // a later step of a set-up (such as the e-mail mode) disabled or unchecked its row. "all"
    // names no report.
    void RequireChecked(const std::vector<std::string>& Indexes) const;
    void SetPeriod(const std::string& From, const std::string& To);
    // The period of a run: set on the period panel as it shows for one of the checked reports that
    // takes a period (the row selected before is selected again); ignored when none takes one.
    void SetRunPeriod(const std::string& From, const std::string& To);
    // "preview", "save" or "email" (or 0, 1, 2).
    void SetMode(const std::string& Mode);
    void SetFolders(const std::string& SaveFolder, const std::string& SendFolder);
    void SetCurrentRecord(bool On);
    // The run button, as the operator presses it.
    void Run();
    // The e-mail queue as the form's menu shows it.
    void ShowQueue();
    // The send button (its question is answered by the console); false when nothing is queued.
    bool Send();

    // --- listings ---
    void ListControls(std::ostream& Out, const std::string& Root) const;
    void ListReports(std::ostream& Out) const;
    void ListClients(std::ostream& Out, const std::string& GridName, const std::string& Field) const;

    // The report row of a catalogue index (by its caption), -1 when none.
    int ReportRow(int CatalogueIndex) const;
    // True when the report of a catalogue index cannot be checked now; Reason is why, in a few
    // words ("" when the form disables its row for no reason the console knows).
    bool Refused(int CatalogueIndex, std::string& Reason) const;

    // --- IHostLink, IHostCallback ---
    int32_t RequestConnection(HWND ModuleId, IHostLinkClient& Client, int32_t LParam) override;
    int32_t Notify(int32_t Code, const char* ServiceGuid, int32_t Reason) override;

private:
    // Fails: the report of this row cannot be checked now, and why.
    [[noreturn]] void FailUnavailable(int Row) const;

    TServiceModule& FModule;
    TOraSession& FSession;
    std::string FSchema;
    std::string FService;
    TForm* FMainForm = nullptr;
    TCustomForm* FForm = nullptr;
    const TReportListItem* FCatalogue = nullptr;
};

// "a,b, c" -> {"a", "b", "c"} (blanks around items dropped, empty items refused).
std::vector<std::string> SplitList(const std::string& Text, const std::string& What);
// "on", "off", "true", "false", "yes", "no", "1", "0" (any case); std::runtime_error otherwise.
bool ParseSwitch(const std::string& Text, const std::string& What);
// The words of a script line: blanks separate, '...' and "..." quote, "#" at a word's start begins
// a comment. std::runtime_error for an unclosed quote.
std::vector<std::string> SplitCommandLine(const std::string& Line);
