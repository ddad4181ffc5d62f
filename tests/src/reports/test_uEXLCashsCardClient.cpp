// The card purse report: options that shape the sheet, the card state per purse row, the marker
// formats, the limit and contract texts, and the service list the server reads.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLCashsCardClient.h"

// Each case builds a new report, sets its four options before Prepare, and then checks the
// dataset, the number of state calls and the places of the cells in the saved sheet. The column
// letters depend on the limit option, because the state column moves when the limit columns are
// left out.
TEST_F(ReportsTest, CashsCardClientOptionsShapeTheSheet) {
    struct TCase {
        bool State, Totals, Limit, Contract;
    };
    // 201 and 203 have purses, 202 has a card without purses
    Mark(0, {201, 202, 203});
    for (const TCase& c : {TCase{true, true, true, true}, TCase{false, false, false, false},
                           TCase{true, false, false, false}, TCase{false, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.State << c.Totals << c.Limit << c.Contract);
        auto* rep = Create<TEXLCashsCardClient>();
        IEXLReportDMPtr intf(rep);
        rep->FNeedForState = c.State;
        rep->FShowTotalsCln = c.Totals;
        rep->FShowLimit = c.Limit;
        rep->FShowContract1 = c.Contract;
        int stateCalls = 0;
        rep->ospGET_CARD_LAST_STATE->AfterExecute = [&](TObject*, bool) { ++stateCalls; };
        Prepare(rep, 0);
        // The state is asked for once per purse row, not once per card or client, so the count
        // equals the number of records, or 0 with the option off.
        EXPECT_EQ(stateCalls, c.State ? rep->DS->RecordCount() : 0);
        EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT").front(), "201");
        EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT").back(), "203");

        const TXlsxFile book = Save(rep, "cashs");
        const TXlsxSheet& s = book.Sheet("AmountCashsCardClient");
        EXPECT_EQ(RowsStartingWith(s, 1, "[202]").size(), 0u) << "a client without purses has no header";
        // Of the three marked clients two have purses, so there are two footers, and likewise two
        // contract lines below.
        EXPECT_EQ(RowsWith(s, 1, Dict(rep, "resTotalClient")).size(), c.Totals ? 2u : 0u);
        const std::vector<int> contracts = RowsStartingWith(s, 1, TranslateAplText(rrstrContract) + ":");
        EXPECT_EQ(contracts.size(), c.Contract ? 2u : 0u);
        EXPECT_EQ(CellText(s, "A8"), "[201] Соколова Мария Андреевна");
        // the heading row: the limit columns I:J, or the state column in their place
        EXPECT_EQ(CellText(s, "I7"), Dict(rep, c.Limit ? "resDayLimit" : "resState"));
        EXPECT_EQ(CellText(s, "K7"), c.Limit ? Dict(rep, "resState") : "");
        const std::vector<int> card = RowsWith(s, 1, "7826200015");
        ASSERT_EQ(card.size(), 1u);
        // For a card found in row 10 this reads K10 with the limit columns and I10 without them.
        const std::string state = CellText(s, (c.Limit ? "K" : "I") + std::to_string(card[0]));
        EXPECT_EQ(state.empty(), !c.State) << state;
        if (!c.Limit) {
            EXPECT_EQ(CellText(s, "J" + std::to_string(card[0] + 1)), "") << "the cleared marker moved to J";
        }
    }
}

// Takes the currency code in column E of each detail row as the key to the mask its money cell in
// H must have, then checks the client footer, which has a mask of its own.
TEST_F(ReportsTest, CashsCardClientFormatsMoneyCellsByTheMarker) {
    Mark(1, {101});
    auto* rep = Create<TEXLCashsCardClient>();
    IEXLReportDMPtr intf(rep);
    // The footer checked at the end is written only with the totals on.
    rep->FShowTotalsCln = true;
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "marker");
    const TXlsxSheet& s = book.Sheet("AmountCashsCardClient");
    // Counted apart, so that the test fails unless both kinds of currency occurred and both masks
    // were really compared.
    int base = 0, other = 0;
    for (const auto& [pos, cell] : s.Cells) {
        if (pos.second != 5 || !cell.HasValue || pos.first <= 7) continue;  // the currency code of detail rows
        const std::string money = "H" + std::to_string(pos.first);
        const bool cost = cell.Value == "1";
        (cost ? base : other)++;
        EXPECT_EQ(NumberFormatOf(book, s, money), cost ? rep->GetCostMask() : rep->GetAmountMask()) << money;
    }
    EXPECT_GT(base, 0);
    EXPECT_GT(other, 0);
    // the client footer stands on the client's last purse, a fuel purse
    const std::vector<int> footer = RowsWith(s, 1, Dict(rep, "resTotalClient"));
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(NumberFormatOf(book, s, "H" + std::to_string(footer[0])), rep->GetAmountMask());
    // If the two masks were equal, the comparisons above could not tell a wrong choice from a
    // right one.
    EXPECT_NE(rep->GetCostMask(), rep->GetAmountMask());
}

// Runs the report on the rows of a test procedure for a client whose contract text is blank, with
// the contract line switched on and the state option left unset.
TEST_F(ReportsTest, CashsCardClientLimitAndContractTexts) {
    Mark(1, {101});
    // The contract is blanked in the client dataset before Prepare, so that the report meets the
    // empty value. A field can be set only between Edit and Post.
    Clients->Edit();
    Clients->FieldByName("DOGOVOR")->SetAsString("");
    Clients->Post();
    auto* rep = Create<TEXLCashsCardClient>();
    IEXLReportDMPtr intf(rep);
    rep->SPClient_Cards_Info->SetStoredProcName("KV.REPTEST.PURSES");
    rep->FShowContract1 = true;
    int stateCalls = 0;
    rep->ospGET_CARD_LAST_STATE->AfterExecute = [&](TObject*, bool) { ++stateCalls; };
    Prepare(rep, 1);
    // The state option is not set here, so no state is read and the STATE texts checked below stay
    // empty.
    EXPECT_EQ(stateCalls, 0);
    EXPECT_EQ(FieldTexts(rep->DS, "DAY_LIMIT"), (std::vector<std::string>{"", "", "250,5"}));
    EXPECT_EQ(FieldTexts(rep->DS, "TYPE_LIMIT"), (std::vector<std::string>{"Daily", "Monthly", "Weekly"}));
    EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_CONTRACT"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(FieldTexts(rep->DS, "STATE"), (std::vector<std::string>{"", "", ""}));

    const TXlsxFile book = Save(rep, "texts");
    const TXlsxSheet& s = book.Sheet("AmountCashsCardClient");
    // the header with the contract line, whose cell is empty
    EXPECT_EQ(CellText(s, "A8"), "[101] ООО «Автотранс»");
    EXPECT_EQ(CellText(s, "A9"), "");
    // The contract line is kept although it has no text: row 9 has its height of 14, and the first
    // purse follows in row 10. The call at() throws if the row has no entry.
    EXPECT_DOUBLE_EQ(s.Rows.at(9).Height, 14);
    EXPECT_EQ(CellText(s, "A10"), "0001");
}

TEST_F(ReportsTest, CashsCardClientListsOnlyTheServicesOfTheServerList) {
    // Puts service 1 on the server's list under the type REP_AMOUNT_SRV_CRD. This has to happen
    // before Prepare, which must then return rows of that service alone.
    TOwned<TOraStoredProc> ins(New<TOraStoredProc>(nullptr));
    ins->SetSession(Session);
    ins->SetStoredProcName("KV.TEMPORARY_TABLES_PACK.INS_X$TEMP_ID");
    ins->ParamByName("P_TYPE")->SetAsString("REP_AMOUNT_SRV_CRD");
    ins->ParamByName("P_ID")->SetAsFloat(1);
    ins->ExecProc();
    Mark(1, {101, 102});
    auto* rep = Create<TEXLCashsCardClient>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // An empty dataset would let the loop below pass without comparing anything.
    ASSERT_GT(rep->DS->RecordCount(), 0);
    for (const std::string& id : FieldTexts(rep->DS, "ID_CURRENCY")) EXPECT_EQ(id, "1");
}
