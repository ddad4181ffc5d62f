/*
 * Turns each account operation into one report row with a value in a single cell of the service
 * column pairs. The class plugs into the service-groups base through overrides that supply the
 * layout, the fixed fields, the sort index and the cell texts. FillData and
 * WriteServiceColumnCells meet in the numbered field names: the number is the service slot plus
 * one, and both must count the same way.
 */
#include "reports/uEXLClientBalanceTurnover.h"

#include "excel/ExcelConst.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

#include <regex>

VCL_IMPLEMENT_CLASS(TdmEXLClientBalanceTurnover, TEXLServiceGroupsRep,
                    TClassBuilder<TdmEXLClientBalanceTurnover>(m)
                        .Method("DataModuleCreate", &TdmEXLClientBalanceTurnover::DataModuleCreate);)

namespace {

// FillData addresses the pair fields by these same two prefixes, so a change here has to be made
// there and in the cell texts too.
const TEXLServiceGroupsRep::TLayout kLayout{
    "AccountClientBalanceTurnover", 49, 2, 6, 6, 21, {"REFILL_", "DISCRD_"}, false};

struct TIndexEntry {
    const char* Name;
    const char* Fields;
};
// Both indexes hold the same three fields, and the leading one decides the main order. In the
// second, all rows of client 5 come before those of client 12, each client's rows by date.
const TIndexEntry kIndexes[2] = {{"dsIndexDateTime", "DATE_OF;ID_CLIENT;NAME_CLIENT"},
                                 {"dsIndexClient", "ID_CLIENT;NAME_CLIENT;DATE_OF"}};

}  // namespace

// The whole text must match, so a space, a doubled comma or a trailing comma fails: "1,2,3"
// passes, "1,,3" and "1,2," do not.
bool IsIDListText(const std::string& Text) {
    static const std::regex list("[0-9.]+(,[0-9.]+)*");
    return Text.empty() || std::regex_match(Text, list);
}

const TEXLServiceGroupsRep::TLayout& TdmEXLClientBalanceTurnover::Layout() const { return kLayout; }

void TdmEXLClientBalanceTurnover::Loaded() {
    TEXLServiceGroupsRep::Loaded();
    ospGetAccClnBlns = ResourceComponent<TOraStoredProc>("ospGetAccClnBlns");
}

// The options are reset here, after the base has done its part, so a caller has to set them once
// the module is created.
void TdmEXLClientBalanceTurnover::DataModuleCreate(TObject* Sender) {
    TEXLServiceGroupsRep::DataModuleCreate(Sender);
    AutoFitColumn = "E";
    AutoFitEnabled = false;
    SortOrder = 0;
    NameForReport = 0;
    Operations.clear();
}

TCustomOraQuery* TdmEXLClientBalanceTurnover::GetWorkQuery() { return ospGetAccClnBlns; }

// FillData appends its six values by position, so the order of these definitions must match the
// order there.
void TdmEXLClientBalanceTurnover::AddFixedFieldDefs() {
    TFieldDefs* defs = DS->FieldDefs();
    defs->Add("NUM", ftInteger, 0);
    defs->Add("DATE_OF", ftDateTime, 0);
    defs->Add("ID_CLIENT", ftInteger, 0);
    defs->Add("NAME_CLIENT", ftString, 200);
    defs->Add("COMMENT", ftString, 100);
    defs->Add("INN", ftString, 30);
}

void TdmEXLClientBalanceTurnover::SetDataSetIndex() {
    // Any SortOrder other than 1 sorts by date. The index is defined only when its name is
    // missing, so a repeated call does not add it twice.
    const TIndexEntry& e = kIndexes[SortOrder == 1 ? 1 : 0];
    if (DS->IndexDefs()->IndexOf(e.Name) < 0) DS->IndexDefs()->Add(e.Name, e.Fields);
    DS->SetIndexName(e.Name);
}

void TdmEXLClientBalanceTurnover::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::SetParams(Item, Query);
    // the list reaches the database's statement: numbers and commas only
    if (!IsIDListText(Operations))
        throw Exception("TdmEXLClientBalanceTurnover.SetParams: the list of account-change reasons \"" + Operations +
                        "\" is not a list of IDs");
    GetWorkQuery()->ParamByName("POPERATIONS")->SetAsString(Operations);
}

void TdmEXLClientBalanceTurnover::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (q->First(); !q->Eof(); q->Next()) {
        const int s = FindServiceSlot(q->FieldByName("ID_SERVICE")->AsInteger());
        // Operations of a service without a slot have no column to go to and are left out, as are
        // those with a blank amount.
        if (s == -1) continue;
        TField* amount = q->FieldByName("AMOUNT");
        if (Trim(amount->AsString()).empty()) continue;
        const bool refill = q->FieldByName("MARK")->AsInteger() == 1;
        (refill ? Slot(s).Refill : Slot(s).WriteOff) = amount->AsString();
        DS->AppendRecord({0, q->FieldByName("DATE_OF")->Value(), static_cast<int>(Item->GetID()), Item->Name,
                          q->FieldByName("kommentaryi")->AsString(), VarToStr(Item->Key[3])});
        const std::string n = IntToStr(s + 1);
        // The pair fields depend on the slot, so they are set by name in a second step on the
        // record just appended. With slot 2, MARK 1 and amount 150, REFILL_3 becomes 150 and
        // DISCRD_3 null; any other MARK fills DISCRD_3 instead. Null rather than 0 keeps the
        // unused cell empty.
        DS->Edit();
        const double value = amount->AsFloat();
        DS->FieldByName("REFILL_" + n)->SetValue(refill ? Variant(value) : Variant::Null());
        DS->FieldByName("DISCRD_" + n)->SetValue(refill ? Variant::Null() : Variant(value));
        DS->Post();
        ClearServiceSlot(s);
    }
}

void TdmEXLClientBalanceTurnover::WriteLegend() {
    const TResString* lines[] = {&rrstrNote,   &rrstr_smb_SignsOfValues3, &rrstrSymbols, &rrstr_smb_NumberRecordInReport,
                                 &rrstr_smb_Client, &rrstr_smb_Personal};
    // The bound 6 is the length of the array above and must grow with it; the summary lines count
    // from 1.
    for (int i = 0; i < 6; ++i) SetSummaryDataInfo(TranslateAplText(*lines[i]), i + 1);
}

void TdmEXLClientBalanceTurnover::InsertServiceColumns(TWorksheet* Sheet) {
    TEXLServiceGroupsRep::InsertServiceColumns(Sheet);
    // Row 12 holds the sums written by WriteServiceColumnCells, and its borders are drawn after
    // the base has inserted the columns.
    SetEdge(Sheet, "H12:I12", xlEdgeBottom, xlMedium);
    SetEdge(Sheet, "H12:I12", xlEdgeTop, xlMedium);
}

// K counts from 1 and slots from 0, so K = 3 describes Slot(2) and uses the suffix _3, as FillData
// does. Row 7 takes the service name, row 8 the two captions, row 10 the data fields and row 12
// their sums.
void TdmEXLClientBalanceTurnover::WriteServiceColumnCells(TWorksheet* Sheet, int K) {
    const std::string n = IntToStr(K);
    const std::string c1 = GroupColumn(K, 1), c2 = GroupColumn(K, 2);
    SetText(Sheet, c1 + "7", "#NAME_SERVICE_" + n);
    SetText(Sheet, c1 + "8", TranslateAplText(rrstr_ReplenishedShort) + ", #SM_" + n);
    SetText(Sheet, c1 + "10", "#DS.Refill_" + n);
    SetText(Sheet, c1 + "12", "#SUM(DS.Refill_" + n + ")");
    SetText(Sheet, c2 + "8", TranslateAplText(rrstr_ChargedOffShort) + ", #SM_" + n);
    SetText(Sheet, c2 + "10", "#DS.DisCrd_" + n);
    SetText(Sheet, c2 + "12", "#sum(DS.DisCrd_" + n + ")");
    // the base currency gets the cost places
    const uint8_t kind = Slot(K - 1).ID == 1 ? 3 : 1;
    SetRangeNumberFormat(Variant(c1 + "10;" + c1 + "12;" + c2 + "10;" + c2 + "12"), Variant(), kind);
}
