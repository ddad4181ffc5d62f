// The register of active clients: who is listed, the running number, the transaction-type switch,
// the item's name field and the sheet.

#include "ClientReportsFixture.h"

#include "libs/ZozODUded.h"
#include "reports/uEXLClientList.h"

namespace {

// Flattens each row to "number ID name | address", so one vector comparison checks which clients
// are listed, their order and their running numbers. A client without an address ends in "| ". The
// loop leaves the dataset at its end.
std::vector<std::string> Listed(TDataSet* DS) {
    std::vector<std::string> rows;
    for (DS->First(); !DS->Eof(); DS->Next())
        rows.push_back(DS->FieldByName("NUM_ORDER")->AsString() + " " + DS->FieldByName("ID")->AsString() + " " +
                       DS->FieldByName("NAME")->AsString() + " | " + DS->FieldByName("REAL_ADDRESS")->AsString());
    return rows;
}

}  // namespace

TEST_F(ClientReportsTest, ClientListNumbersOnlyTheClientsTheServerFindsActive) {
    Mark(1, {101, 102, 103, 104, 105});
    auto* rep = CreateOnStandIns<TEXLClientList>();
    IEXLReportDMPtr intf(rep);
    rep->ospCHECK_CLIENT_ACTIVE->SetStoredProcName("KV.CLIENTTEST.CHECK_CLIENT_ACTIVE");
    Prepare(rep, 1);
    // 102 answers 0, 103 nothing and 104 2: none of them is listed or counted
    EXPECT_EQ(Listed(rep->DS), (std::vector<std::string>{
                                   "1 101 ООО «Автотранс» | г. Москва, ул. Заводская, д. 12, стр. 2",
                                   "2 105 ООО 'Северный путь' | ",
                               }));
}

TEST_F(ClientReportsTest, ClientListCountsTheChosenTransactionTypesOnlyWhenAsked) {
    // a transaction type that no transaction has: asked for, it leaves nobody active
    InsertTempId("REP_AMOUNT_TRN_TYPE", 99999);
    Mark(1, {101, 102, 106});
    struct TCase {
        bool NeedTrnType;
        std::vector<std::string> Ids;
    };
    // With the switch off, type 99999 in the temporary table is ignored and 101 and 102 are
    // listed; with it on, the same clients drop out. Client 106 is missing in both cases.
    for (const TCase& c : {TCase{false, {"101", "102"}}, TCase{true, {}}}) {
        SCOPED_TRACE(c.NeedTrnType);
        auto* rep = Create<TEXLClientList>();
        IEXLReportDMPtr intf(rep);
        rep->NeedTrnType = c.NeedTrnType;
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "ID"), c.Ids);
        // The parameter still holds its value after Prepare, so the flag can be checked as the 1
        // or 0 that was bound.
        EXPECT_EQ(rep->ospCHECK_CLIENT_ACTIVE->ParamByName("P_NEED_TRN_TYPE")->AsInteger(), c.NeedTrnType ? 1 : 0);
    }
}

TEST_F(ClientReportsTest, ClientListNamesTheClientByTheReportNameWhenTheHostAsks) {
    // The host parameter is set before the report is created. Without it, the same client 101 is
    // listed above under its short name.
    SetHostParam("USE_NAME_FOR_REPORT", true);
    Mark(1, {101});
    auto* rep = Create<TEXLClientList>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "NAME"),
              std::vector<std::string>{"Общество с ограниченной ответственностью «Автотранс»"});
}

TEST_F(ClientReportsTest, ClientListWritesTheHeadingsAndOneRowPerListedClient) {
    Mark(1, {100, 101, 102, 103, 104});
    auto* rep = Create<TEXLClientList>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Register");
    // At least two clients are needed here, or the loop below could not show that the number rises
    // from row to row.
    ASSERT_GT(rep->DS->RecordCount(), 1);
    const TXlsxFile book = Save(rep, "clients");
    const TXlsxSheet& s = book.Sheet("ClientList");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowTexts(s, 1), (std::vector<std::string>{Dict(rep, "resNumberSubItem"), Dict(rep, "resCode"),
                                                         Dict(rep, "resClient"), Dict(rep, "resClientFactAddress")}));
    const int rows = rep->DS->RecordCount();
    rep->DS->First();
    // Sheet and dataset advance together. Row 1 holds the headings, so row r shows number r - 1:
    // three clients would fill rows 2 to 4.
    for (int r = 2; r < 2 + rows; ++r, rep->DS->Next()) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CellText(s, "A" + std::to_string(r)), std::to_string(r - 1));
        EXPECT_EQ(CellText(s, "B" + std::to_string(r)), rep->DS->FieldByName("ID")->AsString());
        EXPECT_EQ(CellText(s, "C" + std::to_string(r)), rep->DS->FieldByName("NAME")->AsString());
    }
    // The row after the last client must have no text, so no template row or total is left below
    // the list.
    EXPECT_EQ(RowTexts(s, 2 + rows), std::vector<std::string>{});
}

TEST_F(ClientReportsTest, ClientListWithoutActiveClientsIsEmpty) {
    Mark(1, {106});
    auto* rep = Create<TEXLClientList>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_TRUE(rep->IsEmpty());
}
