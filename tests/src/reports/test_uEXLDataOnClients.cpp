// The client data report: the kinds kept by their flags, blank values dropped, the card lines
// under one caption, the client text from the client's own name, the contract setting sent to the
// server, and the sheet.

#include "ReportsFixture.h"

#include "libs/ZozODUded.h"
#include "reports/uEXLDataOnClients.h"
#include "win/IniFiles.h"

TEST_F(ReportsTest, DataOnClientsKeepsTheTickedKindsAndNumbersTheCardLines) {
    struct TCase {
        const char* Name;
        bool NotEmpty;
        std::vector<int> Off;  // kinds switched off
        std::vector<std::string> Captions, Infos;
    };
    const TCase cases[] = {
        // kinds 0 and 15 never show; a blank card is dropped and does not take the caption
        {"not empty", true, {}, {"Name :", "Card :", "", ""}, {"Full name", "0001", "0002", "0003"}},
        {"with blanks", false, {},
         {"Name :", "Face :", "Phone :", "Card :", "", "", ""},
         {"Full name", "   ", "", "  ", "0001", "0002", "0003"}},
        {"no cards", true, {14}, {"Name :"}, {"Full name"}},
        {"nothing", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, {}},
    };
    Mark(1, {101});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* rep = Create<TEXLDataOnClients>();
        IEXLReportDMPtr intf(rep);
        rep->stprocGetDataOnClients->SetStoredProcName("KV.REPTEST.DATA_ON_CLIENTS");
        for (int k = 1; k <= 14; ++k) rep->FInfoKinds[k] = true;
        for (int k : c.Off) rep->FInfoKinds[k] = false;
        rep->FNotEmpty = c.NotEmpty;
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "name_info"), c.Captions);
        EXPECT_EQ(FieldTexts(rep->DS, "info"), c.Infos);
        EXPECT_EQ(rep->IsEmpty(), c.Captions.empty());
        if (!c.NotEmpty) {
            rep->DS->Locate("name_info", "Phone :", {});
            EXPECT_TRUE(rep->DS->FieldByName("info")->IsNull()) << "a null value stays null";
        }
    }
}

TEST_F(ReportsTest, DataOnClientsNamesTheFieldsAfterTheirKinds) {
    auto* rep = Create<TEXLDataOnClients>();
    IEXLReportDMPtr intf(rep);
    rep->FClientFullName = false;
    rep->FClientCard = false;
    EXPECT_FALSE(rep->FInfoKinds[1]);
    EXPECT_FALSE(rep->FInfoKinds[14]);
    EXPECT_TRUE(rep->FInfoKinds[13]);
}

TEST_F(ReportsTest, DataOnClientsTextsAndContractSetting) {
    // the items take the names for reports; the client text keeps the client's own name
    SetHostParam("USE_NAME_FOR_REPORT", true);
    Mark(1, {101});
    for (bool contractType : {false, true}) {
        SCOPED_TRACE(contractType);
        TIniFile(Path("Settings.ini")).WriteBool("FACT_SETTINGS", "PrintContractType", contractType);
        auto* rep = Create<TEXLDataOnClients>();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->stprocGetDataOnClients->ParamByName("P_PRINT_CONTRACT_TYPE")->AsString(),
                  contractType ? "1" : "0");
        for (const std::string& client : FieldTexts(rep->DS, "client")) EXPECT_EQ(client, "[101] ООО «Автотранс»");
        const std::vector<std::string> captions = FieldTexts(rep->DS, "name_info");
        const std::vector<std::string> infos = FieldTexts(rep->DS, "info");
        // firm 101 has a base and a fixed-price contract; the plain line is the base contract
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Договор :"), contractType ? 2 : 1);
        const long contractLines = std::count_if(infos.begin(), infos.end(), [](const std::string& i) {
            return i.rfind("57-101/", 0) == 0;
        });
        EXPECT_EQ(contractLines, contractType ? 2 : 1);
        EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                                [](const std::string& i) { return i.find("(фиксированная цена)") != std::string::npos; }),
                  contractType ? 1 : 0);
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Карта :"), 1);
    }
}

TEST_F(ReportsTest, DataOnClientsWritesOneBlockPerClient) {
    Mark(1, {101, 102, 107});
    auto* rep = Create<TEXLDataOnClients>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "clientdata");
    const TXlsxSheet& s = book.Sheet("DataOnClients");
    const std::vector<int> headers = RowsStartingWith(s, 1, "[");
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(CellText(s, "A5"), "[101] ООО «Автотранс»");
    EXPECT_EQ(CellText(s, "A6"), "Название для отчета :");
    EXPECT_EQ(CellText(s, "C6"), "Общество с ограниченной ответственностью «Автотранс»");
    // firm 107 has no cards, no telephone and no bank: with blanks dropped only its filled lines
    std::vector<std::string> last;
    for (int row = headers[2] + 1; !CellText(s, "A" + std::to_string(row)).empty(); ++row)
        last.push_back(CellText(s, "A" + std::to_string(row)));
    EXPECT_EQ(last, (std::vector<std::string>{"Название для отчета :", "ИНН :", "КПП :", "Адрес :"}));
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
}
