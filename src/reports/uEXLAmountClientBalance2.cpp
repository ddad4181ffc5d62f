/*
 * Lists account operations with a separate group of columns for each service. The base class
 * drives the work through the overrides here: they define the fixed fields, pick the sort index,
 * pass the options to the procedure, fill DS and write the template cells of each group. A slot
 * number links the two halves: FillData stores a service's values in fields ending in that number,
 * and WriteServiceColumnCells refers to the same names. Net quantity and money are not stored in
 * DS but worked out by sheet formulas.
 */
#include "reports/uEXLAmountClientBalance2.h"

#include "excel/Address.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TdmEXLAmountClientBalance2, TEXLServiceGroupsRep,
                    TClassBuilder<TdmEXLAmountClientBalance2>(m)
                        .Method("DataModuleCreate", &TdmEXLAmountClientBalance2::DataModuleCreate);)

namespace {

// The three prefixes are the per-service field names; FillData adds the group number, as in
// REFILL_1, so a prefix changed here must be changed there and in the cell tags too.
const TEXLServiceGroupsRep::TLayout kLayout{
    "AccountClientBalance-2", 49, 5, 7, 3, 22, {"REFILL_", "DISCRD_", "PRICE_"}, true};

struct TIndexEntry {
    const char* Name;
    const char* Fields;
};
// By the sort option: 0 by date, 1 by client.
const TIndexEntry kIndexes[2] = {{"dsIndexDateTime", "DATE_OF;ID_CLIENT;NAME_CLIENT"},
                                 {"dsIndexClient", "ID_CLIENT;NAME_CLIENT;DATE_OF"}};

// Keeps a missing value null instead of showing 0. Value is evaluated by the caller even when
// Present is false.
Variant FloatOrNull(bool Present, double Value) { return Present ? Variant(Value) : Variant::Null(); }

}  // namespace

const TEXLServiceGroupsRep::TLayout& TdmEXLAmountClientBalance2::Layout() const { return kLayout; }

void TdmEXLAmountClientBalance2::Loaded() {
    TEXLServiceGroupsRep::Loaded();
    ospGET_ACC_CLN_BLNS_2 = ResourceComponent<TOraStoredProc>("ospGET_ACC_CLN_BLNS_2");
}

void TdmEXLAmountClientBalance2::DataModuleCreate(TObject* Sender) {
    TEXLServiceGroupsRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "F";
}

TCustomOraQuery* TdmEXLAmountClientBalance2::GetWorkQuery() { return ospGET_ACC_CLN_BLNS_2; }

// The order of these fields is the order in which FillData passes its values to AppendRecord; a
// field inserted in between would shift the rest.
void TdmEXLAmountClientBalance2::AddFixedFieldDefs() {
    TFieldDefs* defs = DS->FieldDefs();
    defs->Add("NUM", ftInteger, 0);
    defs->Add("DATE_OF", ftDateTime, 0);
    defs->Add("ID_CLIENT", ftInteger, 0);
    defs->Add("NAME_CLIENT", ftString, 200);
    defs->Add("FILLCUR", ftFloat, 0);
    defs->Add("EMPLOYE", ftString, 150);
    defs->Add("OPERATION", ftString, 100);
}

void TdmEXLAmountClientBalance2::SetDataSetIndex() {
    // Any option other than 1 falls back to sorting by date, so the array is never read out of
    // range.
    const TIndexEntry& e = kIndexes[FSortAccClnBlns2 == 1 ? 1 : 0];
    // The index is added only if its name is not there yet, which lets this method be called
    // repeatedly on the same DS.
    if (DS->IndexDefs()->IndexOf(e.Name) < 0) DS->IndexDefs()->Add(e.Name, e.Fields);
    DS->SetIndexName(e.Name);
}

void TdmEXLAmountClientBalance2::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_POSTPONED")->SetAsInteger(FAccClnBlns2Postponed);
    q->ParamByName("P_CORRECT")->SetAsInteger(FAccClnBlns2Correct);
    q->ParamByName("P_PURSE")->SetAsInteger(FAccClnBlns2Purse);
    q->ParamByName("P_RETURNACC")->SetAsInteger(FReturnAcc);
}

void TdmEXLAmountClientBalance2::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (q->First(); !q->Eof(); q->Next()) {
        const int m = q->FieldByName("MARK")->AsInteger();
        // A row passes only with mark 1 or -1 and its option switched on; any other mark is
        // dropped.
        if (!((m == 1 && FViewAccClnBlns2Refill) || (m == -1 && FViewAccClnBlns2WriteOff))) continue;
        TField* amount = q->FieldByName("AMOUNT");
        // From here on, -1 means that the row has no service group, which is the case for service
        // 1, whose amount goes into FILLCUR.
        int s = -1;
        Variant money = Variant::Null();
        if (q->FieldByName("ID_SERVICE")->AsInteger() == 1) {
            // The mark gives the sign: 250 with mark -1 is stored as -250. A null amount stays
            // null.
            if (!amount->IsNull()) money = Variant(amount->AsFloat() * m);
        } else {
            s = FindServiceSlot(q->FieldByName("ID_SERVICE")->AsInteger());
            // a service without a group
            if (s == -1) continue;
        }
        // Only the seven fixed fields are given here; NUM is stored as 0.
        DS->AppendRecord({0, q->FieldByName("DATE_OF")->Value(), static_cast<int>(Item->GetID()), Item->Name, money,
                          q->FieldByName("Employe")->AsString(), q->FieldByName("Operation")->AsString()});
        // A base currency row is complete at this point. For other services the record just
        // appended must still be the current one, because Edit below reopens it to add the group's
        // values.
        if (s == -1) continue;
        TField* price = q->FieldByName("PRICE");
        // Slots count from 0 and field names from 1, so slot 0 writes REFILL_1, DISCRD_1 and
        // PRICE_1.
        const std::string k = IntToStr(s + 1);
        DS->Edit();
        // The amount goes into one of two fields without a sign: 40 with mark 1 gives REFILL 40
        // and a null DISCRD, with mark -1 the reverse. The subtraction is left to the sheet
        // formula.
        DS->FieldByName("REFILL_" + k)->SetValue(FloatOrNull(m == 1 && !amount->IsNull(), amount->AsFloat()));
        DS->FieldByName("DISCRD_" + k)->SetValue(FloatOrNull(m == -1 && !amount->IsNull(), amount->AsFloat()));
        DS->FieldByName("PRICE_" + k)->SetValue(FloatOrNull(!price->IsNull(), price->AsFloat()));
        DS->Post();
        ClearServiceSlot(s);
    }
}

void TdmEXLAmountClientBalance2::WriteLegend() {
    const TResString* lines[] = {&rrstrNote,   &rrstr_smb_SignsOfValues3, &rrstrSymbols, &rrstr_smb_NumberRecordInReport,
                                 &rrstr_smb_Client, &rrstr_smb_Personal};
    for (int i = 0; i < 6; ++i) SetSummaryDataInfo(TranslateAplText(*lines[i]), i + 1);
}

void TdmEXLAmountClientBalance2::FormatTrailingColumns() {
    SetRangeNumberFormat(Variant("L10;L12"), Variant(), 3);
    SetRangeNumberFormat(Variant("M10;M12"), Variant(), 1);
    SetRangeNumberFormat(Variant("N10;N12"), Variant(), 3);
}

// Fills the template cells of group K, counted from 1: captions in rows 7 and 8, the detail in row
// 10, totals in row 12. The quantity captions end with the service's own unit tag, price and money
// with the common one.
void TdmEXLAmountClientBalance2::WriteServiceColumnCells(TWorksheet* Sheet, int K) {
    const std::string k = IntToStr(K);
    const std::string c1 = GroupColumn(K, 1), c2 = GroupColumn(K, 2), c3 = GroupColumn(K, 3), c4 = GroupColumn(K, 4),
                      c5 = GroupColumn(K, 5);
    const std::string unit = ", #SM_" + k, main = ", #MM";
    SetText(Sheet, c1 + "7", "#NAME_SERVICE_" + k);
    SetText(Sheet, c1 + "10", "#DS.Refill_" + k);
    SetRangeNumberFormat(Variant(c1 + "10"), Variant(), 1);
    SetText(Sheet, c1 + "12", "#SUM(DS.Refill_" + k + ")");
    SetRangeNumberFormat(Variant(c1 + "12"), Variant(), 1);
    SetText(Sheet, c1 + "8", TranslateAplText(rrstr_ReplenishedShort) + unit);
    SetText(Sheet, c2 + "8", TranslateAplText(rrstr_ChargedOffShort) + unit);
    SetText(Sheet, c3 + "8",
            TranslateAplText(rrstrTotal) + " " + AnsiLowerCase(TranslateAplText(rrstr_ReplenishedShort)) + unit);
    SetText(Sheet, c4 + "8", TranslateAplText(rrstrPrice) + main);
    SetText(Sheet, c5 + "8", TranslateAplText(rrstrSum) + main);
    SetText(Sheet, c2 + "10", "#DS.DisCrd_" + k);
    SetRangeNumberFormat(Variant(c2 + "10"), Variant(), 1);
    SetText(Sheet, c2 + "12", "#sum(DS.DisCrd_" + k + ")");
    SetRangeNumberFormat(Variant(c2 + "12"), Variant(), 1);
    SetText(Sheet, c4 + "10", "#DS.Price_" + k);
    SetRangeNumberFormat(Variant(c4 + "10"), Variant(), 2);
    // Net is refilled less written off, and money is net times price: 40 refilled, 15 written off
    // and a price of 2 give 25 and 50.
    SetFormula(Sheet, c3 + "10", "=" + c1 + "10-" + c2 + "10");
    SetRangeNumberFormat(Variant(c3 + "10"), Variant(), 1);
    SetFormula(Sheet, c3 + "12", "=" + c1 + "12-" + c2 + "12");
    SetRangeNumberFormat(Variant(c3 + "12"), Variant(), 1);
    SetFormula(Sheet, c5 + "10", "=" + c3 + "10*" + c4 + "10");
    SetRangeNumberFormat(Variant(c5 + "10"), Variant(), 3);
    // Only the format of the money total is set here; the column itself is among those
    // SummedColumns returns.
    SetRangeNumberFormat(Variant(c5 + "12"), Variant(), 3);
}

void TdmEXLAmountClientBalance2::WriteTotals(TWorksheet* Sheet) {
    // net quantities into the quantity total, money into the money total
    const int after = ColumnAfterGroups();
    // 3 and 5 are the places of net quantity and money within a group, as in c3 and c5 above.
    WriteCrossServiceTotals(Sheet, 3, after + 1, 5, after + 2);
}

std::vector<int> TdmEXLAmountClientBalance2::SummedColumns() const {
    std::vector<int> columns;
    // Adding 4 to a group's first column gives its fifth, the money column; each further group
    // starts one Width later. Moving money within the group means changing this offset and the 5
    // in WriteTotals together.
    for (int k = 1; k <= ServiceCount(); ++k) columns.push_back(Layout().First + Layout().Width * (k - 1) + 4);
    const int after = ColumnAfterGroups();
    columns.push_back(after + 1);
    columns.push_back(after + 2);
    return columns;
}
