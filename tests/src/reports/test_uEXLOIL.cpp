// The OIL documents report: the rows of the documents, the limit text converted to a number, the
// switches the server reads, and the marker formats of the two limits with the marker column kept.

#include "StandInReportsFixture.h"

#include "reports/uEXLOIL.h"

// Creates the OIL report with a chosen set of state switches and a deadline choice and checks what
// comes out of it. Make puts the options into the report's fields, and a test then calls Prepare,
// which sends them to the server and fills the data set. The tests look at the rows, at the
// parameters sent and at the saved sheet in turn.
class OILTest : public StandInReportsTest {
protected:
    TEXLOIL* Make(bool Generate, bool Send, bool Realized, bool Returned, int Deadline) {
        auto* rep = Create<TEXLOIL>();
        rep->FOILGenerateST = Generate;
        rep->FOILSendST = Send;
        rep->FOILRealizedST = Realized;
        rep->FOILReturnedST = Returned;
        rep->FOIL = Deadline;
        return rep;
    }
};

TEST_F(OILTest, RowsOfTheDocuments) {
    Mark(1, {101});
    auto* rep = Make(true, true, true, true, 0);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "GR_NOMER"),
              (std::vector<std::string>{"7826010001", "7826010001", "7826010002", "7826010002"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_SERVICE"), (std::vector<std::string>{"2", "3", "2", "1"}));
    // an empty limit text gives no value
    EXPECT_EQ(FieldTexts(rep->DS, "LIMIT_OIL"), (std::vector<std::string>{"300", "120,5", "", "5000"}));
    // The document number alone fits two rows, so the service is part of the key. The number is
    // given as a double because 7826010002 is beyond the range of a 32-bit integer.
    EXPECT_TRUE(rep->DS->Locate("GR_NOMER;ID_SERVICE", VarArrayOf({7826010002.0, 2.0})));
    EXPECT_TRUE(rep->DS->FieldByName("LIMIT_OIL")->IsNull());
    EXPECT_EQ(FieldTexts(rep->DS, "OWNER").front(), "Кузьмин Д.А.");  // the latest holder
    EXPECT_EQ(FieldTexts(rep->DS, "NAME_CLIENT").front(), "[101] ООО «Автотранс»");
    EXPECT_EQ(FieldTexts(rep->DS, "state_name").front(), "Реализован");
}

TEST_F(OILTest, OptionsGoToTheServer) {
    Mark(1, {101});
    struct TCase {
        bool Generate, Send, Realized, Returned;
        int Deadline;
        // With all four states on, the deadline choice divides the rows of firm 101: 2 keeps the
        // single overdue one and 1 the other three, while 0 in the test above keeps all four. With
        // only Send on, choice 1 leaves the two sent rows, and with every state off nothing is
        // left.
        size_t Rows;
    };
    // 101: realized (2), formed and overdue (0), sent (1), sent (1)
    for (const TCase& c : {TCase{true, true, true, true, 2, 1}, TCase{false, false, false, false, 0, 0},
                           TCase{false, true, false, false, 1, 2}, TCase{true, true, true, true, 1, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.Generate << c.Send << c.Realized << c.Returned << c.Deadline);
        auto* rep = Make(c.Generate, c.Send, c.Realized, c.Returned, c.Deadline);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        // Reads a parameter of the procedure as a number, so that the switches compare with 1 and
        // 0 and the deadline with its own value.
        auto param = [rep](const char* Name) { return rep->ospGET_CLIENT_OIL->ParamByName(Name)->AsFloat(); };
        EXPECT_EQ(param("P_GENERATED"), c.Generate ? 1 : 0);
        EXPECT_EQ(param("P_SEND"), c.Send ? 1 : 0);
        EXPECT_EQ(param("P_REALIZED"), c.Realized ? 1 : 0);
        EXPECT_EQ(param("P_RETURNED"), c.Returned ? 1 : 0);
        EXPECT_EQ(param("P_END_DEADLINE"), c.Deadline);
        EXPECT_EQ(static_cast<size_t>(rep->DS->RecordCount()), c.Rows);
    }
}

TEST_F(OILTest, TheMarkerFormatsBothLimitsAndStays) {
    Mark(1, {101, 102});
    auto* rep = Make(true, true, true, true, 0);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "oil");
    const TXlsxSheet& s = book.Sheet("OIL");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    int cost = 0, amount = 0;
    // Rows without a marker, such as headers and totals, are passed over. The scan is wide enough
    // for the six detail rows expected below.
    for (int row = 8; row < 40; ++row) {
        const std::string marker = CellText(s, "O" + std::to_string(row));
        if (marker.empty()) continue;
        // Marker 1 asks for the cost mask and any other marker for the amount mask. G and J of a
        // row have to carry the same one.
        const std::string mask = marker == "1" ? rep->GetCostMask() : rep->GetAmountMask();
        (marker == "1" ? cost : amount)++;
        EXPECT_EQ(NumberFormatOf(book, s, "G" + std::to_string(row)), mask) << row;
        EXPECT_EQ(NumberFormatOf(book, s, "J" + std::to_string(row)), mask) << row;
    }
    // The counts make sure that the loop has really met the markers. With column O cleared it
    // would skip every row and pass.
    EXPECT_EQ(cost, 1);
    EXPECT_EQ(amount, 5);
    EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resClient") + ": [102]").size(), 1u);
}
