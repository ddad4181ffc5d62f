/*
 * Drives a module's service form from text, working its controls mostly through the operator's own
 * clicks, keys and choices so that the form's handlers run. Open must succeed first: it asks the
 * module for the form and keeps the form and the report catalogue, which the setters, run commands
 * and listings then read. Controls are looked up by name through Component, and a request that
 * cannot be met ends in Fail, an exception. Dialogs that open meanwhile are answered by the
 * current message sink, which is replaced for a picker and at shutdown.
 */
#include "ConsoleForm.h"

#include "ServiceModule.h"

#include "libs/OrdexComponents.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"
#include "vcl/TypInfo.h"
#include "vcl/cxControls.h"
#include "win/Files.h"
#include "win/MessageSink.h"

#include <iostream>
#include <ostream>
#include <stdexcept>

namespace {

// An end date typed without a time means the whole of that day.
std::string PeriodEnd(const std::string& Text) {
    std::string t = Trim(Text);
    // A colon is the test for a time: "D 08:30" stays as it is, while a bare "D" becomes "D
    // 23:59:59". The result holds a colon, so a second pass leaves it unchanged.
    return t.find(':') == std::string::npos ? t + " 23:59:59" : t;
}


// The console's version as it tells the module.
constexpr const char* kConsoleVersion = "4.5.0.0";

// Being noreturn, it may stand as the last statement of functions that return a value, such as
// ItemOf and ClientGrid, without a dummy return after it.
[[noreturn]] void Fail(const std::string& Text) { throw std::runtime_error(Text); }

std::string Lower(const std::string& Text) { return LowerCase(Text); }

// Accepts plain digits only, without sign, blank or point. Nine digits is the limit because
// 999999999 still fits a 32-bit int, so callers may pass the text to std::stoi without an overflow
// exception.
bool IsNumber(const std::string& Text) {
    if (Text.empty() || Text.size() > 9) return false;
    for (char c : Text)
        if (c < '0' || c > '9') return false;
    return true;
}

// An item by its index or its text (without case).
int ItemOf(const TStringList& Items, const std::string& Value, const std::string& What) {
    // The index wins over the text: with the items "1" and "2", the value "1" chooses the second
    // item. A number past the end is not refused yet but compared as text, so "2024" still finds
    // an item with that caption in a list of three.
    if (IsNumber(Value)) {
        int i = std::stoi(Value);
        if (i < Items.Count()) return i;
    }
    for (int i = 0; i < Items.Count(); ++i)
        if (AnsiSameText(Items[i], Value)) return i;
    // Nothing matched, so the message lists the items with their indexes, as in 0 "A", 1 "B", and
    // the user can correct the command from it.
    std::string choices;
    for (int i = 0; i < Items.Count(); ++i) choices += (i ? ", " : "") + std::to_string(i) + " \"" + Items[i] + "\"";
    Fail(What + ": no item \"" + Value + "\" (items: " + choices + ")");
}

std::string Shown(const std::string& Text) { return SafeTerminalText(Text); }

std::string Quoted(const std::string& Text) {
    std::string t = Shown(Text);
    // Line breaks inside a caption become blanks, which keeps a listing at one line per control
    // and a message in one piece.
    for (char& c : t)
        if (c == '\n') c = ' ';
    return "\"" + t + "\"";
}

// The entries of a report catalogue (up to its end record).
int CatalogueCount(const TReportListItem* Catalogue) {
    int count = 0;
    while (Catalogue != nullptr && Catalogue[count].Guid != nullptr) ++count;
    return count;
}

// The catalogue caption of an entry ("" for none).
std::string CaptionOf(const TReportListItem& Entry) { return Entry.Caption != nullptr ? Entry.Caption : ""; }

// The client-reports service's reports that its form offers only at times, by identifier, each
// with the form's one rule for it; a reason two rules could give is said only as the form's state
// shows it.
constexpr const char* kPrivateContract = "2AD01F00-E9CA-4F20-A45B-2B1878950CA7";
constexpr const char* kGroupsOnly = "6FCEC281-89DC-49CB-9156-054762A359F7";
constexpr const char* kOnlineOnly[] = {"AB599CC2-A3E6-4430-8076-2C2C735144A6", "AF5E87D1-9C3F-442A-A51A-FBDEC8B541B2"};
constexpr const char* kOdometer[] = {"4910AB39-092E-48B2-9A21-39AB0CB574F9", "93EB5E75-0E3B-43FF-811D-FD50B62F60D1"};

// Takes the array by reference so that its length N is deduced; a list of identifiers can grow
// without a count to maintain. Letter case does not matter in the comparison.
template <size_t N>
bool OneOf(const std::string& Guid, const char* const (&Guids)[N]) {
    for (const char* g : Guids)
        if (SameText(Guid, g)) return true;
    return false;
}

// The text of an item of a radio group of the form ("" when there is none).
std::string ItemText(TCustomForm* Form, const std::string& Name, int Item) {
    auto* group = dynamic_cast<TCustomRadioGroup*>(Form->FindComponent(Name));
    // An index past the last item gives "" like a missing group does, so a message can be built
    // without knowing how many items the form has.
    return group != nullptr && Item < group->Items()->Count() ? (*group->Items())[Item] : "";
}

// Why the form left a report out of its list.
std::string LeftOutReason(TCustomForm* Form, const std::string& Guid) {
    // The form lists only the reports whose right the database grants to the operator.
    if (auto* menu = dynamic_cast<TOraPackage*>(Form->FindComponent("opMENUPACK"))) {
        // Only an answer of 1 counts as granted; null, empty or another number means no right.
        // This is asked before the other reasons, and on a form without the package component the
        // step is skipped.
        Variant granted = menu->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant(Guid)});
        if (granted.IsEmptyOrNull() || granted.AsInteger() != 1) return "the operator has no right to this report";
    }
    if (OneOf(Guid, kOdometer)) return "the odometer control is off in this installation";
    return "the service form leaves it out of its list";
}

// Why the form disables a report's row, "" when the console does not know.
std::string DisabledReason(TCustomForm* Form, const std::string& Guid) {
    // Two conditions can disable this report, and the client kind is tested first: unless item 1
    // of WHOBox is chosen, the message names that item's caption. The e-mail mode is given as the
    // reason only once the client kind is right.
    if (SameText(Guid, kPrivateContract)) {
        auto* who = dynamic_cast<TCustomRadioGroup*>(Form->FindComponent("WHOBox"));
        if (who != nullptr && who->ItemIndex() != 1)
            return "for private persons only; set WHOBox to " + Quoted(ItemText(Form, "WHOBox", 1));
        auto* rs = dynamic_cast<TReportSettings*>(Form->FindComponent("ReportSettings1"));
        if (rs != nullptr && rs->RepMode() == rmdEMail) return "not made in the e-mail mode";
        return "";
    }
    if (SameText(Guid, kGroupsOnly)) {
        auto* pages = dynamic_cast<TPageControl*>(Form->FindComponent("PageControlClient"));
        // With the second page (index 1) already active, the page cannot be why the row is
        // disabled, so no reason is given. The page count is tested first because the message
        // below reads the caption of page 1.
        if (pages == nullptr || pages->PageCount() < 2 || pages->ActivePageIndex() == 1) return "";
        return "on the groups page only; set PageControlClient to " + Quoted(pages->Pages(1)->Caption());
    }
    if (OneOf(Guid, kOnlineOnly)) return "online processing is off";
    return "";
}

// Null for a control that is no data grid, for a grid without a data source and for a null
// pointer, so callers can hand over the result of a failed cast and test just this one result.
TDataSet* DataOfGrid(TControl* Grid) {
    auto* g = dynamic_cast<TCustomDBGrid*>(Grid);
    return g != nullptr && g->DataSource() != nullptr ? g->DataSource()->DataSet() : nullptr;
}

// The text of a client row: the client's display name when the data set has one.
std::string NameOf(TDataSet* Data, const std::string& Field) {
    // The names are tried in order and the first field that exists decides, even if its text is
    // empty. An empty Field is skipped, which leaves the two usual names.
    for (const std::string& name : {Field, std::string("Client_Full_Name"), std::string("NAME")})
        if (!name.empty())
            if (TField* f = Data->FindField(name)) return f->DisplayText();
    return "";
}

// The sink while the console ends its session: the service form's question about unsent e-mail
// jobs (Yes deletes the prepared reports) is answered No, whatever --yes says, since the queue ends
// with the process anyway and the reports stay in the send folder. Everything else goes to the
// console's own sink.
class TEndOfSessionSink : public TMessageSink {
public:
    explicit TEndOfSessionSink(TMessageSink& AInner) : FInner(AInner) {}
    int MessageBox(const TMessageBoxCall& call) override {
        // Only a box that offers Yes, No and Cancel together is taken for that question. Boxes
        // lacking one of the three, such as the plain error boxes the destructor shows, go on to
        // the inner sink.
        if (!OffersButton(call.Flags, IDCANCEL) || !OffersButton(call.Flags, IDYES) || !OffersButton(call.Flags, IDNO))
            return FInner.MessageBox(call);
        // The question and its answer are written to the error stream, since the inner sink does
        // not get to see this box and would leave no trace of it.
        std::cerr << DescribeMessageBox(call)
                  << "Answer: No (the console ends: the prepared reports stay where they are)\n";
        std::cerr.flush();
        return IDNO;
    }
    void Beep(unsigned type) override { FInner.Beep(type); }
    bool ModalForm(const TModalFormCall& call) override { return FInner.ModalForm(call); }
    int PopupMenu(const TPopupMenuCall& call) override { return FInner.PopupMenu(call); }

private:
    TMessageSink& FInner;
};

// Row keys compare as numbers when both are numbers ("3" and "3.0"), else as texts.
bool SameKey(const std::string& RowKey, const std::string& Given) {
    if (RowKey == Given) return true;
    double a = 0, b = 0;
    // The point is set as the decimal separator whatever the regional settings say, so "3.0" is
    // read the same way on each machine. Text that does not parse as a number can only match
    // exactly.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    return TryStrToFloat(RowKey, a, fs) && TryStrToFloat(Given, b, fs) && a == b;
}

// The first data grid of a form with an open data set.
TCustomDBGrid* PickerGrid(TWinControl* Root) {
    // Searches depth first in control order, testing a grid itself before its children. A grid
    // whose data set is closed or has no fields is passed over and the search goes on, so null
    // means that no usable grid exists below Root.
    for (int i = 0; i < Root->ControlCount(); ++i) {
        TControl* c = Root->Controls(i);
        if (auto* grid = dynamic_cast<TCustomDBGrid*>(c)) {
            TDataSet* ds = DataOfGrid(grid);
            if (ds != nullptr && ds->Active() && ds->Fields().Count() > 0) return grid;
        }
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TCustomDBGrid* g = PickerGrid(w)) return g;
    }
    return nullptr;
}

// The key of a picker's rows: the field ID, else the first data field that is not the mark.
TField* PickerKey(TDataSet* DataSet) {
    if (TField* id = DataSet->FindField("ID")) return id;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields()[i];
        // Fields of another kind, such as calculated ones, are skipped because a key should come
        // from the data. RCHECK is skipped because it holds the mark, which changes while rows are
        // being picked.
        if (f->FieldKind() == fkData && !SameText(f->FieldName(), "RCHECK")) return f;
    }
    return nullptr;
}

// The responder of "pick:IDS" on an edit panel: the picker dialog the panel opens gets exactly the
// rows with those IDs marked (every row for "all"; in a dialog without marks, the one row chosen)
// and is confirmed. Anything it cannot do cancels the dialog; the reason is kept in Failure.
class TPickSink : public TMessageSink {
public:
    TPickSink(TMessageSink& AInner, std::vector<std::string> AIds) : FInner(AInner), FIds(std::move(AIds)) {}
    int MessageBox(const TMessageBoxCall& call) override { return FInner.MessageBox(call); }
    void Beep(unsigned type) override { FInner.Beep(type); }
    int PopupMenu(const TPopupMenuCall& call) override { return FInner.PopupMenu(call); }
    bool ModalForm(const TModalFormCall& call) override {
        // Counts calls, repeated attempts included. PickThrough only needs to know whether it is
        // zero, meaning that the click opened no dialog at all.
        ++Dialogs;
        // A second attempt means that confirming the dialog did not close it. Trying again would
        // repeat the same choice, so the dialog is cancelled; an earlier reason is kept because it
        // is closer to the cause.
        if (call.Attempt > 1) {
            if (Failure.empty()) Failure = "the dialog \"" + call.Caption + "\" did not take the choice";
            return false;
        }
        try {
            Operate(dynamic_cast<TCustomForm*>(call.Form));
            return true;
        } catch (const std::exception& e) {
            // The exception stops here and is not thrown through the dialog that called the sink.
            // Its text waits in Failure until PickThrough raises it again, after the dialog is
            // gone.
            Failure = e.what();
            return false;
        }
    }
    int Dialogs = 0;
    std::string Failure;

private:
    TMessageSink& FInner;
    std::vector<std::string> FIds;

    // Works in stages: find the grid and its key, make sure that each given ID has a row, change
    // the marks or choose the row, then press the default button. An unknown ID therefore fails
    // before any mark is touched.
    void Operate(TCustomForm* Form) {
        if (Form == nullptr) Fail("the dialog is no form");
        TCustomDBGrid* grid = PickerGrid(Form);
        if (grid == nullptr) Fail("the dialog \"" + Form->Caption() + "\" has no rows to pick from");
        TDataSet* ds = DataOfGrid(grid);
        TField* id = PickerKey(ds);
        if (id == nullptr) Fail("the dialog \"" + Form->Caption() + "\" has no key to pick by");
        TField* check = ds->FindField("RCHECK");
        // "all" has this meaning only when it stands alone; in "all,3" it is looked up as an
        // ordinary ID.
        bool all = FIds.size() == 1 && Lower(FIds[0]) == "all";
        auto wanted = [&](const std::string& key) {
            if (all) return true;
            for (const std::string& given : FIds)
                if (SameKey(key, given)) return true;
            return false;
        };
        for (const std::string& given : FIds) {
            if (all) break;
            bool found = false;
            // The extra Next after a hit does no harm, because this pass only asks whether the row
            // exists; the position is set anew further down.
            for (ds->First(); !ds->Eof() && !found; ds->Next()) found = SameKey(id->AsString(), given);
            if (!found) Fail("the dialog \"" + Form->Caption() + "\" has no row with " + id->FieldName() + " " + given);
        }
        // Without an RCHECK field the dialog takes a single row, so "all" and lists of several IDs
        // are refused. The loop below stops on the matching row, which the check above has already
        // proved to be there, and the grid selects it by record number.
        if (check == nullptr) {
            if (all || FIds.size() != 1) Fail("the dialog \"" + Form->Caption() + "\" takes one ID");
            for (ds->First(); !ds->Eof(); ds->Next())
                if (SameKey(id->AsString(), FIds[0])) break;
            grid->OperatorSelectRow(ds->RecNo());
        } else {
            // The rows whose mark is to change, taken first, then toggled with the space bar.
            std::vector<int> rows;
            for (ds->First(); !ds->Eof(); ds->Next())
                if ((check->AsString() == "+") != wanted(id->AsString())) rows.push_back(ds->RecNo());
            for (int row : rows) {
                grid->OperatorSelectRow(row);
                grid->OperatorKey(VK_SPACE);
                // Reads the mark back from the selected row, so a row that ignored the key stops
                // the pick before the dialog is confirmed with a wrong set.
                if ((check->AsString() == "+") != wanted(id->AsString()))
                    Fail("the dialog \"" + Form->Caption() + "\" did not change the mark of row " + id->AsString());
            }
        }
        // The marks count only once the dialog is confirmed, and its default button is what serves
        // as OK here, whatever its caption.
        TButtonControl* ok = Form->DefaultButton();
        if (ok == nullptr) Fail("the dialog \"" + Form->Caption() + "\" has no OK button");
        ok->OperatorClick();
    }
};

}  // namespace

// --- helpers -----------------------------------------------------------------------------------------

std::vector<std::string> SplitList(const std::string& Text, const std::string& What) {
    // "1, 2" gives "1" and "2". A stray comma as in "1,,2" is an error and is not skipped, since
    // it may stand for an ID that got lost.
    std::vector<std::string> items;
    for (const std::string& part : SplitString(Text, ',')) {
        std::string item = Trim(part);
        if (item.empty()) Fail(What + ": an empty item in \"" + Text + "\"");
        items.push_back(item);
    }
    if (items.empty()) Fail(What + ": nothing given");
    return items;
}

bool ParseSwitch(const std::string& Text, const std::string& What) {
    // Letter case and outer blanks are ignored. Other words fail and do not count as off, so
    // callers with extra words such as "toggle" must test for those before calling this.
    std::string t = Lower(Trim(Text));
    if (t == "on" || t == "true" || t == "yes" || t == "1") return true;
    if (t == "off" || t == "false" || t == "no" || t == "0") return false;
    Fail(What + ": \"" + Text + "\" is neither on nor off");
}

// Splits one line into words in a single pass. Quotes of either kind keep blanks and may begin
// inside a word, so a"b c"d is the one word ab cd. There is no escape character, but one kind of
// quote may hold the other.
std::vector<std::string> SplitCommandLine(const std::string& Line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : Line) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            else word += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            // Marks the word as begun even if nothing follows inside the quotes, so "" yields an
            // empty word and does not vanish.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0) Fail("an unclosed quote in: " + Line);
    if (inWord) words.push_back(word);
    return words;
}

// --- the form ----------------------------------------------------------------------------------------

TConsoleForm::TConsoleForm(TServiceModule& Module, TOraSession& Session, const std::string& Schema)
    : FModule(Module), FSession(Session), FSchema(Schema) {
    // Created without an owner, so the destructor has to free it. It is never shown here; it
    // serves as the application's main form and lends its window handle to the module's callbacks.
    FMainForm = New<TForm>(nullptr);
    FMainForm->SetName("ConsoleMainForm");
    FMainForm->SetCaption("quillon-console");
    FMainForm->SetBounds(0, 0, Screen->WorkAreaWidth(), 100);
    Application->SetMainForm(FMainForm);
    // Done last: from here on the module can reach this object, and RequestConnection needs the
    // main form and the schema to be in place.
    SetHostLink(this);
}

// Ends the session in a fixed order: close the service form, free it if it is still there,
// withdraw the link, then drop the main form. Exceptions from the form are shown as messages,
// because a destructor must not let them out.
TConsoleForm::~TConsoleForm() {
    if (FForm != nullptr) {
        TEndOfSessionSink sink(GetMessageSink());
        TMessageSinkScope scope(sink);
        try {
            FForm->Close();
            // Closing may only schedule the form's release, so the pending releases are carried
            // out at once. If the form goes in this step, Notify clears FForm and the block below
            // has nothing left to free.
            Application->ProcessReleases();
        } catch (const std::exception& e) {
            MessageBox(nullptr, std::string("The service form did not close: ") + e.what(), "quillon-console",
                       MB_OK | MB_ICONERROR);
        }
        // A form that refused to close goes all the same: the console ends.
        if (FForm != nullptr) try {
                FForm->Free();
            } catch (const std::exception& e) {
                MessageBox(nullptr, std::string("The service form failed to free itself: ") + e.what(),
                           "quillon-console", MB_OK | MB_ICONERROR);
            }
        FForm = nullptr;
    }
    // Withdrawn only after the service form is gone, so that calls it makes while closing still
    // find this object. The main form is likewise detached from the application before it is
    // freed.
    SetHostLink(nullptr);
    Application->SetMainForm(nullptr);
    FMainForm->Free();
}

// Answers within the call itself: the client first gets the console's name and version, then the
// schema and the session, and has both by the time the acknowledgement is returned.
int32_t TConsoleForm::RequestConnection(HWND, IHostLinkClient& Client, int32_t) {
    TConsoleInfo info;
    info.Active = true;
    info.FileVerInfo.CompanyName = "Quillon";
    info.FileVerInfo.FileDescription = "quillon-console";
    info.FileVerInfo.FileVersion = kConsoleVersion;
    info.FileVerInfo.ProductName = "quillon-console";
    info.FileVerInfo.ProductVersion = kConsoleVersion;
    Client.OnConsoleInfo(FMainForm->Handle(), info);
    // The schema is passed as a pointer into FSchema, so it holds only while this object lives and
    // FSchema is not changed.
    Client.OnConsoleSession(FMainForm->Handle(), FSchema.c_str(), &FSession);
    return kHostLinkAcknowledge;
}

// The arguments are not looked at: any notification counts as the form leaving. Clearing FForm is
// what makes Component report that the form is not open and keeps the destructor from freeing it a
// second time.
int32_t TConsoleForm::Notify(int32_t, const char*, int32_t) {
    // The service form is going: the console no longer holds it.
    FForm = nullptr;
    return 0;
}

void TConsoleForm::Open(const std::string& Service, const std::string& Access) {
    // One form at a time: while one is open, a further call changes nothing, even if it names
    // another service. Once Notify has cleared FForm, Open can be used again.
    if (FForm != nullptr) return;
    FService = Service;
    if (FService.empty()) {
        // Without a name, the first service of the module's list is taken.
        const char* const* services = FModule.GetServiceList();
        if (services == nullptr || services[0] == nullptr) Fail("the module offers no service");
        FService = services[0];
    }
    std::string access = Access;
    if (access.empty()) {
        // Every right the service can grant.
        const TAccessListItem* rights = FModule.GetAccessList(FService.c_str());
        if (rights == nullptr) Fail("the module does not know the service " + FService);
        // The string gets one leading "1" and one more for each right up to the entry with Id -1,
        // so a service with three rights gives "1111". Access given by the caller is passed on
        // unchanged.
        access = "1";
        for (int i = 0; rights[i].Id != -1; ++i) access += "1";
    }
    // Only the pointer is kept. ReportRow, Refused and the listings read the module's own table
    // through it, so the module must keep that table for as long as this object uses it.
    FCatalogue = FModule.GetReportList(FService.c_str());
    // The host hands its callback object over as IHostCallback and takes the form back as the
    // form it is.
    void* form = FModule.InitServiceForm(FService.c_str(), access.c_str(), static_cast<IHostCallback*>(this));
    if (form == nullptr) Fail("the module gave no form for the service " + FService);
    FForm = static_cast<TCustomForm*>(form);
    FForm->Show();
    Idle();
}

// Gives the application its idle turn, in which actions refresh the state of their controls. Run,
// ShowQueue and Send call it before they read Enabled or Visible, which could otherwise be out of
// date.
void TConsoleForm::Idle() { Application->Idle(); }

// Never returns null: a closed form or an unknown name fails here, so callers only have to check
// the type. The form's own name is accepted too, which makes its properties reachable through Set.
TComponent* TConsoleForm::Component(const std::string& Name) const {
    if (FForm == nullptr) Fail("the service form is not open");
    if (AnsiSameText(Name, FForm->Name())) return FForm;
    TComponent* c = FForm->FindComponent(Name);
    if (c == nullptr) Fail("the form has no component \"" + Name + "\" (see the command \"controls\")");
    return c;
}

TControl* TConsoleForm::ClientGrid(const std::string& Name) const {
    if (!Name.empty()) {
        auto* grid = dynamic_cast<TCustomDBGrid*>(Component(Name));
        if (grid == nullptr || DataOfGrid(grid) == nullptr) Fail("\"" + Name + "\" is no data grid with data");
        return grid;
    }
    // Without a name, the first grid among the form's components whose data has both ID and RCHECK
    // is taken. On a closed form the loop does not run and the call ends in the message below. A
    // named grid only needs data; its fields are not checked here.
    for (int i = 0; FForm != nullptr && i < FForm->ComponentCount(); ++i) {
        auto* grid = dynamic_cast<TCustomDBGrid*>(FForm->Components(i));
        TDataSet* ds = DataOfGrid(grid);
        if (ds != nullptr && ds->FindField("ID") != nullptr && ds->FindField("RCHECK") != nullptr) return grid;
    }
    Fail("the form shows no client rows (a grid with the fields ID and RCHECK)");
}

TDataSet* TConsoleForm::ClientData(const std::string& GridName) const {
    // ClientGrid fails for a grid without a data set, so the pointer is valid here and only the
    // open state remains to be checked.
    TDataSet* ds = DataOfGrid(ClientGrid(GridName));
    if (!ds->Active()) Fail("the client rows are not open");
    return ds;
}

void TConsoleForm::Reveal(TControl* Control) {
    std::vector<TTabSheet*> sheets;
    // Collects the tab sheets from the control outwards. For a control on sheet B inside sheet A
    // this gives B, A, and the reverse walk below shows A before B, since B's page control must
    // itself be on view before it can be operated.
    for (TControl* c = Control; c != nullptr; c = c->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(c)) sheets.push_back(sheet);
    // Outer pages first; a page with a tab is clicked as the operator would, one without is shown
    // as the form itself shows it.
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
        TTabSheet* sheet = *it;
        TPageControl* pc = sheet->PageControl();
        // A sheet already in front is left alone, so the form's page-change handlers do not run
        // without need.
        if (pc == nullptr || pc->ActivePage() == sheet) continue;
        if (sheet->TabVisible() && pc->CanOperate()) pc->OperatorSelectTab(sheet);
        else pc->SetActivePage(sheet);
    }
}

void TConsoleForm::Set(const std::string& Name, const std::string& Value) {
    // The name is split at the first dot: "Edit1.Font.Size" addresses the component Edit1 and the
    // property path "Font.Size". This way skips Reveal and the operator's actions, so it also
    // works on components that are no controls.
    size_t dot = Name.find('.');
    if (dot != std::string::npos) {
        // A published property, written as code writes it.
        TComponent* c = Component(Name.substr(0, dot));
        SetPropText(*c, Name.substr(dot + 1), Value);
        return;
    }
    TComponent* c = Component(Name);
    // Keywords are compared in this trimmed lower-case form, while the original Value is what gets
    // typed, looked up or parsed, so its case and blanks survive in edit fields.
    std::string v = Lower(Trim(Value));
    if (v.rfind("pick:", 0) == 0) {
        PickThrough(Name, Value);
        return;
    }
    // Menu items and actions are components without being controls, so they have to be handled
    // before the cast to TControl below, which would refuse them.
    if (auto* item = dynamic_cast<TMenuItem*>(c)) {
        if (!item->Enabled() || !item->Visible()) Fail("the menu item \"" + Name + "\" is not available");
        item->Click();
        return;
    }
    if (auto* action = dynamic_cast<TBasicAction*>(c)) {
        if (!action->Execute()) Fail("the action \"" + Name + "\" is not available");
        return;
    }
    auto* control = dynamic_cast<TControl*>(c);
    if (control == nullptr) Fail("\"" + Name + "\" is no control; set one of its properties (NAME.PROPERTY=VALUE)");
    Reveal(control);
    // The order of these tests matters where one class derives from another: a check list is also
    // a list box, and a spin edit also an edit. The more special class must come first, or the
    // general branch would take its values.
    if (dynamic_cast<TReportSettings*>(c) != nullptr) {
        SetMode(Value);
    } else if (auto* box = dynamic_cast<TCustomCheckBox*>(c)) {
        // The words "toggle" and "click" are tested first because ParseSwitch would fail on them.
        // With on or off the box is clicked only if its state differs, so repeating a command
        // changes nothing.
        if (v == "toggle" || v == "click" || box->Checked() != ParseSwitch(Value, Name)) box->OperatorClick();
    } else if (auto* cx = dynamic_cast<TcxCheckBox*>(c)) {
        if (v == "toggle" || v == "click" || cx->Checked() != ParseSwitch(Value, Name)) cx->OperatorClick();
    } else if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
        // Only "click" or a word for on is taken. A radio button goes off when another of its
        // group is chosen, so a request for off is refused and not ignored.
        if (v != "click" && !ParseSwitch(Value, Name)) Fail(Name + ": a radio button is switched off by choosing another one");
        radio->OperatorClick();
    } else if (auto* group = dynamic_cast<TCustomRadioGroup*>(c)) {
        group->OperatorChoose(ItemOf(*group->Items(), Value, Name));
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(c)) {
        combo->OperatorChoose(ItemOf(*combo->Items(), Value, Name));
    } else if (auto* checks = dynamic_cast<TCheckListBox*>(c)) {
        // ROW:on|off|toggle
        size_t colon = Value.find(':');
        std::string row = Trim(Value.substr(0, colon));
        if (!IsNumber(row) || std::stoi(row) >= checks->Count()) Fail(Name + ": no row \"" + row + "\"");
        int i = std::stoi(row);
        // "3:on" sets row 3 and does nothing if it is already checked; a bare "3" has no colon and
        // toggles the row.
        std::string what = colon == std::string::npos ? "toggle" : Lower(Trim(Value.substr(colon + 1)));
        if (what == "toggle" || checks->Checked(i) != ParseSwitch(what, Name)) checks->OperatorToggleCheck(i);
    } else if (auto* list = dynamic_cast<TCustomListBox*>(c)) {
        list->OperatorSelect(ItemOf(*list->Items(), Value, Name));
    } else if (auto* pages = dynamic_cast<TPageControl*>(c)) {
        TTabSheet* sheet = nullptr;
        // A page is found by component name, caption or index, and the first page that fits in any
        // of these ways wins. For the value "1", a first page captioned "1" is therefore chosen
        // before the page with index 1.
        for (int i = 0; i < pages->PageCount() && sheet == nullptr; ++i)
            if (AnsiSameText(pages->Pages(i)->Name(), Value) || AnsiSameText(pages->Pages(i)->Caption(), Value) ||
                (IsNumber(Value) && std::stoi(Value) == i))
                sheet = pages->Pages(i);
        if (sheet == nullptr) Fail(Name + ": no page \"" + Value + "\"");
        // A page without a visible tab offers the operator nothing to click, so it is made active
        // directly, as in Reveal.
        if (sheet->TabVisible()) pages->OperatorSelectTab(sheet);
        else pages->SetActivePage(sheet);
    } else if (auto* period = dynamic_cast<TScrollDateTime*>(c)) {
        size_t sep = Value.find("..");
        if (sep == std::string::npos) Fail(Name + ": give the period as FROM..TO");
        // In "A..B" the part before the first ".." is the start. An end without a time is
        // stretched to the last second of its day, the same as in SetPeriod.
        period->OperatorSetPeriod(Trim(Value.substr(0, sep)), PeriodEnd(Value.substr(sep + 2)));
    } else if (auto* selector = dynamic_cast<TDateTimeSelector*>(c)) {
        selector->OperatorEnter(Value);
    } else if (auto* picker = dynamic_cast<TDateTimePicker*>(c)) {
        picker->OperatorSetDateTime(StrToDateTime(Value));
    } else if (auto* panel = dynamic_cast<TEditPanel*>(c)) {
        if (v == "pick") {
            panel->OperatorPick();
        } else if (v == "delete") {
            panel->OperatorDelete();
        } else {
            Fail(Name + ": an edit panel takes \"pick\", \"pick:ID,ID...\" or \"delete\"");
        }
    } else if (auto* updown = dynamic_cast<TUpDown*>(c)) {
        if (v != "up" && v != "down") Fail(Name + ": an up-down takes \"up\" or \"down\"");
        updown->OperatorClickButton(v == "up" ? btNext : btPrev);
    } else if (auto* spin = dynamic_cast<TSpinEdit*>(c); spin != nullptr && (v == "up" || v == "down")) {
        spin->OperatorClickButton(v == "up");
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(c)) {
        if (edit->CanFocus()) edit->SetFocus();
        // Cleared first, because typing adds to what the field holds; the given value is meant to
        // replace it.
        edit->Clear();
        edit->OperatorType(Value);
    } else {
        if (v != "click") Fail(Name + ": a " + c->ClassName() + " is only clicked (VALUE \"click\")");
        control->OperatorClick();
    }
}

void TConsoleForm::PickThrough(const std::string& Name, const std::string& Value) {
    // The value is trimmed before the five characters of "pick:" are cut off, since Set recognised
    // the prefix in trimmed text. In " pick:4,7" the IDs are then "4" and "7".
    TPickSink sink(GetMessageSink(), SplitList(Trim(Value).substr(5), Name));
    {
        // The pick sink answers dialogs only within this block, so the checks below run with the
        // former sink back in place. It is declared outside the block to outlive the scope that
        // refers to it.
        TMessageSinkScope scope(sink);
        // Calls Set again with a plain "pick" or "click". Neither begins with "pick:", so the call
        // does not come back here.
        Set(Name, dynamic_cast<TEditPanel*>(Component(Name)) != nullptr ? "pick" : "click");
    }
    // Failure is looked at only now, after the click has returned, because the sink could not
    // throw through the open dialog.
    if (!sink.Failure.empty()) Fail(Name + ": " + sink.Failure);
    if (sink.Dialogs == 0) Fail(Name + ": no dialog opened to pick from");
}

void TConsoleForm::MarkClients(const std::vector<std::string>& Ids, bool Mark, const std::string& GridName) {
    // The static cast holds because ClientGrid returns nothing but TCustomDBGrid objects, though
    // its declared type is the wider TControl.
    auto* grid = static_cast<TCustomDBGrid*>(ClientGrid(GridName));
    TDataSet* ds = ClientData(GridName);
    Reveal(grid);
    TField* check = ds->FieldByName("RCHECK");
    // The IDs to toggle, taken first: marking may change which rows a filter shows.
    std::vector<Variant> keys;
    if (Ids.size() == 1 && Lower(Ids[0]) == "all") {
        ds->First();
        while (!ds->Eof()) {
            // Keys are kept and not record numbers, since a row that leaves the filtered view
            // would shift the numbers of those after it. Rows that already have the wanted mark
            // are not noted, as the space bar would reverse them.
            if ((check->AsString() == "+") != Mark) keys.push_back(ds->FieldByName("ID")->Value());
            ds->Next();
        }
    } else {
        for (const std::string& id : Ids) {
            // The IDs are checked and located while the list is being built, so an unknown client
            // fails before any row is toggled.
            if (!IsNumber(id)) Fail("client ID \"" + id + "\" is not a number");
            if (!ds->Locate("ID", Variant(std::stoi(id))))
                Fail("client " + id + " is not among the rows shown (see the command \"clients\")");
            if ((check->AsString() == "+") != Mark) keys.push_back(ds->FieldByName("ID")->Value());
        }
    }
    for (const Variant& key : keys) {
        // An earlier toggle may have taken this row out of the view; it can no longer be selected
        // and is passed over.
        if (!ds->Locate("ID", key)) continue;
        grid->OperatorSelectRow(ds->RecNo());
        grid->OperatorKey(VK_SPACE);
        // Located again because the toggle may have moved the cursor or hidden the row. Only a row
        // that is still shown with the old mark counts as a failure.
        if (ds->Locate("ID", key) && (check->AsString() == "+") != Mark)
            Fail("the grid " + grid->Name() + " did not mark client " + key.AsString());
    }
}

// Translates a catalogue index into a row of the form's list by comparing captions exactly, since
// the form may leave entries out. If the list shows only entries 0 and 2, index 2 gives row 1 and
// index 1 gives -1.
int TConsoleForm::ReportRow(int CatalogueIndex) const {
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr || FCatalogue == nullptr || CatalogueIndex < 0) return -1;
    // Walks from the start up to the index and stops at the end record, so a number past the end
    // gives -1 without reading beyond the table.
    for (int i = 0; i <= CatalogueIndex; ++i)
        if (FCatalogue[i].Guid == nullptr) return -1;
    const char* caption = FCatalogue[CatalogueIndex].Caption;
    for (int row = 0; row < box->Count(); ++row)
        if (caption != nullptr && box->Items()->Get(row) == caption) return row;
    return -1;
}

// True when the report cannot be chosen, tested in this order: index outside the catalogue, no row
// in the list, row disabled. Reason may be empty even then, when DisabledReason knows none, so
// callers must go by the result and not by the text.
bool TConsoleForm::Refused(int CatalogueIndex, std::string& Reason) const {
    Reason.clear();
    const int count = CatalogueCount(FCatalogue);
    if (CatalogueIndex < 0 || CatalogueIndex >= count) {
        // With 12 reports the message reads "0 to 11". An empty catalogue gets its own text,
        // because the range would otherwise end at -1.
        Reason = count == 0 ? std::string("the service has no report catalogue")
                            : "the service's reports are 0 to " + std::to_string(count - 1);
        return true;
    }
    const std::string guid = FCatalogue[CatalogueIndex].Guid;
    const int row = ReportRow(CatalogueIndex);
    if (row < 0) {
        Reason = LeftOutReason(FForm, guid);
        return true;
    }
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr || box->ItemEnabled(row)) return false;
    Reason = DisabledReason(FForm, guid);
    return true;
}

void TConsoleForm::CheckReports(const std::vector<std::string>& Indexes, bool Check) {
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr) Fail("the form has no report list");
    Reveal(box);
    std::vector<int> rows;
    if (Indexes.size() == 1 && Lower(Indexes[0]) == "all") {
        // "all" means all rows that are enabled now; disabled ones are left out quietly, whereas
        // naming one explicitly is an error.
        for (int row = 0; row < box->Count(); ++row)
            if (box->ItemEnabled(row)) rows.push_back(row);
    } else {
        for (const std::string& text : Indexes) {
            int row = -1;
            // "row:4" means the fifth line of the list on the form, and a bare "4" the catalogue
            // entry with index 4. The two differ as soon as the form leaves a report out.
            if (text.rfind("row:", 0) == 0 && IsNumber(text.substr(4))) {
                row = std::stoi(text.substr(4));
                if (row >= box->Count()) Fail("the report list has no row " + text.substr(4));
            } else {
                if (!IsNumber(text)) Fail("report index \"" + text + "\" is not a number");
                const int index = std::stoi(text);
                row = ReportRow(index);
                if (row < 0) {
                    std::string why;
                    // Called for its reason alone; that the report has no row is already known.
                    // The caption is added only for an index inside the catalogue, because reading
                    // the entry would otherwise run past the end record.
                    Refused(index, why);
                    const bool listed = index < CatalogueCount(FCatalogue);
                    Fail("report " + text + (listed ? " " + Quoted(CaptionOf(FCatalogue[index])) : "") +
                         " is not in the report list: " + why + " (see the command \"reports\")");
                }
            }
            if (!box->ItemEnabled(row)) FailUnavailable(row);
            rows.push_back(row);
        }
    }
    // Starts only after each name has been resolved, so a wrong one leaves the list as it was. The
    // state is read just before each toggle, so a row named twice is not switched back.
    for (int row : rows)
        if (box->Checked(row) != Check) {
            box->OperatorSelect(row);
            box->OperatorToggleCheck(row);
        }
}

void TConsoleForm::FailUnavailable(int Row) const {
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    std::string index, why;
    // Searches backwards from the row to its catalogue entry by trying each index. The filled
    // index text also ends the loop; a row without an entry is reported by caption alone, with
    // "now" in place of a reason.
    for (int i = 0; i < CatalogueCount(FCatalogue) && index.empty(); ++i)
        if (ReportRow(i) == Row) {
            index = std::to_string(i) + " ";
            Refused(i, why);
        }
    Fail("report " + index + Quoted(box->Items()->Get(Row)) + " is not available" + (why.empty() ? " now" : ": " + why));
}

// Meant for after CheckReports: the form's handlers may react to a check by clearing or disabling
// other rows, and this finds the named reports that did not stay checked. "all" is exempt, as it
// names no particular report.
void TConsoleForm::RequireChecked(const std::vector<std::string>& Indexes) const {
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr || (Indexes.size() == 1 && Lower(Indexes[0]) == "all")) return;
    for (const std::string& text : Indexes) {
        int row = -1;
        if (text.rfind("row:", 0) == 0 && IsNumber(text.substr(4))) row = std::stoi(text.substr(4));
        else if (IsNumber(text)) row = ReportRow(std::stoi(text));
        // Names that lead to no row are passed over here; CheckReports is the one that reports
        // them.
        if (row < 0 || row >= box->Count()) continue;
        if (!box->ItemEnabled(row)) FailUnavailable(row);
        if (!box->Checked(row)) Fail("report " + text + " " + Quoted(box->Items()->Get(row)) + " was unchecked by the form");
    }
}

void TConsoleForm::SetPeriod(const std::string& From, const std::string& To) {
    auto* period = dynamic_cast<TScrollDateTime*>(Component("ScrollDateTime"));
    if (period == nullptr) Fail("the form has no report period");
    Reveal(period);
    // The end is widened here, so callers pass it as typed. SetRunPeriod hands its text on
    // unchanged for that reason.
    period->OperatorSetPeriod(From, PeriodEnd(To));
}

void TConsoleForm::SetRunPeriod(const std::string& From, const std::string& To) {
    auto* period = dynamic_cast<TScrollDateTime*>(Component("ScrollDateTime"));
    if (period == nullptr) Fail("the form has no report period");
    Reveal(period);
    if (period->CanOperate()) return SetPeriod(From, To);
    // The panel shows for the selected report only: one of the checked reports with a period is
    // selected while the period is set, as the operator would do.
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr) return;
    // Remembered so that the search below does not leave the operator's selection on another
    // report.
    const int selected = box->ItemIndex();
    for (int row = 0; row < box->Count(); ++row) {
        if (!box->Checked(row) || !box->ItemEnabled(row)) continue;
        box->OperatorSelect(row);
        // The form shows or hides the period panel in answer to the selection, so it gets an idle
        // turn before the panel is revealed and tested.
        Idle();
        Reveal(period);
        // This report has no use for a period, so the next checked one is tried. The first that
        // makes the panel operable is enough, because the period is set on that one shared
        // control.
        if (!period->CanOperate()) continue;
        SetPeriod(From, To);
        if (selected >= 0 && selected < box->Count() && selected != row) box->OperatorSelect(selected);
        Idle();
        return;
    }
    // No checked report offered the period, so it stays as it was and no error is raised; only the
    // selection is put back.
    if (selected >= 0 && selected < box->Count() && box->ItemIndex() != selected) box->OperatorSelect(selected);
    Idle();
}

void TConsoleForm::SetMode(const std::string& Mode) {
    auto* rs = dynamic_cast<TReportSettings*>(Component("ReportSettings1"));
    if (rs == nullptr) Fail("the form has no report settings");
    std::string m = Lower(Trim(Mode));
    // Words and digits both lead to the numbers 0, 1 and 2, which are cast to TReportMode below,
    // so this order must match that enumeration. Anything else becomes -1 and is refused.
    int mode = m == "preview" || m == "0" ? 0 : m == "save" || m == "1" ? 1 : m == "email" || m == "e-mail" || m == "2" ? 2 : -1;
    if (mode < 0) Fail("--mode: \"" + Mode + "\" is none of preview, save, email");
    // The control may offer only some of the modes. Asking first gives a clear message in place of
    // a choice that the control does not have.
    if (!rs->ModeList().Contains(static_cast<TReportMode>(mode)))
        Fail(mode == 2 ? "the e-mail mode is not offered (the access right is not granted)"
                       : "the mode " + Mode + " is not offered");
    Reveal(rs);
    rs->OperatorChooseMode(mode);
}

void TConsoleForm::SetFolders(const std::string& SaveFolder, const std::string& SendFolder) {
    auto* rs = dynamic_cast<TReportSettings*>(Component("ReportSettings1"));
    if (rs == nullptr) Fail("the form has no report settings");
    // An empty folder means no change. A relative path is made full at once, so a later change of
    // the working directory does not move it.
    if (!SaveFolder.empty()) rs->SetFldrSavingRep(ExpandFileName(SaveFolder));
    if (!SendFolder.empty()) rs->SetFldrSendRep(ExpandFileName(SendFolder));
}

void TConsoleForm::SetCurrentRecord(bool On) {
    auto* rs = dynamic_cast<TReportSettings*>(Component("ReportSettings1"));
    if (rs == nullptr) Fail("the form has no report settings");
    Reveal(rs);
    // The control only offers a toggle, so the present state decides whether one is needed.
    if (rs->UseCurrentRecord() != On) rs->OperatorToggleCurrentRecord();
}

void TConsoleForm::Run() {
    auto* button = dynamic_cast<TControl*>(Component("RepBtn"));
    if (button == nullptr) Fail("the form has no run button");
    Idle();
    // A disabled button would give no visible result when clicked, so the state is tested after
    // the idle turn and reported as an error.
    if (!button->Enabled()) Fail("the run button is disabled");
    button->OperatorClick();
}

void TConsoleForm::ShowQueue() {
    Idle();
    auto* panel = dynamic_cast<TControl*>(Component("pnlEmailOperation"));
    // The visible panel is the sign that e-mail jobs are waiting; the queue itself is not asked.
    // Send uses the same test.
    if (panel == nullptr || !panel->Visible()) {
        MessageBox(FForm->Handle(), "The e-mail queue is empty.", "quillon-console", MB_OK | MB_ICONINFORMATION);
        return;
    }
    Set("pmenuEMailItemViewList", "click");
}

bool TConsoleForm::Send() {
    Idle();
    auto* panel = dynamic_cast<TControl*>(Component("pnlEmailOperation"));
    // False tells the caller that there was nothing to send, which is no error; a missing button
    // on a visible panel is one.
    if (panel == nullptr || !panel->Visible()) return false;
    auto* button = dynamic_cast<TControl*>(Component("btnByEmail"));
    if (button == nullptr) Fail("the form has no send button");
    button->OperatorClick();
    return true;
}

// --- listings ----------------------------------------------------------------------------------------

void TConsoleForm::ListControls(std::ostream& Out, const std::string& Root) const {
    TControl* root = Root.empty() ? FForm : dynamic_cast<TControl*>(Component(Root));
    if (root == nullptr) Fail("\"" + Root + "\" is no control");
    // A std::function and not a plain lambda, because the walk calls itself for the children. The
    // depth sets the indent: two blanks for each level below the root.
    std::function<void(TControl*, int)> walk = [&](TControl* c, int depth) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += (c->Name().empty() ? std::string("(unnamed)") : c->Name()) + "  " + c->ClassName();
        std::string caption = c->Caption();
        // This check box keeps its caption in its Properties object, so the text read from the
        // control itself is replaced.
        if (auto* cx = dynamic_cast<TcxCheckBox*>(c)) caption = cx->Properties()->Caption();
        if (!caption.empty()) line += "  " + Quoted(caption);
        if (!c->Visible()) line += "  hidden";
        if (!c->Enabled()) line += "  disabled";
        if (auto* b = dynamic_cast<TCustomCheckBox*>(c)) line += b->Checked() ? "  checked" : "  unchecked";
        if (auto* b = dynamic_cast<TcxCheckBox*>(c)) line += b->Checked() ? "  checked" : "  unchecked";
        // The buttons that a radio group makes for its items are left out, because the group's own
        // line already shows the items and the chosen index.
        if (auto* b = dynamic_cast<TRadioButton*>(c); b != nullptr && dynamic_cast<TGroupButton*>(c) == nullptr)
            line += b->Checked() ? "  checked" : "  unchecked";
        if (auto* g = dynamic_cast<TCustomRadioGroup*>(c)) {
            line += "  item " + std::to_string(g->ItemIndex()) + " of (";
            for (int i = 0; i < g->Items()->Count(); ++i) line += (i ? ", " : "") + Quoted((*g->Items())[i]);
            line += ")";
        }
        if (auto* combo = dynamic_cast<TCustomComboBox*>(c)) line += "  item " + std::to_string(combo->ItemIndex());
        if (auto* list = dynamic_cast<TCustomListBox*>(c)) line += "  " + std::to_string(list->Count()) + " rows";
        if (auto* pc = dynamic_cast<TPageControl*>(c)) {
            line += "  pages (";
            for (int i = 0; i < pc->PageCount(); ++i)
                line += (i ? ", " : "") + std::string(pc->Pages(i) == pc->ActivePage() ? "*" : "") + pc->Pages(i)->Name();
            line += ")";
        }
        if (auto* rs = dynamic_cast<TReportSettings*>(c)) {
            line += "  mode " + std::to_string(rs->RepMode()) + (rs->ModeList().Contains(rmdEMail) ? " (e-mail offered)" : "");
            line += rs->UseCurrentRecord() ? "  current record" : "";
            line += "  save " + Quoted(rs->FldrSavingRep()) + "  send " + Quoted(rs->FldrSendRep());
        }
        if (auto* period = dynamic_cast<TScrollDateTime*>(c))
            line += "  " + DateTimeToStr(period->BeginDate()) + " .. " + DateTimeToStr(period->EndDate());
        if (auto* selector = dynamic_cast<TDateTimeSelector*>(c)) line += "  " + Quoted(selector->DisplayText());
        if (auto* panel = dynamic_cast<TEditPanel*>(c)) line += "  text " + Quoted(panel->EditBox()->DisplayText());
        if (auto* updown = dynamic_cast<TUpDown*>(c)) line += "  position " + std::to_string(updown->Position());
        Out << line << "\n";
        if (dynamic_cast<TCustomRadioGroup*>(c) != nullptr || dynamic_cast<TReportSettings*>(c) != nullptr ||
            dynamic_cast<TScrollDateTime*>(c) != nullptr)
            return;  // their inner parts are theirs
        if (auto* w = dynamic_cast<TWinControl*>(c))
            for (int i = 0; i < w->ControlCount(); ++i) walk(w->Controls(i), depth + 1);
    };
    walk(root, 0);
}

void TConsoleForm::ListReports(std::ostream& Out) const {
    auto* box = dynamic_cast<TCheckListBox*>(Component("RepItemBox"));
    if (box == nullptr) Fail("the form has no report list");
    const int count = CatalogueCount(FCatalogue);
    // The reverse of ReportRow: the catalogue index for each row, with -1 for rows that match no
    // entry. Entries without a row are gathered in leftOut in ascending order, which the merge
    // below relies on.
    std::vector<int> indexOfRow(static_cast<size_t>(box->Count()), -1);
    std::vector<int> leftOut;
    for (int i = 0; i < count; ++i)
        if (int row = ReportRow(i); row >= 0) indexOfRow[static_cast<size_t>(row)] = i;
        else leftOut.push_back(i);
    Out << "Reports: " << box->Count() << (leftOut.empty() ? "" : " of " + std::to_string(count))
        << " (row, report index, check, caption)\n";
    auto line = [&](const std::string& r, int index, const std::string& check, const std::string& caption,
                    bool enabled) {
        std::string x = index >= 0 ? std::to_string(index) : "-", why;
        // With a catalogue index, Refused decides and supplies the reason; without one, only the
        // row's enabled state is known, so the line has no reason after "not available".
        const bool refused = index >= 0 ? Refused(index, why) : !enabled;
        // "not available" leads the reason: scripts drop the rows that carry it.
        Out << "  " << std::string(r.size() < 3 ? 3 - r.size() : 0, ' ') << r << "  "
            << std::string(x.size() < 3 ? 3 - x.size() : 0, ' ') << x << "  " << check << "  " << Shown(caption)
            << (refused ? "  (not available" + (why.empty() ? "" : ": " + why) + ")" : "") << "\n";
    };
    // Reports the form left out are listed where their index puts them, without a row.
    size_t next = 0;
    for (int row = 0; row < box->Count(); ++row) {
        const int index = indexOfRow[static_cast<size_t>(row)];
        // Merges two sequences: with rows for the indexes 0, 2 and 5 and the entries 1 and 4 left
        // out, the lines come as 0, 1, 2, 4, 5. A row without an index cannot be placed in that
        // order, so nothing is inserted before it.
        for (; next < leftOut.size() && index >= 0 && leftOut[next] < index; ++next)
            line("-", leftOut[next], "   ", CaptionOf(FCatalogue[leftOut[next]]), false);
        line(std::to_string(row), index, box->Checked(row) ? "[x]" : "[ ]", box->Items()->Get(row),
             box->ItemEnabled(row));
    }
    // Entries left out after the last listed index have no later row to trigger them, so they are
    // written here.
    for (; next < leftOut.size(); ++next) line("-", leftOut[next], "   ", CaptionOf(FCatalogue[leftOut[next]]), false);
}

void TConsoleForm::ListClients(std::ostream& Out, const std::string& GridName, const std::string& Field) const {
    TDataSet* ds = ClientData(GridName);
    // Refused up front, because NameOf would quietly fall back to the usual name fields and show
    // something other than what was asked for.
    if (!Field.empty() && ds->FindField(Field) == nullptr) Fail("the client rows have no field \"" + Field + "\"");
    TBookmark at = ds->GetBookmark();
    Out << "Clients: " << ds->RecordCount() << " (mark, ID, name)\n";
    // The listing moves the data set's own cursor, so attached controls are held still meanwhile,
    // and the bookmark brings the current row back before they are enabled again. The form's
    // current client thus stays the same.
    ds->DisableControls();
    ds->First();
    while (!ds->Eof()) {
        Out << "  " << (ds->FieldByName("RCHECK")->AsString() == "+" ? "[x]" : "[ ]") << "  "
            << ds->FieldByName("ID")->AsString() << "  " << Shown(NameOf(ds, Field)) << "\n";
        ds->Next();
    }
    if (ds->BookmarkValid(at)) ds->GotoBookmark(at);
    ds->EnableControls();
}
