/*
 * Sums each client's account movements into a single row, with the base currency in a column of
 * its own and the other services in pairs of quantity and money columns. The base class supplies
 * the service slots and the column groups; this class supplies the layout, the fixed fields and
 * the texts of the template cells. FillData gathers a client's rows in the slots, writes them to
 * numbered fields and clears the slots, while WriteServiceColumnCells puts references to the same
 * numbered fields into the sheet.
 */
#include "reports/uEXLAmountClientSumBalance2.h"

#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TdmEXLAmountClientSumBalance2, TEXLServiceGroupsRep)

namespace {

// The two prefixes are also spelt out in FillData and, in another letter case, in
// WriteServiceColumnCells. A change to one has to be made in all three places.
const TEXLServiceGroupsRep::TLayout kLayout{
    "AccountClientSumBalance-2", 125, 2, 6, 3, 22, {"FILL_", "SUMM_"}, true};

// A sum of exactly 0 shows as an empty cell.
Variant NoZero(double Value) { return Value == 0 ? Variant::Null() : Variant(Value); }

}  // namespace

const TEXLServiceGroupsRep::TLayout& TdmEXLAmountClientSumBalance2::Layout() const { return kLayout; }

void TdmEXLAmountClientSumBalance2::Loaded() {
    TEXLServiceGroupsRep::Loaded();
    ospGET_ACC_CLN_SUM_BLNS_2 = ResourceComponent<TOraStoredProc>("ospGET_ACC_CLN_SUM_BLNS_2");
}

TCustomOraQuery* TdmEXLAmountClientSumBalance2::GetWorkQuery() { return ospGET_ACC_CLN_SUM_BLNS_2; }

// FillData appends its record by position, so the order here and the order of the values there
// have to stay the same: number, client ID, name, INN, base currency sum.
void TdmEXLAmountClientSumBalance2::AddFixedFieldDefs() {
    TFieldDefs* defs = DS->FieldDefs();
    defs->Add("NUM", ftFloat, 0);
    defs->Add("ID_CLIENT", ftInteger, 0);
    defs->Add("NAME_CLIENT", ftString, 200);
    defs->Add("INN", ftString, 30);
    defs->Add("FILLCUR", ftFloat, 0);
}

// The two view flags become 1 or 0, while the integer options go through unchanged, so that a
// value such as -1 in P_POSTPONED reaches the procedure.
void TdmEXLAmountClientSumBalance2::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_REFILL")->SetAsInteger(FViewAccClnSumBlns2Refill ? 1 : 0);
    q->ParamByName("P_DISCRD")->SetAsInteger(FViewAccClnSumBlns2WriteOff ? 1 : 0);
    q->ParamByName("P_POSTPONED")->SetAsInteger(FAccClnSumBlns2Postponed);
    q->ParamByName("P_CORRECT")->SetAsInteger(FAccClnSumBlns2Correct);
    q->ParamByName("P_PURSE")->SetAsInteger(FAccClnSumBlns2Purse);
    q->ParamByName("P_RETURNACC")->SetAsInteger(FAccClnSumBlns2ReturnAcc);
}

// Service 1 adds its AMOUNT to money, other services add AMOUNT and SUMPRICE to their slot. With
// rows of 100 and 50 for service 1, and 20 costing 800 for the service in slot 0, the client's row
// gets FILLCUR 150, FILL_1 20 and SUMM_1 800.
void TdmEXLAmountClientSumBalance2::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLServiceGroupsRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    double money = 0;
    bool rows = false;
    for (q->First(); !q->Eof(); q->Next()) {
        // Set before a service is sorted out, so a client whose services have no slot still gets a
        // row, though without sums.
        rows = true;
        const int service = q->FieldByName("ID_SERVICE")->AsInteger();
        if (service == 1) {
            money += q->FieldByName("AMOUNT")->AsFloat();
            continue;
        }
        const int s = FindServiceSlot(service);
        // A service without a slot has no column pair in the sheet, and its amounts are left out.
        if (s == -1) continue;
        Slot(s).AmountSum += q->FieldByName("AMOUNT")->AsFloat();
        Slot(s).MoneySum += q->FieldByName("SUMPRICE")->AsFloat();
    }
    // A client without a single row is left out of the report. Nothing has been added to the slots
    // at this point, so there is nothing to clear.
    if (!rows) return;
    DS->AppendRecord({0, static_cast<int>(Item->GetID()), Item->Name, VarToStr(Item->Key[3]), NoZero(money)});
    DS->Edit();
    for (int s = 0; s < ServiceCount(); ++s) {
        // Slots count from 0, field names from 1: slot 0 is written to FILL_1 and SUMM_1.
        const std::string k = IntToStr(s + 1);
        DS->FieldByName("FILL_" + k)->SetValue(NoZero(Slot(s).AmountSum));
        DS->FieldByName("SUMM_" + k)->SetValue(NoZero(Slot(s).MoneySum));
        // The slots are shared by all clients. Left uncleared, this client's sums would be added
        // to the next one's.
        ClearServiceSlot(s);
    }
    DS->Post();
}

void TdmEXLAmountClientSumBalance2::WriteLegend() {
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstrSymbols), 3);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_NumberRecordInReport), 4);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 5);
}

void TdmEXLAmountClientSumBalance2::FormatTrailingColumns() {
    // Rows 10 and 12 are the ones WriteServiceColumnCells uses for the record value and its sum,
    // so both show the same places.
    SetRangeNumberFormat(Variant("H10;H12;J10;J12"), Variant(), 3);
    SetRangeNumberFormat(Variant("I10;I12"), Variant(), 1);
}

// Writes the template cells of pair K, counted from 1 like the field names. For K = 2 the quantity
// column gets "#DS.fill_2" in row 10 and "#SUM(DS.fill_2)" in row 12, and the money column the
// same with Summ_2. These are placeholders for the report builder, so they have to be in the sheet
// before it is built.
void TdmEXLAmountClientSumBalance2::WriteServiceColumnCells(TWorksheet* Sheet, int K) {
    const std::string k = IntToStr(K);
    const std::string c1 = GroupColumn(K, 1), c2 = GroupColumn(K, 2);
    SetText(Sheet, c1 + "7", "#NAME_SERVICE_" + k);
    SetText(Sheet, c1 + "8",
            TranslateAplText(rrstrTotal) + " " + AnsiLowerCase(TranslateAplText(rrstr_ReplenishedShort)) + ", #SM_" + k);
    SetText(Sheet, c1 + "10", "#DS.fill_" + k);
    SetRangeNumberFormat(Variant(c1 + "10"), Variant(), 1);
    SetText(Sheet, c1 + "12", "#SUM(DS.fill_" + k + ")");
    SetRangeNumberFormat(Variant(c1 + "12"), Variant(), 1);
    SetText(Sheet, c2 + "8", TranslateAplText(rrstrSum) + ", #MM");
    SetText(Sheet, c2 + "10", "#DS.Summ_" + k);
    SetRangeNumberFormat(Variant(c2 + "10"), Variant(), 3);
    SetText(Sheet, c2 + "12", "#sum(DS.Summ_" + k + ")");
    SetRangeNumberFormat(Variant(c2 + "12"), Variant(), 3);
}

// The target columns are counted from ColumnAfterGroups and so move with the number of services.
// If that returns 15, quantities are totalled in column 16 and money in column 17.
void TdmEXLAmountClientSumBalance2::WriteTotals(TWorksheet* Sheet) {
    // money into the money total, quantities into the quantity total
    const int after = ColumnAfterGroups();
    WriteCrossServiceTotals(Sheet, 2, after + 2, 1, after + 1);
}

std::vector<int> TdmEXLAmountClientSumBalance2::SummedColumns() const {
    const int after = ColumnAfterGroups();
    // These have to be the same two columns WriteTotals fills.
    return {after + 1, after + 2};
}
