// The temporary credits: the client's own ID and name from the item, no period, the legend, the
// marker's places and the cleared marker.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLTemporaryCredits.h"

TEST_F(TurnoverReportsTest, TemporaryCreditsListsTheCreditsByClient) {
    Mark(1, {101, 102, 103});
    auto* rep = Create<TEXLTemporaryCredits>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // firm 103 has no temporary credit
    EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_ID"), (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_NAME"), (std::vector<std::string>{"ООО «Автотранс»", "ЗАО «Логистик-Сервис»"}));
    EXPECT_EQ(FieldTexts(rep->DS, "TEMP_CREDIT"), (std::vector<std::string>{"20000", "15000"}));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrSymbols));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
    EXPECT_EQ(rep->KeptGroups.Value(),
              (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgService, lgBalance}).Value());
    // the procedure takes no period
    const TParams* params = rep->ospTempCredits->Params();
    EXPECT_EQ(params->Count(), 3);

    const TXlsxFile book = Save(rep, "tempcredits");
    const TXlsxSheet& s = book.Sheet("TemporaryCredits");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client 101: header 8, row 9, footer 10; client 102: header 11, row 12
    EXPECT_EQ(CellText(s, "A8"), "[101] ООО «Автотранс»");
    EXPECT_EQ(CellText(s, "A11"), "[102] ЗАО «Логистик-Сервис»");
    EXPECT_EQ(CellText(s, "D9"), "20000");
    const std::string cost = NumberFormatOf(book, s, "D9");
    EXPECT_NE(cost, "General");
    EXPECT_EQ(NumberFormatOf(book, s, "D12"), cost);
    EXPECT_EQ(CellText(s, "G9"), "");
    EXPECT_EQ(CellText(s, "G12"), "");
}
