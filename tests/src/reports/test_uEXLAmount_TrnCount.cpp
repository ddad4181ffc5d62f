// The transaction-count report: one row per marked client with its count over the period.

#include "ReportsFixture.h"

#include "reports/uEXLAmount_TrnCount.h"

namespace {

// The client's transactions within the period, counted apart from the report's procedure.
int CountTransactions(TOraSession* Session, int Id, int Who, TDateTime Begin, TDateTime End) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    // BETWEEN takes in both ends, so a transaction exactly at Begin or End counts. The aggregate
    // without GROUP BY returns one row even when nothing matches, so N can be read without an Eof
    // check and is then 0.
    q->SQL()->SetText(
        "SELECT count(*) AS N FROM KV.trn WHERE client_id = :ID AND who = :WHO AND dateof BETWEEN :B AND :E");
    q->ParamByName("ID")->SetAsInteger(Id);
    q->ParamByName("WHO")->SetAsInteger(Who);
    q->ParamByName("B")->SetAsDateTime(Begin);
    q->ParamByName("E")->SetAsDateTime(End);
    q->Open();
    return q->FieldByName("N")->AsInteger();
}

}  // namespace

TEST_F(ReportsTest, TrnCountGivesOneRowPerMarkedClientWithItsCount) {
    struct TCase {
        uint8_t Who;
        std::vector<int> Ids;  // in the order of the client rows
    };
    // The two cases use different Who values and numbers of clients, so the summary row moves:
    // four clients fill rows 8 to 11 with the sum in row 12, three put it in row 11.
    for (const TCase& c : {TCase{1, {100, 101, 102, 105}}, TCase{0, {201, 202, 203}}}) {
        SCOPED_TRACE(c.Who);
        Mark(c.Who, c.Ids);
        auto* rep = Create<TEXLAmount_TrnCount>();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, c.Who, "Counts");
        const TXlsxFile book = Save(rep, "counts");
        const TXlsxSheet& s = book.Sheet("AmountTrnCount");

        int total = 0;
        for (size_t i = 0; i < c.Ids.size(); ++i) {
            const int row = 8 + static_cast<int>(i);
            const int n = CountTransactions(Session, c.Ids[i], c.Who, PeriodBegin(), PeriodEnd());
            total += n;
            EXPECT_EQ(CellText(s, "A" + std::to_string(row)), std::to_string(c.Ids[i]));
            // A result of 0 from rfind with start 0 means the cell begins with the bracketed id;
            // the text after it is left unchecked.
            EXPECT_EQ(CellText(s, "B" + std::to_string(row)).rfind("[" + std::to_string(c.Ids[i]) + "] ", 0), 0u);
            EXPECT_EQ(CellText(s, "G" + std::to_string(row)), std::to_string(n));
        }
        const int summary = 8 + static_cast<int>(c.Ids.size());
        EXPECT_EQ(CellText(s, "G" + std::to_string(summary)), std::to_string(total));
        // Without this, a period holding no transactions would let every comparison above pass on
        // zeros.
        EXPECT_GT(total, 0);
        for (const std::string& who : FieldTexts(rep->DS, "WHO")) EXPECT_EQ(who, std::to_string(c.Who));
    }
}

TEST_F(ReportsTest, TrnCountWithTheCurrentRecordReportsOnlyThatClient) {
    Mark(1, {100, 101});
    // Client 103 is not among the marked ones, so a single row for 103 shows both that the current
    // record was used and that the marks were ignored.
    Clients->Locate("ID;WHO", Variant::ArrayOf({103, 1}));
    auto* rep = Create<TEXLAmount_TrnCount>();
    IEXLReportDMPtr intf(rep);
    rep->UseCurrentRecord = true;
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "ID"), std::vector<std::string>{"103"});
}
