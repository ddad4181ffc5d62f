// The acts of sale: money rounded to whole units only after the kopeck (a whole sum with a binary
// excess stays whole), VAT of the lines against the transactions, the service totals as sums of
// the lines, the sheets the options choose, the placeholder of a client without sales, the page
// breaks between the clients' acts, and the moved totals of act 3.

#include "ReportsFixture.h"

#include "ComUnits/uComFunctions.h"
#include "FormReposit/EXLBaseReport.h"
#include "reports/uCertificateActOfSelling.h"
#include "reports/uCertificateActOfSelling2.h"
#include "reports/uCertificateActOfSelling3.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <map>

namespace {

// Firm 170 has six sales of the demo period (services 3, 3, 12, 8, 5, 12).
constexpr int kFirm = 170;

// The expected R(x): to the kopeck, then up to the next whole unit.
double Up(double X) {
    // Rounding to the kopeck first removes the binary excess: 110.00000000000001 becomes 110 and
    // stays whole, and 10.0001 becomes 10. Without this step both would be raised by a unit.
    const double k = std::round(X * 100) / 100;
    // What still has a fraction moves away from zero: 12.01 gives 13, -12.01 gives -13, and 10.006
    // is first 10.01 and then 11. Zero is whole and returns before the sign is asked for.
    return k == std::trunc(k) ? k : std::trunc(k) + (k > 0 ? 1 : -1);
}

// One sale as read from the tables, the reference for the acts' lines. Sum includes the VAT, and
// Rate is in percent.
struct TSale {
    double ServiceId, Amount, Sum, Discount, Rate;
};

}  // namespace

// The tests compute the expected figures from the sales themselves, through Sales and Up, and
// compare them with the module's datasets and with the cells of the saved sheet.
class ActsOfSaleTest : public ReportsTest {
protected:
    // The base class goes first because it provides the Session that is then made the default one.
    void SetUp() override {
        ReportsTest::SetUp();
        SetDefaultSession(Session);
    }

    // The sales of a firm over the demo period, in the act's order (card, service, point, time).
    std::vector<TSale> Sales(int Firm) {
        // The result must have the same order as the act's lines, because a test steps through
        // both side by side. A change to the ORDER BY here would compare a sale with another
        // sale's line.
        TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
        q->SetSession(Session);
        q->SQL()->SetText(
            "SELECT t.service_id, t.amount, t.after_sumprice, t.discont, t.vat_rate FROM KV.trn t "
            "JOIN KV.card c ON c.id = t.card_id JOIN KV.pos p ON p.id = t.pos_id "
            "WHERE t.client_id = :ID AND t.who = 1 AND t.id_operation IN (11, 24, 25) "
            "AND t.dateof BETWEEN :B AND :E ORDER BY c.gr_nomer, t.service_id, p.full_name, t.dateof, t.id");
        q->ParamByName("ID")->SetAsInteger(Firm);
        q->ParamByName("B")->SetAsDateTime(PeriodBegin());
        q->ParamByName("E")->SetAsDateTime(PeriodEnd());
        q->Open();
        // Columns are taken by position, so the select list has to keep the order of the fields in
        // TSale.
        std::vector<TSale> r;
        for (; !q->Eof(); q->Next())
            r.push_back({q->Fields().Fields(0)->AsFloat(), q->Fields().Fields(1)->AsFloat(), q->Fields().Fields(2)->AsFloat(), q->Fields().Fields(3)->AsFloat(),
                         q->Fields().Fields(4)->AsFloat()});
        return r;
    }

    // Serves acts 1 and 2, which can round. The tests of act 3 call Create directly and leave
    // these options alone. Asking for empty clients makes no difference to a firm that has sales.
    template <class T>
    T* Make(bool Round) {
        T* rep = Create<T>();
        rep->IsRound = Round ? 1 : 0;
        rep->PrintEmptyClients = true;
        return rep;
    }

    // SHOW_NDS for the session, before the module reads it.
    void SetShowNds(int Value) {
        // The tests call this before they create the module, so that the value is in place when
        // the module chooses its sheet. 1 leads to the sheets with VAT; 0 and 2 both lead to those
        // without.
        TOwned<TOraPackage> pack(New<TOraPackage>(Form.get()));
        pack->SetSession(Session);
        pack->SetPackageName("KV.PARAM_PACK");
        pack->SetVariable("SHOW_NDS", Variant(Value));
    }
};

// Checks the two static helpers by themselves, so a wrong figure in an act can be told apart from
// a wrong rounding.
TEST_F(ActsOfSaleTest, RoundsToTheKopeckBeforeRoundingUp) {
    struct TCase {
        double Value;
        bool Round;
        double Expected;
    };
    // The products and differences are left as expressions on purpose of the check: 64.9 - 5.9
    // must be computed in binary to carry the tiny error that the rounding has to absorb. The last
    // case shows that without rounding 16.7 comes back unchanged.
    const TCase cases[] = {{12.01, true, 13},   {12.99, true, 13},    {-12.01, true, -13}, {12.0, true, 12},
                           {0.0, true, 0},      {25 * 70.40, true, 1760}, {64.9 - 5.9, true, 59}, {110.00000000000001, true, 110},
                           {10.0001, true, 10}, {10.006, true, 11},    {16.7, false, 16.7}};
    for (const TCase& c : cases)
        EXPECT_EQ(TCertificateActOfSellingRep::RoundMoney(c.Value, c.Round), c.Expected) << c.Value;
    std::string text;
    // Two is the least width, not a limit: 5 is padded to 05, while 345 keeps its three digits.
    for (auto [value, expected] : {std::pair{5u, "05"}, std::pair{47u, "47"}, std::pair{345u, "345"}, std::pair{0u, "00"}}) {
        TCertificateActOfSellingRep::IntToStrZeroPad(value, 2, text);
        EXPECT_EQ(text, expected);
    }
    // A width of zero is refused with an exception and does not return an unpadded number.
    EXPECT_THROW(TCertificateActOfSellingRep::IntToStrZeroPad(5, 0, text), Exception);
}

// Runs the same six sales with and without rounding. Expected totals are gathered from the
// expected lines, so lines and service totals are checked against each other.
TEST_F(ActsOfSaleTest, LinesCarryTheTransactionsRoundedAndTotalsAddTheLines) {
    const std::vector<TSale> sales = Sales(kFirm);
    ASSERT_EQ(sales.size(), 6u);
    for (bool round : {true, false}) {
        SCOPED_TRACE(round);
        Mark(1, {kFirm});
        auto* rep = Make<TdmCertificateActOfSelling>(round);
        IEXLReportDMPtr intf(rep);
        rep->ShowDiscountVat = true;
        Prepare(rep, 1);
        EXPECT_EQ(rep->exlrptMain->TemplSheet(), round ? "CertificateActOfSelling" : "CertificateActOfSellingFloat");
        ASSERT_EQ(rep->DS->RecordCount(), 6);
        std::map<double, std::array<double, 3>> totals;  // service: vat, sum, discount
        rep->DS->First();
        // The dataset moves on with the loop, one line for one sale, which is why the record count
        // is asserted before it.
        for (const TSale& s : sales) {
            // The sum already includes the VAT, so the tax part is rate / (100 + rate). For 64.90
            // at 10 % that is 649 / 110 = 5.9.
            const double vat = std::round(s.Sum * s.Rate / (100 + s.Rate) * 100) / 100;
            const double dvat = std::round(s.Discount * s.Rate / (100 + s.Rate) * 100) / 100;
            auto R = [round](double X) { return round ? Up(X) : X; };
            EXPECT_EQ(rep->DS->FieldByName("after_sumprice")->AsFloat(), R(s.Sum));
            EXPECT_EQ(rep->DS->FieldByName("vat_amount")->AsFloat(), R(vat));
            EXPECT_EQ(rep->DS->FieldByName("discount")->AsFloat(), R(s.Discount));
            EXPECT_EQ(rep->DS->FieldByName("DISCOUNT_VAT")->AsFloat(), R(dvat));
            // The amount without VAT is rounded from the exact difference, not taken as the
            // difference of two rounded figures. The tolerance covers the unrounded pass, where
            // the subtraction leaves a binary error.
            EXPECT_NEAR(rep->DS->FieldByName("after_sumprice_without_vat")->AsFloat(), R(s.Sum - vat), 1e-9);
            EXPECT_EQ(rep->DS->FieldByName("amount")->AsFloat(), s.Amount);
            // The rounded lines are added, not the exact sums rounded at the end. Two lines of
            // 10.01 would give 11 + 11 = 22 here, while rounding their sum of 20.02 would give 21,
            // and the printed column would not add up.
            auto& t = totals[s.ServiceId];
            t[0] += R(vat);
            t[1] += R(s.Sum);
            t[2] += R(s.Discount);
            rep->DS->Next();
        }
        // coffee of 64.90 with VAT 5.90: without VAT 64.9 - 5.9, which stays 59 when rounded
        ASSERT_TRUE(rep->DS->Locate("after_price", Variant(32.45)));
        EXPECT_EQ(rep->DS->FieldByName("vat_amount")->AsFloat(), round ? 6.0 : 5.9);
        EXPECT_EQ(rep->DS->FieldByName("after_sumprice_without_vat")->AsFloat(), round ? 59.0 : 64.9 - 5.9);
        TClientDataSet* srv = rep->cldsService;
        EXPECT_EQ(srv->RecordCount(), 4);  // services in order of first occurrence
        EXPECT_EQ(FieldTexts(srv, "service_id"), (std::vector<std::string>{"3", "12", "5", "8"}));
        // The totals are looked up by service, so this loop does not depend on the order checked
        // just above.
        for (srv->First(); !srv->Eof(); srv->Next()) {
            const auto& t = totals[srv->FieldByName("service_id")->AsFloat()];
            EXPECT_NEAR(srv->FieldByName("vat_sumprice")->AsFloat(), t[0], 1e-9);
            EXPECT_NEAR(srv->FieldByName("after_sumprice")->AsFloat(), t[1], 1e-9);
            EXPECT_NEAR(srv->FieldByName("discount")->AsFloat(), t[2], 1e-9);
        }
    }
}

// Firm 107 has no sales in the period. The option decides whether it gets a single line with its
// name or is left out altogether.
TEST_F(ActsOfSaleTest, AClientWithoutSalesGetsOnePlaceholderLineWhenAsked) {
    for (bool print : {true, false}) {
        Mark(1, {107});
        auto* rep = Create<TdmCertificateActOfSelling>();
        IEXLReportDMPtr intf(rep);
        rep->PrintEmptyClients = print;
        Prepare(rep, 1);
        EXPECT_EQ(rep->DS->RecordCount(), print ? 1 : 0);
        // Without the placeholder there is no record whose fields could be read.
        if (!print) continue;
        rep->DS->First();
        EXPECT_EQ(rep->DS->FieldByName("client_name")->AsString(), "[107] ООО «Пустой склад»");
        // The sum is null and not zero, since nothing was sold, whereas the additional discount is
        // an actual 0.
        EXPECT_TRUE(rep->DS->FieldByName("after_sumprice")->IsNull());
        EXPECT_EQ(rep->DS->FieldByName("add_discount")->AsFloat(), 0.0);
        EXPECT_FALSE(rep->DS->FieldByName("INN")->AsString().empty());
        // The placeholder belongs to no service and must not open a row in the service totals.
        EXPECT_EQ(rep->cldsService->RecordCount(), 0);
    }
    // act 2 leaves the tax label, the holder and the discount VAT null on that line
    Mark(1, {107});
    auto* rep = Make<TdmCertificateActOfSelling2>(true);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    ASSERT_EQ(rep->DS->RecordCount(), 1);
    // Here act 2 differs from act 1, whose placeholder does carry the tax label.
    for (const char* f : {"INN", "CARD_HOLDER", "DISCOUNT_VAT", "pos_id", "pos"}) EXPECT_TRUE(rep->DS->FieldByName(f)->IsNull()) << f;
}

// Two independent choices give four sheets: SHOW_NDS decides between the layouts with and without
// VAT, and IsRound between the whole and the Float ones.
TEST_F(ActsOfSaleTest, TheSheetFollowsVatDisplayAndRounding) {
    struct TCase {
        int ShowNds;
        bool Round;
        const char* Sheet;
    };
    // The last sheet has a shortened name. Written out like the others it would take 35
    // characters, and Excel allows 31.
    for (const TCase& c : {TCase{1, true, "CertificateActOfSelling"}, TCase{1, false, "CertificateActOfSellingFloat"},
                           TCase{0, true, "CertificateActOfSelling_no_nds"}, TCase{2, false, "CertActOfSellingFloat_no_nds"}}) {
        SCOPED_TRACE(c.Sheet);
        Mark(1, {kFirm});
        SetShowNds(c.ShowNds);
        auto* rep = Make<TdmCertificateActOfSelling>(c.Round);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->exlrptMain->TemplSheet(), c.Sheet);
        TXlsxFile book = Save(rep, c.Sheet);
        const TXlsxSheet& sheet = book.Sheet(0);
        EXPECT_EQ(sheet.Name, c.Sheet);
        EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
        // the totals block: one row per service under its caption, the sums of the lines
        const std::vector<int> rows = RowsWith(sheet, 2, "Кофе");
        ASSERT_FALSE(rows.empty());
        // The service can be named further up as well, so the last match is taken, which is the
        // row in the totals block near the end.
        const int block = rows.back();
        EXPECT_EQ(CellText(sheet, "E" + std::to_string(block)), "4");
        // Without the VAT column the sum moves from G to F. Coffee was sold twice, for 64.90 and
        // 300, so rounded lines give 65 + 300 = 365 and exact ones 364.9.
        EXPECT_NEAR(std::stod(CellText(sheet, (c.ShowNds == 1 ? "G" : "F") + std::to_string(block))),
                    c.Round ? 365 : 364.9, 1e-9);
    }
}

// Two clients are marked, and the saved breaks are compared with the rows that the module has
// collected for them.
TEST_F(ActsOfSaleTest, PageBreaksSeparateTheActsWhenNewPagesAreAsked) {
    for (bool newPage : {true, false}) {
        SCOPED_TRACE(newPage);
        Mark(1, {101, kFirm});
        auto* rep = Make<TdmCertificateActOfSelling>(true);
        IEXLReportDMPtr intf(rep);
        rep->ClientNewPage = newPage;
        Prepare(rep, 1);
        TXlsxFile book = Save(rep, newPage ? "breaks" : "nobreaks");
        const TXlsxSheet& sheet = book.Sheet(0);
        // marker column emptied, every client's act ended by a break when asked
        EXPECT_TRUE(CellText(sheet, "A30").empty());
        // Two acts give two breaks, so the last act is closed by one as well.
        EXPECT_EQ(sheet.RowBreaks.size(), newPage ? 2u : 0u);
        // The rows are collected whether or not new pages are asked for. The option decides only
        // whether they become breaks in the sheet.
        EXPECT_EQ(rep->PageBreakRows().size(), 2u);
    }
}

// Grouping by service point changes the order and the bands but must leave the sums as they are,
// so both passes expect the same totals.
TEST_F(ActsOfSaleTest, ActTwoComputesTheVatFromTheRateAndGroupsByPointOnRequest) {
    const std::vector<TSale> sales = Sales(kFirm);
    for (bool byPos : {false, true}) {
        SCOPED_TRACE(byPos);
        Mark(1, {kFirm});
        auto* rep = Make<TdmCertificateActOfSelling2>(true);
        IEXLReportDMPtr intf(rep);
        rep->GroupByPOS = byPos;
        rep->ShowDiscountVat = true;
        Prepare(rep, 1);
        // The point fields stand directly after the client. Records of one point must be
        // neighbours, or its group header would be started again for a later card.
        EXPECT_EQ(rep->DS->IndexFieldNames(), byPos ? "client_id;pos_id;pos_emitent;card;service_id;date_of"
                                                    : "client_id;card;service_id;date_of");
        EXPECT_EQ(rep->FindBand("GroupHeader2") != nullptr, byPos);
        double total = 0, totalSum = 0;
        // The VAT goes into Up without a rounding of its own, because Up begins with the kopeck
        // anyway.
        for (const TSale& s : sales) {
            total += Up(s.Sum * s.Rate / (s.Rate + 100));
            totalSum += Up(s.Sum);
        }
        double vat = 0, sum = 0;
        // Sums are compared and not single lines, since with grouping the lines no longer follow
        // the order of the sales.
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
            vat += rep->DS->FieldByName("vat_amount")->AsFloat();
            sum += rep->DS->FieldByName("after_sumprice")->AsFloat();
        }
        // Exact equality is sound here: the lines are whole units, and such numbers add up in a
        // double without error.
        EXPECT_EQ(vat, total);
        EXPECT_EQ(sum, totalSum);
        // 64.90 at 10 %: VAT 5.9 rounded up to 6; without VAT 64.9 - 5.9 stays 59, not 60
        ASSERT_TRUE(rep->DS->Locate("after_price", Variant(32.45)));
        EXPECT_EQ(rep->DS->FieldByName("vat_amount")->AsFloat(), 6.0);
        EXPECT_EQ(rep->DS->FieldByName("after_sumprice_without_vat")->AsFloat(), 59.0);
        TXlsxFile book = Save(rep, byPos ? "act2pos" : "act2");
        EXPECT_TRUE(UnresolvedExpressions(book.Sheet(0)).empty());
        EXPECT_TRUE(book.Sheet(0).RowBreaks.empty());
    }
}

// Act 3 has a column for the VAT of the discount. When it is not shown, the totals to its right
// move one column left, and three cases cover the layouts that result.
TEST_F(ActsOfSaleTest, ActThreeNeverRoundsAndMovesItsTotalsWithoutTheDiscountVat) {
    struct TCase {
        int ShowNds;
        bool DiscountVat;
        const char* Sheet;
    };
    for (const TCase& c : {TCase{1, true, "CertificateActOfSelling3"}, TCase{1, false, "CertificateActOfSelling3"},
                           TCase{0, false, "CertificateActOfSelling3_no_nds"}}) {
        SCOPED_TRACE(std::to_string(c.ShowNds) + (c.DiscountVat ? " with" : " without"));
        Mark(1, {kFirm});
        SetShowNds(c.ShowNds);
        // Created without Make, so no rounding is requested and the kopecks must survive in the
        // lines.
        auto* rep = Create<TdmCertificateActOfSelling3>();
        IEXLReportDMPtr intf(rep);
        rep->ShowDiscountVat = c.DiscountVat;
        // The phrase holds a line break. Both parts have to arrive in one cell, so one matching
        // row is expected and the second part is then sought in that same cell.
        rep->FooterPhrase = "Первая строка\r\nВторая строка";
        Prepare(rep, 1);
        EXPECT_EQ(rep->exlrptMain->TemplSheet(), c.Sheet);
        ASSERT_TRUE(rep->DS->Locate("service_id", Variant(3)));
        EXPECT_EQ(rep->DS->FieldByName("vat_amount")->AsFloat(), 189.33);  // never rounded
        EXPECT_EQ(rep->DS->FieldByName("INN")->AsString(), TranslateAplText(rrstrVATNumber));
        // The first two cases use the same sheet, and the suffix keeps their files apart.
        TXlsxFile book = Save(rep, std::string(c.Sheet) + (c.DiscountVat ? "_dv" : ""));
        const TXlsxSheet& sheet = book.Sheet(0);
        EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
        const std::vector<int> phrase = RowsStartingWith(sheet, 2, "Первая строка");
        ASSERT_EQ(phrase.size(), 1u);
        EXPECT_NE(CellText(sheet, "B" + std::to_string(phrase[0])).find("Вторая строка"), std::string::npos);
        const std::vector<int> block = RowsWith(sheet, 2, "Аи-95");
        ASSERT_FALSE(block.empty());
        const std::string r = std::to_string(block.back());
        if (c.ShowNds == 1 && c.DiscountVat) {
            // F holds the VAT of the discount in this layout, which pushes the service's sum out
            // to H.
            EXPECT_EQ(CellText(sheet, "F" + r), "2.98");
            EXPECT_EQ(CellText(sheet, "H" + r), "1714.51");
        } else if (c.ShowNds == 1) {
            // the sum moved from H to G, the VAT from G to F; H emptied
            EXPECT_EQ(CellText(sheet, "G" + r), "1714.51");
            // This total covers both sales of the service: the line located above has 189.33,
            // which leaves 96.42 for the other.
            EXPECT_EQ(CellText(sheet, "F" + r), "285.75");
            EXPECT_TRUE(CellText(sheet, "H" + r).empty());
            // nor does the emptied heading keep the heading fill
            const std::vector<int> heads = RowsWith(sheet, 2, "Услуга");
            ASSERT_FALSE(heads.empty());
            const TXlsxCell* head = sheet.Cell("H" + std::to_string(heads.back()));
            // A cell that is absent, has no fill pattern or has the pattern "none" looks the same
            // on the sheet, so all three are accepted.
            EXPECT_TRUE(head == nullptr || book.Format(*head).FillPattern.empty() ||
                        book.Format(*head).FillPattern == "none");
        } else {
            // With no VAT shown there is neither tax column before the sum, so it stands in F.
            EXPECT_EQ(CellText(sheet, "F" + r), "1714.51");
        }
        // the card caption in capitals, Cyrillic letters included
        EXPECT_FALSE(RowsStartingWith(sheet, 2, AnsiUpperCase(TranslateAplText(rrstrCard)) + " 7826170001").empty());
    }
}

// The language follows the session's user, so the user is changed before the module is created.
// SMITH is tried with and without VAT because the two layouts are separate sheets.
TEST_F(ActsOfSaleTest, AnEnglishReportLanguageGetsEnglishColumnCaptions) {
    struct TCase {
        const char* User;
        int ShowNds;
        std::string E, G, Amount;
    };
    // SMITH's report language is English; DEMO's Russian
    for (const TCase& c : {TCase{"SMITH", 1, "Product", "Quantity", "Amount"}, TCase{"SMITH", 0, "Product", "Quantity", "Amount"},
                           TCase{"DEMO", 1, "Услуга", "Кол-во", "Сумма"}}) {
        SCOPED_TRACE(std::string(c.User) + std::to_string(c.ShowNds));
        Session->SetUsername(c.User);
        SetShowNds(c.ShowNds);
        Mark(1, {kFirm});
        auto* rep = Make<TdmCertificateActOfSelling>(true);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        TXlsxFile book = Save(rep, std::string("lang_") + c.User + std::to_string(c.ShowNds));
        const TXlsxSheet& sheet = book.Sheet(0);
        // The date caption is sought in Russian for SMITH too and serves as the anchor for the
        // caption row in all three cases.
        const std::vector<int> captions = RowsWith(sheet, 2, "Дата");
        ASSERT_EQ(captions.size(), 1u);
        const std::string r = std::to_string(captions[0]);
        EXPECT_EQ(CellText(sheet, "E" + r), c.E);
        EXPECT_EQ(CellText(sheet, "G" + r), c.G);
        // The layout without VAT has two columns fewer before the amount, which therefore stands
        // in K and not in M.
        EXPECT_EQ(CellText(sheet, (c.ShowNds == 1 ? "M" : "K") + r), c.Amount);
    }
    Session->SetUsername("DEMO");
}

// Quantities and money have different number formats, and the totals block mixes them in one row.
// Both the values and the formats are checked, since a shifted column could still show a plausible
// number.
TEST_F(ActsOfSaleTest, TheServiceBlockShowsQuantitiesAsQuantitiesAndMoneyAsMoney) {
    struct TCase {
        int Act, ShowNds;
        bool Round;
        const char* Sheet;
        // The money columns start at F and their number depends on the layout: F alone without
        // VAT, up to G with it, and up to H in act 3.
        const char* LastMoney;  // the block's last money column
    };
    const TCase cases[] = {{1, 1, true, "CertificateActOfSelling", "G"},
                           {1, 1, false, "CertificateActOfSellingFloat", "G"},
                           {1, 0, true, "CertificateActOfSelling_no_nds", "F"},
                           {1, 2, false, "CertActOfSellingFloat_no_nds", "F"},
                           {2, 1, true, "CertificateActOfSelling2", "G"},
                           {3, 1, false, "CertificateActOfSelling3", "H"},
                           {3, 0, false, "CertificateActOfSelling3_no_nds", "F"}};
    const std::vector<TSale> sales = Sales(kFirm);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sheet);
        Mark(1, {kFirm});
        SetShowNds(c.ShowNds);
        // The three acts are separate classes, so the module is held through their common base,
        // which offers all that the checks below need.
        TCertificateActOfSellingRep* rep = nullptr;
        if (c.Act == 1) rep = Make<TdmCertificateActOfSelling>(c.Round);
        if (c.Act == 2) rep = Make<TdmCertificateActOfSelling2>(c.Round);
        if (c.Act == 3) rep = Create<TdmCertificateActOfSelling3>();
        IEXLReportDMPtr intf(rep);
        rep->ShowDiscountVat = true;
        Prepare(rep, 1);
        ASSERT_EQ(rep->EXLReport->TemplSheet(), c.Sheet);
        TXlsxFile book = Save(rep, std::string("places_") + c.Sheet);
        const TXlsxSheet& sheet = book.Sheet(0);
        double amount = 0, discount = 0, allAmount = 0, allDiscount = 0;
        for (const TSale& s : sales) {
            // The discount is rounded line by line before it is added, as in the act itself.
            // Quantities are added as they are.
            const double d = c.Round ? Up(s.Discount) : s.Discount;
            allAmount += s.Amount;
            allDiscount += d;
            // The figures for all sales are gathered before this line and feed the row below the
            // block; the rest is for service 3 alone.
            if (s.ServiceId != 3) continue;
            amount += s.Amount;
            discount += d;
        }
        // Аи-95 in the block: its quantity under "Количество" with the quantity places, its discount
        // and sums with the money places
        const std::vector<int> rows = RowsWith(sheet, 2, "Аи-95");
        ASSERT_FALSE(rows.empty());
        const std::string r = std::to_string(rows.back());
        // The cell is read through its pointer on the next line, so a missing one has to end the
        // test here.
        ASSERT_NE(sheet.Cell("E" + r), nullptr);
        EXPECT_NEAR(sheet.Cell("E" + r)->Number(), amount, 1e-9);
        EXPECT_EQ(NumberFormatOf(book, sheet, "E" + r), rep->GetAmountMask());
        ASSERT_NE(sheet.Cell("C" + r), nullptr);
        EXPECT_NEAR(sheet.Cell("C" + r)->Number(), discount, 1e-9);
        // Walks the column letters from F to the last money column. Single letters are enough, as
        // no layout goes beyond H.
        for (char col = 'F'; col <= c.LastMoney[0]; ++col)
            EXPECT_EQ(NumberFormatOf(book, sheet, std::string(1, col) + r), rep->GetCostMask()) << col;
        EXPECT_EQ(NumberFormatOf(book, sheet, "C" + r), rep->GetCostMask());
        const std::vector<int> heads = RowsWith(sheet, 2, "Услуга");
        ASSERT_FALSE(heads.empty());
        EXPECT_EQ(CellText(sheet, "E" + std::to_string(heads.back())), "Количество");
        EXPECT_EQ(CellText(sheet, "C" + std::to_string(heads.back())), "Скидка");
        // the totals below the block: the quantity in the quantity places
        std::vector<int> totals = RowsWith(sheet, 2, "Количество, всего");
        // Act 3 labels this row differently, so the search is repeated with its own caption.
        if (c.Act == 3) totals = RowsWith(sheet, 2, "Всего");
        ASSERT_FALSE(totals.empty());
        const std::string t = std::to_string(totals.back());
        EXPECT_NEAR(sheet.Cell("E" + t)->Number(), allAmount, 1e-9);
        EXPECT_EQ(NumberFormatOf(book, sheet, "E" + t), rep->GetAmountMask());
        // For act 3 the same row also carries the discount of all sales, which has to use the
        // money places next to a quantity with its own.
        if (c.Act == 3) {
            EXPECT_NEAR(sheet.Cell("C" + t)->Number(), allDiscount, 1e-9);
            EXPECT_EQ(NumberFormatOf(book, sheet, "C" + t), rep->GetCostMask());
        }
    }
}
