// The postponed operations report: the state, overdue and operation type texts, the switches the
// server reads, the client and card groups of the sheet, the marker formats and the cleared marker
// column.

#include "StandInReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLSleppingTask.h"

namespace {

// The expected texts go through the same translation table as the program's resource strings, so
// the checks do not depend on the wording of one language.
std::string Tr(const TResString& S) { return TranslateAplText(S); }

}  // namespace

class SleppingTaskTest : public StandInReportsTest {};

TEST_F(SleppingTaskTest, StateOverdueAndTypeTexts) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLSleppingTask>();
    IEXLReportDMPtr intf(rep);
    // Has to be set before Prepare, which runs the procedure. The lists below hold its five rows
    // in order.
    rep->stprocGetOpHistory->SetStoredProcName("KV.MORETEST.OP_HISTORY");
    Prepare(rep, 1);
    // Joined to the state without a space. Among these rows it appears where the initial count is
    // not 0 and differs from the count: 100 / 40 and 150 / -150 get it, 0 / 40 and 100 / 100 do
    // not.
    const std::string partly = "(" + Tr(rrstrPartly) + ")";
    // initial 0 / count 40, 100 / 100, 100 / 40, 150 / -150, 0 / 0
    EXPECT_EQ(FieldTexts(rep->DS, "state_name"),
              (std::vector<std::string>{"Formed", "Sent", "Realized" + partly, "Formed" + partly, "Returned"}));
    // The resource text is lowered and bracketed; only the first and the last row are past their
    // deadline.
    const std::string overdue = "(" + AnsiLowerCase(Tr(rstrOverdue)) + ")";
    EXPECT_EQ(FieldTexts(rep->DS, "end_deadline"), (std::vector<std::string>{overdue, "", "", "", overdue}));
    const std::string op = Tr(rrstr_abrDepRepl), os = Tr(rrstr_abrDepReplOS);
    EXPECT_EQ(FieldTexts(rep->DS, "type_oper"), (std::vector<std::string>{op, op, op, os, op}));
    EXPECT_EQ(FieldTexts(rep->DS, "client_name"), std::vector<std::string>(5, "[101] ООО «Автотранс»"));
    EXPECT_EQ(FieldTexts(rep->DS, "service_count"), (std::vector<std::string>{"40", "100", "40", "-150", "0"}));
    EXPECT_EQ(FieldTexts(rep->DS, "date_exec"), std::vector<std::string>(5, ""));
}

TEST_F(SleppingTaskTest, OptionsGoToTheServer) {
    Mark(1, {101});
    struct TCase {
        bool Generate, Send, Realized, Returned;
        int Deadline, OP, OS;
    };
    for (const TCase& c : {TCase{true, true, true, true, 0, 1, 1}, TCase{false, false, false, false, 2, 0, 0},
                           TCase{true, false, true, false, 1, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.Generate << c.Send << c.Realized << c.Returned << c.Deadline);
        auto* rep = Create<TEXLSleppingTask>();
        IEXLReportDMPtr intf(rep);
        rep->FGenerateST = c.Generate;
        rep->FSendST = c.Send;
        rep->FRealizedST = c.Realized;
        rep->FReturnedST = c.Returned;
        rep->FDeadline = c.Deadline;
        rep->FOPType = c.OP;
        rep->FOSType = c.OS;
        Prepare(rep, 1);
        // Reads any of the parameters as a number, so switches and the plain integers can be
        // checked the same way.
        auto param = [rep](const char* Name) { return rep->stprocGetOpHistory->ParamByName(Name)->AsFloat(); };
        EXPECT_EQ(param("P_GENERATED_OP"), c.Generate ? 1 : 0);
        EXPECT_EQ(param("P_SEND_OP"), c.Send ? 1 : 0);
        EXPECT_EQ(param("P_REALIZED_OP"), c.Realized ? 1 : 0);
        EXPECT_EQ(param("P_RETURNED_OP"), c.Returned ? 1 : 0);
        EXPECT_EQ(param("P_END_DEADLINE"), c.Deadline);
        EXPECT_EQ(param("P_SHOW_OP"), c.OP);
        EXPECT_EQ(param("P_SHOW_OS"), c.OS);
        EXPECT_EQ(param("PID_CLIENT"), 101);
        // With both operation kinds switched off nothing can qualify, so the dataset must be empty
        // whatever the other switches say.
        if (!c.OP && !c.OS) {
            EXPECT_EQ(rep->DS->RecordCount(), 0);
        }
    }
}

TEST_F(SleppingTaskTest, TheSheetGroupsByClientAndCard) {
    // 101 has postponed operations on cards 1001 and 1002, 103 has none
    Mark(1, {101, 103});
    auto* rep = Create<TEXLSleppingTask>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    ASSERT_GT(rep->DS->RecordCount(), 3);
    const TXlsxFile book = Save(rep, "postponed");
    const TXlsxSheet& s = book.Sheet("AmountPostponedAdditions");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // One heading although the client has operations on two cards: the card groups are nested
    // inside the client group.
    EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resClient") + ": [101]").size(), 1u);
    EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resClient") + ": [103]").size(), 0u);
    const std::string card = Dict(rep, "resCard") + ": ";
    EXPECT_EQ(RowsWith(s, 1, card + "7826010001").size(), 1u);
    EXPECT_EQ(RowsWith(s, 1, card + "7826010002").size(), 1u);
    // the marker column is cleared; the amount takes the cost places for service 1 only
    int cost = 0, amount = 0;
    // The range starts at the first row looked at for details and runs on past them, so headings,
    // footers and blank rows are met too.
    for (int row = 8; row < 40; ++row) {
        EXPECT_EQ(CellText(s, "N" + std::to_string(row)), "") << row;
        const std::string service = CellText(s, "C" + std::to_string(row));
        if (service.empty() || s.Cell("I" + std::to_string(row)) == nullptr) continue;
        // The base currency is recognised by its name on the sheet; its amounts are money and take
        // the cost mask, other services take the amount mask.
        const bool base = service == "Рубли";
        (base ? cost : amount)++;
        EXPECT_EQ(NumberFormatOf(book, s, "I" + std::to_string(row)), base ? rep->GetCostMask() : rep->GetAmountMask())
            << row;
    }
    // Both counters must have moved, otherwise the loop could pass without having compared a
    // format of one kind.
    EXPECT_GT(cost, 0);
    EXPECT_GT(amount, 0);
}
