/*
 * Copies the records of the work query into the data set and adjusts number formats while the
 * Excel report is built from those rows. Init ties the report component to DS and its template
 * sheet before the inherited Init runs. FillData leaves blanks for zero limits, bare currency
 * brackets and missing dates. During the build the cell handler reads a marker in column L to
 * choose the format of the row's money cells, and the after-build handler then clears that column.
 */
#include "reports/uEXLPurseCard.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLPurseCard, TEXLBaseAmountRep,
                    TClassBuilder<TEXLPurseCard>(m)
                        .Method("ExlRepFormatCell", &TEXLPurseCard::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLPurseCard::ExlRepAfterBuild);)

namespace {

// The marker column: "1" there asks for the cost places on the row's money cells.
constexpr const char* kMarkerColumn = "L";
constexpr int kDayLimitColumn = 9;  // I

}  // namespace

void TEXLPurseCard::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CARD_INFO_2 = ResourceComponent<TOraStoredProc>("ospGET_CARD_INFO_2");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLPurseCard::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("PurseCard");
    TEXLBaseAmountRep::Init();
}

void TEXLPurseCard::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1808));
}

void TEXLPurseCard::Prepare() {
    // the card data are those of the report date
    LegendSymbols.Include(13);
    TEXLBaseAmountRep::Prepare();
}

void TEXLPurseCard::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        std::string dayLimit, typeLimit;
        if (q->FieldByName("DAY_LIMIT")->AsFloat() != 0) {
            dayLimit = q->FieldByName("DAY_LIMIT")->AsString();
            typeLimit = q->FieldByName("TYPE_LIMIT")->AsString();
        }
        std::string currency = q->FieldByName("CURRENCY")->AsString();
        if (Trim(currency) == "()") currency.clear();
        TField* dateOf = q->FieldByName("DATEOF");
        // A missing date is passed on as Null, because reading it as a date would yield a real but
        // meaningless day.
        const Variant dateOfValue = dateOf->IsNull() ? Variant::Null() : Variant::FromDate(dateOf->AsDateTime());
        // AppendRecord assigns by position, so this order must match the field order of DS.
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("GRAF_NUM")->AsString(),
                          q->FieldByName("OWNER")->AsString(), q->FieldByName("ID_CURRENCY")->AsInteger(), currency,
                          q->FieldByName("SCHEME")->AsString(), q->FieldByName("BALANCE")->AsFloat(), dayLimit,
                          typeLimit, dateOfValue, q->FieldByName("OPERATION")->AsString()});
    }
}

void TEXLPurseCard::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/, int ReportRow,
                                     int Column, TWorksheet* Sheet, const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData) return;
    if (Column == kDayLimitColumn) WriteNumberOfText(Sheet, ReportRow, Column, Value);
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // For report row 12, marker "1" gives H12:I12 format kind 3, and another value or an empty
    // marker gives kind 1.
    SetRangeNumberFormat(Variant("H" + row + ":I" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLPurseCard::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    Sheet->Range("L:L").Clear();
}
