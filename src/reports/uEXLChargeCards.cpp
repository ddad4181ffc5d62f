/*
 * Gathers five charge amounts per client and currency in DS and, in the same pass, adds them up
 * per currency in DS_2. The DS rows reach the sheet through the report's dataset, while the totals
 * go there as numbered dictionary fields. DS_2 keeps growing over the FillData calls of all
 * clients, so it is created once in Init and shortened only just before the build. The format
 * handler then hides unused totals rows, turns texts back into numbers and sets the number
 * formats.
 */
#include "reports/uEXLChargeCards.h"

#include "libs/Ucomrepresources.h"

#include <array>

VCL_IMPLEMENT_CLASS(TEXLChargeCards, TEXLBaseAmountRep,
                    TClassBuilder<TEXLChargeCards>(m)
                        .Method("ExlRepBeforeBuild", &TEXLChargeCards::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLChargeCards::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLChargeCards::ExlRepAfterBuild)
                        .Method("DSCalcFields", &TEXLChargeCards::DSCalcFields)
                        .Method("DS_2CalcFields", &TEXLChargeCards::DS_2CalcFields);)

namespace {

// The order here is also the order of the amounts array in FillData and of the last five values of
// a DS record. The names serve as field names in the query and in DS_2 and, with a line number
// added, as dictionary names.
constexpr std::array<const char*, 5> kAmounts = {"INC_ACCOUNT", "POSTPONED_ADD_FORM", "INC_CARD_KV",
                                                 "POSTPONED_ADD_REAL", "TERMINAL_ADD_CARD"};
// The names of the numbered dictionary fields of a totals line.
constexpr std::array<const char*, 8> kLineFields = {"NAME_CURRENCY_",      "INC_ACCOUNT_",       "POSTPONED_ADD_FORM_",
                                                    "INC_CARD_KV_",        "POSTPONED_ADD_REAL_", "TERMINAL_ADD_CARD_",
                                                    "INC_CARD_",           "serv_"};
// The template rows of the currency lines of the totals table, and their currency column E.
constexpr int kFirstTotalRow = 17;
// Rows 17 to 31 are fifteen rows, the same number as cTotalLines; the two must change together.
constexpr int kLastTotalRow = 31;
constexpr int kCurrencyColumn = 5;
constexpr int kFirstAmountColumn = 6;   // F: received on the account
constexpr int kLastAmountColumn = 11;  // K: refills at terminals
constexpr const char* kMarkerColumn = "M";

// Both datasets use this one formula, so client rows and totals cannot drift apart: 100 in
// INC_CARD_KV and 25 in POSTPONED_ADD_REAL give 125.
void CalcIncCard(TDataSet* DataSet) {
    DataSet->FieldByName("INC_CARD")
        ->SetAsFloat(DataSet->FieldByName("INC_CARD_KV")->AsFloat() + DataSet->FieldByName("POSTPONED_ADD_REAL")->AsFloat());
}

}  // namespace

void TEXLChargeCards::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospCHARGE_CARDS = ResourceComponent<TOraStoredProc>("ospCHARGE_CARDS");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLChargeCards::Init() {
    DS_2->CreateDataSet();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("CHARGE_CARDS");
    for (int n = 1; n <= cTotalLines; ++n)
        for (const char* name : kLineFields) AddFieldToDict(name + IntToStr(n), "");
    TEXLBaseAmountRep::Init();
}

void TEXLChargeCards::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x880));
}

void TEXLChargeCards::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_CORR_ACCOUNT")->SetAsFloat(FCorrAccount ? 1 : 0);
    q->ParamByName("P_DISCARDING_ACCOUNT")->SetAsFloat(FDiscardingAccount ? 1 : 0);
    q->ParamByName("P_CORR_CARD")->SetAsFloat(FCorrCard ? 1 : 0);
    q->ParamByName("P_DISCARDING_CARD")->SetAsFloat(FDiscardingCard ? 1 : 0);
    q->ParamByName("P_RETURN_POSTPONED_ADD")->SetAsFloat(FReturnPostponedAdd ? 1 : 0);
}

void TEXLChargeCards::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        std::array<double, kAmounts.size()> amounts{};
        bool any = false;
        for (size_t i = 0; i < kAmounts.size(); ++i) {
            amounts[i] = q->FieldByName(kAmounts[i])->AsFloat();
            any = any || amounts[i] != 0;
        }
        // A row whose five amounts are all zero enters neither dataset, so a currency with only
        // such rows gets no totals line. Each amount is tested by itself: 5 and -5 in one row keep
        // it.
        if (!any) continue;
        const double currency = q->FieldByName("ID_CURRENCY")->AsFloat();
        const std::string currencyName = q->FieldByName("NAME_CURRENCY")->AsString();
        // The values go in by position. INC_CARD is not among them, since DSCalcFields works it
        // out.
        DS->AppendRecord({Item->GetID(), Item->Name, currency, currencyName, amounts[0], amounts[1], amounts[2],
                          amounts[3], amounts[4]});

        // The first row of a currency opens its totals line and later rows add to it: 100 from one
        // client and 50 from the next give 150. The Post after the branches ends both the edit and
        // the append.
        if (DS_2->Locate("ID_CURRENCY", Variant(currency))) {
            DS_2->Edit();
            for (size_t i = 0; i < kAmounts.size(); ++i) {
                TField* f = DS_2->FieldByName(kAmounts[i]);
                f->SetAsFloat(f->AsFloat() + amounts[i]);
            }
        } else {
            DS_2->Append();
            DS_2->FieldByName("ID_CURRENCY")->SetAsFloat(currency);
            DS_2->FieldByName("NAME_CURRENCY")->SetAsString(currencyName);
            for (size_t i = 0; i < kAmounts.size(); ++i) DS_2->FieldByName(kAmounts[i])->SetAsFloat(amounts[i]);
        }
        DS_2->Post();
    }
}

void TEXLChargeCards::CollapseTotals() {
    std::array<double, kAmounts.size()> sums{};
    DS_2->First();
    int line = 0;
    while (!DS_2->Eof()) {
        if (++line < cTotalLines) {
            DS_2->Next();
            continue;
        }
        for (size_t i = 0; i < kAmounts.size(); ++i) sums[i] += DS_2->FieldByName(kAmounts[i])->AsFloat();
        DS_2->Delete();
    }
    bool any = false;
    for (double s : sums) any = any || s != 0;
    // Nothing is appended when every sum is zero. That is the case with fourteen currencies or
    // fewer, and also when the joined lines cancel out, such as 50 and -50.
    if (!any) return;
    DS_2->Append();
    DS_2->FieldByName("ID_CURRENCY")->SetAsFloat(cOthersCurrency);
    DS_2->FieldByName("NAME_CURRENCY")->SetAsString(TranslateAplText(rrstrOthers));
    for (size_t i = 0; i < kAmounts.size(); ++i) DS_2->FieldByName(kAmounts[i])->SetAsFloat(sums[i]);
    DS_2->Post();
}

// CollapseTotals has to come first: the loop numbers whatever lines DS_2 holds, and Init entered
// names for fifteen only. The second line fills NAME_CURRENCY_2, INC_ACCOUNT_2 and so on.
void TEXLChargeCards::ExlRepBeforeBuild(TObject* /*Sender*/) {
    CollapseTotals();
    AddFieldToDict("CaptionItog", TranslateAplText(rrstrTotalOfService) + ":");
    int n = 0;
    for (DS_2->First(); !DS_2->Eof(); DS_2->Next()) {
        const std::string suffix = IntToStr(++n);
        AddFieldToDict("NAME_CURRENCY_" + suffix, DS_2->FieldByName("NAME_CURRENCY")->AsString());
        for (const char* name : kAmounts) AddFieldToDict(name + ("_" + suffix), DS_2->FieldByName(name)->AsString());
        AddFieldToDict("INC_CARD_" + suffix, DS_2->FieldByName("INC_CARD")->AsString());
        AddFieldToDict("serv_" + suffix, DS_2->FieldByName("ID_CURRENCY")->AsString());
    }
}

void TEXLChargeCards::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                       int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    // The template row tells whether this is a totals line, while the report row addresses the
    // cell, since the position in the finished sheet depends on how many rows were built above. An
    // empty currency cell means no currency took this line, and height 0 hides the row.
    if (TemplateRow >= kFirstTotalRow && TemplateRow <= kLastTotalRow && Column == kCurrencyColumn &&
        VarToStr(Value).empty())
        Sheet->Range("A" + row + ":M" + row).SetRowHeight(0);
    // The totals by currency come through the dictionary as texts; the client sums them, so they
    // stand in the sheet as the numbers they are.
    if (TemplateRow >= kFirstTotalRow && TemplateRow <= kLastTotalRow && Column >= kFirstAmountColumn &&
        Column <= kLastAmountColumn && Value.IsStr()) {
        double number = 0;
        // Text that does not parse as a number, such as the blank of an unused line, stays as it
        // is.
        if (TryStrToFloat(VarToStr(Value), number)) Sheet->Cells(ReportRow, Column).SetValue(number);
    }
    // The marker cell formats its whole row: "1" in report row 20 sets F20:K20 to kind 3, anything
    // else to kind 1.
    if ((Band->BandType() == xlrbtMasterData || Band->BandType() == xlrbtSummary) &&
        Column == ColumnToNumber(kMarkerColumn))
        SetRangeNumberFormat(Variant("F" + row + ":K" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLChargeCards::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    // The marker values are needed while the cells are being formatted, so the column is emptied
    // only after the build.
    Sheet->Range("M:M").Clear();
}

void TEXLChargeCards::DSCalcFields(TDataSet* DataSet) {
    CalcIncCard(DataSet);
}

// INC_CARD of a totals line is derived from the summed parts, which is why FillData and
// CollapseTotals never add it up themselves.
void TEXLChargeCards::DS_2CalcFields(TDataSet* DataSet) {
    CalcIncCard(DataSet);
}
