/*
 * Runs modal selection dialogs over query rows or a caller's card data set and turns the chosen
 * rows into item lists. For a dictionary, the schema name is checked and put into the query, the
 * rows are opened, the caller's old choice is pre-marked, and the dialog is shown. The chosen rows
 * come back as bookmarks, from which a new list is built; it is either copied into the caller's
 * list object or takes its place. Marks live in the row field RCHECK as "+" or "-", so the dialog,
 * the pre-marking and the collecting all share the state of one data set.
 */
#include "libs/ZozODUdedDialogs.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "rtl/SysUtils.h"
#include "win/Windows.h"

#include <cmath>
#include <set>
#include <utility>

VCL_IMPLEMENT_CLASS(TZozPickDlg, TForm)

namespace {

// A schema name as the host hands it: nothing else may reach the statement through the macro.
bool IsPlainSchemaName(const std::string& Name) {
    if (Name.empty() || Name.size() > 30) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(Name[0])) return false;
    // After the leading Latin letter, digits and "_", "$", "#" are allowed as well. "MAIN_1"
    // passes, while "A.B" or a name with a blank or a quote is refused.
    for (char c : Name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
    return true;
}

// A key value as the row key writes it: whole numbers without a fraction.
std::string KeyText(const Variant& Value) {
    if (Value.IsNull() || Value.IsEmpty()) return "";
    if (Value.IsNumeric()) {
        double d = Value.AsDouble();
        // 12.0 becomes "12", while 12.5 goes on to the branch below. The limit keeps the value
        // well inside long long and within the whole numbers that a double holds exactly.
        if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        TFormatSettings fs = FormatSettings();
        // These texts are compared with the ID column as text, so the decimal separator must not
        // depend on the regional settings.
        fs.DecimalSeparator = '.';
        return FloatToStr(d, fs);
    }
    return Value.AsString();
}

// The row key of an item: key element 0, or "element 0.element 1" for two-part keys.
std::string ItemRowKey(const TDBItem& Item, bool TwoPart) {
    const Variant& key = Item.Key;
    if (!key.IsArray() || key.ArrayCount() == 0) return KeyText(key);
    // The key (7, 3) gives "7.3" when two-part and "7" otherwise. In the other dictionaries the
    // second element is the row's text and does not help to identify the row.
    std::string text = KeyText(key[0]);
    if (TwoPart && key.ArrayCount() > 1) text += "." + KeyText(key[1]);
    return text;
}

// Writes only when the mark really changes, so unchanged rows are not edited. A row already being
// edited or inserted is left in that state for whoever began it; otherwise the change is opened
// and posted here.
void SetMark(TField* Check, bool Mark) {
    const char* value = Mark ? "+" : "-";
    if (Check->AsString() == value) return;
    TDataSet* ds = Check->DataSet();
    bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    if (!editing) ds->Edit();
    Check->SetAsString(value);
    if (!editing) ds->Post();
}

TButton* AddButton(TForm* Form, const char* Name, const std::string& Caption, int Left, int Top) {
    TButton* b = New<TButton>(Form);
    b->SetName(Name);
    b->SetParent(Form);
    b->SetCaption(Caption);
    b->SetBounds(Left, Top, 90, 25);
    return b;
}


// Reads the current row, so the caller must position the data set first. The key always has two
// elements, KEY0 and KEY1.
std::unique_ptr<TDBItem> ItemOfRow(TDataSet* Rows) {
    return TDBItem::CreateNamed(VarArrayOf({Rows->FieldByName("KEY0")->Value(), Rows->FieldByName("KEY1")->Value()}),
                                Rows->FieldByName("NAME")->AsString());
}

// The rows as the list chose them, for the dialog to show: marks, or the current row.
void PresetRows(TZozPickDlg& Dlg, const TDBItemList* List, bool TwoPart) {
    TDataSet* rows = Dlg.Rows();
    std::set<std::string> keys;
    // Without a list nothing is pre-marked. The All flag matters only to the multi-select branch
    // below.
    bool all = List != nullptr && List->All;
    if (List != nullptr)
        for (int i = 0; i < List->Count(); ++i) keys.insert(ItemRowKey(*List->Items(i), TwoPart));
    // Keeps the grid from following the scan. Both the normal path and the catch block must enable
    // the controls again, or the grid would stay frozen.
    rows->DisableControls();
    try {
        if (Dlg.MultiSelect()) {
            TField* check = rows->FieldByName("RCHECK");
            // Each row is written either way, so marks from before are cleared as well as new ones
            // set.
            for (rows->First(); !rows->Eof(); rows->Next())
                SetMark(check, all || keys.count(rows->FieldByName("ID")->AsString()) != 0);
            rows->First();
        } else {
            rows->First();
            // The first key found wins and becomes the current row. The set is ordered as text, so
            // "10" is tried before "9". If none is found, the first row stays current.
            for (const std::string& key : keys)
                if (rows->Locate("ID", Variant(key))) break;
        }
    } catch (...) {
        rows->EnableControls();
        throw;
    }
    rows->EnableControls();
}

}  // namespace

// --- the dialog ----------------------------------------------------------------------------------

TZozPickDlg::TZozPickDlg(const std::string& AName, const std::string& ACaption, TDataSet* ARows, bool AMultiSelect)
    : TForm(nullptr), FRows(ARows), FMultiSelect(AMultiSelect) {
    SetName(AName);
    SetCaption(ACaption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 460, 360);

    // The form owns the data source and the controls, but not the data set behind them, which must
    // outlive the dialog.
    FSource = New<TDataSource>(this);
    FSource->SetName("dsMain");
    FSource->SetDataSet(ARows);
    FGrid = New<TDBGrid>(this);
    FGrid->SetName("grdMain");
    FGrid->SetParent(this);
    FGrid->SetBounds(8, 8, 436, 280);
    FGrid->SetDataSource(FSource);
    // The operator cannot type into the cells; marks change through the space bar and the
    // select-all button.
    FGrid->SetReadOnly(true);
    FGrid->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { GridKeyDown(Sender, Key, Shift); };

    FSelectAll = AddButton(this, "btnSelectAll", TranslateAplText(rstr_to_SelectAll), 8, 296);
    // The button is hidden in single-select mode, not left out, so btnSelectAll() returns a button
    // in both modes.
    FSelectAll->SetVisible(AMultiSelect);
    FSelectAll->OnClick = [this](TObject*) { MarkAll(); };
    FOk = AddButton(this, "btnOk", "OK", 258, 296);
    // A button with a modal result ends the modal form by itself, by way of CloseQuery, so no
    // click handler is needed. Enter presses this default button and Esc presses Cancel.
    FOk->SetModalResult(mrOk);
    FOk->SetDefault(true);
    FCancel = AddButton(this, "btnCancel", TranslateAplText(rstr_to_Cancel), 354, 296);
    FCancel->SetModalResult(mrCancel);
    FCancel->SetCancel(true);
}

void TZozPickDlg::GridKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    if (Key != VK_SPACE || !FMultiSelect) return;
    ToggleMark();
    // A zero key tells the grid that the key has been dealt with. Other keys, and the space bar in
    // single-select mode, keep their usual effect.
    Key = 0;
}

void TZozPickDlg::ToggleMark() {
    if (!FMultiSelect || FRows->IsEmpty()) return;
    TField* check = FRows->FieldByName("RCHECK");
    // Anything but "+" counts as unmarked, so an empty field is marked by the first toggle.
    SetMark(check, check->AsString() != "+");
}

void TZozPickDlg::MarkAll() {
    if (!FMultiSelect) return;
    TField* check = FRows->FieldByName("RCHECK");
    // The scan moves the cursor, so the operator's row is remembered here and restored after the
    // loop if it is still valid.
    TBookmark current = FRows->GetBookmark();
    FRows->DisableControls();
    try {
        for (FRows->First(); !FRows->Eof(); FRows->Next()) SetMark(check, true);
        if (current && FRows->BookmarkValid(current)) FRows->GotoBookmark(current);
    } catch (...) {
        FRows->EnableControls();
        throw;
    }
    FRows->EnableControls();
}

// Gives bookmarks in row order and puts the cursor back where it was. To read a chosen row, the
// caller must go to its bookmark first. The result is empty for an empty data set or when nothing
// is marked.
std::vector<TBookmark> TZozPickDlg::Chosen() {
    std::vector<TBookmark> out;
    if (FRows->IsEmpty()) return out;
    if (!FMultiSelect) {
        out.push_back(FRows->GetBookmark());
        return out;
    }
    TField* check = FRows->FieldByName("RCHECK");
    TBookmark current = FRows->GetBookmark();
    FRows->DisableControls();
    for (FRows->First(); !FRows->Eof(); FRows->Next())
        if (check->AsString() == "+") out.push_back(FRows->GetBookmark());
    if (current && FRows->BookmarkValid(current)) FRows->GotoBookmark(current);
    FRows->EnableControls();
    return out;
}

// In multi-select mode each call scans all the rows. In single-select mode any current row counts
// as one choice.
int TZozPickDlg::MarkedCount() { return FMultiSelect ? static_cast<int>(Chosen().size()) : (FRows->IsEmpty() ? 0 : 1); }

bool TZozPickDlg::CloseQuery() {
    if (!TForm::CloseQuery()) return false;
    // Only OK needs a choice; Cancel and other ways of closing pass without the check.
    if (ModalResult() != mrOk) return true;
    // An edit still open is posted before the rows are scanned for marks.
    if (FRows->State() == dsEdit || FRows->State() == dsInsert) FRows->Post();
    if (MarkedCount() > 0) return true;
    MessageBox(Handle(), TranslateAplText(rstr_msg_NotSelectedRecords), Caption(), MB_OK | MB_ICONWARNING);
    // Refusing to close keeps the dialog up with its marks, so the operator can choose and press
    // OK again.
    return false;
}

// --- the dictionaries ----------------------------------------------------------------------------

namespace {

// The constant '-' starts each row unmarked. ID is what pre-marking compares, while KEY0 and KEY1
// become the key of the resulting item; here KEY1 repeats the name.
const TZozDictionary kServices{"ZozServicesDlg",
                               "SELECT '-' AS RCHECK, s.ID AS ID, s.NAME AS NAME, s.ID AS KEY0, s.NAME AS KEY1\n"
                               "  FROM &SHEMA.V_SERVICE s ORDER BY s.ID",
                               true};
const TZozDictionary kEmitents{"ZozEmitentsDlg",
                               "SELECT '-' AS RCHECK, e.id AS ID, e.firm_name AS NAME, e.id AS KEY0, e.firm_name AS KEY1\n"
                               "  FROM &SHEMA.emitent e ORDER BY e.id",
                               true};
// ID joins both numbers with a dot and must keep the form that ItemRowKey builds for two-part
// keys, or old choices would not be found. KEY1 is the branch number here, not a name.
const TZozDictionary kEmitentFilials{
    "ZozEmitentFilialsDlg",
    "SELECT '-' AS RCHECK, f.ID_EMITENT || '.' || f.ID_FILIALA AS ID,\n"
    "       f.EMITENT_NAME || ' / ' || f.FILIAL_NAME AS NAME, f.ID_EMITENT AS KEY0, f.ID_FILIALA AS KEY1\n"
    "  FROM &SHEMA.V_KV_EMITENT_FILIAL f ORDER BY f.ID_EMITENT, f.ID_FILIALA",
    true};
const TZozDictionary kTrnTypes{"ZozTrnTypesDlg",
                               "SELECT '-' AS RCHECK, t.id AS ID, t.name AS NAME, t.id AS KEY0, t.name AS KEY1\n"
                               "  FROM &SHEMA.operation_type t ORDER BY t.id",
                               true};
const TZozDictionary kNoticeTypes{"ZozNoticeTypesDlg",
                                  "SELECT '-' AS RCHECK, t.id AS ID, t.name AS NAME, t.id AS KEY0, t.name AS KEY1\n"
                                  "  FROM &SHEMA.notice_type t ORDER BY t.id",
                                  true};
const TZozDictionary kCardGroups{"ZozCardGroupsDlg",
                                 "SELECT '-' AS RCHECK, g.id AS ID, g.name AS NAME, g.id AS KEY0, g.name AS KEY1\n"
                                 "  FROM &SHEMA.card_group g ORDER BY g.id",
                                 true};
// Holds all that the two employee queries share; the multi-select one puts RCHECK in front.
// COALESCE turns missing initials into an empty text.
#define ZOZ_EMPLOYEE_COLUMNS                                                                             \
    "e.id AS ID, e.last_name || ' ' || COALESCE(e.initials, '') AS NAME, e.id AS KEY0,\n"                   \
    "       e.last_name || ' ' || COALESCE(e.initials, '') AS KEY1\n"                                        \
    "  FROM &SHEMA.employee e ORDER BY e.last_name, e.id"
const TZozDictionary kEmployees{"ZozEmployeesDlg", "SELECT '-' AS RCHECK, " ZOZ_EMPLOYEE_COLUMNS, true};
// One person: no marks, the current row is the choice.
const TZozDictionary kEmployee{"ZozEmployeeDlg", "SELECT " ZOZ_EMPLOYEE_COLUMNS, false};
#undef ZOZ_EMPLOYEE_COLUMNS
// Grouping gives one row per operation even when several reasons share its number, and MIN picks
// one of their descriptions for NAME and KEY1.
const TZozDictionary kAccountOperations{
    "ZozAccountOperationsDlg",
    "SELECT '-' AS RCHECK, r.operation AS ID, MIN(r.description) AS NAME, r.operation AS KEY0,\n"
    "       MIN(r.description) AS KEY1\n"
    "  FROM &SHEMA.account_change_reason r GROUP BY r.operation ORDER BY r.operation",
    true};

// Dictionaries are told apart by address, not by content, so the reference must be to one of the
// constants above. Anything else, a copy included, gets the services caption.
const TResString& CaptionOf(const TZozDictionary& D) {
    if (&D == &kEmitents) return rstrZozEmitents;
    if (&D == &kEmitentFilials) return rstrZozAcquirers;
    if (&D == &kTrnTypes) return rstrZozTrnTypes;
    if (&D == &kNoticeTypes) return rstrZozNoticeTypes;
    if (&D == &kCardGroups) return rstrZozCardGroups;
    if (&D == &kEmployees) return rstrZozEmployees;
    if (&D == &kEmployee) return rstrZozEmployee;
    if (&D == &kAccountOperations) return rstrZozAccountOperations;
    return rstrZozServices;
}

// Runs the dialog over its rows for AList; the new choice, or nullptr after Cancel or without rows.
std::unique_ptr<TDBItemList> RunDictionary(TOraSession* ASession, const std::string& AShema,
                                           const TZozDictionary& D, const TDBItemList* AList) {
    // The name goes into the statement as macro text and not as a bound parameter, so it is
    // checked before the query is even created.
    Assert(IsPlainSchemaName(AShema), "ZozODUded.PickFromDictionary: the schema \"" + AShema + "\" is no plain name");
    TOwned<TOraQuery> rows(New<TOraQuery>(nullptr));
    rows->SetName("qRows");
    rows->SetSession(ASession);
    // Keeps the edits of RCHECK in the local rows; posting a mark sends no update to the database.
    rows->SetLocalUpdate(true);
    rows->SQL()->SetText(D.Sql);
    // The macro is part of the statement's text, so it must be filled before the query is opened.
    rows->MacroByName("SHEMA")->SetValue(AShema);
    rows->Open();
    const std::string caption = TranslateAplText(CaptionOf(D));
    if (rows->IsEmpty()) {
        MessageBox(nullptr, TranslateAplText(rstrNoRecords), caption, MB_OK | MB_ICONINFORMATION);
        // The same result as Cancel, so callers leave the old list alone when there is nothing to
        // choose from.
        return nullptr;
    }
    // Declared after the rows, so the dialog is destroyed first and its data source does not
    // outlast the data set.
    TOwned<TZozPickDlg> dlg(New<TZozPickDlg>(D.FormName, caption, rows.get(), D.MultiSelect));
    // Only the emitent branches have an ID made of two numbers; this too is decided by the
    // constant's address.
    const bool twoPart = &D == &kEmitentFilials;
    PresetRows(*dlg, AList, twoPart);
    if (dlg->ShowModal() != mrOk) return nullptr;

    auto list = std::make_unique<TDBItemList>();
    std::vector<TBookmark> chosen = dlg->Chosen();
    // Marking 5 of 5 rows gives a list with All set and no items; marking 4 gives four items.
    // Single select is left out, because a dictionary with one row would otherwise turn a single
    // choice into All.
    if (D.MultiSelect && static_cast<int>(chosen.size()) == rows->RecordCount()) {
        list->All = true;
        return list;
    }
    for (const TBookmark& row : chosen) {
        rows->GotoBookmark(row);
        list->Add(ItemOfRow(rows.get()));
    }
    return list;
}

// The new choice into the caller's list object.
bool Into(std::unique_ptr<TDBItemList> Chosen, TDBItemList* AList) {
    // After Cancel or without rows the caller's list is not touched, not even cleared.
    if (!Chosen) return false;
    AList->Clear();
    AList->All = Chosen->All;
    // The items are created anew from key and name, because the chosen list and its items go away
    // when this function returns.
    for (int i = 0; i < Chosen->Count(); ++i) {
        const TDBItem* item = Chosen->Items(i);
        AList->Add(TDBItem::CreateNamed(item->Key, item->Name));
    }
    return true;
}

// AList may be null, in which case nothing is pre-marked. On success the old list object is
// destroyed, so raw pointers to it or its items must not be used afterwards. On false it stays in
// place.
bool Replace(TOraSession* ASession, const std::string& AShema, const TZozDictionary& D,
             std::unique_ptr<TDBItemList>& AList) {
    std::unique_ptr<TDBItemList> chosen = RunDictionary(ASession, AShema, D, AList.get());
    if (!chosen) return false;
    AList = std::move(chosen);
    return true;
}

}  // namespace

const TZozDictionary& ZozServices() { return kServices; }
const TZozDictionary& ZozEmitents() { return kEmitents; }
const TZozDictionary& ZozEmitentFilials() { return kEmitentFilials; }
const TZozDictionary& ZozTrnTypes() { return kTrnTypes; }
const TZozDictionary& ZozNoticeTypes() { return kNoticeTypes; }
const TZozDictionary& ZozCardGroups() { return kCardGroups; }
const TZozDictionary& ZozEmployees() { return kEmployees; }
const TZozDictionary& ZozEmployee() { return kEmployee; }
const TZozDictionary& ZozAccountOperations() { return kAccountOperations; }

bool PickFromDictionary(TOraSession* ASession, const std::string& AShema, const TZozDictionary& ADictionary,
                        TDBItemList* AList) {
    // The list object must exist because the result is copied into it, unlike in the functions
    // that replace the caller's pointer.
    Assert(AList != nullptr, "ZozODUded.PickFromDictionary: AList = nil");
    // The dialog reads AList for the pre-marks and is finished before Into clears it, so the same
    // list can serve as input and output.
    return Into(RunDictionary(ASession, AShema, ADictionary, AList), AList);
}

bool GetServiceList1(TOraSession* ASession, const std::string& AShema, TDBItemList* AList) {
    return PickFromDictionary(ASession, AShema, kServices, AList);
}

bool GetEmitList(TOraSession* ASession, const std::string& AShema, TDBItemList* AList, int /*AFlag*/) {
    return PickFromDictionary(ASession, AShema, kEmitents, AList);
}

bool GetEmitentFilial(TOraSession* ASession, const std::string& AShema, TDBItemList* AList, int /*AFlag*/) {
    return PickFromDictionary(ASession, AShema, kEmitentFilials, AList);
}

bool GetTrnTypeList(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList) {
    return Replace(ASession, AShema, kTrnTypes, AList);
}

bool GetNoticeTypeList(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList) {
    return Replace(ASession, AShema, kNoticeTypes, AList);
}

bool GetGroupCard(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList) {
    return Replace(ASession, AShema, kCardGroups, AList);
}

bool GetEmployeesListNotSet(TOraSession* ASession, const std::string& AShema, TDBItemList* AList) {
    return PickFromDictionary(ASession, AShema, kEmployees, AList);
}

// The list passed in only decides which row is current at the start. After OK it holds exactly one
// item, with All off.
bool GetEmployee(TOraSession* ASession, const std::string& AShema, TDBItemList* AList) {
    return PickFromDictionary(ASession, AShema, kEmployee, AList);
}

bool GetAccountChangeOperations(TOraSession* ASession, const std::string& AShema, TDBItemList* AList) {
    return PickFromDictionary(ASession, AShema, kAccountOperations, AList);
}

// --- cards -----------------------------------------------------------------------------------------

std::unique_ptr<TDBItemList> GetCardsList1(TOraSession* /*ASession*/, const std::string& /*AShema*/,
                                           TComponent* /*AOwner*/, TDataSet* ACards, const std::string& AText) {
    // The caller opens the data set beforehand and keeps owning it; the dialog works directly on
    // its rows.
    Assert(ACards != nullptr && ACards->Active(), "ZozODUded.GetCardsList1: the card data set is not open");
    const std::string caption = TranslateAplText(rstrZozCards);
    if (ACards->IsEmpty()) {
        MessageBox(nullptr, TranslateAplText(rstrNoRecords), caption, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    std::set<std::string> numbers;
    // Blanks and empty parts are dropped: "12, 7,," gives the numbers "12" and "7".
    for (const std::string& part : SplitString(AText, ','))
        if (!Trim(part).empty()) numbers.insert(Trim(part));

    // The dialog's rows: ID and NAME over the caller's own fields.
    TField* check = ACards->FieldByName("RCHECK");
    // A field object gives the value of whichever row is current, so fetching it once serves all
    // the loops below.
    TField* grafnum = ACards->FieldByName("GRAFNUM");
    TField* id = ACards->FieldByName("ID");
    ACards->DisableControls();
    try {
        // Each row's mark is set anew from AText, so marks left by an earlier dialog do not carry
        // over.
        for (ACards->First(); !ACards->Eof(); ACards->Next())
            SetMark(check, numbers.count(Trim(grafnum->AsString())) != 0);
        ACards->First();
    } catch (...) {
        ACards->EnableControls();
        throw;
    }
    ACards->EnableControls();

    TOwned<TZozPickDlg> dlg(New<TZozPickDlg>("ZozCardsDlg", caption, ACards, true));
    if (dlg->ShowModal() != mrOk) return nullptr;
    auto list = std::make_unique<TDBItemList>();
    // Unlike the dictionaries, marking all the cards still lists each one and leaves All alone.
    // Each bookmark must be visited before the fields are read.
    for (const TBookmark& row : dlg->Chosen()) {
        ACards->GotoBookmark(row);
        // The number is stored as the field gives it; trimming served only the comparison with
        // AText.
        list->Add(TDBItem::CreateNamed(VarArrayOf({id->Value(), grafnum->Value()}), grafnum->AsString()));
    }
    return list;
}
