/*
 * Shows the online state of clients and their cards: balances, limits, questions asked at the
 * terminal and last transactions. For each client FillData stores the limit rows in DS2 and the
 * card rows in DS, which drives the report. Before the build the bands are cut to fit the options;
 * during it exlrptMainSetCellValue records where each client's limit block lands. After it
 * exlrptMainAfterBuild writes the DS2 rows into those places, from the bottom of the sheet up.
 * Both datasets therefore have to stay filled until the build has ended.
 */
#include "reports/uEXLAmountOnlineParams.h"

#include "FormReposit/uEXLOperation.h"
#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLAmountOnlineParams, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountOnlineParams>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLAmountOnlineParams::exlrptMainBeforeBuild)
                        .Method("exlrptMainSetCellValue", &TEXLAmountOnlineParams::exlrptMainSetCellValue)
                        .Method("exlrptMainFormatCell", &TEXLAmountOnlineParams::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLAmountOnlineParams::exlrptMainAfterBuild);)

namespace {

// The row pattern of one client-limit row in the client header.
constexpr const char* kClientLimitPattern = "J12:W12";
// The band names have to match those of the template sheet, since they are used to find, resize
// and delete its bands.
constexpr const char* kClientHeader = "GroupHeader1";
constexpr const char* kCardHeader = "GroupHeader2";
constexpr const char* kDetail = "MasterData";

// The ten values of a client-limit row, in DS2 order.
const char* const kClientLimitValues[] = {"BALANCE",        "BALANCE_FP",      "OVERDRAFT",   "TIME_CREDIT_BALANCE",
                                          "DAILY_CURRENT",  "WEEKLY_CURRENT",  "MONTHLY_CURRENT",
                                          "DAILY_LIMIT",    "WEEKLY_LIMIT",    "MONTHLY_LIMIT"};

// The order is that of the characters in DAYS, Monday first, and the names are also fields of DS.
const char* const kWeekDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

// 1 January 1900 as the locale writes and reads it: the processing system's "no date".
TDateTime NullDate() {
    // Day and month are both 01, so locales that start with the day and those that start with the
    // month read the same date. With "." as separator the text is "01.01.1900".
    const std::string sep(1, FormatSettings().DateSeparator);
    return StrToDate("01" + sep + "01" + sep + "1900");
}

// The text of a date-time value, empty for the null date.
std::string DateText(TField* Value, TDateTime Null) {
    // The comparison is exact: a value on 1 January 1900 with a time of day is not the null date
    // and is shown.
    return Value->AsDateTime() == Null ? std::string() : Value->AsString();
}
std::string DateText(TParam* Value, TDateTime Null) {
    return Value->AsDateTime() == Null ? std::string() : Value->AsString();
}

}  // namespace

void TEXLAmountOnlineParams::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospOnlineParams = ResourceComponent<TOraStoredProc>("ospOnlineParams");
    ospOnlineCard = ResourceComponent<TOraStoredProc>("ospOnlineCard");
    DS2 = ResourceComponent<TClientDataSet>("DS2");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

// Here the base Init comes before the dataset and sheet are set. DS2 is created once for the whole
// run and gathers the limit rows of all clients.
void TEXLAmountOnlineParams::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("OnlineParams");
    DS2->CreateDataSet();
    // Only the count is reset. Old entries may stay in the vector, so entries at or beyond the
    // count don't belong to this run.
    FClientLimitRangeCount = 0;
}

void TEXLAmountOnlineParams::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgCard, lgPricing, lgBalance, lgOnline});
}

TCustomOraQuery* TEXLAmountOnlineParams::GetWorkQuery() { return ospOnlineCard; }

void TEXLAmountOnlineParams::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_SHOW_LIMIT")->SetAsInteger(ShowLimitCard ? 1 : 0);
    q->ParamByName("P_SHOW_INACTIVE_SRV")->SetAsInteger(ShowInactiveSrv ? 1 : 0);
}

// The client's own procedure runs first, because its output values are repeated in each card row
// appended afterwards. A client without card rows gets no row in DS in either mode.
void TEXLAmountOnlineParams::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    const TDateTime nullDate = NullDate();

    // the client's online account and its limit rows
    TOraStoredProc* cp = ospOnlineParams;
    cp->ParamByName("P_ID_CLIENT")->SetAsFloat(Item->GetID());
    cp->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    cp->ParamByName("P_SHOW_INACTIVE_SRV")->SetAsFloat(ShowInactiveSrv ? 1 : 0);
    cp->ExecProc();
    cp->First();
    for (; !cp->Eof(); cp->Next()) {
        bool allZero = true;
        // A limit row with all ten values at 0 says nothing and is dropped. If all rows of a
        // client go this way, exlrptMainAfterBuild finds none in DS2 and hides the section.
        for (const char* f : kClientLimitValues) allZero = allZero && cp->FieldByName(f)->AsFloat() == 0;
        if (allZero) continue;
        DS2->Append();
        DS2->FieldByName("CLIENT_ID")->SetValue(Item->Key[0]);
        // This name is the key by which exlrptMainAfterBuild finds the rows of a block, so it has
        // to equal the name shown in the sheet.
        DS2->FieldByName("NAME")->SetAsString(Item->Name);
        DS2->FieldByName("ACTIVE")->SetAsString(cp->FieldByName("ACTIVE")->AsString());
        DS2->FieldByName("LIMIT_NAME")->SetAsString(cp->FieldByName("LIMIT_NAME")->AsString());
        for (const char* f : kClientLimitValues) DS2->FieldByName(f)->SetAsFloat(cp->FieldByName(f)->AsFloat());
        DS2->Post();
    }

    // These come from output parameters and not from the row set, so they hold one value per
    // client, whatever number of limit rows was read.
    const std::string dateOnline = DateText(cp->ParamByName("P_DATE_ONLINE"), nullDate);
    const double overdraft = cp->ParamByName("P_OVERDRAFT")->AsFloat();
    const std::string lastTrn = DateText(cp->ParamByName("P_LAST_TRN"), nullDate);
    const std::string checkBalance = cp->ParamByName("P_CHECK_BALANCE")->AsString();
    const std::string checkLimit = cp->ParamByName("P_CHECK_LIMIT")->AsString();

    TCustomOraQuery* q = GetWorkQuery();
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    // One DS row from the current card row; the client mode shows the first card row's values
    // without weekdays, purse and the limit type in place of a missing limit name.
    auto append = [&](bool CardMode) {
        DS->Append();
        DS->FieldByName("ID")->SetValue(Item->Key[0]);
        DS->FieldByName("NAME")->SetAsString(Item->Name);
        DS->FieldByName("DATE_ONLINE")->SetAsString(dateOnline);
        DS->FieldByName("OVERDRAFT")->SetAsFloat(overdraft);
        DS->FieldByName("LAST_TRN")->SetAsString(lastTrn);
        DS->FieldByName("CHECK_BALANCE")->SetAsString(checkBalance);
        DS->FieldByName("CHECK_LIMIT")->SetAsString(checkLimit);
        DS->FieldByName("CARD_NUMBER")->SetAsString(text("GR_NOMER"));
        DS->FieldByName("CARD_TYPE")->SetAsString(text("ONLINE_CARDTYPE"));
        DS->FieldByName("ACTIVE")->SetAsString(text("ACTIVE"));
        std::string limitName = text("LIMIT_NAME");
        // The limit type stands in for a missing name only when cards are listed.
        if (CardMode && limitName.empty()) limitName = text("LIMIT_TYPE");
        DS->FieldByName("LIMIT_NAME")->SetAsString(limitName);
        DS->FieldByName("ASK_PIN")->SetAsString(text("ASK_PIN"));
        DS->FieldByName("ASK_PLATENUM")->SetAsString(text("ASK_PLATENUM"));
        DS->FieldByName("ASK_ODOMETER")->SetAsString(text("ASK_ODOMETER"));
        const std::string days = CardMode ? text("DAYS") : std::string();
        // Each character of DAYS is the flag of one weekday: "1111100" puts a plus from MON to
        // FRI. The length check covers a shorter text, and the client mode, where days is empty
        // and no weekday is marked.
        for (size_t d = 0; d < 7; ++d)
            DS->FieldByName(kWeekDays[d])->SetAsString(d < days.size() && days[d] == '1' ? "+" : "");
        DS->FieldByName("TIME")->SetAsString(text("TIME_FROM") + " - " + text("TIME_TO"));
        for (const char* f : {"DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT", "WEEKLY_LIMIT",
                              "MONTHLY_LIMIT"})
            DS->FieldByName(f)->SetAsFloat(number(f));
        DS->FieldByName("LIMIT_AIR")->SetAsString(CardMode ? text("LIMIT_AIR") : std::string());
        DS->FieldByName("PURSE_OVERDRAFT")->SetAsFloat(CardMode ? number("PURSE_OVERDRAFT") : 0);
        DS->FieldByName("PURSE_BALANCE")->SetAsFloat(CardMode ? number("PURSE_BALANCE") : 0);
        DS->FieldByName("PURSE_SCHEM_NAME")->SetAsString(CardMode ? text("PURSE_SCHEM_NAME") : std::string());
        // The null date of the processing system is kept out of the sheet here too, as for the
        // client's own dates above.
        DS->FieldByName("LAST_TRANSACTION")->SetAsString(DateText(q->FieldByName("LAST_TRANSACTION"), nullDate));
        DS->FieldByName("SERVICE_ID")->SetAsFloat(number("SERVICES_ID"));
        DS->Post();
    };

    // Without card details a client needs just one row in DS to produce its block, so the first
    // card row is used and the rest are ignored. The block is then built once per client, which
    // keeps the recorded limit ranges to one each.
    if (!ShowInfoCard && !q->Eof()) {
        append(false);
        return;
    }
    for (; !q->Eof(); q->Next()) append(true);
}

// The order of the steps matters: the client header is shortened first, because its range, as it
// then stands, may be handed to the detail band. With client limits and card details both off, the
// header becomes A6:X8 and the detail band ends up with A6:X8.
void TEXLAmountOnlineParams::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("N12:P12;R12:W12;O23;P23;R23:W23"), Variant(), 1);
    AddFieldToDict("DateCaption", TranslateAplText(rrstrOnDate) + " " + DateTimeToStr(Date()));
    if (!ShowLimitClnt) SetBandRange(kClientHeader, "A6:X8");
    if (!ShowLimitCard) {
        // Without card limits the card header goes, and the detail band moves to the template rows
        // 13 to 19 that show a card by itself.
        DeleteBand(kCardHeader);
        SetBandRange(kDetail, "A13:X19");
    }
    if (!ShowInfoCard) {
        // The detail band takes over the rows of the client header, so the range has to be read
        // before that header is deleted.
        SetBandRange(kDetail, FindBand(kClientHeader)->Range());
        DeleteBand(kClientHeader);
        // With card limits off the band has already been deleted above, so it is deleted here only
        // in the other case.
        if (ShowLimitCard) DeleteBand(kCardHeader);
    }
}

// Watches the build for the cell in template row 7, column 3, which holds the client's name, and
// notes the name with the report address of the limit row that belongs to it. The report row is
// known only while the sheet is being built.
void TEXLAmountOnlineParams::exlrptMainSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                    int ReportRow, int Column, Variant& Value) {
    // Without card details the client block is built by the detail band, as exlrptMainBeforeBuild
    // has arranged, so the band to watch changes with the option.
    const uint8_t blockBand = ShowInfoCard ? xlrbtGroupHeader : xlrbtMasterData;
    if (Band->BandType() != blockBand || TemplateRow != 7 || Column != 3) return;
    // The limit pattern stands in template row 12, five rows below row 7. A name written to report
    // row 40 gives the range J45:W45.
    const std::string row = IntToStr(ReportRow + 5);
    TClientLimitRange entry;
    entry.Name = VarToStr(Value);
    entry.Range = GetRangeFirstColStr(kClientLimitPattern) + row + ":" + GetRangeLastColStr(kClientLimitPattern) + row;
    // Slots left from an earlier run are overwritten first, and the vector grows only when the
    // count has reached its size.
    if (static_cast<size_t>(FClientLimitRangeCount) < FClientLimitRanges.size())
        FClientLimitRanges[static_cast<size_t>(FClientLimitRangeCount)] = entry;
    else
        FClientLimitRanges.push_back(entry);
    ++FClientLimitRangeCount;
}

// Hides the parts of a card block that have nothing to show, judged by one cell in each part. The
// rows are hidden and not deleted, so report rows already recorded or still to come keep their
// numbers.
void TEXLAmountOnlineParams::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                  int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    // Without card limits the detail band uses other template rows, and rows 21 and 23 take no
    // part.
    if (!ShowLimitCard) return;
    if (TemplateRow == 21 && Column == 11 && Value == Variant("")) {
        // Template rows 21 and 22 belong together: a match in report row 60 hides rows 60 and 61.
        Sheet->Range("A" + IntToStr(ReportRow) + ":X" + IntToStr(ReportRow + 1)).EntireRow().SetHidden(true);
    } else if (TemplateRow == 23 && Column == 12 && Value == Variant("")) {
        Sheet->Range("A" + IntToStr(ReportRow) + ":X" + IntToStr(ReportRow)).EntireRow().SetHidden(true);
    }
}

void TEXLAmountOnlineParams::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                  int /*LastColumn*/) {
    Sheet->Range("Y:Y").Clear();
    // Without client limits the header was cut to rows 6 to 8, so the recorded addresses don't
    // point at a limit row and must not be used.
    if (!ShowLimitClnt) return;
    // Bottom block first: the rows it inserts leave the recorded rows above it where they are.
    for (int i = FClientLimitRangeCount - 1; i >= 0; --i) {
        const TClientLimitRange& entry = FClientLimitRanges[static_cast<size_t>(i)];
        const int f = GetRangeFirstRow(entry.Range);
        const std::string first = GetRangeFirstColStr(entry.Range);
        const std::string last = GetRangeLastColStr(entry.Range);
        const std::string name = entry.Name;
        // The handler holds a reference to name, which lives for one pass of the loop, so it has
        // to be detached before the pass ends.
        DS2->OnFilterRecord = [&name](TDataSet* D, bool& Accept) { Accept = D->FieldByName("NAME")->AsString() == name; };
        DS2->SetFiltered(true);
        // Counted with the filter on, so n is the number of this client's limit rows.
        const int n = DS2->RecordCount();
        // A single limit row is written like several; only a client without any loses the section.
        if (n >= 1) {
            // Writes the filtered rows starting at the recorded row. The filter has to be on
            // during the call, or the limits of other clients would be written as well.
            OutTotals(DS2, entry.Range, false);
            // From the row above the block to its last row, the lines in J and K are removed. With
            // f = 45 and n = 3 that is J44:K47.
            TRange edges = Sheet->Range("J" + IntToStr(f - 1) + ":K" + IntToStr(f + n - 1));
            edges.Borders(xlEdgeBottom).SetLineStyle(xlLineStyleNone);
            edges.Borders(xlEdgeTop).SetLineStyle(xlLineStyleNone);
            // Draws a thin line above the first limit row, from L to W, after the edges of J and K
            // have been cleared.
            TBorder top = Sheet->Range("L" + IntToStr(f) + ":W" + IntToStr(f)).Borders(xlEdgeTop);
            top.SetLineStyle(xlContinuous);
            top.SetWeight(xlThin);
        } else {
            // The section begins four rows above the limit row, its headings included: for f = 45
            // rows 41 to 45 are hidden. Hiding keeps the row numbers of the blocks still to be
            // handled.
            Sheet->Range(first + IntToStr(f - 4) + ":" + last + IntToStr(f)).EntireRow().SetHidden(true);
        }
        // The filter is switched off before its handler is removed, so DS2 shows all clients again
        // and the next pass starts from the full set.
        DS2->SetFiltered(false);
        DS2->OnFilterRecord = nullptr;
    }
}
