// What the six report modules share: each is built from its resource on the host's session and
// schema, requests its label groups and legend lines, and writes a workbook from its sheet of the
// real template for firms and for private persons; an empty choice and a failing procedure.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLAmountCardsClient.h"
#include "reports/uEXLAmountClientBalance.h"
#include "reports/uEXLAmount_TrnCount.h"
#include "reports/uEXLBalanceOfAccount.h"
#include "reports/uEXLCardExpense.h"
#include "reports/uEXLCashsCardClient.h"
#include "reports/uEXLDataOnClients.h"
#include "reports/uEXLPurseCard.h"
#include "reports/uEXLSmallFormatCashsCardClnt.h"
#include "vcl/Resources.h"

// Declared ahead because TReportCase holds a pointer to a member of this class, while the class
// itself needs TReportCase complete for its table of cases.
class ReportFamilyTest;

namespace {

// One row of expectations for a report module. The tests below run the same checks over the whole
// table, so a further module needs a row here and not a test of its own.
struct TReportCase {
    const char* Sheet;
    // Points to the instance of the Make template for the module's class, which lets a loop create
    // modules of different types through one signature.
    TEXLBaseAmountRep* (ReportFamilyTest::*Make)();
    const char* WorkProcedure;  // as bound to the demo schema
    uint32_t OwnGroups;         // label groups beside the base ones
    bool CardDataLegend;        // the legend notes that card data are those of the report date
    // Number of the column whose helper marks must be gone from the saved sheet; 0 skips that
    // check.
    int MarkerColumn;           // 0: none
};

}  // namespace

class ReportFamilyTest : public ReportsTest {
protected:
    // Returns the common base class whatever T is. All instances thus share one signature and
    // their addresses fit the Make field of TReportCase.
    template <class T>
    TEXLBaseAmountRep* Make() {
        return Create<T>();
    }
    // The parentheses around the member access are required, because a call binds more tightly
    // than the pointer-to-member operator.
    TEXLBaseAmountRep* Make(const TReportCase& Case) { return (this->*Case.Make)(); }

    // Label groups are given either as a set of names turned into its value or directly as the bit
    // value. Both forms end up in OwnGroups and are turned back with FromValue.
    static std::vector<TReportCase> Cases() {
        return {
            {"AmountTrnCount", &ReportFamilyTest::Make<TEXLAmount_TrnCount>, "KV.BALANCEPACK.GET_CLIENT_TRNCOUNT",
             TLabelGroups{lgClient, lgCard, lgReportTotals}.Value(), false, 0},
            {"AmountCashsCardClient", &ReportFamilyTest::Make<TEXLCashsCardClient>,
             "KV.CARD_BALANCE_PACK.GET_CARD_INFO", 0x1408, false, 12},
            {"AmountCardsClient", &ReportFamilyTest::Make<TEXLAmountCardsClient>,
             "KV.CARD_BALANCE_PACK.GET_CLIENT_CARDS", TLabelGroups{lgCard}.Value(), false, 0},
            {"AmountClientBalance", &ReportFamilyTest::Make<TEXLAmountClientBalance>, "KV.CARD_BALANCE_PACK.PL_INFO",
             0x3C80, false, 11},
            {"BalanceOfAccount", &ReportFamilyTest::Make<TEXLBalanceOfAccount>,
             "KV.CARD_BALANCE_PACK.GET_BALANCE_OF_ACCOUNT", 0x1084, false, 15},
            {"DataOnClients", &ReportFamilyTest::Make<TEXLDataOnClients>,
             "KV.CARD_BALANCE_PACK.GET_DATA_ON_CLIENTS2", 0x4804, false, 0},
            {"SmallFormatCashsCardClnt", &ReportFamilyTest::Make<TEXLSmallFormatCashsCardClnt>,
             "KV.CARD_BALANCE_PACK.GET_CARD_INFO_SMALL", 0x1008, false, 0},
            {"PurseCard", &ReportFamilyTest::Make<TEXLPurseCard>, "KV.CARD_BALANCE_PACK.GET_CARD_INFO_2", 0x1808, true,
             12},
            {"CardExpense", &ReportFamilyTest::Make<TEXLCardExpense>, "KV.CARD_BALANCE_PACK.GET_CARD_INFO_4", 0x100A,
             true, 13},
        };
    }
};

// A plain TEST without the fixture, so the component resources are checked without a session or a
// marked client.
TEST(ReportResources, AreSound) {
    EXPECT_TRUE(CheckComponentResources().empty());
}

// The bindings are read straight after creation, the label groups and the legend after Prepare,
// which is the step that fills them in.
TEST_F(ReportFamilyTest, EachModuleIsBoundToItsSheetProcedureLabelsAndLegend) {
    Mark(1, {101});
    const TLabelGroups base{0, lgCommon, lgSignatures};
    for (const TReportCase& c : Cases()) {
        SCOPED_TRACE(c.Sheet);
        TEXLBaseAmountRep* rep = Make(c);
        IEXLReportDMPtr intf(rep);
        EXPECT_EQ(rep->EXLReport->TemplSheet(), c.Sheet);
        EXPECT_EQ(rep->EXLReport->Template(), TemplatesFolder() + "AmountReport_KV.xls");
        EXPECT_EQ(rep->EXLReport->DataSet(), rep->DS);
        // GetWorkQuery is cast because the procedure name belongs to the stored procedure class.
        // The ASSERT stops the test before a null result is used.
        auto* proc = dynamic_cast<TOraStoredProc*>(rep->GetWorkQuery());
        ASSERT_NE(proc, nullptr);
        EXPECT_EQ(proc->StoredProcName(), c.WorkProcedure);
        EXPECT_EQ(proc->Session(), Session);

        Prepare(rep, 1, "Report");
        // The whole set is compared, so an extra group fails the test just as a missing one does.
        EXPECT_EQ(rep->KeptGroups.Value(), (base + TLabelGroups::FromValue(c.OwnGroups)).Value());
        if (c.CardDataLegend) {
            EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrNote));
            EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), std::string(rrstr_smb_CardDatasOfReportDate) + ";");
            EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), "");
        } else if (std::string(c.Sheet) == "BalanceOfAccount") {
            // the report writes its own symbol lines
            EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrSymbols));
        } else {
            // The remaining modules have no legend, so its first line must already be empty.
            EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), "");
        }
        EXPECT_FALSE(rep->IsEmpty());
    }
}

TEST_F(ReportFamilyTest, EachModuleWritesItsSheetForFirmsAndPrivatePersons) {
    struct TKind {
        uint8_t Who;
        std::vector<int> Ids;
        const char* Suffix;
    };
    // The second field of Mark's choice and the suffix go together: 1 marks firms and 0 private
    // persons, and the title in A1 must end accordingly, as in "PurseCard (Фирмы)".
    for (const TKind& k :
         {TKind{1, {100, 101, 102, 103, 104, 105}, " (Фирмы)"}, TKind{0, {201, 202, 203, 204}, " (Частные лица)"}}) {
        Mark(k.Who, k.Ids);
        for (const TReportCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.Sheet) + k.Suffix);
            TEXLBaseAmountRep* rep = Make(c);
            IEXLReportDMPtr intf(rep);
            Prepare(rep, k.Who, c.Sheet);
            ASSERT_FALSE(rep->IsEmpty());
            // The kind is part of the file name, so the workbook for private persons does not
            // replace the one for firms.
            TXlsxFile book = Save(rep, std::string(c.Sheet) + std::to_string(k.Who));
            // The template holds the sheets of all these modules, and the saved book must keep
            // just the one that belongs to this report.
            ASSERT_EQ(book.SheetCount(), 1u);
            const TXlsxSheet& s = book.Sheet(c.Sheet);
            EXPECT_EQ(CellText(s, "A1"), std::string(c.Sheet) + k.Suffix);
            EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
            if (c.MarkerColumn > 0) {
                for (const auto& [pos, cell] : s.Cells)
                    EXPECT_FALSE(pos.second == c.MarkerColumn && cell.HasValue) << "marker left in row " << pos.first;
            }
        }
    }
}

// An empty choice is a normal result and not a failure: Prepare must return without an exception
// and leave an open dataset with no rows.
TEST_F(ReportFamilyTest, WithoutAMarkedClientEveryModuleIsEmpty) {
    Mark(1, {});
    for (const TReportCase& c : Cases()) {
        SCOPED_TRACE(c.Sheet);
        TEXLBaseAmountRep* rep = Make(c);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_TRUE(rep->IsEmpty());
        EXPECT_EQ(rep->DS->RecordCount(), 0);
    }
}

// The failure has to show in three places: the exception leaves Prepare, one message box carries
// the server's text, and the output folder stays empty.
TEST_F(ReportFamilyTest, AFailingProcedureEndsThePreparation) {
    // the demo routine accepts only the two card orders
    Mark(1, {101});
    auto* rep = Create<TEXLAmountCardsClient>();
    IEXLReportDMPtr intf(rep);
    rep->FCardsOrderBy = "NAME";
    // Set before Prepare, since the message box appears during that call.
    BoxesExpected = true;
    EXPECT_THROW(Prepare(rep, 1), Exception);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_NE(Sink.Boxes[0].Text.find("PSORT"), std::string::npos) << Sink.Boxes[0].Text;
    // The distance from the first entry to the end iterator is the number of files in the folder,
    // so zero means that no workbook was begun.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out")), std::filesystem::directory_iterator()),
              0);
}
