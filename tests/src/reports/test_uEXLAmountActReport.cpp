// The reconciliation act: opening and closing balances split into debit and credit (an unknown
// opening balance counts as 0 and leaves the closing one as it is), the lines against the account
// operations, the month groups, the signers, the proxy phrase and long names split after the
// build without overwriting the rows below them.

#include "ReportsFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLAmountActReport.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"

#include <cmath>

namespace {

using TRep = TfrmEXLAmountActReport;

}  // namespace

// Expected figures come from direct queries on the account table, not from the report's own
// procedures, so a mistake in the report cannot cancel itself out. The fixture also rebuilds the
// client rows before each test, with one field more than the base fixture gives them.
class AmountActReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        SetDefaultSession(Session);
        // the main form's client rows carry the signer choice
        Clients->Close();
        // The field must be defined while the data set is closed and before CreateDataSet, which
        // builds the columns from these definitions. It comes last because AppendRecord below
        // fills the columns by position: the "-" takes the eighth place, for which the query has
        // no value, and SIGN_PERSON the ninth.
        Clients->FieldDefs()->Add("SIGN_PERSON", ftFloat);
        Clients->CreateDataSet();
        TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
        q->SetSession(Session);
        q->SQL()->SetText("SELECT ID, NAME, NAME_FOR_REPORT, WHO, INN, ADRESS, DOGOVOR, SIGN_PERSON FROM KV.V_BGLCLIENT "
                          "ORDER BY WHO DESC, ID");
        q->Open();
        for (; !q->Eof(); q->Next())
            Clients->AppendRecord({q->FieldByName("ID")->Value(), q->FieldByName("NAME")->Value(),
                                   q->FieldByName("NAME_FOR_REPORT")->Value(), q->FieldByName("WHO")->Value(),
                                   q->FieldByName("INN")->Value(), q->FieldByName("ADRESS")->Value(),
                                   q->FieldByName("DOGOVOR")->Value(), "-", q->FieldByName("SIGN_PERSON")->Value()});
    }

    // Sum of mark * amount of the firm's base-currency operations (no postponed ones) before or
    // up to a moment; null when there is none.
    Variant Balance(int Firm, const char* Compare, TDateTime At) {
        TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
        q->SetSession(Session);
        // The comparison is joined into the text because an operator cannot be a bound parameter;
        // the client and the moment are bound. "<" leaves an operation at the exact moment out, as
        // an opening balance needs, and "<=" takes it in for the closing one. A sum over no rows
        // is null, not 0, and returning a Variant keeps that difference for the caller.
        q->SQL()->SetText(std::string("SELECT round(sum(mark * amount), 2) AS S FROM KV.account_op WHERE client_id = :ID "
                                      "AND who = 1 AND service_id = 1 AND is_postponed = 0 AND date_of ") +
                          Compare + " :D");
        q->ParamByName("ID")->SetAsInteger(Firm);
        q->ParamByName("D")->SetAsDateTime(At);
        q->Open();
        return q->FieldByName("S")->Value();
    }

    // The tests set their options on the result before preparing it, and hand it to an
    // IEXLReportDMPtr at once.
    TRep* Make() {
        TRep* rep = Create<TRep>();
        rep->UseCorrections = true;
        return rep;
    }
};

TEST_F(AmountActReportTest, BalancesSplitIntoDebitAndCreditPerClient) {
    // from the data's first day no client has an opening balance; two months on, all have one
    bool unknown = false, known = false;
    for (int months : {0, 2}) {
        SCOPED_TRACE(months);
        Mark(1, {101, 170});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        rep->ClientKind = 1;
        rep->SetTitle("Report");
        const TDateTime begin = IncMonth(PeriodBegin(), months);
        // The start moves with the case, so kind, title and period are set by hand, and all of
        // them before Prepare.
        rep->SetPeriod(begin, PeriodEnd());
        rep->Prepare();
        for (int firm : {101, 170}) {
            SCOPED_TRACE(firm);
            // Both firms share one data set, so the cursor has to be put on the firm's record
            // before its balances are read.
            ASSERT_TRUE(rep->DS->Locate("ID", Variant(firm)));
            const Variant opening = Balance(firm, "<", begin);
            const double closing = Balance(firm, "<=", PeriodEnd()).AsDouble();
            const double o = VarIsNull(opening) ? 0 : opening.AsDouble();
            (VarIsNull(opening) ? unknown : known) = true;
            // The sign picks the side: an opening balance of -250 must show as debit 250 and
            // credit 0, +250 as debit 0 and credit 250, and a zero or unknown one as 0 on both
            // sides.
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("debit_begin")->AsFloat(), o < 0 ? -o : 0);
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("credit_begin")->AsFloat(), o > 0 ? o : 0);
            // an unknown opening balance leaves the closing one as the account has it
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SALDO")->AsFloat(), closing);
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SALDOCREDIT")->AsFloat(), closing > 0 ? closing : 0);
            // A closing balance of 0 falls into the second branch and gives -0, which compares
            // equal to 0.
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SALDODEBET")->AsFloat(), closing > 0 ? 0 : -closing);
            // the opening balance and the lines give the closing balance
            double debit = 0, credit = 0;
            // This scan moves the cursor to the end, so the balance fields have to be checked
            // before it. For example, an opening balance of -100 with credits of 500 and debits of
            // 300 must close at 100.
            for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
                if (rep->DS->FieldByName("ID")->AsInteger() == firm) {
                    debit += rep->DS->FieldByName("DEBET")->AsFloat();
                    credit += rep->DS->FieldByName("CREDIT")->AsFloat();
                }
            EXPECT_NEAR(o + credit - debit, closing, 1e-6);
        }
    }
    // Without these two checks the test would still pass if the data stopped covering one of the
    // two kinds of opening balance.
    EXPECT_TRUE(unknown);
    EXPECT_TRUE(known);
}

TEST_F(AmountActReportTest, MonthGroupsOnlyWithABreakdown) {
    struct TCase {
        bool Detail, Documents, Grouped;
    };
    // Either option alone is enough to bring in the month groups; with neither, the band must be
    // absent from the report.
    for (const TCase& c : {TCase{false, false, false}, TCase{true, false, true}, TCase{false, true, true}}) {
        Mark(1, {170});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        rep->ServiceDetail = c.Detail;
        rep->ByDocuments = c.Documents;
        Prepare(rep, 1);
        EXPECT_EQ(rep->FindBand("GroupHeader2") != nullptr, c.Grouped);
        rep->DS->First();
        const std::string period = rep->DS->FieldByName("SORT_PERIOD")->AsString();
        // The month name has to agree with the sort key in the ungrouped case too.
        EXPECT_EQ(rep->DS->FieldByName("NAME_PERIOD")->AsString(), TRep::MonthName(period));
        if (c.Detail) { EXPECT_NE(rep->DS->FieldByName("INFO")->AsString().find("Рубли"), std::string::npos); }
    }
    struct TMonth {
        const char* Text;
        std::string Name;
    };
    // A year with a month and a bare month number give the same name: "202603" and "3" are both
    // month 3. Months 00 and 13 and text that is no number give an empty name instead of an error.
    for (const TMonth& m : {TMonth{"202603", TranslateAplText(rrstrMonth03)}, TMonth{"3", TranslateAplText(rrstrMonth03)},
                            TMonth{"202612", TranslateAplText(rrstrMonth12)}, TMonth{"202600", ""}, TMonth{"202613", ""},
                            TMonth{"abc", ""}, TMonth{"", ""}})
        EXPECT_EQ(TRep::MonthName(m.Text), m.Name) << m.Text;
}

TEST_F(AmountActReportTest, SignersFollowTheClientsChoice) {
    // 101 chose the external signer, 102 the manager, 103 nothing (the default, the manager)
    Mark(1, {101, 102, 103});
    TRep* rep = Make();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    struct TCase {
        int Firm;
        std::string Position, Reason, GenDir, MainBuhPos;
    };
    const std::string chief = TranslateAplText(rrstrshrChiefAccountant);
    // The external signer brings a position of his own and the proxy as the reason; for the
    // manager the reason stays empty. With no choice made, the name becomes a line of underscores
    // to sign on.
    for (const TCase& c : {TCase{101, "Заместитель генерального директора", "доверенности № 12", "Гончаров С.В.", "Главный бухгалтер"},
                           TCase{102, "Генеральный директор", "", "Фомин Д.Л.", chief},
                           TCase{103, "Генеральный директор", "", "______________", chief}}) {
        SCOPED_TRACE(c.Firm);
        ASSERT_TRUE(rep->DS->Locate("ID", Variant(c.Firm)));
        EXPECT_EQ(rep->DS->FieldByName("POSITION_SIGN_PERSON")->AsString(), c.Position);
        EXPECT_EQ(rep->DS->FieldByName("REASON_SIGN_PERSON")->AsString(), c.Reason);
        EXPECT_EQ(rep->DS->FieldByName("GoodsReceiver_GenDirFIO")->AsString(), c.GenDir);
        EXPECT_EQ(rep->DS->FieldByName("GoodsReceiver_MainBuhPos")->AsString(), c.MainBuhPos);
    }
}

TEST_F(AmountActReportTest, TheProxyPhraseWritesItsDateDayMonthYear) {
    const TDateTime date = EncodeDate(2024, 1, 15);
    // The date is passed as the text of its day number, 45306 for this day, and must come out as
    // 15.01.2024.
    const std::string value = FloatToStr(date);
    struct TCase {
        std::string Number, Date, Expected;
    };
    // The phrase depends on which parts are present after trimming: both, number alone or date
    // alone. A blank number with the unreadable date "x" counts as neither, so even the leading
    // word is dropped.
    for (const TCase& c : {TCase{"", "", ""}, TCase{" ", "x", ""},
                           TCase{"15", value, "доверенности " + Format(TranslateAplText(rstrByProxy), {"15", "15.01.2024"})},
                           TCase{" 15 ", "", "доверенности " + Format(TranslateAplText(rstrByProxyNum), {"15"})},
                           TCase{"", value, "доверенности " + Format(TranslateAplText(rstrByProxyDate), {"15.01.2024"})}})
        EXPECT_EQ(TRep::ProxyText("доверенности", c.Number, c.Date), c.Expected) << c.Number << "/" << c.Date;
    // no process-wide setting changes
    const std::string before = FormatSettings().ShortDateFormat;
    // The result is ignored here; the call is made with a date so that the date formatting runs
    // between the two readings of the setting.
    TRep::ProxyText("доверенности", "15", value);
    EXPECT_EQ(FormatSettings().ShortDateFormat, before);
}

TEST_F(AmountActReportTest, ALongNameIsSplitAfterTheBuildWithoutOverwritingRows) {
    // an issuer name of some 1300 characters, cut after commas
    std::string longName;
    while (longName.size() < 2600) longName += "Топливная карта, ";
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        Mark(1, {101, 170});
        TRep* rep = Make();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        // The long name has to be in the dictionary before Save writes the book; the other pass
        // keeps the ordinary name for comparison.
        if (split) rep->AddFieldToDict("NameEmitent", longName);
        TXlsxFile book = Save(rep, split ? "long" : "short");
        const TXlsxSheet& sheet = book.Sheet(0);
        EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
        // each act keeps its rows, in order, below the spread name
        const std::vector<int> between = RowsStartingWith(sheet, 2, "между ");
        // The space after the letter keeps out rows whose first word merely begins with it.
        const std::vector<int> client = RowsStartingWith(sheet, 2, "и ");
        const std::vector<int> opening = RowsWith(sheet, 2, "Сальдо на начало периода");
        const std::vector<int> closing = RowsWith(sheet, 2, "Сальдо на конец периода");
        // There must be one row per marked client; these are assertions because the loop below
        // indexes both entries.
        ASSERT_EQ(between.size(), 2u);
        ASSERT_EQ(client.size(), 2u);
        ASSERT_EQ(opening.size(), 2u);
        ASSERT_EQ(closing.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            // Together with the last check of the loop, this means that an unsplit name leaves the
            // client row directly below, at a distance of exactly 1.
            EXPECT_LT(between[i], client[i]);
            EXPECT_LT(client[i], opening[i]);
            EXPECT_LT(opening[i], closing[i]);
            // the name's rest went to rows inserted below it
            EXPECT_EQ(client[i] - between[i] > 1, split);
        }
        // The row is looked up by its label, since inserted rows shift it; the second act's
        // closing amount must have moved along with that label in both passes.
        EXPECT_EQ(CellText(sheet, "F" + std::to_string(closing[1])), "1700.25");
    }
}
