/*
 * Builds the account turnover sheet with a variable number of service columns. The services are
 * read once while the dictionary is filled, which yields both their captions and their count. Each
 * client's query rows are then copied to the data set with all ten pairs, whether or not the
 * services exist. Just before the build the count decides which template columns are cut away, so
 * the dictionary must be filled first.
 */
#include "reports/uEXLAccount.h"

VCL_IMPLEMENT_CLASS(TEXLAccount, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAccount>(m).Method("EXLRptMainBeforeBuild", &TEXLAccount::EXLRptMainBeforeBuild);)

namespace {

// The detail band "MasterData" in the run-time band list.
constexpr int kDetailBandPosition = 2;
// The first column of service 1's pair and the last column of the ten pairs.
constexpr const char* kFirstServiceColumn = "F";
// F to Y is 20 columns, two for each of the cMaxServices pairs; a change to the template's pairs
// must change all three together.
constexpr const char* kLastServiceColumn = "Y";

}  // namespace

void TEXLAccount::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_TRN_ACCOUNT = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_TRN_ACCOUNT");
    ospGET_ACTIVE_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_ACTIVE_SERVICES");
    EXLRptMain = ResourceComponent<TEXLReport>("EXLRptMain");
}

void TEXLAccount::Init() {
    EXLReport = EXLRptMain;
    TEXLBaseAmountRep::Init();
    EXLRptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
}

void TEXLAccount::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1E00));
}

// Restarts the count and fits the template to FDetail before the services are read. Captions are
// numbered from 1 in the order the procedure returns them, so NAME_SERVICE_1 belongs to the first
// pair.
void TEXLAccount::BeforeFillDictionary() {
    FServiceCount = 0;
    if (FDetail) {
        EXLRptMain->SetTemplSheet("Account");
    } else {
        EXLRptMain->SetTemplSheet("AccountShort");
        // Each client shows its header and footer only.
        delete EXLRptMain->Bands()->Items(kDetailBandPosition);
    }
    TEXLBaseAmountRep::BeforeFillDictionary();
    ospGET_ACTIVE_SERVICES->Open();
    for (; !ospGET_ACTIVE_SERVICES->Eof(); ospGET_ACTIVE_SERVICES->Next()) {
        ++FServiceCount;
        AddFieldToDict("NAME_SERVICE_" + IntToStr(FServiceCount), ospGET_ACTIVE_SERVICES->FieldByName("NAME")->AsString());
    }
    ospGET_ACTIVE_SERVICES->Close();
}

TCustomOraQuery* TEXLAccount::GetWorkQuery() {
    return ospGET_CLIENT_TRN_ACCOUNT;
}

void TEXLAccount::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("p_with_account_correct")->SetAsFloat(FWithAccountCorrectTA ? 1 : 0);
}

void TEXLAccount::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    if (q->IsEmpty()) return;
    for (; !q->Eof(); q->Next()) {
        // AppendRecord assigns by position, so this order must match the fields of DS: key, name,
        // date, the ten AMOUNT_L values, then the ten AMOUNT_ values.
        std::vector<Variant> values = {Item->Key[0], Item->Name, q->FieldByName("DATE_OF")->AsDateTime()};
        for (int n = 1; n <= cMaxServices; ++n) values.push_back(q->FieldByName("AMOUNT_L" + IntToStr(n))->AsFloat());
        for (int n = 1; n <= cMaxServices; ++n) values.push_back(q->FieldByName("AMOUNT_" + IntToStr(n))->AsFloat());
        DS->AppendRecord(values);
    }
}

void TEXLAccount::EXLRptMainBeforeBuild(TObject* /*Sender*/) {
    // Service 1's pair takes the cost places, the others the amount places.
    if (FDetail) {
        SetRangeNumberFormat(Variant("F13:G13"), Variant(), 3);
        SetRangeNumberFormat(Variant("H13:Y13"), Variant(), 1);
    }
    SetRangeNumberFormat(Variant("F15:G15"), Variant(), 3);
    SetRangeNumberFormat(Variant("H15:Y15"), Variant(), 1);
    SetRangeNumberFormat(Variant("F17:G17"), Variant(), 3);
    SetRangeNumberFormat(Variant("H17:Y17"), Variant(), 1);
    // With 3 services the first spare column is F plus 6, so L:Y is deleted. With ten or more
    // nothing is spare and the range would start beyond Y. The number formats above are set first
    // because their addresses refer to the uncut template.
    if (FServiceCount < cMaxServices) {
        const std::string first = NumberToColumn(ColumnToNumber(kFirstServiceColumn) + 2 * FServiceCount);
        EXLRptMain->TemplateSheet()->Range(first + ":" + kLastServiceColumn).Delete(xlToLeft);
    }
}
