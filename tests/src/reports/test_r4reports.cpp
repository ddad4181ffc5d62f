// The corrections report and the issuer turnover report on the demo database: the rows and the
// switches the server receives, the kind of correction, the legends, the issuer list and the
// columns that the totals-only sheet loses.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "reports/uEXLClientEmitentPosBalance.h"
#include "reports/uEXLCorrTrn.h"

#include <algorithm>
#include <set>

namespace {

// Expected texts go through the same translation call as the resource strings, so the comparisons
// below hold whatever language the call answers in.
std::string Tr(const TResString& S) { return TranslateAplText(S); }

}  // namespace

class CorrTrnTest : public ReportsTest {
protected:
    // The three switches are set between creation and Prepare, because Prepare is what hands them
    // to the stored procedure. ByProcessing is true unless a test asks otherwise, so IS_PROCESSING
    // is expected as 1 by default and as 0 in the test that passes false.
    TEXLCorrTrn* Make(bool Corr, bool Disc, bool ByProcessing = true) {
        auto* rep = Create<TEXLCorrTrn>();
        rep->FCorrection = Corr;
        rep->FDiscount = Disc;
        rep->FIS_PROCESSING = ByProcessing;
        return rep;
    }
};

// Firms 101 and 102 have three corrections and two compensations together. FCorrection lets the
// first kind through and FDiscount the second, so the four combinations give 5, 3, 2 and 0 rows.
TEST_F(CorrTrnTest, TheKindOptionsChooseTheRowsAndReachTheServer) {
    Mark(1, {101, 102});
    struct TCase {
        bool Corr, Disc;
        std::vector<std::string> Kinds;
    };
    const std::string comp = Tr(rrstrCompensation), corr = Tr(rrstrCorrection);
    for (const TCase& c : {TCase{true, true, {corr, corr, comp, corr, comp}}, TCase{true, false, {corr, corr, corr}},
                           TCase{false, true, {comp, comp}}, TCase{false, false, {}}}) {
        SCOPED_TRACE(::testing::Message() << c.Corr << c.Disc);
        auto* rep = Make(c.Corr, c.Disc);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        std::vector<std::string> kinds = FieldTexts(rep->DS, "NAME_TYPE_CORR");
        // Multisets ignore the row order but keep the repeats. A plain set would reduce the five
        // expected names to two and hide a lost row.
        std::multiset<std::string> got(kinds.begin(), kinds.end()), want(c.Kinds.begin(), c.Kinds.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(rep->ospGET_CORR_AND_DISC->ParamByName("P_CORR")->AsInteger(), c.Corr ? 1 : 0);
        EXPECT_EQ(rep->ospGET_CORR_AND_DISC->ParamByName("P_DISC")->AsInteger(), c.Disc ? 1 : 0);
        EXPECT_EQ(rep->ospGET_CORR_AND_DISC->ParamByName("IS_PROCESSING")->AsInteger(), 1);
    }
}

// Follows two neighbouring rows of one transaction to show that a missing value stays null and is
// not turned into zero.
TEST_F(CorrTrnTest, RowsCarryTheClientTheTransactionAndANullValue) {
    Mark(1, {101});
    auto* rep = Make(true, true, false);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->ospGET_CORR_AND_DISC->ParamByName("IS_PROCESSING")->AsInteger(), 0);
    ASSERT_EQ(rep->DS->RecordCount(), 3);
    EXPECT_EQ(FieldTexts(rep->DS, "NAME_CLIENT"), std::vector<std::string>(3, "[101] ООО «Автотранс»"));
    // the two corrections of one transaction come first, the first without a value
    rep->DS->First();
    EXPECT_TRUE(rep->DS->FieldByName("VALUE_D")->IsNull());
    // The identifier is kept from the first row and compared after Next, which proves that both
    // corrections belong to one transaction.
    const std::string guid = rep->DS->FieldByName("TRN_GUID")->AsString();
    EXPECT_EQ(guid.rfind("TRN-", 0), 0u);
    rep->DS->Next();
    EXPECT_EQ(rep->DS->FieldByName("TRN_GUID")->AsString(), guid);
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("VALUE_D")->AsFloat(), 1.2);
    EXPECT_FALSE(rep->DS->FieldByName("VALUE_D")->IsNull());
}

// The rows are added by hand to the dataset that Prepare has opened, so types can be tried that
// the firm's own data need not contain. The name is read after Post, when it has been derived from
// TYPE_CORR.
TEST_F(CorrTrnTest, TheKindIsNamedFromTheRoundedType) {
    Mark(1, {100});
    auto* rep = Make(true, true);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    struct TCase {
        double Type;
        std::string Name;
    };
    // 1.4 rounds down to 1 and counts as a compensation, while 1.6 rounds up to 2 and counts as a
    // correction. 0 and 3 match neither kind and must give an empty name, not an error.
    for (const TCase& c : {TCase{1, Tr(rrstrCompensation)}, TCase{1.4, Tr(rrstrCompensation)},
                           TCase{1.6, Tr(rrstrCorrection)}, TCase{2, Tr(rrstrCorrection)}, TCase{3, ""},
                           TCase{0, ""}}) {
        SCOPED_TRACE(c.Type);
        rep->DS->Append();
        rep->DS->FieldByName("TYPE_CORR")->SetAsFloat(c.Type);
        rep->DS->Post();
        EXPECT_EQ(rep->DS->FieldByName("NAME_TYPE_CORR")->AsString(), c.Name);
    }
}

TEST_F(CorrTrnTest, TheLegendNamesTheServicePointOnly) {
    Mark(1, {101});
    auto* rep = Make(true, true);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), Tr(rrstrSymbols) + ":");
    // Searching backwards from position 0 is a test for a prefix, so the line may go on after the
    // symbol's text. The empty third line then shows that the legend stops here.
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2").rfind(Tr(rrstr_smb_POS), 0), 0u);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), "");
}

// The expected counts fit together: two client rows, four transaction rows and five detail rows,
// since one transaction of firm 101 carries two corrections.
TEST_F(CorrTrnTest, TheSheetGroupsByClientAndTransaction) {
    Mark(1, {101, 102});
    auto* rep = Make(true, true);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Corrections");
    const TXlsxFile book = Save(rep, "corrections");
    const TXlsxSheet& s = book.Sheet("CORR_AND_DISC");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowsStartingWith(s, 1, "[10").size(), 2u);
    EXPECT_EQ(RowsStartingWith(s, 1, "TRN-").size(), 4u);
    // the marker column is cleared; rouble rows take the cost places on the amount change
    int details = 0;
    // Detail rows do not repeat the currency. It is remembered from the last transaction row above
    // them, so the loop depends on visiting the rows from top to bottom.
    std::string currency;
    for (const auto& [r, row] : s.Rows) {
        const std::string n = std::to_string(r);
        EXPECT_EQ(CellText(s, "W" + n), "") << r;
        if (CellText(s, "A" + n).rfind("TRN-", 0) == 0) currency = CellText(s, "L" + n);
        const std::string kind = CellText(s, "N" + n);
        if (kind == Tr(rrstrCorrection) || kind == Tr(rrstrCompensation)) {
            // Without this count the format checks would pass on a sheet that has no detail rows
            // at all.
            ++details;
            // the demo database gives 3 amount and 2 cost places
            EXPECT_EQ(NumberFormatOf(book, s, "P" + n), currency == "Рубли" ? "#,##0.00" : "#,##0.000") << r;
            EXPECT_EQ(NumberFormatOf(book, s, "S" + n), "#,##0.00") << r;
        }
    }
    EXPECT_EQ(details, 5);
}

// ListIssuers stores the chosen issuers on the server, and FNeedEmit tells the report whether to
// use them. The two are independent, so a stored list alone must not narrow the result.
class EmitentPosBalanceTest : public ReportsTest {
protected:
    TEXLClientEmitentPosBalanceDM* Make(bool NeedEmit, bool TotalsOnly) {
        auto* rep = Create<TEXLClientEmitentPosBalanceDM>();
        rep->FNeedEmit = NeedEmit;
        rep->FTotalsOnly = TotalsOnly;
        return rep;
    }
    // The list is cleared first, since identifiers from an earlier call under the same key would
    // otherwise be added to the new ones. An empty Ids therefore leaves an empty list.
    void ListIssuers(const std::vector<int>& Ids) {
        TOwned<TOraPackage> pack(New<TOraPackage>(nullptr));
        pack->SetSession(Session);
        pack->SetPackageName("KV.TEMPORARY_TABLES_PACK");
        pack->ExecProc("CLEAR_X$TEMP_ID", {Variant("REP_CL_EMIT_POS_BLC")});
        for (int id : Ids) pack->ExecProc("INS_X$TEMP_ID", {Variant("REP_CL_EMIT_POS_BLC"), Variant(id)});
    }
};

TEST_F(EmitentPosBalanceTest, TheIssuerListLimitsTheRowsOnlyWhenAsked) {
    Mark(1, {101});
    ListIssuers({58});
    // Issuer 58 stays listed in both passes. With the switch off the list is ignored and issuers
    // 57 and 58 both appear; with it on only 58 is left.
    for (bool need : {false, true}) {
        SCOPED_TRACE(need);
        auto* rep = Make(need, false);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->ospGetCientEmitentPosBalance->ParamByName("P_NEED_EMIT")->AsInteger(), need ? 1 : 0);
        std::vector<std::string> ids = FieldTexts(rep->DS, "EMITENT_ID");
        // An issuer may come back on several rows, so the identifiers are reduced to a set before
        // the comparison.
        std::set<std::string> issuers(ids.begin(), ids.end());
        const std::set<std::string> want = need ? std::set<std::string>{"58"} : std::set<std::string>{"57", "58"};
        EXPECT_EQ(issuers, want);
        EXPECT_GT(rep->DS->RecordCount(), 0);
    }
}

TEST_F(EmitentPosBalanceTest, TheLegendEndsWithTheClientSymbol) {
    Mark(1, {101});
    auto* rep = Make(false, false);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), Tr(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), Tr(rrstrSymbols) + ":");
    // The issuer and service point lines are compared by their beginning, but the client line
    // below must match in full, so nothing may follow its symbol text.
    EXPECT_EQ(Dict(rep, "SummaryDataInfo4").rfind(Tr(rrstr_smb_Emitent), 0), 0u);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo5").rfind(Tr(rrstr_smb_POS), 0), 0u);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo6"), Tr(rrstr_smb_Client));
}

TEST_F(EmitentPosBalanceTest, TotalsOnlyDropsTheDateOperationAndPriceColumns) {
    Mark(1, {101, 102});
    // One pass of the loop fills the full figures and the other the totals. They are declared
    // outside so that the two sheets can be compared after both passes.
    std::vector<std::string> full, totals;
    int fullRows = 0, totalRows = 0;
    for (bool only : {false, true}) {
        SCOPED_TRACE(only);
        auto* rep = Make(false, only);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1, "Issuers");
        EXPECT_EQ(rep->ospGetCientEmitentPosBalance->ParamByName("P_TOTALS_ONLY")->AsInteger(), only ? 1 : 0);
        (only ? totalRows : fullRows) = rep->DS->RecordCount();
        const TXlsxFile book = Save(rep, only ? "totals" : "full");
        const TXlsxSheet& s = book.Sheet("ClientEmitentPosBalance");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(RowsStartingWith(s, 1, "[10").size(), 2u);
        (only ? totals : full) = RowTexts(s, 6);
    }
    EXPECT_LT(totalRows, fullRows);
    // The highest indexes read below are 10 and 7, so the vectors need at least 11 and 8 entries.
    // ASSERT ends the test before a short row could be read past its end.
    ASSERT_GE(full.size(), 11u);
    ASSERT_GE(totals.size(), 8u);
    // G's heading stands in F, I's in G, K's in H
    EXPECT_EQ(totals[5], full[6]);
    // The indexes start at zero, so 6 is column G and 8 is column I. The shift grows from one
    // column to two and then three (6 to 5, 8 to 6, 10 to 7), which means that H and J are gone
    // from between the kept headings.
    EXPECT_EQ(totals[6], full[8]);
    EXPECT_EQ(totals[7], full[10]);
}
