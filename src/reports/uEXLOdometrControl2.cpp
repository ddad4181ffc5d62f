/*
 * Lists a month's fillings with the excesses coloured and adds monthly figures to the footers of
 * the cards. Copying the rows also calls a second procedure once per run of rows with the same
 * card and keeps the result in ds_2. While the sheet is built, the position of each footer block
 * is noted together with its card; after the build the blocks are filled from ds_2. The card key
 * links the two sides, so both must form it through CardKey. Initialisation empties ds_2 and has
 * to come before the first client is copied.
 */
#include "reports/uEXLOdometrControl2.h"

#include "FormReposit/uEXLOperation.h"
#include "excel/ExcelConst.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLOdometrControl.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLOdometrControl2, TEXLBaseAmountRep,
                    TClassBuilder<TEXLOdometrControl2>(m)
                        .Method("exlRepBeforeBuild", &TEXLOdometrControl2::exlRepBeforeBuild)
                        .Method("exlRepSetCellValue", &TEXLOdometrControl2::exlRepSetCellValue)
                        .Method("exlRepFormatCell", &TEXLOdometrControl2::exlRepFormatCell)
                        .Method("exlRepAfterBuild", &TEXLOdometrControl2::exlRepAfterBuild);)

namespace {

constexpr const char* kMarkerColumn = "A";
constexpr const char* kServiceHeader = "GroupHeader3";
constexpr const char* kServiceFooter = "GroupFooter3 - GH3";
// the first rows of the monthly blocks in the footers of the service and of the card
constexpr int kServiceBlockRow = 15;
// Both numbers are compared with TemplateRow, so they have to follow the sheet when rows of the
// template move.
constexpr int kCardBlockRow = 22;

}  // namespace

void TEXLOdometrControl2::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetOdometrControl = ResourceComponent<TOraStoredProc>("ospGetOdometrControl");
    ospDetail = ResourceComponent<TOraStoredProc>("ospDetail");
    ds_2 = ResourceComponent<TClientDataSet>("ds_2");
    exlRep = ResourceComponent<TEXLReport>("exlRep");
}

void TEXLOdometrControl2::Init() {
    EXLReport = exlRep;
    TEXLBaseAmountRep::Init();
    exlRep->SetDataSet(DS);
    exlRep->SetTemplSheet("OdometrControl2");
    // Closing and recreating leaves ds_2 open and empty; figures of an earlier run would otherwise
    // be found under the same card key.
    ds_2->Close();
    ds_2->CreateDataSet();
    CardBlocks.clear();
}

void TEXLOdometrControl2::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgPOS, lgTotals, lgBalance, lgAccounting, lgOdometer});
}

TCustomOraQuery* TEXLOdometrControl2::GetWorkQuery() { return ospGetOdometrControl; }

void TEXLOdometrControl2::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("PSELCARDS")->SetAsInteger(SelCards);
}

void TEXLOdometrControl2::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto value = [q](const char* Name) { return q->FieldByName(Name)->Value(); };
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    std::string card;
    for (q->First(); !q->Eof(); q->Next()) {
        // as the odometer control: a card without its own maximum keeps no norm
        const TFuelNorm norm = FuelNormOfRow(q, UseMaxConsumption, NormOfFuelRate);
        DS->AppendRecord({Item->GetID(), Item->Name, number("GR_NOMER"), text("CARD_HOLDER"), value("DATE_OF"),
                          text("POS_NAME"), text("OPERATION_NAME"), text("SERVICE_NAME"), number("SERVICE_ID"),
                          number("AMOUNT"), number("ODOMETR"), number("DISTANCE"), value("AVG_FUEL_RATE"), norm.Norm,
                          norm.NormText, value("CORVANETANK"), value("AVG_SUMPRICE"), number("AFTER_SUMPRICE"),
                          text("CHECK_NUM"), number("PRICE_PER_LITRE")});
        // The detail is read when the key differs from the row before, so rows 101, 101, 205 cause
        // two reads. That is once per card as long as the cursor keeps a card's rows together. An
        // empty key on the first rows equals the initial value and causes no read.
        const std::string key = CardKey(q->FieldByName("GR_NOMER"));
        if (key == card) continue;
        card = key;
        // Closed first so that Open runs the procedure anew with this card and the period.
        ospDetail->Close();
        ospDetail->ParamByName("PGR_NUMBER")->SetAsFloat(number("GR_NOMER"));
        ospDetail->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
        ospDetail->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
        ospDetail->Open();
        ospDetail->First();
        // an empty detail cursor still gives the card its row: zeros and no code
        const bool none = ospDetail->IsEmpty();
        auto detail = [this, none](const char* Name) { return none ? 0.0 : ospDetail->FieldByName(Name)->AsFloat(); };
        ds_2->AppendRecord({card, detail("MONTH_AMOUNT"), detail("MONTH_AMOUNT_1"), detail("MONTH_AVG"),
                            detail("MONTH_AVG_1"), detail("AVG_AMOUNT"), detail("AVG_AVG"), detail("VARIANCE_AFC"),
                            none ? std::string() : ospDetail->FieldByName("ANOMALIES_CODE")->AsString()});
    }
}

void TEXLOdometrControl2::exlRepBeforeBuild(TObject* /*Sender*/) {
    // the blocks of this build only
    CardBlocks.clear();
    SetRangeNumberFormat(Variant("I12:I27"), Variant(), 1);
    SetRangeNumberFormat(Variant("M12:M27"), Variant(), 3);
    SetRangeNumberFormat(Variant("J12:J27"), Variant(), 3);
    // The service header goes but its footer stays, since a monthly block sits there.
    DeleteBand(kServiceHeader);
}

void TEXLOdometrControl2::exlRepSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                             int ReportRow, int Column, Variant& /*Value*/) {
    if (Band->BandType() != xlrbtGroupFooter || Column != 1) return;
    // Testing for column 1 keeps a block from being noted again for the other cells of its row. A
    // footer landing on row 40 gives F40:J43 for a service and F40:I43 for a card.
    const std::string r = IntToStr(ReportRow), r3 = IntToStr(ReportRow + 3);
    // The key is the card the footer closes, read where the build stands (its last row), not the
    // cell's text: the sheet may write the number in another form.
    if (TemplateRow == kServiceBlockRow)
        CardBlocks.emplace_back(CardKey(DS->FieldByName("GR_NOMER")), "F" + r + ":J" + r3);
    else if (TemplateRow == kCardBlockRow)
        CardBlocks.emplace_back(CardKey(DS->FieldByName("GR_NOMER")), "F" + r + ":I" + r3);
}

void TEXLOdometrControl2::exlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                           int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    const bool detail = Band->BandType() == xlrbtMasterData;
    if (detail) {
        if (Column == 9) CompareAndColourCell(Sheet, ReportRow, Value, "D", "I", kOdometrOverTankColour, true);
        else if (Column == 12) CompareAndColourCell(Sheet, ReportRow, Value, "C", "L", kOdometrOverRateColour, false);
    }
    if (Band->BandType() == xlrbtGroupFooter && Column == 1) {
        if (TemplateRow == kServiceBlockRow) SetRangeNumberFormat(Variant("F" + row + ":J" + row), Variant(), 1);
        else if (TemplateRow == kCardBlockRow) SetRangeNumberFormat(Variant("F" + row + ":I" + row), Variant(), 1);
    }
    if ((detail || Band->Name() == kServiceFooter) && Column == ColumnToNumber(kMarkerColumn) &&
        !VarToStr(Value).empty())
        SetRangeNumberFormat(Variant("I" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLOdometrControl2::exlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                           int /*LastColumn*/) {
    Sheet->Range("A:A").SetFormula(Variant(std::string()));
    for (const auto& [key, range] : CardBlocks) {
        // Only the top left cell matters from here on: F40:J43 gives R 40 and C 6, and the cells
        // written below are offsets from it.
        const int R = GetRangeFirstRow(range);
        const int C = GetRangeFirstCol(range);
        // a typed predicate: the key is data and never becomes filter text
        const std::string card = key;
        ds_2->OnFilterRecord = [card](TDataSet* D, bool& Accept) { Accept = D->FieldByName("SERVICE")->AsString() == card; };
        ds_2->SetFiltered(true);
        // Puts the cursor on the card's first record, which put reads from; a card with two
        // records in ds_2 shows the first.
        ds_2->First();
        if (!ds_2->IsEmpty()) {
            auto put = [&](int Row, int Col, const char* Field, double Scale = 1) {
                Sheet->Cells(Row, Col).SetValue(Variant(ds_2->FieldByName(Field)->AsFloat() / Scale));
            };
            // Row R takes the litres and row R + 1 the rates, each as the month, the month before
            // and their average.
            put(R, C, "MONTH_AMOUNT");
            put(R, C + 1, "MONTH_AMOUNT_1");
            put(R, C + 2, "AVG_AMOUNT");
            put(R + 1, C, "MONTH_AVG");
            put(R + 1, C + 1, "MONTH_AVG_1");
            put(R + 1, C + 2, "AVG_AVG");
            // Divided by 100, so a deviation of 25 is written as 0.25.
            put(R + 2, C, "VARIANCE_AFC", 100);
            Sheet->Cells(R + 3, C).SetValue(Variant(ds_2->FieldByName("ANOMALIES_CODE")->AsString()));
        } else {
            // Reached when ds_2 holds no record for the key. For a block at F40 this blanks
            // G39:J39 and strips three of its borders, hides rows 40 to 42 and leaves the text 01
            // in F43.
            TRange head = Sheet->Range(Sheet->Cells(R - 1, C + 1), Sheet->Cells(R - 1, C + 4));
            head.SetValue(Variant(std::string()));
            for (int edge : {xlEdgeTop, xlEdgeBottom, xlEdgeRight})
                head.Borders(edge).SetLineStyle(xlLineStyleNone);
            Sheet->Range("A" + IntToStr(R) + ":A" + IntToStr(R + 2)).EntireRow().SetHidden(true);
            Sheet->Cells(R + 3, C).SetValue(Variant(std::string("01")));
        }
        // Undone for each block, so the next one searches the whole of ds_2 and no predicate
        // outlives the loop.
        ds_2->SetFiltered(false);
        ds_2->OnFilterRecord = nullptr;
    }
}
