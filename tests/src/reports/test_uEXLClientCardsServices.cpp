// The services per client card: the total blocks of each holder, card and client against the demo
// lines, with and without the holder group; a cursor whose rows come mixed; a block longer than 255
// rows above the next client's blocks; the holder text.

#include "CardOperationsReportsFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientCardsServices.h"
#include "rtl/SysUtils.h"

namespace {

using TBlock = std::vector<std::string>;  // "service=amount" per row, in sheet order

class ClientCardsServicesTest : public CardOperationsReportsTest {
protected:
    // The total rows of the built sheet, one block per run of rows between two captions: a row with
    // a service name in D and nothing in A is a total row.
    static std::vector<TBlock> Blocks(const TXlsxSheet& S) {
        std::vector<TBlock> blocks;
        bool open = false;
        int last = 0;
        for (const auto& [pos, cell] : S.Cells) last = std::max(last, pos.first);
        for (int r = 1; r <= last; ++r) {
            const std::string a = CellText(S, "A" + IntToStr(r)), d = CellText(S, "D" + IntToStr(r));
            const TXlsxCell* e = S.Cell(r, 5);
            const bool total = a.empty() && !d.empty() && e != nullptr && e->HasValue && CellText(S, "C" + IntToStr(r)).empty();
            if (total) {
                if (!open) blocks.emplace_back();
                blocks.back().push_back(d + "=" + Cents(e->Number()));
            }
            open = total;
        }
        return blocks;
    }
    // The expected blocks of a client: per card (and per holder with the holder group) one block
    // per holder, then the card's, then after the last card the client's.
    std::vector<TBlock> Expected(int Client, bool Holders) {
        const std::string lines =
            "FROM trn t JOIN card c ON c.id = t.card_id JOIN operation_type o ON o.id = t.id_operation "
            "JOIN service s ON s.id = t.service_id WHERE t.client_id = " + IntToStr(Client) +
            " AND t.who = 1 AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :B AND :E";
        const std::string holder = Holders ? "coalesce(trim((SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id "
                                             "AND h.date_from <= t.dateof ORDER BY h.date_from DESC LIMIT 1)), '')"
                                           : "''";
        auto block = [&](const std::string& Where) {
            TBlock b;
            for (const auto& row : Sql("SELECT s.name, sum(-o.mark * t.amount) " + lines + Where +
                                       " GROUP BY t.service_id ORDER BY t.service_id"))
                b.push_back(row[0] + "=" + Cents(StrToFloat(row[1])));
            return b;
        };
        std::vector<TBlock> out;
        for (const auto& card : Sql("SELECT DISTINCT c.gr_nomer " + lines + " ORDER BY 1")) {
            const std::string onCard = " AND c.gr_nomer = '" + card[0] + "'";
            if (Holders)
                for (const auto& h : Sql("SELECT DISTINCT " + holder + " " + lines + onCard + " ORDER BY 1"))
                    out.push_back(block(onCard + " AND " + holder + " = '" + h[0] + "'"));
            out.push_back(block(onCard));
        }
        out.push_back(block(""));
        return out;
    }
};

}  // namespace

TEST(ClientCardsServicesHolder, BlanksAndControlCharactersMakeNoHolder) {
    const std::pair<Variant, std::string> cases[] = {{Variant::Null(), ""},       {Variant("   "), ""},
                                                     {Variant(" \t\r\n"), ""},    {Variant(" Иванов "), " Иванов "},
                                                     {Variant("Петров"), "Петров"}};
    for (const auto& [holder, expected] : cases) EXPECT_EQ(ClientCardsServicesHolder(holder), expected);
}

TEST_F(ClientCardsServicesTest, EachHolderCardAndClientGetsItsServiceTotals) {
    for (const bool holders : {false, true}) {
        SCOPED_TRACE(holders);
        // firm 161 has no lines between two that have
        Mark(1, {160, 161, 162});
        auto* rep = Create<TdmEXLClientCardsServices>();
        IEXLReportDMPtr intf(rep);
        rep->FUseHolderHistory = holders;
        rep->FShowContract = true;
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "services");
        const TXlsxSheet& s = book.Sheet("ClientCardsServices");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        std::vector<TBlock> expected = Expected(160, holders);
        for (const TBlock& b : Expected(162, holders)) expected.push_back(b);
        EXPECT_EQ(Blocks(s), expected);
        // the marker column is gone
        for (const auto& [pos, cell] : s.Cells) EXPECT_NE(pos.second, 7) << "G" << pos.first;
        // with the holder group the card header leaves the holder to it
        const std::string card = "A" + IntToStr(RowsStartingWith(s, 1, TranslateAplText(rrstrCard)).front());
        EXPECT_EQ(CellText(s, "E" + card.substr(1)).empty(), holders);
    }
}

TEST_F(ClientCardsServicesTest, MixedCursorRowsAreGroupedBeforeTheTotals) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TdmEXLClientCardsServices>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CLIENT_CARDS_SERVICES->SetStoredProcName("KV.OPSTEST.CARDS_SERVICES_MIXED");
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "GRAFNUM"), (std::vector<std::string>{"A", "A", "A", "B", "B", "B"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_SERVICE"), (std::vector<std::string>{"2", "2", "3", "2", "3", "3"}));
    // within a group the rows keep the cursor's order
    EXPECT_EQ(FieldTexts(rep->DS, "AMOUNT"), (std::vector<std::string>{"2", "32", "8", "4", "1", "16"}));
    const TXlsxFile book = Save(rep, "mixed");
    EXPECT_EQ(Blocks(book.Sheet("ClientCardsServices")),
              (std::vector<TBlock>{{"S2=34.00", "S3=8.00"}, {"S2=4.00", "S3=17.00"}, {"S2=38.00", "S3=25.00"}}));
}

TEST_F(ClientCardsServicesTest, ABlockOfMoreThan255RowsMovesTheNextBlocksByAllOfThem) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TdmEXLClientCardsServices>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CLIENT_CARDS_SERVICES->SetStoredProcName("KV.OPSTEST.CARDS_SERVICES_MANY");
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "many");
    const std::vector<TBlock> blocks = Blocks(book.Sheet("ClientCardsServices"));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].size(), 300u);
    EXPECT_EQ(blocks[1].size(), 300u);
    EXPECT_EQ(blocks[0].back(), "S1300=300.00");
    EXPECT_EQ(blocks[1].front(), "S1001=1.00");
    // the second client's blocks stand under its own footers
    EXPECT_EQ(blocks[2], TBlock{"S1001=1.00"});
    EXPECT_EQ(blocks[3], TBlock{"S1001=1.00"});
    const TXlsxSheet& s = book.Sheet("ClientCardsServices");
    const std::vector<int> clients = RowsStartingWith(s, 1, TranslateAplText(rrstrTotal) + ": [");
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(CellText(s, "D" + IntToStr(clients[0] + 1)), "S1001");
    EXPECT_EQ(CellText(s, "D" + IntToStr(clients[1] + 1)), "S1001");
}
