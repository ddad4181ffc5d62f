/*
 * Provides the grid tools for a data set: sorting, finding, filtering, marking rows and a workbook
 * report. Sort, find and filter collect the offered fields, run a modal dialog whose CloseQuery
 * checks the input, and change the data set only after the dialog was accepted. Sorting writes the
 * query's macros; filtering gives an Oracle query a condition with bound parameters and other data
 * sets a record predicate. Filter state is kept per data set in a registry that the installed
 * event handlers consult later. Marking and reporting walk the rows with controls disabled and
 * then return to the current row.
 */
#include "libs/DedErarUzavGrid.h"

#include "excel/Workbook.h"
#include "rtl/Format.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "win/Printing.h"
#include "win/Windows.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// Accepts ASCII names that start with a letter or underscore; digits, "$" and "#" may follow.
// "A1$" passes, "1A" and "A B" do not. Sort names go into the query text without quotes, so this
// check also keeps other SQL out of it.
bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(s[0])) return false;
    for (char c : s)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '$' && c != '#') return false;
    return true;
}

bool IsTextType(TFieldType t) {
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo || t == ftFmtMemo || t == ftOraClob;
}
bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool IsIntegerType(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
bool IsNumberType(TFieldType t) {
    return IsIntegerType(t) || t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}
bool IsFilterableType(TFieldType t) { return IsTextType(t) || IsDateType(t) || IsNumberType(t) || t == ftBoolean; }

// The comparison ignores case, and callers go on with the Name found here instead of the typed
// one. The result points into Fields and is valid only while that vector is unchanged.
const TGridToolField* FindOffered(const std::vector<TGridToolField>& Fields, std::string_view Name) {
    for (const TGridToolField& f : Fields)
        if (SameText(f.Name, Name)) return &f;
    return nullptr;
}

// --- the filters the tool put on data sets -------------------------------------------------------

struct TFilterState {
    std::vector<TGridFilterCondition> Conditions;
    // Oracle queries: the bound values of the condition, re-created before each open.
    std::vector<std::pair<std::string, Variant>> Values;
    // Runs parallel to Values and Conditions: index i in the three lists belongs to the same
    // condition, so they have to be replaced together.
    std::vector<TFieldType> ValueTypes;
    bool WasFiltered = false;  // other data sets: Filtered before the tool switched it on
};

// Keeps one state per data set and forgets it when the data set is freed.
class TFilterRegistry : public TComponent {
public:
    TFilterRegistry() : TComponent(nullptr) {}
    TFilterState* Find(TDataSet* DataSet) {
        auto it = FStates.find(DataSet);
        return it == FStates.end() ? nullptr : &it->second;
    }
    // Created tells the caller that the data set is new here and still needs its event handler;
    // hooking it again on a later call would stack handlers. The reference stays valid while other
    // data sets are added, because map nodes do not move.
    TFilterState& Get(TDataSet* DataSet, bool& Created) {
        auto it = FStates.find(DataSet);
        Created = it == FStates.end();
        if (Created) {
            it = FStates.emplace(DataSet, TFilterState{}).first;
            DataSet->FreeNotification(this);
        }
        return it->second;
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // The pointer serves only as a key and is not followed, since the component is already
        // being destroyed. Without this erase a new data set at the same address would inherit the
        // old filter. Erasing an unknown component does nothing.
        if (Operation == opRemove) FStates.erase(AComponent);
        TComponent::Notification(AComponent, Operation);
    }

private:
    std::map<const TComponent*, TFilterState> FStates;
};

TFilterRegistry& Filters() {
    static TFilterRegistry* registry = new TFilterRegistry();  // lives until the process ends
    return *registry;
}

// Converts the typed text to the type of the field and raises EConvertError naming the field when
// it does not fit. Numbers, dates and booleans are trimmed first, so " 12 " is 12 for an integer
// field; text keeps its spaces.
Variant TypedValue(const TField& Field, const std::string& Text) {
    TFieldType t = Field.DataType();
    try {
        // Integers are tested before numbers because IsNumberType includes them, and going through
        // a double would lose digits of large values.
        if (IsIntegerType(t)) return Variant(StrToInt64(Trim(Text)));
        if (IsNumberType(t)) return Variant(StrToFloat(Trim(Text)));
        if (IsDateType(t)) return Variant::FromDate(StrToDateTime(Trim(Text)));
        if (t == ftBoolean) return Variant(StrToBool(Trim(Text)));
    } catch (const EConvertError&) {
        throw EConvertError("\"" + Text + "\" is not a value of the field " + Field.FieldName());
    }
    return Variant(Text);
}

// Doubles inner quotes, so a"b becomes "a""b". A quoted name is case-sensitive in Oracle, which is
// why the field's own spelling has to arrive here.
std::string QuotedIdent(const std::string& Name) { return "\"" + StringReplaceAll(Name, "\"", "\"\"") + "\""; }

// "%" and "_" of the operator's text match themselves.
std::string LikeContains(const std::string& Text) {
    std::string out = "%";
    for (char c : Text) {
        // The backslash is escaped too, as it is the escape character named in the ESCAPE clause
        // of the condition. The text 5%_ becomes %5\%\_%.
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out + "%";
}

const char* SqlOperator(TGridFilterOp Op) {
    switch (Op) {
    case TGridFilterOp::Equal: return "=";
    case TGridFilterOp::NotEqual: return "<>";
    case TGridFilterOp::Less: return "<";
    case TGridFilterOp::LessOrEqual: return "<=";
    case TGridFilterOp::Greater: return ">";
    case TGridFilterOp::GreaterOrEqual: return ">=";
    case TGridFilterOp::Contains: return "LIKE";
    }
    return "=";
}

// Numbers start at 1, so condition 0 is bound as GRIDTOOLS_FILTER_1. GridToolsFilter puts the same
// name into the SQL text, and the two must agree.
std::string ParamName(size_t i) { return "GRIDTOOLS_FILTER_" + std::to_string(i + 1); }

void EnsureFilterParams(TCustomOraQuery* Query, const TFilterState& State) {
    for (size_t i = 0; i < State.Values.size(); ++i) {
        TParam* p = Query->FindParam(State.Values[i].first);
        // An existing parameter is reused and gets the new type and value; one is created only
        // when the query does not have it. That makes the function fit to run before every open.
        if (p == nullptr) p = Query->Params()->CreateParam(State.ValueTypes[i], State.Values[i].first, ptInput);
        p->SetDataType(State.ValueTypes[i]);
        p->SetValue(State.Values[i].second);
    }
}

bool Holds(const TField& Field, const TGridFilterCondition& C, const Variant& Value) {
    // An empty field fails every operator, "<>" included, as a comparison with NULL does in an SQL
    // condition. Both kinds of data set therefore hide such rows.
    if (Field.IsNull()) return false;
    if (C.Op == TGridFilterOp::Contains) return Field.AsString().find(Value.AsString()) != std::string::npos;
    int cmp;
    TFieldType t = Field.DataType();
    // Numbers, dates and booleans are compared as doubles, with a boolean field as 1 or 0 to match
    // the integer that GridToolsFilter stored. As text, "10" would sort before "9".
    if (IsNumberType(t) || IsDateType(t) || t == ftBoolean) {
        double a = IsDateType(t) ? Field.AsDateTime() : t == ftBoolean ? (Field.AsBoolean() ? 1 : 0) : Field.AsFloat();
        double b = IsDateType(t) ? Value.AsDateTime() : Value.AsDouble();
        cmp = a < b ? -1 : a > b ? 1 : 0;
    } else {
        cmp = CompareStr(Field.AsString(), Value.AsString());
    }
    switch (C.Op) {
    case TGridFilterOp::Equal: return cmp == 0;
    case TGridFilterOp::NotEqual: return cmp != 0;
    case TGridFilterOp::Less: return cmp < 0;
    case TGridFilterOp::LessOrEqual: return cmp <= 0;
    case TGridFilterOp::Greater: return cmp > 0;
    case TGridFilterOp::GreaterOrEqual: return cmp >= 0;
    case TGridFilterOp::Contains: break;
    }
    return false;
}

void ShowInfo(const std::string& Text, const std::string& Caption) {
    MessageBox(GetActiveWindow(), Text, Caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// --- fields and orders --------------------------------------------------------------------------------

std::vector<TGridToolField> GridToolFields(const TDataSet& DataSet, bool ForFind) {
    const TFields& fields = DataSet.Fields();
    bool tagged = false;
    // One tagged field is enough to switch the whole data set to selection by tags. From then on
    // visibility no longer counts, and untagged fields are not offered.
    for (TField* f : fields) tagged = tagged || f->Tag() == kGridToolsAllTag || f->Tag() == kGridToolsFindTag;
    std::vector<TGridToolField> out;
    for (int i = 0; i < fields.Count(); ++i) {
        TField* f = fields[i];
        bool take;
        // A field with the find tag is offered for searching only. In an untagged data set,
        // searching also takes visible fields that are not data fields, such as calculated ones,
        // while sorting and filtering leave them out.
        if (tagged) take = f->Tag() == kGridToolsAllTag || (ForFind && f->Tag() == kGridToolsFindTag);
        else take = f->Visible() && (ForFind || f->FieldKind() == fkData);
        // The index is the position among the fields of the data set, not in this list, so it
        // still names the same field when the list is filtered differently.
        if (take) out.push_back({i, f->FieldName(), f->DisplayLabel(), f->DataType()});
    }
    return out;
}

// Writes the form that ParseGridSortOrder reads back: keys A ascending and B descending give "A,B
// DESC".
std::string GridSortOrderText(const std::vector<TGridSortKey>& Keys) {
    std::string out;
    for (const TGridSortKey& k : Keys) {
        if (!out.empty()) out += ',';
        out += k.FieldName;
        if (k.Descending) out += " DESC";
    }
    return out;
}

bool ParseGridSortOrder(std::string_view Text, std::vector<TGridSortKey>& Keys) {
    Keys.clear();
    // Blank text is a valid order without keys. On a false result Keys may already hold the items
    // before the bad one, so the caller has to discard them.
    if (Trim(Text).empty()) return true;
    for (const std::string& item : SplitString(Text, ',')) {
        std::vector<std::string> words;
        for (const std::string& w : SplitString(Trim(item), ' '))
            if (!w.empty()) words.push_back(w);
        // An item is a name with an optional direction. "NAME desc" gives a descending key, while
        // "NAME desc x" fails because it has three words.
        if (words.empty() || words.size() > 2 || !IsIdentifier(words[0])) return false;
        TGridSortKey key{words[0], false};
        if (words.size() == 2) {
            if (SameText(words[1], "DESC")) key.Descending = true;
            else if (!SameText(words[1], "ASC")) return false;
        }
        Keys.push_back(std::move(key));
    }
    return true;
}

// --- dialogs -------------------------------------------------------------------------------------

namespace {

// The position of a name is the numeric value of its TGridFilterOp: GridFilterLine indexes with
// the operator and ParseGridFilterLine casts the index back. Both orders must change together.
constexpr const char* kOpNames[] = {"=", "<>", "<", "<=", ">", ">=", "CONTAINS"};

void Refuse(TForm* Form, const std::string& Text) {
    MessageBox(Form->Handle(), Text, Form->Caption(), MB_OK | MB_ICONWARNING);
}

template <class T>
T* MakeControl(TForm* Form, const char* Name, int Top) {
    // The form is the owner of the control and frees it, so the dialogs keep plain pointers. The
    // height set below is a default that some callers change afterwards.
    T* c = New<T>(Form);
    c->SetName(Name);
    c->SetParent(Form);
    c->SetBounds(8, Top, 280, 21);
    return c;
}

void AddButtons(TForm* Form, int Top, TButton*& Ok, TButton*& Cancel) {
    Ok = MakeControl<TButton>(Form, "btnOk", Top);
    Ok->SetCaption("OK");
    // The modal result is what each CloseQuery tests to tell OK from the other ways of closing.
    Ok->SetModalResult(mrOk);
    Ok->SetDefault(true);
    Ok->SetBounds(128, Top, 75, 25);
    Cancel = MakeControl<TButton>(Form, "btnCancel", Top);
    Cancel->SetCaption(TranslateAplText(rstr_to_Cancel));
    Cancel->SetModalResult(mrCancel);
    Cancel->SetCancel(true);
    Cancel->SetBounds(213, Top, 75, 25);
}

void ListFields(TListBox* Box, const std::vector<TGridToolField>& Fields) {
    for (const TGridToolField& f : Fields) Box->Items()->Add(f.Name + " - " + f.Label);
}

void SetupDialog(TForm* Form, const char* Name, const std::string& Caption, int Height) {
    Form->SetName(Name);
    Form->SetCaption(Caption);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetBounds(0, 0, 300, Height);
}

// Runs a dialog modally; true when it was accepted.
template <class D>
bool Accepted(D& Dialog) {
    // ShowModal comes back with mrOk only after CloseQuery let the form close, so the keys, field
    // or conditions of the dialog have been checked by then.
    return Dialog.ShowModal() == mrOk;
}

}  // namespace

VCL_IMPLEMENT_CLASS(TGridSortDlg, TForm)
VCL_IMPLEMENT_CLASS(TGridFindDlg, TForm)
VCL_IMPLEMENT_CLASS(TGridFilterDlg, TForm)

TGridSortDlg::TGridSortDlg(const std::string& AHint, std::vector<TGridToolField> AFields,
                           const std::vector<TGridSortKey>& AOrder)
    : TForm(nullptr), FOffered(std::move(AFields)) {
    SetupDialog(this, "GridSortDlg", TranslateAplText(rstr_to_Sort) + ": " + AHint, 260);
    FFields = MakeControl<TListBox>(this, "lbFields", 8);
    FFields->SetHeight(150);
    // The parameter was moved from in the initializer list, so the body has to read the member
    // FOffered.
    ListFields(FFields, FOffered);
    FOrder = MakeControl<TEdit>(this, "edOrder", 166);
    FOrder->SetText(GridSortOrderText(AOrder));
    AddButtons(this, 196, FOk, FCancel);
}

bool TGridSortDlg::CloseQuery() {
    if (!TForm::CloseQuery()) return false;
    // Closing without OK skips the checks, so a wrong text cannot hold the user in the dialog.
    // Returning false after OK keeps the dialog open for correction.
    if (ModalResult() != mrOk) return true;
    std::vector<TGridSortKey> keys;
    // An empty order is refused as well, so an accepted dialog has at least one key to put after
    // the sort clause.
    if (!ParseGridSortOrder(FOrder->Text(), keys) || keys.empty()) {
        Refuse(this, Format(TranslateAplText(rstr_fmtmsg_IncorrectSortingField), {FOrder->Text()}));
        return false;
    }
    for (TGridSortKey& k : keys) {
        const TGridToolField* f = FindOffered(FOffered, k.FieldName);
        if (f == nullptr) {
            Refuse(this, Format(TranslateAplText(rstr_fmtmsg_IncorrectSortingField), {k.FieldName}));
            return false;
        }
        // Takes over the spelling of the data set: "name" typed for the field NAME is stored as
        // NAME.
        k.FieldName = f->Name;
    }
    // Stored only when every key has passed, so a refused attempt leaves no partial result.
    FKeys = std::move(keys);
    return true;
}

TGridFindDlg::TGridFindDlg(const std::string& AHint, std::vector<TGridToolField> AFields, int AFieldIndex)
    : TForm(nullptr), FOffered(std::move(AFields)) {
    SetupDialog(this, "GridFindDlg", TranslateAplText(rstrSearch) + ": " + AHint, 170);
    FField = MakeControl<TComboBox>(this, "cbField", 8);
    FField->SetStyle(csDropDownList);
    for (size_t i = 0; i < FOffered.size(); ++i) {
        // Items are added in the order of FOffered, which lets the item index serve as an index
        // into that vector.
        FField->Items()->Add(FOffered[i].Label);
        // Preselects the field of the last search. If it is not among the offered fields nothing
        // is selected here, and CloseQuery refuses OK until one is chosen.
        if (FOffered[i].Index == AFieldIndex) FField->SetItemIndex(static_cast<int>(i));
    }
    FText = MakeControl<TEdit>(this, "edText", 36);
    FPartial = MakeControl<TCheckBox>(this, "chkPartialKey", 64);
    FPartial->SetChecked(true);
    FCase = MakeControl<TCheckBox>(this, "chkCaseInsensitive", 88);
    FCase->SetChecked(true);
    AddButtons(this, 116, FOk, FCancel);
}

bool TGridFindDlg::CloseQuery() {
    if (!TForm::CloseQuery()) return false;
    if (ModalResult() != mrOk) return true;
    if (FField->ItemIndex() < 0 || FField->ItemIndex() >= static_cast<int>(FOffered.size())) {
        Refuse(this, TranslateAplText(rstr_msg_SearchFieldIsNotSelected));
        return false;
    }
    return true;
}

TGridFilterDlg::TGridFilterDlg(const std::string& AHint, TDataSet* ADataSet, std::vector<TGridToolField> AFields,
                               const std::vector<TGridFilterCondition>& AConditions)
    : TForm(nullptr), FDataSet(ADataSet), FOffered(std::move(AFields)) {
    SetupDialog(this, "GridFilterDlg", TranslateAplText(rstr_to_Filter) + ": " + AHint, 330);
    FFields = MakeControl<TListBox>(this, "lbFields", 8);
    FFields->SetHeight(150);
    ListFields(FFields, FOffered);
    FConditions = MakeControl<TMemo>(this, "mmConditions", 166);
    FConditions->SetHeight(120);
    // The present conditions are shown in the syntax that CloseQuery parses, so pressing OK
    // without editing gives the same conditions again.
    for (const TGridFilterCondition& c : AConditions) FConditions->Lines()->Add(GridFilterLine(c));
    AddButtons(this, 294, FOk, FCancel);
}

bool TGridFilterDlg::CloseQuery() {
    if (!TForm::CloseQuery()) return false;
    if (ModalResult() != mrOk) return true;
    std::vector<TGridFilterCondition> parsed;
    const TStringList* lines = FConditions->Lines();
    for (int i = 0; i < lines->Count(); ++i) {
        if (Trim((*lines)[i]).empty()) continue;
        TGridFilterCondition c;
        const TGridToolField* f = nullptr;
        // The pointer stays null both for a line that cannot be parsed and for a field that is not
        // offered, so one refusal below covers both cases.
        if (ParseGridFilterLine((*lines)[i], c)) f = FindOffered(FOffered, c.FieldName);
        if (f == nullptr) {
            Refuse(this, Format(TranslateAplText(rstr_fmtmsg_ErrorText), {(*lines)[i]}));
            return false;
        }
        c.FieldName = f->Name;
        // CONTAINS compares text whatever the field type, so "PRICE CONTAINS 1" needs no
        // conversion and is not checked here.
        if (c.Op != TGridFilterOp::Contains) {
            try {
                // The result is dropped: the call is made for its exception, so that a bad value
                // is reported while the dialog is still open. GridToolsFilter converts again for
                // use.
                TypedValue(*FDataSet->FieldByName(f->Name), c.Value);
            } catch (const EConvertError& e) {
                Refuse(this, e.Message());
                return false;
            }
        }
        parsed.push_back(std::move(c));
    }
    FParsed = std::move(parsed);
    return true;
}

std::string GridFilterLine(const TGridFilterCondition& Condition) {
    return Condition.FieldName + " " + kOpNames[static_cast<int>(Condition.Op)] + " " + Condition.Value;
}

bool ParseGridFilterLine(std::string_view Line, TGridFilterCondition& Condition) {
    // "PRICE >= 10" splits at the first space into PRICE and ">= 10", then into the operator and
    // the value 10. Without a space after the field name, as in "PRICE>=10", the line is refused.
    std::string text = Trim(Line);
    size_t a = text.find(' ');
    if (a == std::string::npos) return false;
    std::string field = text.substr(0, a);
    std::string rest = TrimLeft(text.substr(a));
    size_t b = rest.find(' ');
    std::string op = b == std::string::npos ? rest : rest.substr(0, b);
    // A line may end after the operator: "NAME =" compares with an empty text. Spaces inside the
    // value are kept, those around it are not.
    std::string value = b == std::string::npos ? std::string() : TrimLeft(rest.substr(b));
    if (!IsIdentifier(field)) return false;
    // The operator is compared as a whole word, so "<" does not match a line with "<=" although it
    // comes earlier in the table.
    for (int i = 0; i < static_cast<int>(std::size(kOpNames)); ++i)
        if (SameText(op, kOpNames[i])) {
            Condition = TGridFilterCondition{field, static_cast<TGridFilterOp>(i), value};
            return true;
        }
    return false;
}

// --- sort ----------------------------------------------------------------------------------------------

void GridToolsSort(TCustomOraQuery* Query, const std::string& Hint) {
    if (Query == nullptr) return;
    TMacro* order = Query->FindMacro("ORDER");
    TMacro* field = Query->FindMacro("FIELD");
    // Sorting works through the two macros of the query text. Without both there is no place to
    // put an order, so the user is told and nothing changes.
    if (order == nullptr || field == nullptr) {
        ShowInfo(TranslateAplText(rstr_msg_ImpossibleDatasForSorting), Hint);
        return;
    }
    std::vector<TGridToolField> offered;
    // A field whose name would need quotes is left out, as ParseGridSortOrder would refuse it
    // after the user picked it.
    for (const TGridToolField& f : GridToolFields(*Query, false))
        if (IsIdentifier(f.Name)) offered.push_back(f);
    std::vector<TGridSortKey> current;
    // The dialog starts empty when the macro is inactive or its text is not a plain list of
    // fields; clearing also removes keys read before a failed item.
    if (!(field->Active() && ParseGridSortOrder(field->Value(), current))) current.clear();
    TOwned<TGridSortDlg> dlg(New<TGridSortDlg>(Hint, offered, current));
    if (!Accepted(*dlg)) return;
    std::string text = GridSortOrderText(dlg->Keys());
    // The query is closed before its text changes and opened again only if it was open before, so
    // sorting a closed query just prepares the order.
    bool wasOpen = Query->Active();
    if (wasOpen) Query->Close();
    order->SetActive(true);
    field->SetActive(true);
    // FIELD carries the list of keys, while ORDER is only switched on and keeps its own value.
    field->SetValue(text);
    if (wasOpen) Query->Open();
}

// --- find ----------------------------------------------------------------------------------------------

void GridToolsFind(TDataSet* DataSet, const std::string& Hint, int& FieldIndex) {
    if (DataSet == nullptr || !DataSet->Active()) return;
    TOwned<TGridFindDlg> dlg(New<TGridFindDlg>(Hint, GridToolFields(*DataSet, true), FieldIndex));
    if (!Accepted(*dlg)) return;
    const TGridToolField chosen = dlg->Chosen();
    // The choice is remembered even when the search then finds nothing; after a cancelled dialog
    // the caller's index is unchanged.
    FieldIndex = chosen.Index;
    TLocateOptions options;
    if (dlg->chkPartialKey()->Checked()) options.Include(loPartialKey);
    if (dlg->chkCaseInsensitive()->Checked()) options.Include(loCaseInsensitive);
    std::string text = dlg->edText()->Text();
    if (!DataSet->Locate(chosen.Name, Variant(text), options))
        ShowInfo(TranslateAplText(rstr_msg_NothingFound) + ": " + chosen.Label + " = \"" + text + "\"", Hint);
}

// --- filter --------------------------------------------------------------------------------------------

std::vector<TGridFilterCondition> GridToolsFilterConditions(TDataSet* DataSet) {
    TFilterState* s = DataSet != nullptr ? Filters().Find(DataSet) : nullptr;
    // Returns a copy, so the dialog and the caller are not affected when the state is replaced or
    // dropped.
    return s != nullptr ? s->Conditions : std::vector<TGridFilterCondition>{};
}

void GridToolsFilter(int& Mode, TDataSet* DataSet, const std::string& Hint) {
    if (DataSet == nullptr) return;
    auto* query = dynamic_cast<TCustomOraQuery*>(DataSet);
    std::vector<TGridToolField> offered;
    for (const TGridToolField& f : GridToolFields(*DataSet, false))
        if (IsFilterableType(f.DataType)) offered.push_back(f);
    std::vector<TGridFilterCondition> current = GridToolsFilterConditions(DataSet);
    // For a query, any SQL filter counts, also one not set by this tool. For other data sets only
    // conditions set here count.
    bool filtered = query != nullptr ? query->IsFilteredBySQL() : !current.empty();
    TOwned<TGridFilterDlg> dlg(New<TGridFilterDlg>(Hint, DataSet, offered, current));
    if (!Accepted(*dlg)) {
        // Cancelling changes no filter, but Mode is still brought in line with the present state.
        Mode = filtered ? 1 : 0;
        return;
    }

    // Every condition is converted before anything changes.
    TFilterState next;
    std::string sql;
    const std::vector<TGridFilterCondition>& conditions = dlg->Conditions();
    for (size_t i = 0; i < conditions.size(); ++i) {
        const TGridFilterCondition& c = conditions[i];
        TField* field = DataSet->FieldByName(c.FieldName);
        bool contains = c.Op == TGridFilterOp::Contains;
        Variant value = contains ? Variant(c.Value) : TypedValue(*field, c.Value);
        // The type chosen here is the one the parameter is bound with. A condition with CONTAINS
        // is bound as a string even on a number field, and a boolean as an integer.
        TFieldType type = contains                             ? ftString
                          : IsDateType(field->DataType())     ? ftDateTime
                          : IsIntegerType(field->DataType())  ? ftLargeint
                          : IsNumberType(field->DataType())   ? ftFloat
                          : field->DataType() == ftBoolean    ? ftInteger
                                                              : ftString;
        if (field->DataType() == ftBoolean && !contains) value = Variant(value.AsBoolean() ? 1 : 0);
        std::string name = ParamName(i);
        if (!sql.empty()) sql += " AND ";
        // Values travel as parameters and only names and operators enter the text. PRICE >= 10 as
        // the second condition adds ("PRICE" >= :GRIDTOOLS_FILTER_2), joined to the first by AND.
        sql += "(" + QuotedIdent(c.FieldName) + " " + SqlOperator(c.Op) + " :" + name + (contains ? " ESCAPE '\\')" : ")");
        // A query matches the pattern; a predicate compares the text itself.
        next.Values.emplace_back(name, contains && query != nullptr ? Variant(LikeContains(c.Value)) : value);
        next.ValueTypes.push_back(type);
        next.Conditions.push_back(c);
    }

    bool created = false;
    // The state is fetched after the conversions, so a value that raises leaves neither a registry
    // entry nor a handler behind.
    TFilterState& state = Filters().Get(DataSet, created);
    if (query != nullptr) {
        if (created) {
            // The handler set before is kept and called after the parameters are in place, so it
            // can still see or change them.
            TDataSetNotifyEvent previous = query->BeforeOpen;
            query->BeforeOpen = [previous](TDataSet* ds) {
                // The state is looked up at each open and not captured, so later filters are
                // picked up without another handler.
                if (TFilterState* s = Filters().Find(ds)) EnsureFilterParams(static_cast<TCustomOraQuery*>(ds), *s);
                if (previous) previous(ds);
            };
        }
        state.Conditions = next.Conditions;
        state.Values = next.Values;
        state.ValueTypes = next.ValueTypes;
        bool wasOpen = query->Active();
        if (wasOpen) query->Close();
        // The parameters are set before the condition that refers to them. An open query goes
        // through BeforeOpen again below, which sets the same values once more.
        EnsureFilterParams(query, state);
        // Accepting the dialog with no conditions removes the filter. Otherwise the outer
        // parentheses keep the AND list together when it is combined with other conditions.
        query->SetFilterSQL(state.Conditions.empty() ? kGridToolsNoFilter : "(" + sql + ")");
        if (wasOpen) query->Open();
        Mode = query->IsFilteredBySQL() ? 1 : 0;
        return;
    }

    if (created) {
        // Read only on the first use, before the tool switches filtering on; a later reading would
        // see the tool's own setting.
        state.WasFiltered = DataSet->Filtered();
        TFilterRecordEvent previous = DataSet->OnFilterRecord;
        DataSet->OnFilterRecord = [previous](TDataSet* ds, bool& Accept) {
            // The earlier handler decides first, and the conditions can only narrow its choice: a
            // row it refused is not accepted again.
            if (previous) previous(ds, Accept);
            TFilterState* s = Filters().Find(ds);
            if (!Accept || s == nullptr) return;
            for (size_t i = 0; i < s->Conditions.size() && Accept; ++i) {
                TField* f = ds->FindField(s->Conditions[i].FieldName);
                // A row is also refused when the field of a condition no longer exists in the data
                // set. The loop ends at the first condition that fails.
                Accept = f != nullptr && Holds(*f, s->Conditions[i], s->Values[i].second);
            }
        };
    }
    state.Conditions = next.Conditions;
    state.Values = next.Values;
    state.ValueTypes = next.ValueTypes;
    // Filtering goes off and on again so that the rows are judged anew by the changed conditions,
    // even if it was on already. With no conditions left it stays on only if it was on before the
    // tool came in.
    DataSet->SetFiltered(false);
    DataSet->SetFiltered(!state.Conditions.empty() || state.WasFiltered);
    Mode = state.Conditions.empty() ? 0 : 1;
}

// --- marking -------------------------------------------------------------------------------------------

void GridToolsMarkRows(TDataSet* DataSet, int Kind, const std::string& CheckFieldName, const TRowMarker& Marker,
                       const TDataSetNotifyEvent& AfterRow, const TDataSetNotifyEvent& AfterAll) {
    // Kind 0 marks every row, 1 clears the marks and 3 reverses them. The check comes first, so an
    // unknown kind raises even when there is no data set.
    if (Kind != 0 && Kind != 1 && Kind != 3)
        throw EInvalidOperation("DedErarUzav.RunSelect: the kind of marking " + std::to_string(Kind) + " is unknown");
    if (DataSet == nullptr || !DataSet->Active()) return;
    TField* field = DataSet->FieldByName(CheckFieldName);
    // A pending edit is settled before the cursor moves. The bookmark is taken after that, because
    // settling may change the current row.
    DataSet->CheckBrowseMode();
    TBookmark current = DataSet->GetBookmark();
    DataSet->DisableControls();
    try {
        // The rows are taken first: a row that a filter hides once it is marked is still visited once.
        std::vector<TBookmark> rows;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) rows.push_back(DataSet->GetBookmark());
        for (const TBookmark& row : rows) {
            // Marking a row or the AfterRow handler can make another row disappear, so each
            // bookmark is checked again just before use.
            if (!DataSet->BookmarkValid(row)) continue;
            DataSet->GotoBookmark(row);
            // The old mark is read only for kind 3, where it decides the new one.
            bool marked = Kind == 0 ? true : Kind == 1 ? false : !Marker.IsMarked(field);
            Marker.SetMarked(field, marked);
            if (AfterRow) AfterRow(DataSet);
        }
        // Runs while the controls are still disabled and before the return to the first position,
        // so cursor moves made by the handler do not last if that row is still there.
        if (AfterAll) AfterAll(DataSet);
        if (current && DataSet->BookmarkValid(current)) DataSet->GotoBookmark(current);
    } catch (...) {
        // The disable count has to be balanced on this path too, or the grid would stay frozen
        // after an error in a marker or handler.
        DataSet->EnableControls();
        throw;
    }
    DataSet->EnableControls();
}

// --- grid report ---------------------------------------------------------------------------------------

namespace {

std::vector<TField*> ReportFields(TDataSet* DataSet) {
    std::vector<TField*> out;
    for (TField* f : DataSet->Fields())
        if (f->Visible()) out.push_back(f);
    return out;
}

// Numbers and dates are passed on as such, so the sheet can calculate with them, while other types
// appear as the grid shows them. An empty field gives an empty cell and not 0.
Variant CellValue(TField* Field) {
    if (Field->IsNull()) return Variant();
    TFieldType t = Field->DataType();
    if (IsNumberType(t)) return Variant(Field->AsFloat());
    if (IsDateType(t)) return Variant::FromDate(Field->AsDateTime());
    return Variant(Field->DisplayText());  // texts stay texts, whatever they begin with
}

}  // namespace

std::string GridToolsReport(TDataSet* Master, TDataSet* Detail, const std::string& MasterHint,
                            const std::string& DetailHint, const std::string& Title, const std::string& Folder) {
    // With nothing to report the result is an empty path, and neither a file nor a preview is
    // made.
    if (Master == nullptr || !Master->Active() || Master->IsEmpty()) return std::string();
    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    TWorksheet* sheet = book->AddSheet("Report");
    // Row 1 gets the title, row 2 the master hint and row 3 the captions, so the first master
    // record lands in row 4.
    int row = 1;
    sheet->Cells(row++, 1).SetValue(Variant(Title));
    sheet->Cells(row, 1).Font().SetBold(true);
    sheet->Cells(row++, 1).SetValue(Variant(MasterHint));
    std::vector<TField*> masterFields = ReportFields(Master);
    std::vector<TField*> detailFields = Detail != nullptr ? ReportFields(Detail) : std::vector<TField*>{};
    for (size_t c = 0; c < masterFields.size(); ++c) {
        sheet->Cells(row, static_cast<int>(c) + 1).SetValue(Variant(masterFields[c]->DisplayLabel()));
        sheet->Cells(row, static_cast<int>(c) + 1).Font().SetBold(true);
    }
    ++row;
    // Bookmark and disabled controls hide the walk from the user, who finds the same master row
    // current afterwards.
    TBookmark masterAt = Master->GetBookmark();
    Master->DisableControls();
    if (Detail != nullptr) Detail->DisableControls();
    try {
        for (Master->First(); !Master->Eof(); Master->Next()) {
            for (size_t c = 0; c < masterFields.size(); ++c)
                sheet->Cells(row, static_cast<int>(c) + 1).SetValue(CellValue(masterFields[c]));
            ++row;
            // Detail is read afresh for each master row. Nothing here restricts it to that row, so
            // it has to follow the master by its own link. Without detail rows the next master
            // record comes directly below.
            if (Detail == nullptr || !Detail->Active() || Detail->IsEmpty()) continue;
            sheet->Cells(row, 2).SetValue(Variant(DetailHint));
            for (size_t c = 0; c < detailFields.size(); ++c) {
                sheet->Cells(row + 1, static_cast<int>(c) + 2).SetValue(Variant(detailFields[c]->DisplayLabel()));
                sheet->Cells(row + 1, static_cast<int>(c) + 2).Font().SetBold(true);
            }
            // Skips the hint and the captions. A master record in row 4 has the detail hint in row
            // 5, the captions in row 6 and its first detail row in row 7, shifted one column to
            // the right.
            row += 2;
            for (Detail->First(); !Detail->Eof(); Detail->Next()) {
                for (size_t c = 0; c < detailFields.size(); ++c)
                    sheet->Cells(row, static_cast<int>(c) + 2).SetValue(CellValue(detailFields[c]));
                ++row;
            }
        }
        if (masterAt && Master->BookmarkValid(masterAt)) Master->GotoBookmark(masterAt);
    } catch (...) {
        // Both data sets were disabled before the try block, so both are enabled again before the
        // error goes on.
        if (Detail != nullptr) Detail->EnableControls();
        Master->EnableControls();
        throw;
    }
    if (Detail != nullptr) Detail->EnableControls();
    Master->EnableControls();

    std::error_code ec;
    // A failure is not raised here: if the folder cannot be used, creating the file below fails
    // and reports it with the folder name.
    std::filesystem::create_directories(Folder, ec);
    std::string pattern = (std::filesystem::path(Folder) / "GridReport-XXXXXX.xlsx").string();
    // mkstemps replaces the six X in place, so it needs a writable buffer that ends in a null
    // character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The 5 is the length of ".xlsx", which must stay after the random part. The call creates the
    // file, so two reports made at the same time get different names.
    int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) throw EInOutError("DedErarUzav.GridReport: the file cannot be made in \"" + Folder + "\": " + std::strerror(errno));
    ::close(fd);
    std::string path(name.data());
    try {
        path = book->SaveAs(path);
    } catch (...) {
        // If saving raises, path still holds the reserved name, and the file made for it is
        // removed. The error code overload keeps a failed removal from hiding the first error.
        std::filesystem::remove(path, ec);
        throw;
    }
    PreviewFile(path);
    return path;
}
