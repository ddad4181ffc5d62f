/*
 * Builds the short card list: Init ties DS to the sheet SmallFormatCashsCardClnt, and FillData
 * adds one record per card returned by ospGET_CARD_INFO_SMALL. The two options act on the layout
 * and not on the data: ExlRepBeforeBuild adjusts the client header band before output, and
 * ExlRepAfterBuild removes the state columns from the finished sheet.
 */
#include "reports/uEXLSmallFormatCashsCardClnt.h"

#include "reports/uEXLCashsCardClient.h"

VCL_IMPLEMENT_CLASS(TEXLSmallFormatCashsCardClnt, TEXLBaseAmountRep,
                    TClassBuilder<TEXLSmallFormatCashsCardClnt>(m)
                        .Method("ExlRepBeforeBuild", &TEXLSmallFormatCashsCardClnt::ExlRepBeforeBuild)
                        .Method("ExlRepAfterBuild", &TEXLSmallFormatCashsCardClnt::ExlRepAfterBuild);)

void TEXLSmallFormatCashsCardClnt::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CARD_INFO_SMALL = ResourceComponent<TOraStoredProc>("ospGET_CARD_INFO_SMALL");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLSmallFormatCashsCardClnt::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("SmallFormatCashsCardClnt");
    TEXLBaseAmountRep::Init();
}

void TEXLSmallFormatCashsCardClnt::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1008));
}

TCustomOraQuery* TEXLSmallFormatCashsCardClnt::GetWorkQuery() { return ospGET_CARD_INFO_SMALL; }

void TEXLSmallFormatCashsCardClnt::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The contract text depends on the client alone, so it is worked out once and repeated in each
    // card row.
    const std::string contract = ClientContractText(Item);
    for (; !q->Eof(); q->Next())
        DS->AppendRecord({Item->GetID(), Item->Name, contract, q->FieldByName("GRAF_NUM")->AsString(),
                          q->FieldByName("OWNER")->AsString(), q->FieldByName("STATE")->AsString(),
                          q->FieldByName("DATE_STATE")->AsString()});
}

void TEXLSmallFormatCashsCardClnt::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // The band range has to be changed before the build, while the header rows are still to be
    // laid out.
    if (!FShowContract2) SetBandRange("GroupHeader1", "A8:I9");
}

void TEXLSmallFormatCashsCardClnt::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                    int /*LastColumn*/) {
    // The state values are in DS whatever the option says. The columns go only after the build,
    // because the deletion moves everything right of G two columns to the left.
    if (!FNeedForState) Sheet->Range("F:G").Delete(xlToLeft);
}
