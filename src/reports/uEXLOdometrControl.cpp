/*
 * Checks card fillings against a fuel-rate norm and a tank volume, colouring the excesses and, if
 * asked, dropping the rows that show none. Filtering happens while rows are copied from the cursor
 * into DS; colouring happens later, cell by cell, against limits that the sheet carries in helper
 * columns. The helper cells are emptied as they are used, the marker column after the build. The
 * grouping option steers both the server query and the choice of bands, so it must not change
 * between the two.
 */
#include "reports/uEXLOdometrControl.h"

#include "libs/Ucomresources.h"
#include "rtl/SysUtils.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TEXLOdometrControl, TEXLBaseAmountRep,
                    TClassBuilder<TEXLOdometrControl>(m)
                        .Method("exlRepBeforeBuild", &TEXLOdometrControl::exlRepBeforeBuild)
                        .Method("exlRepFormatCell", &TEXLOdometrControl::exlRepFormatCell)
                        .Method("exlRepAfterBuild", &TEXLOdometrControl::exlRepAfterBuild);)

namespace {

constexpr const char* kMarkerColumn = "A";
constexpr const char* kServiceHeader = "GroupHeader3";
constexpr const char* kServiceFooter = "GroupFooter3 - GH3";
constexpr const char* kCardFooter = "GroupFooter2 - GH2";
}  // namespace

// A missing maximum gives a null norm and not 0, because any positive rate would exceed a norm of
// 0. The caption is still built then, with nothing after the colon.
TFuelNorm FuelNormOfRow(TDataSet* Row, bool UseMaxConsumption, double NormOfFuelRate) {
    if (!UseMaxConsumption) return {Variant(NormOfFuelRate), std::string()};
    TField* max = Row->FieldByName("MAX_CONSUMPTION");
    return {max->IsNull() ? Variant::Null() : Variant(max->AsFloat()),
            TranslateAplText(rstrMaxConsumtion) + ": " + max->AsString()};
}

void CompareAndColourCell(TWorksheet* Sheet, int ReportRow, const Variant& Value, const std::string& RefCol,
                          const std::string& TargetCol, int Colour, bool Abs) {
    const std::string row = IntToStr(ReportRow);
    TRange ref = Sheet->Range(RefCol + row);
    // Read before the cell is emptied below; a second comparison against the same cell would find
    // nothing and colour nothing.
    const Variant v = ref.Value();
    if (!Value.IsEmptyOrNull() && !v.IsEmptyOrNull() && !VarToStr(v).empty()) {
        // Text that is no number counts as 0. A filling of -60 against a tank of 50 is compared as
        // 60 with Abs and gets coloured; without Abs it does not. An equal value is no excess.
        double x = StrToFloatDef(VarToStr(Value), 0);
        if (Abs) x = std::fabs(x);
        if (Variant::Compare(Variant(x), v) > 0) Sheet->Range(TargetCol + row).Interior().SetColor(Colour);
    }
    try {
        ref.SetFormulaR1C1(Variant(std::string()));
    } catch (const std::exception&) {
        // a reference cell that cannot be emptied does not stop the build
    }
}

void TEXLOdometrControl::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetOdometrControl = ResourceComponent<TOraStoredProc>("ospGetOdometrControl");
    exlRep = ResourceComponent<TEXLReport>("exlRep");
}

void TEXLOdometrControl::Init() {
    EXLReport = exlRep;
    TEXLBaseAmountRep::Init();
    exlRep->SetDataSet(DS);
    exlRep->SetTemplSheet("OdometrControl");
}

void TEXLOdometrControl::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgPOS, lgTotals, lgBalance, lgOdometer});
}

TCustomOraQuery* TEXLOdometrControl::GetWorkQuery() { return ospGetOdometrControl; }

void TEXLOdometrControl::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("PGROUPBYSRV")->SetAsInteger(GroupBySrv);
    q->ParamByName("PSELCARDS")->SetAsInteger(SelCards);
}

// With both options on, a single excess is enough to keep the row, and a missing rate or limit
// never counts as one. For a common norm of 10, a rate of 10 fails the rate test and 10.5 passes
// it.
bool TEXLOdometrControl::RowPasses(const Variant& Amount, const Variant& AvgFuelRate, const Variant& MaxConsumption,
                                   const Variant& CorvaneTank) const {
    if (!OnlyOverFuelRate && !OnlyOverTank) return true;
    if (OnlyOverFuelRate && !AvgFuelRate.IsEmptyOrNull()) {
        const double rate = AvgFuelRate.AsDouble();
        // a card without its own maximum has no norm to exceed
        if (!UseMaxConsumption) {
            if (rate > NormOfFuelRate) return true;
        } else if (!MaxConsumption.IsEmptyOrNull() && rate > MaxConsumption.AsDouble()) {
            return true;
        }
    }
    if (OnlyOverTank && !CorvaneTank.IsEmptyOrNull()) {
        // A missing amount is compared as 0, so it does not exceed a positive tank volume.
        const double amount = Amount.IsEmptyOrNull() ? 0.0 : Amount.AsDouble();
        if (std::fabs(amount) > CorvaneTank.AsDouble()) return true;
    }
    return false;
}

void TEXLOdometrControl::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto value = [q](const char* Name) { return q->FieldByName(Name)->Value(); };
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    // the previous reading comes as text; it is a figure like the current one, and empty on a card's
    // first row
    auto reading = [q](const char* Name) {
        const std::string t = Trim(q->FieldByName(Name)->AsString());
        double v = 0;
        // The current settings are tried first and the invariant ones second, so under a decimal
        // comma both 1234,5 and 1234.5 are read. Text that neither accepts, an empty one included,
        // becomes null and not a reading of 0.
        if (TryStrToFloat(t, v) || TryStrToFloat(t, v, TFormatSettings::Invariant())) return Variant(v);
        return Variant::Null();
    };
    for (q->First(); !q->Eof(); q->Next()) {
        if (!RowPasses(value("AMOUNT"), value("AVG_FUEL_RATE"), value("MAX_CONSUMPTION"), value("CORVANETANK")))
            continue;
        // A card without its own maximum keeps no norm, so its rate is not coloured either, as the
        // filter never counts it an excess.
        const TFuelNorm norm = FuelNormOfRow(q, UseMaxConsumption, NormOfFuelRate);
        // The values go in by position. Rate and tank volume are copied raw so that a missing one
        // stays null; a tank of 0 would make any real filling an excess.
        DS->AppendRecord({Item->GetID(), Item->Name, number("GR_NOMER"), text("CARD_HOLDER"), value("DATE_OF"),
                          text("POS_NAME"), text("OPERATION_NAME"), text("SERVICE_NAME"), number("SERVICE_ID"),
                          number("AMOUNT"), number("ODOMETR"), number("DISTANCE"), value("AVG_FUEL_RATE"), norm.Norm,
                          norm.NormText, value("CORVANETANK"), value("AVG_SUMPRICE"), number("AFTER_SUMPRICE"),
                          text("CHECK_NUM"), reading("PREV_ODOMETR")});
    }
}

void TEXLOdometrControl::exlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("L12:L15"), Variant(), 1);
    SetRangeNumberFormat(Variant("O12:O15"), Variant(), 3);
    SetRangeNumberFormat(Variant("M12:M15"), Variant(), 3);
    // With a filter on, DS holds only the rows that were kept, so a footer could cover no more
    // than those.
    const bool filtered = OnlyOverFuelRate || OnlyOverTank;
    if (GroupBySrv == 0) {
        DeleteBand(kServiceHeader);
        if (filtered) DeleteBand(kCardFooter);
    } else {
        DeleteBand(kCardFooter);
        // Width 0 hides H without moving the other columns, so the column letters used elsewhere
        // stay right.
        exlRep->ResultSheet()->Range("H:H").SetColumnWidth(0);
        if (filtered) DeleteBand(kServiceFooter);
    }
}

void TEXLOdometrControl::exlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                          int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    const bool detail = Band->BandType() == xlrbtMasterData;
    if (detail) {
        // Column 12 is L and 14 is N, so the cell being formatted is the one that gets coloured; D
        // and C of the same row hold the limits.
        if (Column == 12) CompareAndColourCell(Sheet, ReportRow, Value, "D", "L", kOdometrOverTankColour, true);
        else if (Column == 14) CompareAndColourCell(Sheet, ReportRow, Value, "C", "N", kOdometrOverRateColour, false);
    }
    // An empty marker leaves L as exlRepBeforeBuild set it; otherwise "1" gives kind 3 and other
    // values kind 1.
    if ((detail || Band->Name() == kServiceFooter) && Column == ColumnToNumber(kMarkerColumn) &&
        !VarToStr(Value).empty())
        SetRangeNumberFormat(Variant("L" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLOdometrControl::exlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                          int /*LastColumn*/) {
    // Column A is emptied only now, because exlRepFormatCell works from its markers throughout the
    // build.
    Sheet->Range("A:A").SetFormula(Variant(std::string()));
    if (!ShowOperation) Sheet->Range("G:G").SetColumnWidth(0);
    if (!ShowCostPerKm) Sheet->Range("O:O").SetColumnWidth(0);
    if (!ShowCurrentKm) Sheet->Range("J:J").SetColumnWidth(0);
}
