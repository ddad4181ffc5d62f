// The warning letters: the phrase substitutions of the remainder warnings and the letter texts of
// the volume warnings (a placeholder that does not fit is refused by name), the letter rows against
// the demo accounts and fillings, the telephone and fax lines, the marker's number formats and one
// page break after each letter.

#include "R65ReportsFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "reports/uEXLBigTrn.h"
#include "reports/uEXLClientThreshold.h"
#include "rtl/SysUtils.h"

#include <set>

// Checks the phrase functions and the two warning-letter reports that use such phrases. The phrase
// tests are plain tables of texts and need no database. The report tests mark clients, set the
// phrases or limits on a new report and prepare it, then compare its rows, in order, with a query
// over the demo tables. After that they save the workbook and check page breaks, number formats
// and optional lines.
TEST(WarningPhrases, SubstituteTheirPlaceholders) {
    struct TCase {
        const char* Text;
        std::string All, Two;  // SubstAllPhrase(Text, "X"), SubstTwoPhrase(Text, "M", "T")
    };
    const TCase cases[] = {
        {"no placeholder", "no placeholder", "no placeholder"},
        {"%s", "X", "M"},
        // the manager first, the issuer's telephone at every later place
        {"%s, %s and %s", "X, X and X", "M, T and T"},
        // "%S" stays as typed; what is put in is not looked into
        {"%S %s", "%S X", "%S M"},
        {"100%s%", "100X%", "100M%"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SubstAllPhrase(c.Text, "X"), c.All);
        EXPECT_EQ(SubstTwoPhrase(c.Text, "M", "T"), c.Two);
    }
    // The value holds placeholders of its own and must come out untouched. A replacement that
    // searched its own output again would never finish here.
    EXPECT_EQ(SubstAllPhrase("%s", "%s%s"), "%s%s");
    // cut at 900 characters, not bytes, not the memo's 880
    const std::string phrase = std::string(870, 'a') + " %s";
    // The 870 letters and the space leave room for 29 characters of the value. Each of its letters
    // takes two bytes in UTF-8, so a correct result has 900 characters but 929 bytes, and a cut by
    // bytes would give a different length.
    const std::string value = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";
    EXPECT_EQ(Utf8Length(SubstAllPhrase(phrase, value)), 900u);
    EXPECT_EQ(Utf8Length(SubstTwoPhrase(phrase, value, value)), 900u);
    // A cut in the middle of a two-byte letter would leave a broken sequence at the end.
    EXPECT_TRUE(IsValidUtf8(SubstAllPhrase(phrase, value)));
}

// Unlike the substitutions above, FillPhrase follows format rules: it knows indexes, takes %S for
// %s and turns %% into a percent sign. A text it can't fill raises an Exception.
TEST(WarningPhrases, LetterTextsTakeOnlyTheirValues) {
    struct TCase {
        const char* Text;
        const char* Filled;  // nullptr: refused
    };
    // Two values are on offer each time. Using only one is allowed, but a third %s or index 5 has
    // no value, %d does not suit a string, and a percent sign at the end is an unfinished
    // placeholder.
    const TCase cases[] = {
        {"%s сообщает", "A сообщает"},
        {"лицо %s тел. %s", "лицо A тел. B"},
        {"%1:s / %0:s", "B / A"},
        {"%S и %%", "A и %"},
        {"%d", nullptr},
        {"%s %s %s", nullptr},
        {"%5:s", nullptr},
        {"100%", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.Filled != nullptr) {
            EXPECT_EQ(FillPhrase("BigTrnContactText", c.Text, {"A", "B"}), c.Filled);
            continue;
        }
        // Caught by hand instead of with a throw assertion, because the message has to be read as
        // well.
        try {
            FillPhrase("BigTrnContactText", c.Text, {"A", "B"});
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            // The error must carry the name of the text, so that the user knows which one to
            // correct.
            EXPECT_NE(std::string(e.what()).find("BigTrnContactText"), std::string::npos) << e.what();
        }
    }
}

class WarningLettersTest : public R65ReportsTest {
protected:
    // Gives a report with all its phrases set but not yet prepared, so a test can still wrap it
    // before calling Prepare. Each phrase with a placeholder takes a different value, so a mix-up
    // shows in the finished text.
    TEXLClientThreshold* Threshold(int NoticeType, bool Phone, bool Fax, bool NoBreaks) {
        auto* rep = Create<TEXLClientThreshold>();
        rep->NoticeType = NoticeType;
        rep->Phrase0 = "Уважаемый клиент!";
        rep->Phrase1 = "На %s остатки ниже порога:";
        rep->Phrase2 = "%s напоминает.";
        rep->Phrase3 = "Оплатите до %s.";
        rep->Phrase4 = "Блокировка через %s дн.";
        // The first place takes the client's manager and both later ones the same telephone, so
        // the fax in the finished phrase repeats the phone number.
        rep->Phrase5 = "Менеджер %s, телефон %s, факс %s.";
        rep->CountDay = "5";
        // The 16.0 keeps the division in floating point, since 16 / 24 in integers would be 0. The
        // fraction is 16:00, which phrase 3 has to show after the date.
        rep->EndDay = EncodeDate(2026, 12, 28) + 16.0 / 24;
        rep->ShowPhone = Phone;
        rep->ShowFax = Fax;
        rep->NoPageBreaks = NoBreaks;
        return rep;
    }
};

TEST_F(WarningLettersTest, ThresholdLettersListTheAccountsUnderTheirThreshold) {
    Mark(1, {101, 104, 180});
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto* rep = Threshold(type, true, true, false);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        // The notice type selects the threshold column: 0 takes the inform barrier and 1 the alarm
        // barrier.
        const std::string barrier = type == 0 ? "a.dl_inform_barrier" : "a.dl_alarm_barrier";
        // The remainder is rounded to two places before it is compared, and only a remainder
        // strictly below the barrier counts. An account without operations has remainder 0, and
        // one without a barrier is left out.
        const std::vector<std::string> expected = Rows(
            "SELECT a.client_id, a.service_id, r, " + barrier + " FROM (SELECT a.*, round(coalesce((SELECT "
            "sum(o.mark * o.amount) FROM KV.account_op o WHERE o.client_id = a.client_id AND o.who = a.who AND "
            "o.service_id = a.service_id AND o.date_of <= :PE), 0), 2) AS r FROM KV.account a) a WHERE a.who = 1 AND "
            "a.client_id IN (101, 104, 180) AND " + barrier + " IS NOT NULL AND r < " + barrier +
            " ORDER BY a.client_id, a.service_id", PeriodBegin(), PeriodEnd());
        // Two empty lists would be equal as well, so the demo data must supply at least one
        // account.
        ASSERT_FALSE(expected.empty());
        std::vector<std::string> got;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
            got.push_back(rep->DS->FieldByName("CLN_ID")->AsString() + "|" + rep->DS->FieldByName("SERVICE_ID")->AsString() +
                          "|" + rep->DS->FieldByName("REMAINS")->AsString() + "|" +
                          rep->DS->FieldByName("THRESHOLD")->AsString());
        EXPECT_EQ(got, expected);
        // The loop above left the dataset at its end, so a row of client 180 has to be found again
        // before its fields are read.
        ASSERT_TRUE(rep->DS->Locate("CLN_ID", 180));
        EXPECT_EQ(rep->DS->FieldByName("CLN_NAME")->AsString(), "ООО «Волга-Логистик»");
        EXPECT_EQ(rep->DS->FieldByName("CLN_MANAGER")->AsString(), "Сидорова А.В.");
        const std::string phone = rep->PARAM_PACK->GetVariable("EMT_FIRM_PHONE").AsString();
        // This phrase is a field of the row because the manager differs by client. Phrases 2 to 4
        // are the same in every letter and are read from the dictionary.
        EXPECT_EQ(rep->DS->FieldByName("PHRASE_5")->AsString(), "Менеджер Сидорова А.В., телефон " + phone + ", факс " + phone + ".");
        EXPECT_EQ(rep->DS->FieldByName("CLN_PHONE")->AsString(), "+7 495 180-18-18");
        EXPECT_EQ(Dict(rep, "phrase_3"), "Оплатите до 28.12.2026 16:00.");
        EXPECT_EQ(Dict(rep, "phrase_4"), "Блокировка через 5 дн.");
        EXPECT_EQ(Dict(rep, "phrase_2"), rep->FirmName + " напоминает.");
    }
}

TEST_F(WarningLettersTest, ThresholdSheetKeepsTheLinesAskedForAndBreaksAfterEachLetter) {
    Mark(1, {101, 180});
    struct TCase {
        bool Phone, Fax, NoBreaks;
    };
    // The two cases turn each option the other way, so every line is seen both present and absent.
    for (const TCase& c : {TCase{true, false, false}, TCase{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.Phone) + std::to_string(c.Fax) + std::to_string(c.NoBreaks));
        auto* rep = Threshold(0, c.Phone, c.Fax, c.NoBreaks);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "threshold");
        const TXlsxSheet& s = book.Sheet("ClientThreshold");
        EXPECT_TRUE(UnresolvedExpressions(s).empty());
        const std::vector<int> letters = RowsWith(s, 4, "ООО «Волга-Логистик»");
        ASSERT_EQ(letters.size(), 1u);
        // The client's phone and fax numbers differ only in the last digits, so each count tells
        // exactly which line was kept.
        EXPECT_EQ(RowsWith(s, 6, "+7 495 180-18-18").size(), c.Phone ? 1u : 0u);
        EXPECT_EQ(RowsWith(s, 6, "+7 495 180-18-19").size(), c.Fax ? 1u : 0u);
        std::set<int> clients;
        // A client with several accounts below the threshold has several rows but gets one letter,
        // so distinct clients are counted.
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) clients.insert(rep->DS->FieldByName("CLN_ID")->AsInteger());
        EXPECT_EQ(s.RowBreaks.size(), c.NoBreaks ? 0u : clients.size());
        // the base currency row gets the cost places, the marker column is empty
        const std::vector<int> roubles = RowsWith(s, 2, "Рубли");
        ASSERT_FALSE(roubles.empty());
        EXPECT_EQ(NumberFormatOf(book, s, "D" + std::to_string(roubles[0])), rep->GetCostMask());
        EXPECT_EQ(CellText(s, "H" + std::to_string(roubles[0])), "");
    }
}

TEST_F(WarningLettersTest, VolumeLettersListTheFillingsOverTheQuantity) {
    Mark(1, {101, 180});
    struct TCase {
        const char* Name;
        std::vector<int> Services;  // the temporary list; empty: every fuel
        double Min;
    };
    for (const TCase& c : {TCase{"every fuel", {}, 45}, TCase{"diesel only", {5}, 60}}) {
        SCOPED_TRACE(c.Name);
        TOwned<TOraQuery> clear(New<TOraQuery>(nullptr));
        clear->SetSession(Session);
        // Leftovers of an earlier case would narrow the fuels, and the first case depends on an
        // empty list.
        clear->SQL()->SetText("DELETE FROM x$temp_id WHERE p_type = 'REP_AMOUNT_SRV_LIST'");
        clear->ExecSQL();
        // Starting from 0 keeps the IN list valid and spares the comma logic: service 5 gives
        // "0,5".
        std::string list = "0";
        for (int id : c.Services) {
            TOwned<TOraQuery> ins(New<TOraQuery>(nullptr));
            ins->SetSession(Session);
            ins->SQL()->SetText("INSERT INTO x$temp_id (p_type, id) VALUES ('REP_AMOUNT_SRV_LIST', " + std::to_string(id) + ")");
            ins->ExecSQL();
            list += "," + std::to_string(id);
        }
        auto* rep = Create<TEXLBigTrnRep>();
        IEXLReportDMPtr intf(rep);
        rep->MinAmount = c.Min;
        rep->ContactFaceId = "2";
        rep->ContactFaceName = "Петров П.П.";
        // The service list must already be in the temporary table at this point, since the rows
        // are selected here.
        Prepare(rep, 1);
        const std::string services = c.Services.empty() ? " AND s.is_fuel = 1" : " AND t.service_id IN (" + list + ")";
        // A filling of exactly the minimum quantity belongs in the letter, hence >= and not >. The
        // order by client, time and id makes the comparison below exact.
        const std::vector<std::string> expected = Rows(
            "SELECT t.client_id, c.gr_nomer, t.service_id, t.amount FROM KV.trn t JOIN KV.card c ON c.id = t.card_id "
            "JOIN KV.service s ON s.id = t.service_id WHERE t.who = 1 AND t.client_id IN (101, 180) AND "
            "t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :PB AND :PE AND t.amount >= " + std::to_string(c.Min) +
            services + " ORDER BY t.client_id, t.dateof, t.id", PeriodBegin(), PeriodEnd());
        ASSERT_FALSE(expected.empty());
        std::vector<std::string> got;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
            got.push_back(rep->DS->FieldByName("CLN_ID")->AsString() + "|" + rep->DS->FieldByName("CARD_NUM")->AsString() +
                          "|" + rep->DS->FieldByName("SERVICE_ID")->AsString() + "|" +
                          rep->DS->FieldByName("AMOUNT")->AsString());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(Dict(rep, "phrase_1").rfind(rep->FirmName + " сообщает Вам", 0), 0u);
        EXPECT_NE(Dict(rep, "phrase_2").find("Контактное лицо Петров П.П. тел. +7 495 123-45-71"), std::string::npos);
        EXPECT_EQ(Dict(rep, "phrase_3"), TranslateAplText(rrstrRespect));
        const TXlsxFile book = Save(rep, "bigtrn");
        const TXlsxSheet& s = book.Sheet("BigTrn");
        EXPECT_TRUE(UnresolvedExpressions(s).empty());
        // one letter per client with fillings, each followed by a break
        std::set<std::string> letters;
        // Keeps the part before the first bar, the client id, so that several fillings of one
        // client count as one letter.
        for (const std::string& e : expected) letters.insert(e.substr(0, e.find('|')));
        EXPECT_EQ(s.RowBreaks.size(), letters.size());
        const int first = RowsWith(s, 3, "7826180002").front();
        EXPECT_EQ(NumberFormatOf(book, s, "F" + std::to_string(first)), rep->GetAmountMask());
        EXPECT_EQ(CellText(s, "I" + std::to_string(first)), "");
    }
}

TEST_F(WarningLettersTest, AContactThatIsNoNumberStopsThePreparation) {
    Mark(1, {180});
    auto* rep = Create<TEXLBigTrnRep>();
    IEXLReportDMPtr intf(rep);
    rep->ContactFaceId = "Петров";
    // The error is shown in a message box, which the fixture has to be told to expect before
    // Prepare runs.
    BoxesExpected = true;
    try {
        Prepare(rep, 1);
    } catch (const std::exception&) {
        // the framework's items loop reports the error and ends the preparation
    }
    // The test holds whether Prepare throws or returns: what matters is that no rows were made and
    // that the last box quotes the bad value.
    EXPECT_TRUE(rep->DS->IsEmpty());
    ASSERT_FALSE(Sink.Boxes.empty());
    EXPECT_NE(Sink.Boxes.back().Text.find("'Петров'"), std::string::npos) << Sink.Boxes.back().Text;
}
