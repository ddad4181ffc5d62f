// The envelopes: the layout chosen by view and size, name and address cut into lines in the other
// view, the postal-code stamp, the contract and client number switches and a page break after
// every envelope.

#include "ReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"
#include "reports/uEXLClientsCover.h"
#include "rtl/SysUtils.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Envelope data of chosen shapes: client 101 a name of 130 characters, a blank postal code and an
// address of 200; client 102 a six-digit code.
const char* const kStandIns = R"SQL(
--@routine COVERTEST.GET_CLIENTS_COVER FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_WITH_TRANZACTION in float
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@column CLIENT_FULLNAME string 500
--@column ADDRESS string 255
--@column ZIP_ADRESS string 10
--@column DOGOVOR string 70
--@cursor
SELECT n AS CLIENT_FULLNAME, a AS ADDRESS, z AS ZIP_ADRESS, d AS DOGOVOR
FROM (SELECT 101 AS id, printf('%.130c', 'Я') AS n, printf('%.200c', 'а') AS a, '   ' AS z, 'Д-101' AS d
      UNION ALL SELECT 102, 'ЗАО «Логистик»', 'г. Москва', '109428', 'Д-102')
WHERE id = :P_CLIENT_ID;
)SQL";

// The database is built on the first call and kept in a static, so the tests of one process share
// it and the returned reference stays valid until exit.
const std::string& StandInDatabase() {
    static const TStandInDatabase db("coverreports_db_", {{"packages/COVERTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

// The tests fill this by position, as in {true, 0, 1, false, false} for other view, size, stamp,
// contract and client number. Moving or inserting a member could change the meaning of those lists
// without a compile error.
struct TOptions {
    bool Other = false;
    int Format = -1;  // -1: the format setter is not called
    int Stamp = 0;
    bool Dogovor = true;
    bool PrintID = false;
};

}  // namespace

class ClientsCoverTest : public ReportsTest {
protected:
    TOraSession* StandInSession = nullptr;

    void SetUp() override {
        ReportsTest::SetUp();
        StandInSession = New<TOraSession>(Form.get());
        StandInSession->SetName("StandInSession");
        StandInSession->OpenDatabase(StandInDatabase(), "KV");
        StandInSession->SetUsername("DEMO");
    }
    // Builds a report with the given options and prepares it. The caller's Intf receives the
    // interface and should be kept as long as the returned raw pointer is used. The options go in
    // before Prepare, because the contents of DS depend on them.
    TdmEXLClientsCover* Made(IEXLReportDMPtr& Intf, const TOptions& O, bool StandIns = false) {
        auto* rep = StandIns ? New<TdmEXLClientsCover>(Form.get(), StandInSession, "KV", Clients)
                             : Create<TdmEXLClientsCover>();
        Intf = IEXLReportDMPtr(rep);
        if (StandIns) rep->ospGET_CLIENTS_COVER->SetStoredProcName("KV.COVERTEST.GET_CLIENTS_COVER");
        rep->SetOtherViewCover(O.Other);
        if (O.Format >= 0) rep->SetFormatCover(O.Format);
        rep->CodeStamp = O.Stamp;
        rep->PrintDogovor = O.Dogovor;
        rep->PrintIDClient = O.PrintID;
        rep->Pometa = "Лично";
        Prepare(rep, 1);
        return rep;
    }
    static std::string Field(TDataSet* DS, int Id, const std::string& Name) {
        for (DS->First(); !DS->Eof(); DS->Next())
            if (DS->FieldByName("ID")->AsInteger() == Id) return DS->FieldByName(Name)->AsString();
        return "<none>";
    }
};

TEST_F(ClientsCoverTest, TheViewAndSizeChooseSheetHeightAndBand) {
    struct TCase {
        bool Other;
        int Format;
        std::string Sheet;
        int Height;
        std::string Range;
    };
    // The height equals the number of rows in the band, with one exception: sizes 3 and -1 in the
    // other view fall back to the sheet ClientsCover with height 0, although its band has 7 rows.
    for (const TCase& c : {TCase{false, 2, "ClientsCover", 7, "A1:I7"}, TCase{true, 0, "ClientsOthCover_C4", 15, "A1:H15"},
                           TCase{true, 1, "ClientsOthCover_C5", 15, "A1:H15"},
                           TCase{true, 2, "ClientsOthCover_E65", 14, "A1:H14"},
                           TCase{true, 3, "ClientsCover", 0, "A1:I7"}, TCase{true, -1, "ClientsCover", 0, "A1:I7"}}) {
        SCOPED_TRACE(c.Sheet + " " + IntToStr(c.Format));
        auto* rep = Create<TdmEXLClientsCover>();
        IEXLReportDMPtr intf(rep);
        rep->SetOtherViewCover(c.Other);
        // Here -1 is passed to the setter, while Made skips the call for it.
        rep->SetFormatCover(c.Format);
        EXPECT_EQ(rep->ExlRep->TemplSheet(), c.Sheet);
        EXPECT_EQ(rep->EnvelopeHeight, c.Height);
        EXPECT_EQ(rep->ExlRep->Bands()->Items(0)->Range(), c.Range);
    }
}

TEST_F(ClientsCoverTest, TheOtherViewCutsNameAndAddressIntoLinesOf63Characters) {
    Mark(1, {101, 102});
    for (bool other : {true, false}) {
        SCOPED_TRACE(other);
        IEXLReportDMPtr intf;
        auto* rep = Made(intf, {other, 0}, true);
        std::vector<size_t> name, address;
        for (int k = 1; k <= 4; ++k) {
            name.push_back(Utf8Length(Field(rep->DS, 101, "CLIENT_NAME" + IntToStr(k))));
            address.push_back(Utf8Length(Field(rep->DS, 101, "ADDRESS" + IntToStr(k))));
        }
        const std::vector<size_t> none(4, 0);
        // The name of 130 characters fills 63+63+4 and the address of 200 fills 63+63+63+11. The
        // standard view leaves these line fields empty.
        EXPECT_EQ(name, other ? std::vector<size_t>({63, 63, 4, 0}) : none);
        EXPECT_EQ(address, other ? std::vector<size_t>({63, 63, 63, 11}) : none);
        // the whole name, cut to the field's size
        EXPECT_EQ(Utf8Length(Field(rep->DS, 101, "CLIENT_NAME")), 120u);
        EXPECT_EQ(Field(rep->DS, 102, "POMETA"), "Лично");
    }
}

TEST_F(ClientsCoverTest, TheStampDogovorAndClientNumberFollowTheOptions) {
    Mark(1, {101, 102});
    struct TCase {
        TOptions O;
        std::string Zip101, Zip102, Dogovor, Id;
    };
    // Stamp 0 writes "$" and the code, or six slashes for a blank code; 1 writes the slashes for
    // both clients; 2 leaves the field empty. The last case differs from the first just in the
    // view, and there the client number stays empty although PrintID is set.
    for (const TCase& c : {TCase{{true, 0, 0, true, true}, "$//////", "$109428", "Д-101", "101"},
                           TCase{{true, 0, 1, false, false}, "$//////", "$//////", "", ""},
                           TCase{{true, 0, 2, true, true}, "", "", "Д-101", "101"},
                           TCase{{false, 0, 0, true, true}, "$//////", "$109428", "Д-101", ""}}) {
        SCOPED_TRACE(c.O.Stamp);
        IEXLReportDMPtr intf;
        auto* rep = Made(intf, c.O, true);
        EXPECT_EQ(Field(rep->DS, 101, "POST_ZIP"), c.Zip101);
        EXPECT_EQ(Field(rep->DS, 102, "POST_ZIP"), c.Zip102);
        EXPECT_EQ(Field(rep->DS, 101, "DOGOVOR"), c.Dogovor);
        EXPECT_EQ(Field(rep->DS, 101, "CLIENT_ID"), c.Id);
    }
}

TEST_F(ClientsCoverTest, TheDemoRoutineGivesEveryClientOrOnlyThoseWithTransactions) {
    Mark(1, {101, 102, 106});
    IEXLReportDMPtr intf;
    auto* rep = Made(intf, {false, 0});
    EXPECT_EQ(rep->DS->RecordCount(), 3);
    EXPECT_EQ(Field(rep->DS, 101, "POST_ZIP"), "$115280");
    EXPECT_EQ(Field(rep->DS, 101, "ADDRESS"), "г. Москва, ул. Заводская, д. 12");
    // the envelope shows the code's digits, never the stamp font's "$"
    {
        IEXLReportDMPtr shown;
        TXlsxFile book = Save(Made(shown, {true, 0}, true), "cover_zip");
        std::string texts;
        for (const auto& [at, cell] : book.Sheet(0).Cells) texts += cell.Value + "\n";
        EXPECT_EQ(texts.find('$'), std::string::npos);
        EXPECT_NE(texts.find("109428\n"), std::string::npos);
    }
    IEXLReportDMPtr intf2;
    // Made does not fit here: it calls Prepare itself, and WithTranzaction has to be set before
    // that.
    auto* rep2 = Create<TdmEXLClientsCover>();
    intf2 = IEXLReportDMPtr(rep2);
    rep2->WithTranzaction = true;
    Prepare(rep2, 1);
    // firm 106 had no card transactions
    EXPECT_EQ(Field(rep->DS, 106, "ID"), "106");
    EXPECT_EQ(Field(rep2->DS, 106, "ID"), "<none>");
    EXPECT_EQ(Field(rep2->DS, 101, "ID"), "101");
}

TEST_F(ClientsCoverTest, EveryEnvelopeIsFollowedByAPageBreak) {
    Mark(1, {101, 102});
    struct TCase {
        TOptions O;
        std::vector<int> Breaks;
    };
    // The breaks are multiples of the envelope height: two clients give 7 and 14, 15 and 30, or 14
    // and 28, with one after the last envelope too. When the size setter is not called, no break
    // is written.
    for (const TCase& c : {TCase{{false, 0}, {7, 14}}, TCase{{true, 0}, {15, 30}}, TCase{{true, 2}, {14, 28}},
                           TCase{{false, -1}, {}}}) {
        SCOPED_TRACE(IntToStr(c.O.Format) + (c.O.Other ? " other" : ""));
        IEXLReportDMPtr intf;
        auto* rep = Made(intf, c.O, true);
        TXlsxFile book = Save(rep, "cover" + IntToStr(c.O.Format) + (c.O.Other ? "o" : ""));
        const TXlsxSheet& sheet = book.Sheet(0);
        EXPECT_EQ(sheet.RowBreaks, c.Breaks);
        EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
        if (c.O.Other) {
            // the blank stencil shows as a line to write the code on, never as the font's "$"
            EXPECT_EQ(CellText(sheet, "A1"), "______");
            EXPECT_EQ(CellText(sheet, "A2"), "");
            // The name stands in row 4 of the second envelope: 15+4=19 for size 0 and 14+4=18 for
            // size 2.
            EXPECT_EQ(CellText(sheet, "D" + IntToStr(c.Breaks[0] + 4)), "ЗАО «Логистик»");
        } else {
            // Row 10 is row 3 of the second envelope, 7+3. This also holds for the case without a
            // size, so the envelopes still take seven rows each when no breaks are written.
            EXPECT_EQ(CellText(sheet, "D10"), "ЗАО «Логистик»");
        }
    }
}
