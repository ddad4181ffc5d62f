/*
 * Reports balances and the latest notice at a chosen moment, one sheet row per client. SetParams
 * passes the client and the moment to the stored procedure, FillData turns its first row, or the
 * lack of one, into a DS record, and the before-build handler adds the date caption. All steps
 * reach the procedure through GetspProc, so parameters and results belong to the same object.
 */
#include "reports/uEXLAmountBalLastNotice.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"

VCL_IMPLEMENT_CLASS(TEXLAmountBalLastNotice, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountBalLastNotice>(m).Method("ExlRepBeforeBuild",
                                                                     &TEXLAmountBalLastNotice::ExlRepBeforeBuild);)

void TEXLAmountBalLastNotice::Loaded() {
    TEXLBaseAmountRep::Loaded();
    spGetBalanceAndLastNotice = ResourceComponent<TOraStoredProc>("spGetBalanceAndLastNotice");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountBalLastNotice::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("BalanceAndLastNotice");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountBalLastNotice::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgService, lgReportTotals, lgTotals, lgPricing,
                                             lgBalance, lgAccounting});
}

void TEXLAmountBalLastNotice::PrepareData() {
    // the client symbol line of the legend
    LegendSymbols.Include(8);
    // Symbol 8 has to be in the set before the base prepares the data, which is why the base call
    // comes last.
    TEXLBaseAmountRep::PrepareData();
}

TOraStoredProc* TEXLAmountBalLastNotice::GetspProc() { return spGetBalanceAndLastNotice; }

void TEXLAmountBalLastNotice::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    // Key[0] and Key[2] of the item supply the client and its kind. The moment comes from the
    // option and not from the report period.
    TOraStoredProc* p = GetspProc();
    p->ParamByName("PID_CLIENT")->SetAsFloat(Item->Key[0].AsDouble());
    p->ParamByName("PWHO")->SetAsFloat(Item->Key[2].AsDouble());
    p->ParamByName("P_DATE_OF")->SetAsDateTime(NoticeDate);
    // the standard parameters follow and give the procedure the client kind as PWHO
    TEXLBaseAmountRep::SetParams(Item, Query);
}

void TEXLAmountBalLastNotice::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TOraStoredProc* p = GetspProc();
    // The procedure may already be open at this point; opening it just when needed avoids a second
    // run.
    if (!p->Active()) p->Open();
    // one row per client: its balances and last notice, or zeros and empty texts without them
    const bool hasRow = !p->Eof();
    auto number = [&](const char* Name) { return hasRow ? p->FieldByName(Name)->AsFloat() : 0.0; };
    auto text = [&](const char* Name) { return hasRow ? p->FieldByName(Name)->AsString() : std::string(); };
    std::string created;
    // A missing creation date gives an empty cell; converting the null would print a date that no
    // notice has.
    if (hasRow && !p->FieldByName("DATE_CREATE")->IsNull())
        created = DateTimeToStr(p->FieldByName("DATE_CREATE")->AsDateTime());
    // Values go in by position, so their order must match the field order of DS.
    DS->AppendRecord({Item->Name, number("ACC_BLN"), number("CRD_BLN"), number("SUM_BLN"), created, text("SOSTOYANIE"),
                      text("ADDRESSAT"), text("COMMENTARY"), text("PRIMECHANIE"), text("REASON")});
}

void TEXLAmountBalLastNotice::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("C9:E9;C11:E11"), Variant(), 3);
    AddFieldToDict("DateCaption", TranslateAplText(rrstrOnDate) + " " + DateTimeToStr(NoticeDate));
}
