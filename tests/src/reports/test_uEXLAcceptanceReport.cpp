// The card acceptance statement: one statement per client with its cards in hand, the name that
// replaces the client's own, the statement texts and a page break after every statement.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "reports/uEXLAcceptanceReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <map>

namespace {

// The cards of each client in the data set, by client ID, in record order.
std::map<int, std::vector<std::string>> CardsByClient(TDataSet* DS) {
    std::map<int, std::vector<std::string>> cards;
    for (DS->First(); !DS->Eof(); DS->Next())
        cards[DS->FieldByName("CLIENT_ID")->AsInteger()].push_back(DS->FieldByName("GR_NOMER")->AsString());
    return cards;
}

}  // namespace

class AcceptanceReportTest : public ReportsTest {
protected:
    TEXLAcceptanceReport* Made(IEXLReportDMPtr& Intf, const std::string& NewName = "") {
        auto* rep = Create<TEXLAcceptanceReport>();
        Intf = IEXLReportDMPtr(rep);
        rep->NameSystem = "Corvane";
        rep->NewClientName = NewName;
        rep->DateText = "26.12.2026";
        Prepare(rep, 1);
        return rep;
    }
    std::string Variable(const std::string& Name) {
        auto* pack = New<TOraPackage>(Form.get());
        pack->SetSession(Session);
        pack->SetPackageName("KV.PARAM_PACK");
        return pack->GetVariable(Name).AsString();
    }
};

TEST_F(AcceptanceReportTest, OneRecordPerCardInHandAndNoneForAClientWithoutCards) {
    // firm 106 holds no card any more
    Mark(1, {101, 102, 106});
    IEXLReportDMPtr intf;
    auto* rep = Made(intf);
    const auto cards = CardsByClient(rep->DS);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards.count(106), 0u);
    // 7826010003 is withdrawn; the others of firm 101 are listed by number
    const std::vector<std::string>& firm101 = cards.at(101);
    ASSERT_GE(firm101.size(), 3u);
    EXPECT_EQ(firm101[0], "7826010001");
    EXPECT_EQ(firm101[1], "7826010002");
    EXPECT_EQ(firm101[2], "7826010004");
    // the running numbers restart per client; the issuer's facts are on every record
    std::map<int, int> expected;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        const int id = rep->DS->FieldByName("CLIENT_ID")->AsInteger();
        EXPECT_EQ(rep->DS->FieldByName("ROWNUM")->AsInteger(), ++expected[id]);
        EXPECT_EQ(rep->DS->FieldByName("EMITENT_NAME")->AsString(), rep->FirmName);
        EXPECT_EQ(rep->DS->FieldByName("MGR_JOBTITLE")->AsString(), Variable("MGR_JOBTITLE"));
        EXPECT_EQ(rep->DS->FieldByName("MANAGER")->AsString(), Variable("MANAGER"));
    }
    EXPECT_FALSE(rep->FirmName.empty());
    EXPECT_FALSE(Variable("MANAGER").empty());
}

TEST_F(AcceptanceReportTest, ANewClientNameReplacesEveryNameUnlessItIsBlank) {
    Mark(1, {101, 102});
    struct TCase {
        std::string NewName;
        std::map<int, std::string> Names;
    };
    for (const TCase& c : {TCase{"", {{101, "ООО «Автотранс»"}, {102, "ЗАО «Логистик-Сервис»"}}},
                           TCase{"   ", {{101, "ООО «Автотранс»"}, {102, "ЗАО «Логистик-Сервис»"}}},
                           TCase{" ООО «Новое» ", {{101, " ООО «Новое» "}, {102, " ООО «Новое» "}}}}) {
        SCOPED_TRACE("[" + c.NewName + "]");
        IEXLReportDMPtr intf;
        auto* rep = Made(intf, c.NewName);
        std::map<int, std::string> names;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
            names[rep->DS->FieldByName("CLIENT_ID")->AsInteger()] = rep->DS->FieldByName("CLIENT_NAME")->AsString();
        EXPECT_EQ(names, c.Names);
    }
}

TEST_F(AcceptanceReportTest, TheStatementTextsComeFromTheOptionsAndTheResourceTexts) {
    Mark(1, {101});
    IEXLReportDMPtr intf;
    auto* rep = Create<TEXLAcceptanceReport>();
    intf = IEXLReportDMPtr(rep);
    rep->NameSystem = "Топливо+";
    rep->DateText = "\"____\"_______________        г.";
    Prepare(rep, 1);
    EXPECT_EQ(Dict(rep, "DateOf"), "\"____\"_______________        г.");
    EXPECT_EQ(Dict(rep, "StatementBody"), Format(std::string(rrstrStatementBody), {std::string("Топливо+")}));
    EXPECT_NE(Dict(rep, "StatementBody").find("Топливо+"), std::string::npos);
    const std::string sign = rrstrSignEncode;
    EXPECT_EQ(Dict(rep, "SignEncode"), Utf8Sub(sign, 0, Utf8Length(sign) - 1));
    EXPECT_EQ(Dict(rep, "FromDate"), "от");
    EXPECT_EQ(Dict(rep, "CardsTotal"), std::string(rrstrAllCard));
    EXPECT_EQ(Dict(rep, "SealHere"), std::string(rrstrSealHere));
}

TEST_F(AcceptanceReportTest, ASystemNameIsPrintedAsItIs) {
    Mark(1, {101});
    auto* rep = Create<TEXLAcceptanceReport>();
    IEXLReportDMPtr intf(rep);
    // the name is an argument, never a pattern: percent signs in it are printed as they are
    rep->NameSystem = "100% %s";
    Prepare(rep, 1);
    EXPECT_NE(Dict(rep, "StatementBody").find("100% %s"), std::string::npos);
}

TEST_F(AcceptanceReportTest, EveryStatementStartsOnANewPageOfTheSheet) {
    Mark(1, {101, 102, 106});
    IEXLReportDMPtr intf;
    auto* rep = Made(intf);
    const auto cards = CardsByClient(rep->DS);
    TXlsxFile book = Save(rep, "acceptance");
    const TXlsxSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.Name, "AcceptanceReport");
    EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
    // title row, then per client 7 header rows, a row per card and 6 footer rows
    std::vector<int> breaks;
    int last = 1;
    for (const auto& [id, list] : cards) {
        (void)id;
        last += 7 + static_cast<int>(list.size()) + 6;
        breaks.push_back(last);
    }
    EXPECT_EQ(sheet.RowBreaks, breaks);
    // the first statement: addressee, sender, the cards and their count
    EXPECT_EQ(CellText(sheet, "F3"), rep->FirmName);
    EXPECT_EQ(CellText(sheet, "F5"), "от ООО «Автотранс»");
    EXPECT_EQ(CellText(sheet, "A5"), std::string(rrstrOutGoingSmall) + " ______ от 26.12.2026");
    EXPECT_EQ(CellText(sheet, "C9"), "7826010001");
    const int n = static_cast<int>(cards.at(101).size());
    EXPECT_EQ(CellText(sheet, "B" + IntToStr(8 + n)), IntToStr(n));
    EXPECT_EQ(CellText(sheet, "B" + IntToStr(10 + n)),
              std::string(rrstrAllCard) + ": " + IntToStr(n) + " " + std::string(rrstrCountCards));
    // the second statement starts with its own addressee
    EXPECT_EQ(CellText(sheet, "F" + IntToStr(breaks[0] + 4)), "от ЗАО «Логистик-Сервис»");
}
