/*
 * Prints the online settings and limits of the clients' cards. FillData reads the client's account
 * values once, then writes the cursor's lines card by card, repeating the account values in every
 * row and sharing some values of a card's first line. Before the build, unwanted blocks are
 * blanked in the template and unwanted columns closed on the output sheet. While cells are
 * formatted, rows are hidden by their values and the chosen options.
 */
#include "reports/uEXLCardsClientParams.h"

#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLCardsClientParams, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCardsClientParams>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLCardsClientParams::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLCardsClientParams::exlrptMainFormatCell);)

namespace {

// Monday comes first because FillData pairs these field names by position with the characters of
// DAYS.
const char* const kWeekDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

// 1 January 1900 as the locale writes and reads it: the processing system's "no date".
TDateTime NullDate() {
    // StrToDate expects the separator of the locale, so the text is built with it, for example
    // 01.01.1900 or 01/01/1900. Day and month are both 01, so their order in the locale makes no
    // difference.
    const std::string sep(1, FormatSettings().DateSeparator);
    return StrToDate("01" + sep + "01" + sep + "1900");
}

// The "no date" value becomes an empty text, so the sheet shows a blank and not a day in 1900.
std::string DateText(TParam* Value, TDateTime Null) {
    return Value->AsDateTime() == Null ? std::string() : Value->AsString();
}

// Blanks a block of the template: no values, no formats, a white solid fill.
void Blank(TWorksheet* Template, const char* Range) {
    TRange r = Template->Range(Range);
    r.Clear();
    TInterior i = r.Interior();
    i.SetColorIndex(2);
    i.SetPattern(1);
}

// Both bounds are included, and the whole rows are hidden, not just the columns named.
void HideRows(TWorksheet* Sheet, int First, int Last) {
    Sheet->Range("A" + IntToStr(First) + ":AA" + IntToStr(Last)).EntireRow().SetHidden(true);
}

}  // namespace

void TEXLCardsClientParams::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospOnlineParams = ResourceComponent<TOraStoredProc>("ospOnlineParams");
    ospOnlineCard = ResourceComponent<TOraStoredProc>("ospOnlineCard");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLCardsClientParams::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("CardsClientParams");
}

void TEXLCardsClientParams::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgCard, lgPricing, lgBalance, lgOnline});
}

TCustomOraQuery* TEXLCardsClientParams::GetWorkQuery() { return ospOnlineCard; }

void TEXLCardsClientParams::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    const TDateTime nullDate = NullDate();

    // the client's online account: only its values are read
    TOraStoredProc* cp = ospOnlineParams;
    cp->ParamByName("P_ID_CLIENT")->SetAsFloat(Item->GetID());
    cp->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    cp->ParamByName("P_SHOW_INACTIVE_SRV")->SetAsFloat(1);
    cp->ExecProc();
    const std::string dateOnline = DateText(cp->ParamByName("P_DATE_ONLINE"), nullDate);
    const double overdraft = cp->ParamByName("P_OVERDRAFT")->AsFloat();
    const std::string lastTrn = DateText(cp->ParamByName("P_LAST_TRN"), nullDate);
    const std::string checkBalance = cp->ParamByName("P_CHECK_BALANCE")->AsString();
    const std::string checkLimit = cp->ParamByName("P_CHECK_LIMIT")->AsString();

    TCustomOraQuery* q = GetWorkQuery();
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    // Each pass handles one card. The values of its first line are saved, since the inner loop
    // moves on, and the lines are written until ID_KARTY changes. The lines of a card must
    // therefore come together in the cursor, or it would be treated as several cards.
    while (!q->Eof()) {
        // the head row of the card
        const std::string hDays = text("DAYS"), hType = text("ONLINE_CARDTYPE"), hPin = text("ASK_PIN"),
                          hPlate = text("ASK_PLATENUM"), hOdometer = text("ASK_ODOMETER"),
                          hTime = text("TIME_FROM") + " - " + text("TIME_TO"), hLimitName = text("LIMIT_NAME");
        const int hCard = q->FieldByName("ID_KARTY")->AsInteger();
        const int hKind = q->FieldByName("Q_KIND")->AsInteger();
        while (!q->Eof() && q->FieldByName("ID_KARTY")->AsInteger() == hCard) {
            // a line without a name gives way to the next line of the same card
            if (text("LIMIT_NAME").empty()) {
                // The position is kept because the nameless line may be the card's last; then the
                // cursor goes back and the line is written after all. Lines "" and "A" give one
                // row, for "A", while a single "" still gives a row, so no card is lost.
                const int here = q->RecNo();
                q->Next();
                if (q->Eof() || q->FieldByName("ID_KARTY")->AsInteger() != hCard) q->SetRecNo(here);
            }
            // Read only now, as the step above may have moved to another line. A line of kind 2
            // takes type, PIN, plate, odometer and time from the card's first line; other kinds
            // show their own.
            const int k = q->FieldByName("Q_KIND")->AsInteger();
            const bool head = k == 2;
            DS->Append();
            DS->FieldByName("ID")->SetValue(Item->Key[0]);
            DS->FieldByName("NAME")->SetAsString(Item->Name);
            DS->FieldByName("DATE_ONLINE")->SetAsString(dateOnline);
            DS->FieldByName("OVERDRAFT")->SetAsFloat(overdraft);
            DS->FieldByName("LAST_TRN")->SetAsString(lastTrn);
            DS->FieldByName("CHECK_BALANCE")->SetAsString(checkBalance);
            DS->FieldByName("CHECK_LIMIT")->SetAsString(checkLimit);
            DS->FieldByName("CARD_NUMBER")->SetAsString(text("GR_NOMER"));
            DS->FieldByName("CARD_TYPE")->SetAsString(head ? hType : text("ONLINE_CARDTYPE"));
            DS->FieldByName("ACTIVE")->SetAsString(text("ACTIVE"));
            DS->FieldByName("LIMIT_NAME")->SetAsString(text("LIMIT_NAME"));
            DS->FieldByName("ASK_PIN")->SetAsString(head ? hPin : text("ASK_PIN"));
            DS->FieldByName("ASK_PLATENUM")->SetAsString(head ? hPlate : text("ASK_PLATENUM"));
            DS->FieldByName("ASK_ODOMETER")->SetAsString(head ? hOdometer : text("ASK_ODOMETER"));
            // Each day has one character, "1" for allowed: "1111100" puts a plus under Monday to
            // Friday. The length check leaves the remaining days blank when the text is shorter.
            // The days come from the card's first line for all its rows.
            for (size_t d = 0; d < 7; ++d)
                DS->FieldByName(kWeekDays[d])->SetAsString(d < hDays.size() && hDays[d] == '1' ? "+" : "");
            DS->FieldByName("TIME")->SetAsString(head ? hTime : text("TIME_FROM") + " - " + text("TIME_TO"));
            for (const char* f : {"DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT", "WEEKLY_LIMIT",
                                  "MONTHLY_LIMIT"})
                DS->FieldByName(f)->SetAsFloat(number(f));
            DS->FieldByName("LIMIT_AIR")->SetAsString(text("LIMIT_AIR"));
            DS->FieldByName("PURSE_OVERDRAFT")->SetAsFloat(number("PURSE_OVERDRAFT"));
            DS->FieldByName("PURSE_BALANCE")->SetAsFloat(number("PURSE_BALANCE"));
            DS->FieldByName("PURSE_SCHEM_NAME")->SetAsString(text("PURSE_SCHEM_NAME"));
            TField* last = q->FieldByName("LAST_TRANSACTION");
            DS->FieldByName("LAST_TRANSACTION")->SetAsString(last->AsDateTime() == nullDate ? "" : last->AsString());
            DS->FieldByName("CARD_ONLINE")->SetAsInteger(q->FieldByName("CARD_ONLINE")->AsInteger());
            DS->FieldByName("PURSE_BALANCE_OFF")->SetAsFloat(number("PURSE_BALANCE_OFF"));
            DS->FieldByName("LIMIT_OFF")->SetAsFloat(number("LIMIT_OFF"));
            DS->FieldByName("LIMIT_AIR_OFF")->SetAsString(text("LIMIT_AIR_OFF"));
            DS->FieldByName("Days")->SetAsString(hDays);
            DS->FieldByName("LIMIT_SERV")->SetAsString(k == 0 ? text("LIMIT_TYPE") : std::string());
            std::string first;
            // Set only for cards whose first line is of kind 0 and has a limit name: "0" on lines
            // of kind 0, "1" on the others. All rows of other cards keep it empty.
            if (hKind == 0 && !hLimitName.empty()) first = k == 0 ? "0" : "1";
            DS->FieldByName("LIMIT_SERV_FIRST")->SetAsString(first);
            DS->FieldByName("DERJATEL")->SetAsString(text("DERJATEL"));
            DS->Post();
            q->Next();
        }
    }
}

void TEXLCardsClientParams::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("O16:P16;R16:Z16"), Variant(), 1);
    AddFieldToDict("DateCaption", TranslateAplText(rrstrOnDate) + " " + DateTimeToStr(Date()));
    TWorksheet* templ = TemplateWorksheet("TEXLCardsClientParams.exlrptMainBeforeBuild");
    // The two blocks share rows 18 to 20, so one of them can be removed only by blanking its
    // cells; the rows themselves are hidden in exlrptMainFormatCell when both options are off.
    if (!ServTime) Blank(templ, "E18:L20");
    if (!ServQuery) Blank(templ, "M18:O20");
    TWorksheet* out = OutputWorksheet("TEXLCardsClientParams.exlrptMainBeforeBuild");
    // Zero width hides a column without shifting those to its right, so the column numbers tested
    // in exlrptMainFormatCell stay valid.
    if (!Balance) out->Range("R1").SetColumnWidth(0);
    if (!Overdraft) out->Range("S1").SetColumnWidth(0);
    if (!LimitType) out->Range("T1").SetColumnWidth(0);
    if (!LimitSize)
        for (const char* c : {"U1", "V1", "W1", "X1", "Y1", "Z1"}) out->Range(c).SetColumnWidth(0);
}

void TEXLCardsClientParams::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                 int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const Variant empty(""), zero("0"), one("1");
    const int r = ReportRow;
    // The template row and column tell which rule applies, while the hiding is done at the report
    // row. The rules only hide and never show a row again, so their effects add up. An empty K14
    // cell takes its neighbours along: at report row 40, rows 39 to 42 go.
    if (TemplateRow == 14 && Column == 11) {
        if (Value == empty) HideRows(Sheet, r - 1, r + 2);
    } else if (TemplateRow == 18 && Column == 4) {
        // The three rows go when the cell is empty, or when neither of the blocks they hold is
        // wanted.
        if (Value == empty || (!ServTime && !ServQuery)) HideRows(Sheet, r, r + 2);
    } else if (TemplateRow == 16 && Column == 11) {
        // "0" follows the option LimitForSumm and "1" follows LimitForDebet; any other value
        // leaves the row visible.
        if (Value == zero) {
            if (!LimitForSumm) HideRows(Sheet, r, r);
        } else if (Value == one && !LimitForDebet) {
            HideRows(Sheet, r, r);
        }
    } else if (TemplateRow == 16 && Column == 27 && !EK) {
        // Column 27 is AA, looked at only when EK is off. An empty value, or both limit options
        // off, hides this row and the five above it, rows 41 to 46 for report row 46; "1" hides
        // this row alone.
        if (Value == empty || (!LimitForSumm && !LimitForDebet))
            HideRows(Sheet, r - 5, r);
        else if (Value == one)
            HideRows(Sheet, r, r);
    }
}
