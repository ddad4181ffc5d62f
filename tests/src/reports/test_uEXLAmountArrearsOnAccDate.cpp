// The notice of arrears: one letter per client with its debts, the phrases and their placeholders,
// the client totals in phrase 3, quantity or money per service, and the letter sheet with its head,
// body and page-break choices.

#include "ArrearsReportFixture.h"

#include "reports/uEXLAmountArrearsOnAccDate.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/System.h"

namespace {

using TRep = TEXLAmountArrearsOnAccDateRep;

void DefaultPhrases(TRep* Rep) {
    Rep->DateOf = EncodeDate(2026, 3, 31);
    Rep->Phrase0 = "Уведомление";
    Rep->Phrase1 = "Договор от %s между %s и %s, № %s.";
    Rep->Phrase2 = "Просим погасить.";
    Rep->Phrase3 = "Без суммы.";
    Rep->Phrase4 = "Фраза 4";
    Rep->Phrase5 = "Фраза 5";
    Rep->Phrase6 = "С уважением,";
    Rep->Phrase7 = "Менеджер %s, тел. %s.";
}

// The records of a field for the client name, in record order.
std::vector<std::string> TextsOf(TDataSet* DS, const std::string& Field, const std::string& Client) {
    std::vector<std::string> r;
    for (DS->First(); !DS->Eof(); DS->Next())
        if (DS->FieldByName("CLN_NAME")->AsString() == Client) r.push_back(DS->FieldByName(Field)->AsString());
    return r;
}

}  // namespace

class ArrearsOnAccDateTest : public ArrearsReportTest {
protected:
    TRep* Make() {
        TRep* rep = CreateOnStandIn<TRep>();
        rep->ospAmountArrearsOnAccDate->SetStoredProcName("KV.ARRTEST.ARREARS");
        DefaultPhrases(rep);
        return rep;
    }
};

TEST_F(ArrearsOnAccDateTest, WritesOneRecordPerDebtWithTheLetterData) {
    Rename(101, "Альфа");
    Rename(102, "Бета");
    Mark(1, {101, 102, 103});
    TRep* rep = Make();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // firm 103 owes nothing and gets no letter
    EXPECT_EQ(FieldTexts(rep->DS, "CLN_NAME"), (std::vector<std::string>{"Альфа", "Альфа", "Альфа", "Бета"}));
    EXPECT_EQ(FieldTexts(rep->DS, "SERVICE_ID"), (std::vector<std::string>{"1", "2", "8", "1"}));
    EXPECT_EQ(FieldTexts(rep->DS, "CLN_ID"), (std::vector<std::string>{"101", "101", "101", "102"}));
    rep->DS->First();
    const std::string firm = rep->DS->FieldByName("EMT_NAME")->AsString();
    EXPECT_FALSE(firm.empty());
    EXPECT_EQ(rep->DS->FieldByName("ArrearsPhrase1")->AsString(),
              "Договор от 15.01.2025 между " + firm + " и Альфа, № Д-101.");
    EXPECT_EQ(rep->DS->FieldByName("ArrearsPhrase7")->AsString(), "Менеджер Петров П.П., тел. +7 495 000-00-0101.");
    EXPECT_EQ(rep->DS->FieldByName("CLN_MANAGER")->AsString(), "Петров П.П.");
    EXPECT_EQ(rep->DS->FieldByName("ArrearsPhrase3")->AsString(), "Без суммы.");
    EXPECT_FALSE(rep->DS->FieldByName("EMT_MANAGER")->AsString().empty());
    EXPECT_EQ(TextsOf(rep->DS, "FULL_CLN_PHONE", "Альфа")[0], "Телефон: 555-01");
    EXPECT_EQ(TextsOf(rep->DS, "CLN_FAX", "Альфа")[0], "555-99");
    // without a telephone the line stays empty
    EXPECT_EQ(TextsOf(rep->DS, "FULL_CLN_PHONE", "Бета"), std::vector<std::string>{""});
    // no fuel check on this database: every service shows its money
    EXPECT_EQ(TextsOf(rep->DS, "Amount_or_sum", "Альфа"), (std::vector<std::string>{"-1200,5", "-5000", "-450"}));
}

TEST_F(ArrearsOnAccDateTest, PhraseThreeIsTypedEmptyOrTheClientTotal) {
    struct TCase {
        std::string Phrase3;
        std::string Alpha, Beta;
    };
    for (const TCase& c : {TCase{"Без суммы.", "Без суммы.", "Без суммы."}, TCase{"Долг %s.", "", ""},
                           TCase{"Долг :s.", "", ""}, TCase{"Долг %0:s руб.", "Долг 6650,5 руб.", "Долг 300 руб."},
                           TCase{"Долг %0:S.", "Долг 6650,5.", "Долг 300."}}) {
        SCOPED_TRACE(c.Phrase3);
        Rename(101, "Альфа");
        Rename(102, "Бета");
        Mark(1, {101, 102});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        rep->Phrase3 = c.Phrase3;
        Prepare(rep, 1);
        EXPECT_EQ(TextsOf(rep->DS, "ArrearsPhrase3", "Альфа"), std::vector<std::string>(3, c.Alpha));
        EXPECT_EQ(TextsOf(rep->DS, "ArrearsPhrase3", "Бета"), std::vector<std::string>{c.Beta});
    }
}

TEST_F(ArrearsOnAccDateTest, ClientsOfOneNameOrAPrefixShareATotal) {
    struct TCase {
        std::string First, Second, Phrase;
    };
    // 101 is stored first; 102's name equals it or is its beginning, so its rows go to that record
    for (const TCase& c : {TCase{"Альфа", "Альфа", "6950,5"}, TCase{"Альфа Плюс", "Альфа", "6950,5"}}) {
        SCOPED_TRACE(c.First + "/" + c.Second);
        Rename(101, c.First);
        Rename(102, c.Second);
        Mark(1, {101, 102});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        rep->Phrase3 = "%0:s";
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "ArrearsPhrase3"), std::vector<std::string>(4, c.Phrase));
    }
}

TEST_F(ArrearsOnAccDateTest, APhraseWithMorePlaceholdersThanValuesFailsThePreparation) {
    for (int phrase : {1, 7, 3}) {
        SCOPED_TRACE(phrase);
        Mark(1, {101});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        if (phrase == 1) rep->Phrase1 = "%s %s %s %s %s";
        if (phrase == 7) rep->Phrase7 = "%s %d";
        if (phrase == 3) rep->Phrase3 = "%0:s %1:s";
        BoxesExpected = true;
        EXPECT_THROW(Prepare(rep, 1), EConvertError);
    }
}

TEST_F(ArrearsOnAccDateTest, FuelServicesShowTheirQuantityOnTheDemoDatabase) {
    Mark(1, {101, 102, 103, 104, 105, 106, 107});
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    DefaultPhrases(rep);
    // the debts arise after the data period
    rep->DateOf = PeriodEnd() + 90;
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "CLN_ID"), (std::vector<std::string>{"101", "102", "102", "103", "104"}));
    int fuel = 0;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        const int id = rep->DS->FieldByName("SERVICE_ID")->AsInteger();
        const bool isFuel = id >= 2 && id <= 7;  // the demo's fuel services
        fuel += isFuel ? 1 : 0;
        EXPECT_LT(rep->DS->FieldByName("BALANCE_AMOUNT")->AsFloat(), 0);
        EXPECT_EQ(rep->DS->FieldByName("Amount_or_sum")->AsFloat(),
                  rep->DS->FieldByName(isFuel ? "BALANCE_AMOUNT" : "BALANCE_SUM")->AsFloat());
    }
    EXPECT_GT(fuel, 0);
    EXPECT_TRUE(rep->IsFuelService(2));
    EXPECT_FALSE(rep->IsFuelService(1));
    EXPECT_FALSE(rep->IsFuelService(0));

    // on the last day of the period nobody owes yet
    TRep* before = Create<TRep>();
    IEXLReportDMPtr beforeIntf(before);
    DefaultPhrases(before);
    before->DateOf = PeriodEnd();
    Prepare(before, 1);
    EXPECT_EQ(before->DS->RecordCount(), 0);
}

// On the first day of the fifth month (the date the form starts with while the data run to its
// month) firm 101 is in its overdraft: the debt is its account over the demo tables and the negative
// balance that the balances at the last notice give on that day; days before the transfer that
// caused it, none of the main job's firms owes.
TEST_F(ArrearsOnAccDateTest, AnOverdraftWithinThePeriodIsTheAccountOfTheDemoData) {
    const std::vector<int> firms = {101, 104, 105, 150, 151, 152, 153, 160, 161, 162, 170, 180};
    const TDateTime day = IncMonth(PeriodBegin(), 4);
    Mark(1, firms);
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    DefaultPhrases(rep);
    rep->Phrase3 = "Итого %0:s руб.";
    rep->DateOf = day;
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "CLN_ID"), std::vector<std::string>{"101"});
    EXPECT_EQ(FieldTexts(rep->DS, "SERVICE_ID"), std::vector<std::string>{"1"});

    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText("SELECT round(sum(mark * amount), 2) FROM account_op WHERE client_id = 101 AND who = 1 "
                      "AND service_id = 1 AND date_of <= :D");
    q->ParamByName("D")->SetAsDateTime(day);
    q->Open();
    const double account = q->Fields()[0]->AsFloat();
    EXPECT_LT(account, 0);
    rep->DS->First();
    EXPECT_NEAR(rep->DS->FieldByName("BALANCE_AMOUNT")->AsFloat(), account, 0.005);
    EXPECT_NEAR(rep->DS->FieldByName("BALANCE_SUM")->AsFloat(), account, 0.005);
    EXPECT_NEAR(rep->DS->FieldByName("Amount_or_sum")->AsFloat(), account, 0.005);
    EXPECT_EQ(rep->DS->FieldByName("ArrearsPhrase3")->AsString(), "Итого " + FloatToStr(-account) + " руб.");

    TOwned<TOraStoredProc> notice(New<TOraStoredProc>(nullptr));
    notice->SetSession(Session);
    notice->SetStoredProcName("KV.BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT");
    notice->Prepare();
    notice->ParamByName("PID_CLIENT")->SetAsFloat(101);
    notice->ParamByName("PWHO")->SetAsFloat(1);
    notice->ParamByName("P_DATE_OF")->SetAsDateTime(day);
    notice->Open();
    ASSERT_FALSE(notice->Eof());
    EXPECT_NEAR(notice->FieldByName("ACC_BLN")->AsFloat(), account, 0.005);

    TRep* before = Create<TRep>();
    IEXLReportDMPtr beforeIntf(before);
    DefaultPhrases(before);
    before->DateOf = IncDay(day, -6);
    Prepare(before, 1);
    EXPECT_EQ(before->DS->RecordCount(), 0);
}

TEST_F(ArrearsOnAccDateTest, TheSheetHasOneLetterPerClientWithABreakAfterEach) {
    struct TCase {
        bool NoPageBreaks, OtherHeader, OtherBody;
    };
    for (const TCase& c : {TCase{false, false, false}, TCase{true, true, true}}) {
        SCOPED_TRACE(c.OtherHeader);
        Rename(101, "Альфа");
        Rename(102, "Бета");
        Mark(1, {101, 102});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        rep->NoPageBreaks = c.NoPageBreaks;
        rep->OtherHeader = c.OtherHeader;
        rep->OtherBody = c.OtherBody;
        Prepare(rep, 1, "Arrears");
        const TXlsxFile book = Save(rep, c.OtherHeader ? "other" : "plain");
        const TXlsxSheet& s = book.Sheet("ArrearsOnAccDate");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        // letter 1: rows 2-12 head, 13-18 three debts, 19-30 end; letter 2 from row 31
        EXPECT_EQ(RowsWith(s, 1, "Уведомление"), (std::vector<int>{8, 37}));
        EXPECT_EQ(s.RowBreaks, c.NoPageBreaks ? std::vector<int>{} : (std::vector<int>{29, 54}));
        // the marker column is gone
        for (const auto& [pos, cell] : s.Cells) EXPECT_LT(pos.second, 7) << cell.Value;
        auto height = [&s](int row) { return s.Rows.count(row) ? s.Rows.at(row).Height : -1.0; };
        auto hidden = [&](int row) { return height(row) == 0 || (s.Rows.count(row) && s.Rows.at(row).Hidden); };
        EXPECT_EQ(hidden(5) && hidden(6) && hidden(28) && hidden(29), c.OtherHeader);
        EXPECT_EQ(CellText(s, "A2").empty(), !c.OtherHeader);
        // each debt writes two rows, one of them hidden: the second with the other body
        EXPECT_EQ(hidden(13), c.OtherBody);
        EXPECT_EQ(hidden(14), !c.OtherBody);
        EXPECT_EQ(hidden(11), !c.OtherBody);
        EXPECT_EQ(hidden(12), c.OtherBody);
        const int rubles = c.OtherBody ? 14 : 13;  // service 1: cost digits
        const int petrol = c.OtherBody ? 16 : 15;  // service 2: amount digits
        EXPECT_EQ(CellText(s, "B" + std::to_string(rubles)), "Рубли");
        EXPECT_EQ(CellText(s, "D" + std::to_string(petrol)), "-5000");
        const std::string cost = NumberFormatOf(book, s, "D" + std::to_string(rubles));
        const std::string amount = NumberFormatOf(book, s, "D" + std::to_string(petrol));
        EXPECT_NE(cost, amount);
        EXPECT_EQ(cost, rep->GetCostMask());
        EXPECT_EQ(amount, rep->GetAmountMask());
        if (!c.OtherBody) {
            EXPECT_EQ(NumberFormatOf(book, s, "E" + std::to_string(petrol)), cost);
        }
    }
}

TEST_F(ArrearsOnAccDateTest, ATotalInPhraseThreeReplacesTheTable) {
    Rename(101, "Альфа");
    Mark(1, {101});
    TRep* rep = Make();
    IEXLReportDMPtr intf(rep);
    rep->Phrase3 = "Итого %0:s руб.";
    Prepare(rep, 1, "Arrears");
    const TXlsxFile book = Save(rep, "total");
    const TXlsxSheet& s = book.Sheet("ArrearsOnAccDate");
    for (int row : {10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(s.Rows.count(row) && (s.Rows.at(row).Height == 0 || s.Rows.at(row).Hidden));
    }
    EXPECT_EQ(RowsWith(s, 1, "Итого 6650,5 руб."), std::vector<int>{20});
    // the last row of the letter takes over the table's height: 20 + 4 x 16
    ASSERT_TRUE(s.Rows.count(30));
    EXPECT_DOUBLE_EQ(s.Rows.at(30).Height, 84);
}
