// The tariff reports: the tariffs on a date (the date with its time, the dictionary date, the
// period left aside) and the tariff history (with and without the incoming tariff), their sheets
// and their required parameters.

#include "PriceReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientTarifHistory.h"
#include "reports/uEXLClientTarifOnDate.h"
#include "rtl/DateUtils.h"

namespace {

// Checks two tariff reports, one for a moment in time and one for the changes of tariffs. Most
// expected dates are derived from PeriodBegin, so they move with the fixture's period. Rows
// reduces each row of DS to client prefix, service, price and, if asked, a date; substr(0, 5)
// keeps the ASCII "[101]", so no Cyrillic letter is split. TariffDate and ShowEnteringTariff are
// set before Prepare, which fills DS, and Save follows where cells are checked.
std::vector<std::string> Rows(TDataSet* DS, const char* Service, const char* Extra = nullptr) {
    std::vector<std::string> r;
    for (DS->First(); !DS->Eof(); DS->Next()) {
        std::string line = DS->FieldByName("Client")->AsString().substr(0, 5) + " " +
                           DS->FieldByName(Service)->AsString() + " " + DS->FieldByName("price")->AsString();
        if (Extra != nullptr) line += " " + FormatDateTime("dd.mm.yyyy", DS->FieldByName(Extra)->AsDateTime());
        r.push_back(line);
    }
    return r;
}

// Uses the same pattern as Rows, so expected dates can be compared as text.
std::string Day(TDateTime D) { return FormatDateTime("dd.mm.yyyy", D); }

}  // namespace

TEST_F(PriceReportsTest, ClientTarifOnDateTakesTheTariffsInForceAtTheDateAndTime) {
    Mark(1, {101, 102, 103, 104});
    // the change of Аи-95 for firm 101 starts at midnight of this day
    const TDateTime change = IncDay(IncMonth(PeriodBegin(), 1), 15);
    struct TCase {
        TDateTime Date;
        std::vector<std::string> Rows;
    };
    // The start of a tariff is inclusive: one second before the change Аи-95 costs 55,9, at the
    // change itself 56,4. Client 103 is marked but has no row in any of the cases.
    for (const TCase& c : {TCase{IncSecond(change, -1), {"[101] Аи-92 51,5", "[101] Аи-95 55,9", "[102] Дизельное топливо 60,8",
                                                          "[104] Дизельное топливо 60,5"}},
                           TCase{change, {"[101] Аи-92 51,5", "[101] Аи-95 56,4", "[102] Дизельное топливо 60,8",
                                          "[104] Дизельное топливо 60,5"}},
                           // a date after the report period: the period plays no part
                           TCase{IncMonth(PeriodBegin(), 7), {"[101] Аи-92 52,7", "[101] Аи-95 57,1",
                                                              "[102] Дизельное топливо 61,9", "[104] Дизельное топливо 60,5"}}}) {
        SCOPED_TRACE(DateTimeToStr(c.Date));
        auto* rep = Create<TEXLClientTarifOnDateDM>();
        IEXLReportDMPtr intf(rep);
        rep->TariffDate = c.Date;
        Prepare(rep, 1);
        EXPECT_EQ(Rows(rep->DS, "srv"), c.Rows);
    }
}

TEST_F(PriceReportsTest, ClientTarifOnDateShowsTheDateWithItsTime) {
    Mark(1, {101, 102});
    {
        auto* rep = Create<TEXLClientTarifOnDateDM>();
        IEXLReportDMPtr intf(rep);
        // A fixed date shows the order of day and month: 5 March must read 05.03.2024, with the
        // seconds written even when they are zero.
        rep->TariffDate = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0);
        Prepare(rep, 1);
        EXPECT_EQ(Dict(rep, "DateOfReport"), "05.03.2024 14:30:00");
    }
    auto* rep = Create<TEXLClientTarifOnDateDM>();
    IEXLReportDMPtr intf(rep);
    // Two months after PeriodBegin is the day on which Аи-92 goes from 51,5 to 52,7, so the sheet
    // has to show the new price.
    rep->TariffDate = IncMonth(PeriodBegin(), 2) + EncodeTime(14, 30, 0, 0);
    Prepare(rep, 1, "Tariffs");
    const std::string date = Day(rep->TariffDate) + " 14:30:00";
    EXPECT_EQ(Dict(rep, "DateOfReport"), date);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
    const TXlsxFile book = Save(rep, "tariffs_on_date");
    const TXlsxSheet& s = book.Sheet("ClientsTarifOnDate");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(CellText(s, "A2"), Dict(rep, "resOnDate") + " " + date);
    // a client heading, then its services
    EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{8, 12}));
    // The price reads 52.7 with a point in the cell, while AsString on DS gives 52,7 with a comma.
    EXPECT_EQ(RowTexts(s, 10), (std::vector<std::string>{"2", "Аи-92", "", "", "", "52.7"}));
    EXPECT_EQ(NumberFormatOf(book, s, "F10"), rep->GetCurrencyMask());
    EXPECT_EQ(CellText(s, "B14"), "Дизельное топливо");
}

TEST_F(PriceReportsTest, ClientTarifOnDateWritesTheStampInTheFormOfTheTariffDate) {
    // a morning hour is where the locale's "h:mm:ss" and the tariff date's form part
    Mark(1, {101});
    struct TCase {
        TDateTime Stamp;
        const char* StampText;
    };
    const TDateTime day = IncMonth(PeriodBegin(), 2);
    // 09:05:07 has to keep its leading zero; 14:30:00 reads the same in both forms and serves as
    // the control.
    for (const TCase& c : {TCase{day + EncodeTime(9, 5, 7, 0), " 09:05:07"}, TCase{day + EncodeTime(14, 30, 0, 0), " 14:30:00"}}) {
        SCOPED_TRACE(c.StampText);
        auto* rep = Create<TEXLClientTarifOnDateDM>();
        IEXLReportDMPtr intf(rep);
        rep->ReportTimeFixed = true;
        rep->ReportTime = c.Stamp;
        // 08:00 differs from both stamps, so a mix-up between the tariff date in A2 and the stamp
        // in A4 would show.
        rep->TariffDate = day + EncodeTime(8, 0, 0, 0);
        Prepare(rep, 1, "Stamp");
        const TXlsxFile book = Save(rep, "tariffs_stamp");
        const TXlsxSheet& s = book.Sheet("ClientsTarifOnDate");
        EXPECT_EQ(CellText(s, "A2"), Dict(rep, "resOnDate") + " " + Day(day) + " 08:00:00");
        EXPECT_EQ(CellText(s, "A4"), Dict(rep, "resFormed") + " " + Day(day) + c.StampText);
    }
}

TEST_F(PriceReportsTest, ClientTarifHistoryShowsTheIncomingTariffWhenAsked) {
    Mark(1, {101, 103});
    const std::string before = Day(IncMonth(PeriodBegin(), -1));
    struct TCase {
        int Show;
        std::vector<std::string> Rows;
    };
    // With 0 the list holds the changes dated after PeriodBegin. With 1 each service of 101 gets
    // one more row in front, dated a month before PeriodBegin: 51,5 for Аи-92 and 55,9 for Аи-95,
    // so 3 rows become 5. Client 103 is marked but gives none.
    for (const TCase& c : {TCase{0, {"[101] Аи-92 52,7 " + Day(IncMonth(PeriodBegin(), 2)),
                                     "[101] Аи-95 56,4 " + Day(IncDay(IncMonth(PeriodBegin(), 1), 15)),
                                     "[101] Аи-95 57,1 " + Day(IncMonth(PeriodBegin(), 4))}},
                           TCase{1, {"[101] Аи-92 51,5 " + before, "[101] Аи-92 52,7 " + Day(IncMonth(PeriodBegin(), 2)),
                                     "[101] Аи-95 55,9 " + before,
                                     "[101] Аи-95 56,4 " + Day(IncDay(IncMonth(PeriodBegin(), 1), 15)),
                                     "[101] Аи-95 57,1 " + Day(IncMonth(PeriodBegin(), 4))}}}) {
        SCOPED_TRACE(c.Show);
        auto* rep = Create<TEXLClientTarifHistory>();
        IEXLReportDMPtr intf(rep);
        rep->ShowEnteringTariff = c.Show;
        Prepare(rep, 1);
        EXPECT_EQ(Rows(rep->DS, "service", "dateof"), c.Rows);
        // declared by the resource, never filled
        EXPECT_EQ(Dict(rep, "DateOfReport"), "");
    }
}

TEST_F(PriceReportsTest, ClientTarifHistoryWritesTheChangesByClientAndService) {
    Mark(1, {101, 102});
    auto* rep = Create<TEXLClientTarifHistory>();
    IEXLReportDMPtr intf(rep);
    // ShowEnteringTariff keeps its default here. The first price in the sheet is 52.7 and not the
    // incoming 51.5, so the default leaves the incoming tariff out.
    Prepare(rep, 1, "History");
    const TXlsxFile book = Save(rep, "tariff_history");
    const TXlsxSheet& s = book.Sheet("ClientTarifHistory");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{8, 18}));
    // A service heading takes two rows before its prices: the heading in 10, the single price in
    // 12, the next service in 13.
    EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resService") + ": "), (std::vector<int>{10, 13, 20}));
    EXPECT_EQ(CellText(s, "E12"), "52.7");
    EXPECT_EQ(NumberFormatOf(book, s, "E12"), rep->GetCurrencyMask());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
}

TEST_F(PriceReportsTest, ClientTarifReportsNeedTheirOwnParameters) {
    Mark(1, {101});
    BoxesExpected = true;
    {
        auto* rep = CreateOnStandIns<TEXLClientTarifOnDateDM>();
        IEXLReportDMPtr intf(rep);
        // Prepare has to pass the database error on to the caller instead of leaving a report that
        // looks prepared. The braces end the first report's interface pointer before the second
        // report is created.
        rep->ospClientTarifOnDate->SetStoredProcName("KV.PRICETEST.TARIFF_NODATE");
        EXPECT_THROW(Prepare(rep, 1), EDatabaseError);
    }
    {
        auto* rep = CreateOnStandIns<TEXLClientTarifHistory>();
        IEXLReportDMPtr intf(rep);
        rep->ospCltTrfHistory->SetStoredProcName("KV.PRICETEST.HIST_NOSWITCH");
        EXPECT_THROW(Prepare(rep, 1), EDatabaseError);
    }
}
