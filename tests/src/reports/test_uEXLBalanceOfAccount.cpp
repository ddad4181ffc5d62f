// The account balances report: the client text with the exceeded threshold and the contacts, the
// highlighted names and header heights, the threshold columns, the marker formats, the legend
// lines it writes itself, and the switches and service list the server reads.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLBalanceOfAccount.h"

namespace {

std::string Tr(const TResString& S) { return TranslateAplText(S); }

}  // namespace

class BalanceOfAccountTest : public ReportsTest {
protected:
    TEXLBalanceOfAccount* Make(bool Contacts, bool Thresholds, bool StandIn = true) {
        auto* rep = Create<TEXLBalanceOfAccount>();
        if (StandIn) rep->stprocBalanceOfAccount->SetStoredProcName("KV.REPTEST.BALANCE_OF_ACCOUNT");
        rep->FShowContactInfo = Contacts;
        rep->FShowInfoThreshold = Thresholds;
        return rep;
    }
};

TEST_F(BalanceOfAccountTest, TheClientTextCarriesStatusAndContacts) {
    Mark(1, {101});
    const std::string caption = "[101] ООО «Автотранс»";
    const std::string phone = " " + AnsiLowerCase(Tr(rstr_ShortTelephone)) + ": ";
    for (bool contacts : {true, false}) {
        SCOPED_TRACE(contacts);
        auto* rep = Make(contacts, true);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const std::vector<std::string> expected =
            contacts ? std::vector<std::string>{caption + "\n" + Tr(rrstrExceededSP) + " \n" + Tr(rstrCFace) +
                                                    ": Гончаров Сергей" + phone + "111 " +
                                                    AnsiLowerCase(Tr(rstr_Fax)) + ": 222",
                                                // a blank contact person is left out, an empty telephone shown
                                                caption + "\n" + phone,
                                                caption + "\n" + Tr(rrstrExceededIT) + " "}
                     : std::vector<std::string>{caption, caption, caption};
        EXPECT_EQ(FieldTexts(rep->DS, "client"), expected);
        EXPECT_EQ(FieldTexts(rep->DS, "signal_status"), (std::vector<std::string>{"1", "0", "2"}));
        EXPECT_EQ(FieldTexts(rep->DS, "size_overdraft"), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(FieldTexts(rep->DS, "ml_alarm_barrier"), (std::vector<std::string>{"6", "6", "6"}));
        EXPECT_EQ(FieldTexts(rep->DS, "TEMP_CREDIT"), (std::vector<std::string>{"0", "0", "0"}));
        EXPECT_EQ(rep->stprocBalanceOfAccount->ParamByName("P_SHOW_CONTACT_INFO")->AsInteger(), contacts ? 1 : 0);
        // the legend lines of the report's own symbols
        EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), Tr(rrstrSymbols));
        EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), Tr(rrstr_smb_Client));
        EXPECT_EQ(Dict(rep, "SummaryDataInfo7"), Tr(rrstr_smb_InformThreshold));
        EXPECT_EQ(Dict(rep, "SummaryDataInfo8"), "");
    }
}

TEST_F(BalanceOfAccountTest, OptionsShapeTheSheet) {
    Mark(1, {101});
    struct TCase {
        bool Contacts, Thresholds;
    };
    for (const TCase& c : {TCase{true, true}, TCase{false, false}, TCase{true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.Contacts << c.Thresholds);
        auto* rep = Make(c.Contacts, c.Thresholds);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "balances");
        const TXlsxSheet& s = book.Sheet("BalanceOfAccount");
        // the client group follows the client text: three texts give three headers, one text one
        const std::vector<int> headers = RowsStartingWith(s, 2, "[101]");
        ASSERT_EQ(headers.size(), c.Contacts ? 3u : 1u);
        for (size_t i = 0; i < headers.size(); ++i) {
            const std::string b = "B" + std::to_string(headers[i]);
            const TXlsxFont& font = book.Format(*s.Cell(b)).Font;
            const bool exceeded = c.Contacts && i != 1;
            EXPECT_EQ(font.Bold && font.Color == "FFFF0000", exceeded) << b << " " << font.Color;
            if (!c.Contacts) {
                EXPECT_DOUBLE_EQ(s.Rows.at(headers[i]).Height, 14) << b;
            }
        }
        if (c.Contacts) {
            EXPECT_GT(s.Rows.at(headers[0]).Height, 14);
        }
        // the threshold columns H:M, or the temporary credit in H
        EXPECT_EQ(CellText(s, "H5"), c.Thresholds ? "Д, ИП" : Dict(rep, "resTempCredit"));
        EXPECT_EQ(CellText(s, "N5"), c.Thresholds ? Dict(rep, "resTempCredit") : "");
        // the marker column was cleared before the move
        for (const auto& [pos, cell] : s.Cells) {
            EXPECT_FALSE(pos.second == (c.Thresholds ? 15 : 9) && cell.HasValue) << pos.first << ":" << pos.second;
        }
        // service 1 takes the cost places from D to M, other services the amount places
        const int first = headers[0] + 1;
        const std::string last = c.Thresholds ? "M" : "G";
        EXPECT_EQ(NumberFormatOf(book, s, "D" + std::to_string(first)), rep->GetCostMask());
        EXPECT_EQ(NumberFormatOf(book, s, last + std::to_string(first)), rep->GetCostMask());
        const std::vector<int> fuel = RowsWith(s, 2, "S3");
        ASSERT_EQ(fuel.size(), 1u);
        EXPECT_EQ(NumberFormatOf(book, s, "D" + std::to_string(fuel[0])), rep->GetAmountMask());
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    }
}

TEST_F(BalanceOfAccountTest, TheServerDropsZeroRestsAndReadsTheServiceList) {
    // firm 106 has an account without operations, so its rest is 0
    Mark(1, {101, 106});
    for (bool notNull : {false, true}) {
        auto* rep = Make(false, true, false);
        IEXLReportDMPtr intf(rep);
        rep->FBalanceOfAccountRemainsNotNull = notNull;
        Prepare(rep, 1);
        EXPECT_EQ(rep->stprocBalanceOfAccount->ParamByName("P_ISNULLREMAINS")->AsInteger(), notNull ? 1 : 0);
        const std::vector<std::string> clients = FieldTexts(rep->DS, "client");
        EXPECT_EQ(std::count(clients.begin(), clients.end(), "[106] =СУММ(A1) Торговый дом"), notNull ? 0 : 1);
        // roubles, Аи-95 and the prepaid washes and oil
        EXPECT_EQ(std::count(clients.begin(), clients.end(), "[101] ООО «Автотранс»"), 4);
    }
    TOwned<TOraStoredProc> ins(New<TOraStoredProc>(nullptr));
    ins->SetSession(Session);
    ins->SetStoredProcName("KV.TEMPORARY_TABLES_PACK.INS_X$TEMP_ID");
    ins->ParamByName("P_TYPE")->SetAsString("BLNC_ACC_SECOND");
    ins->ParamByName("P_ID")->SetAsFloat(3);
    ins->ExecProc();
    auto* rep = Make(true, true, false);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "service_name"), std::vector<std::string>{"Аи-95"});
    EXPECT_EQ(FieldTexts(rep->DS, "id_service"), std::vector<std::string>{"3"});
}
