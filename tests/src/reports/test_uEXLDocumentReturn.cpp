// The register of returned documents on the demo database: four display rows per model row with
// the month texts of each kind, the counts per client and type and over the report against the
// documents table, and the sheet: one column per month (the state columns removed), the cells
// coloured by state, column B merged per client, the totals blocks of every client.

#include "R65ReportsFixture.h"

#include "reports/uEXLDocumentReturn.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"

#include <algorithm>

namespace {

constexpr const char* kSheet = "DocClientReturn";

// The documents of a client within the period, as SQL over the demo tables.
std::string Docs(int Client) {
    return " FROM KV.document d WHERE d.who = 1 AND d.client_id = " + std::to_string(Client) +
           " AND d.doc_dateof BETWEEN :PB AND :PE";
}

}  // namespace

class DocumentReturnTest : public R65ReportsTest {
protected:
    TEXLDocumentClientReturn* Run(const std::vector<int>& Firms, TDateTime Begin, TDateTime End) {
        Mark(1, Firms);
        auto* rep = Create<TEXLDocumentClientReturn>();
        rep->ClientKind = 1;
        rep->SetTitle("Docs");
        rep->SetPeriod(Begin, End);
        rep->Prepare();
        return rep;
    }
};

TEST_F(DocumentReturnTest, FourRowsPerModelRowWithTheTextsOfEachKind) {
    auto* rep = Run({101, 180}, PeriodBegin(), PeriodEnd());
    IEXLReportDMPtr intf(rep);
    for (int client : {101, 180}) {
        SCOPED_TRACE(client);
        // a type has as many model rows as it has documents in its fullest month
        const double modelRows = Q("SELECT sum(m) FROM (SELECT max(c) AS m FROM (SELECT d.id_type, "
                                   "strftime('%Y-%m', d.doc_dateof) AS mo, count(*) AS c" + Docs(client) +
                                   " GROUP BY d.id_type, mo) GROUP BY id_type)");
        int rows = 0;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) rows += rep->DS->FieldByName("ID")->AsInteger() == client;
        EXPECT_EQ(rows, 4 * static_cast<int>(modelRows));
    }
    // the returned reconciliation act of firm 180 in the first month: number and date, the register
    // date, the register number and the return date; the formed one beside it opens a second row
    const std::string m1 = "MONTH_1", f1 = "MONTH_F_1";
    std::vector<std::string> labels, texts, states;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        if (rep->DS->FieldByName("ID")->AsInteger() != 180 || rep->DS->FieldByName("ID_TYPE")->AsInteger() != 1) continue;
        labels.push_back(rep->DS->FieldByName("TYPE_NAME")->AsString());
        texts.push_back(rep->DS->FieldByName(m1)->AsString());
        states.push_back(rep->DS->FieldByName(f1)->AsString());
    }
    const std::string base = FormatDateTime("dd.mm.yyyy", PeriodBegin());
    auto day = [&](int Days) { return FormatDateTime("dd.mm.yyyy", PeriodBegin() + Days); };
    EXPECT_EQ(labels, (std::vector<std::string>{"Акт сверки", "Выдано", "Реестр №", "Возвращено", "Акт сверки", "Выдано",
                                                "Реестр №", "Возвращено"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"№ 1801\n" + day(3), day(4), "18", day(15), "№ 1802\n" + day(20), "", "",
                                               ""}));
    EXPECT_EQ(states, (std::vector<std::string>{"3", "3", "3", "3", "1", "1", "1", "1"}));
    // a number that is not a whole number is the document's text; a re-sent one shows when it went out
    ASSERT_TRUE(rep->DS->Locate("ID;ID_TYPE;SORT_ID", VarArrayOf({180, 1, 1})));
    EXPECT_EQ(rep->DS->FieldByName("MONTH_5")->AsString().rfind("№ АС-15/2\n", 0), 0u);
    ASSERT_TRUE(rep->DS->Locate("ID;ID_TYPE;SORT_ID", VarArrayOf({180, 1, 2})));
    EXPECT_FALSE(rep->DS->FieldByName("MONTH_5")->AsString().empty());
    ASSERT_TRUE(rep->DS->Locate("ID;ID_TYPE;SORT_ID", VarArrayOf({180, 1, 3})));
    EXPECT_TRUE(rep->DS->FieldByName("MONTH_5")->AsString().empty());
}

TEST_F(DocumentReturnTest, CountsFollowTheDocumentsOfEachClientAndType) {
    auto* rep = Run({101, 104, 180}, PeriodBegin(), PeriodEnd());
    IEXLReportDMPtr intf(rep);
    const std::vector<std::string> expected = Rows(
        "SELECT d.client_id, d.id_type, 6 - count(DISTINCT strftime('%Y-%m', d.doc_dateof)), "
        "sum(d.id_status = 1), sum(d.id_status = 2), sum(d.id_status = 3), sum(d.id_status = 4) FROM KV.document d "
        "WHERE d.who = 1 AND d.client_id IN (101, 104, 180) AND d.doc_dateof BETWEEN :PB AND :PE "
        "GROUP BY d.client_id, d.id_type ORDER BY d.client_id, d.id_type",
        PeriodBegin(), PeriodEnd());
    std::vector<std::string> got;
    TClientDataSet* c = rep->CLIENTDS;
    for (c->First(); !c->Eof(); c->Next()) {
        std::string line;
        for (const char* f : {"ID", "ID_TYPE", "NODATA", "FORMED", "SEND", "RETURN", "RESEND"})
            line += (line.empty() ? "" : "|") + c->FieldByName(f)->AsString();
        got.push_back(line);
        EXPECT_EQ(c->FieldByName("TYPE")->AsInteger(), 1);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(DocumentReturnTest, TheSheetHasAColumnPerMonthColouredByState) {
    struct TCase {
        const char* Name;
        TDateTime Begin, End;
        int Months;
    };
    const TCase cases[] = {
        {"six months: columns inserted", PeriodBegin(), PeriodEnd(), 6},
        {"four months: the template as it is", PeriodBegin(), EndOfTheMonth(IncMonth(PeriodBegin(), 3)), 4},
        {"one month: the other months emptied", PeriodBegin(), EndOfTheMonth(PeriodBegin()), 1},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        auto* rep = Run({101, 105, 180}, t.Begin, t.End);
        IEXLReportDMPtr intf(rep);
        const TXlsxFile book = Save(rep, "docs");
        const TXlsxSheet& s = book.Sheet(kSheet);
        EXPECT_TRUE(UnresolvedExpressions(s).empty());
        // the month captions stand side by side from D on: the state columns are gone
        const int header = RowsWith(s, 2, Dict(rep, "resContract")).front();
        for (int i = 1; i <= 6; ++i) {
            const std::string caption = CellText(s, TEXLBaseReportDM::NumberToColumn(i + 3) + std::to_string(header));
            if (i <= t.Months) EXPECT_EQ(caption, FormatDateTime("dd.mm.yyyy", IncMonth(PeriodBegin(), i - 1))) << i;
            else EXPECT_EQ(caption, "") << i;
        }
        // firm 105 has no documents: two clients, two totals blocks and one report block
        EXPECT_EQ(RowsWith(s, 2, Dict(rep, "resTotalClient")).size(), 2u);
        EXPECT_EQ(RowsWith(s, 2, "Счёт-фактура").size(), 3u * (t.Months >= 2));
        // the returned act of firm 180 green, the formed one beside it yellow, in the first month
        const std::vector<int> acts = RowsStartingWith(s, 4, "№ 180");
        ASSERT_EQ(acts.size(), 2u);
        EXPECT_EQ(FillOf(book, s, acts[0], 4), "FFCCFFCC");
        EXPECT_EQ(FillOf(book, s, acts[1], 4), "FFFFFF99");
        // column B is one merged cell over each client's rows
        const int first = RowsWith(s, 3, "Акт сверки").front();
        bool merged = false;
        for (const std::string& m : s.Merges) merged = merged || m.rfind("B" + std::to_string(first) + ":B", 0) == 0;
        EXPECT_TRUE(merged);
    }
}

TEST_F(DocumentReturnTest, TwoClientsOfOneNameKeepTheirOwnBlocksAndCounts) {
    // firm 180 listed under firm 101's name: the groups and their totals follow the client, not the name
    for (Clients->First(); !Clients->Eof(); Clients->Next())
        if (Clients->FieldByName("ID")->AsInteger() == 180) {
            Clients->Edit();
            Clients->FieldByName("NAME")->SetAsString("ООО «Автотранс»");
            Clients->Post();
        }
    auto* rep = Run({101, 180}, PeriodBegin(), PeriodEnd());
    IEXLReportDMPtr intf(rep);
    const TXlsxFile book = Save(rep, "samename");
    const TXlsxSheet& s = book.Sheet(kSheet);
    EXPECT_EQ(RowsWith(s, 2, "ООО «Автотранс»").size(), 2u);
    const std::vector<int> totals = RowsWith(s, 2, Dict(rep, "resTotalClient"));
    ASSERT_EQ(totals.size(), 2u);
    // each client's block: its own months without documents for the reconciliation acts
    for (size_t i = 0; i < 2; ++i) {
        const int client = i == 0 ? 101 : 180;
        SCOPED_TRACE(client);
        const double nodata = 6 - Q("SELECT count(DISTINCT strftime('%Y-%m', d.doc_dateof))" + Docs(client) + " AND d.id_type = 1");
        const int row = totals[i] + 2;  // the caption row, then the first type
        EXPECT_EQ(CellText(s, "B" + std::to_string(row)), "Акт сверки");
        EXPECT_EQ(CellText(s, "C" + std::to_string(row)), std::to_string(static_cast<int>(nodata)));
    }
}
