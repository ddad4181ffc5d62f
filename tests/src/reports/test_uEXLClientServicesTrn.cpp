// The turnover by services: the client's name without the ID prefix, the legend with the client
// number line, the cost places of the cost column and the marker's places on the quantity.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientServicesTrn.h"

TEST(ClientServicesTrnName, DropsOnlyTheIDPrefix) {
    const std::pair<std::string, std::string> cases[] = {
        {"[101] ООО «Автотранс»", "ООО «Автотранс»"},
        {"[102] ООО «Альфа] Бета»", "ООО «Альфа] Бета»"},
        {"Без номера", "Без номера"},
        {"[7] ", ""},
        {"[7]без пробела", "[7]без пробела"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(TdmEXLClientServicesTrn::NameWithoutID(name), expected) << name;
}

TEST_F(TurnoverReportsTest, ClientServicesTrnFormatsQuantityByServiceAndCostAsCost) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TdmEXLClientServicesTrn>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CLIENT_SERVICES->SetStoredProcName("KV.TURNTEST.CLIENT_SERVICES");
    Prepare(rep, 1);
    // Client 102 is marked as well but yields no row.
    EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_NAME"), (std::vector<std::string>{"ООО «Автотранс»", "ООО «Автотранс»"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_SERVICE"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    // The expected text follows the report's own Mark, so the check holds for either value.
    const std::string signs = TranslateAplText(rep->Mark == 0 ? rrstr_smb_SignsOfValues2 : rrstr_smb_SignsOfValues1);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), signs + ";");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), TranslateAplText(rrstr_smb_FieldNumberOfClients));
    EXPECT_EQ(rep->KeptGroups.Value(),
              (TLabelGroups{0, lgCommon, lgSignatures, lgReportTotals, lgTotals, lgPricing}).Value());

    const TXlsxFile book = Save(rep, "services");
    const TXlsxSheet& s = book.Sheet("ClientServicesTrn");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowTexts(s, 8), (std::vector<std::string>{"101", "ООО «Автотранс»", "", "S1", "2.5", "100", "1"}));
    // Column E is the quantity: row 8 is service 1 and takes the cost format, row 9 is service 3
    // with the amount format. Column F has the cost format in both.
    const std::string cost = NumberFormatOf(book, s, "E8"), amount = NumberFormatOf(book, s, "E9");
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "F8"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "F9"), cost);
    EXPECT_EQ(CellText(s, "H8"), "");
    EXPECT_EQ(CellText(s, "H9"), "");
}

TEST_F(TurnoverReportsTest, ClientServicesTrnRunsOnTheDemoData) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmEXLClientServicesTrn>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const std::vector<std::string> ids = FieldTexts(rep->DS, "ID");
    // Guards front and back, which must not be called on an empty vector.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "101");
    EXPECT_EQ(ids.back(), "102");
}
