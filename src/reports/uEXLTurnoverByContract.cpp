/*
 * Lists the contracts of each client with the services under them, and keeps the footers from
 * adding up what must not be added. CreateItem packs the client and its group into the item key,
 * and FillData copies the group from there into each row of DS. The before-build handler then
 * scans DS to decide whether the group level stays and which clients and groups mix services. The
 * cell handler looks up those two sets, so they must be complete before the first footer is
 * written. The after-build handler only hides columns.
 */
#include "reports/uEXLTurnoverByContract.h"

#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <map>

VCL_IMPLEMENT_CLASS(TEXLTurnoverByContract, TEXLBaseAmountRep,
                    TClassBuilder<TEXLTurnoverByContract>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLTurnoverByContract::exlrptMainBeforeBuild)
                        .Method("exlrptMainSetCellValue", &TEXLTurnoverByContract::exlrptMainSetCellValue)
                        .Method("exlrptMainAfterBuild", &TEXLTurnoverByContract::exlrptMainAfterBuild);)

void TEXLTurnoverByContract::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetTurnoverByContract = ResourceComponent<TOraStoredProc>("ospGetTurnoverByContract");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLTurnoverByContract::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("TurnoverByContract");
}

void TEXLTurnoverByContract::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgCard, lgService, lgGroups, lgTotals, lgPricing, lgBalance});
}

TCustomOraQuery* TEXLTurnoverByContract::GetWorkQuery() { return ospGetTurnoverByContract; }

// The base class sets its parameters first and the two filters of this report are added after it.
// The contract kind goes to the procedure as the bare number 0 to 3.
void TEXLTurnoverByContract::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("PPREPAYMENT")->SetAsInteger(PrepaymentType);
    GetWorkQuery()->ParamByName("PWITHOUT_TRN")->SetAsInteger(WithoutTrn ? 1 : 0);
}

std::unique_ptr<TDBItem> TEXLTurnoverByContract::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    TField* id = ADataSet->FieldByName("ID");
    const std::string name = "[" + id->AsString() + "] " + ADataSet->FieldByName(NameField)->AsString();
    // Positions in this key matter: FillData reads the group ID from element 6 and the group name
    // from element 7, so new elements belong at the end. A client without a group gets ID 0, which
    // the before-build handler takes as ungrouped.
    const Variant key = VarArrayOf({id->AsInteger(), ADataSet->FieldByName("NAME")->AsString(),
                                    ADataSet->FieldByName("WHO")->AsInteger(), ADataSet->FieldByName("INN")->AsString(),
                                    ADataSet->FieldByName("ADRESS")->AsString(),
                                    ADataSet->FieldByName("DOGOVOR")->AsString(),
                                    ADataSet->FieldByName("id_group")->AsInteger(),
                                    ADataSet->FieldByName("name_group")->AsString()});
    std::unique_ptr<TDBItem> item = TDBItem::CreateNamed(key, name);
    item->Name = name;
    return item;
}

void TEXLTurnoverByContract::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // the contract's own sums stand on the first row of each run of its rows only
    std::string previous;
    for (; !q->Eof(); q->Next()) {
        const std::string guid = q->FieldByName("CONTRACT_GUID")->AsString();
        // A contract of 1000 with three services gives rows of 1000, 0 and 0, so a footer adds up
        // to 1000 and not 3000. This needs the rows of a contract to follow one another: in the
        // order A, B, A the sum of A would be counted twice.
        const bool first = guid != previous;
        auto contractSum = [&](const char* Field) { return first ? q->FieldByName(Field)->AsFloat() : 0.0; };
        auto number = [&](const char* Field) { return q->FieldByName(Field)->AsFloat(); };
        // The record is filled by position and has to match the field order of DS. The sums that
        // belong to the contract go through contractSum and the figures of the single service
        // through number.
        DS->AppendRecord({static_cast<int>(Item->GetID()), Item->Name, Item->Key[6], Item->Key[7],
                          q->FieldByName("CONTRACT_NUM")->AsString(), guid,
                          q->FieldByName("CONTRACT_DATE_BEGIN")->Value(), q->FieldByName("CONTRACT_DATE_END")->Value(),
                          contractSum("CONTRACT_SUM"), contractSum("CONTRACT_PAYMENT"), contractSum("PAYD_SUMM"),
                          number("ID_SERVICE"), q->FieldByName("SERVICE_NAME")->AsString(), number("OFP_PRICE"),
                          number("OFP_AMOUNT"), number("OFP_SUMM"), number("OFP_SUMM_SERVED"),
                          number("OFP_AMOUNT_SERVED"), number("OFP_SUMM_REST"), number("OFP_AMOUNT_REST"),
                          number("RLZ_AMOUNT"), number("RLZ_SUMM"), number("ALARM_DAY"), number("ALARM_WEEK"),
                          number("ALARM_MONTH"), contractSum("NOT_PAYMENT")});
        previous = guid;
    }
}

std::string TEXLTurnoverByContract::TypeOfContractsText() const {
    std::string kind;
    switch (PrepaymentType) {
        case 0: kind = TranslateAplText(rrstrContractTypeAll); break;
        case 1: kind = TranslateAplText(rrstrContractTypeNoPrp); break;
        case 2: kind = TranslateAplText(rrstrContractTypePrp); break;
        case 3: kind = TranslateAplText(rrstrContractTypeFullPrp); break;
        // A value outside 0 to 3 leaves the kind empty, so the caption ends after the colon.
        default: break;
    }
    return TranslateAplText(rrstrTypeOfContract) + ": " + kind;
}

void TEXLTurnoverByContract::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // Formats and formulas are changed while the template still has all its rows. Deleting the
    // group level comes later, because these addresses count the rows of the full template.
    SetRangeNumberFormat(Variant("G11:I11;G15:I15;G17:I17"), Variant(), 3);
    SetRangeNumberFormat(Variant("K13"), Variant(), 2);
    SetRangeNumberFormat(Variant("L13;L15;L17;N13;N15;N17;P13;P15;P17;R13;R15;R17;T13;U13;V13"), Variant(), 1);
    SetRangeNumberFormat(Variant("M13;M15;M17;O13;O15;O17;Q13;Q15;Q17;S13;S15;S17"), Variant(), 3);
    if (!ShowAmountTotal) {
        TWorksheet* templ = TemplateWorksheet("TEXLTurnoverByContract.exlrptMainBeforeBuild");
        // Without quantity totals the formulas of rows 15 and 17 are emptied in the template
        // itself, so the build has nothing to add up there. Row 13 and the cost columns between
        // these are left alone.
        for (const char* cell : {"L15", "N15", "P15", "R15", "L17", "N17", "P17", "R17"})
            templ->Range(cell).SetFormula("");
    }
    // The client-group level stays when any client was chosen through a group: one row of some
    // other client that came without a group must not remove it for all.
    bool grouped = false;
    // The loop ends at the first row with a group, so only a DS in which every ID_GROUP is 0 loses
    // the group level.
    for (DS->First(); !DS->Eof() && !grouped; DS->Next()) grouped = DS->FieldByName("ID_GROUP")->AsInteger() != 0;
    // litres of one fuel and of another (or pieces of goods) make no total: such a footer keeps its
    // costs and leaves its quantities out
    FMixedServiceClients.clear();
    FMixedServiceGroups.clear();
    std::map<int, int> clientService, groupService;
    auto note = [](std::map<int, int>& Seen, std::set<int>& Mixed, int Key, int Service) {
        // The first service seen for a key is remembered, and a later different one marks the key
        // as mixed. Services 1, 1, 2 mark it on the third row, while 1, 1, 1 never do. Clients
        // without a group share the key 0.
        const auto [it, added] = Seen.emplace(Key, Service);
        if (!added && it->second != Service) Mixed.insert(Key);
    };
    for (DS->First(); !DS->Eof(); DS->Next()) {
        // DS holds the service number as a floating value, so it is rounded to the nearest whole
        // number before the comparison and not cut off.
        const int service = static_cast<int>(std::lround(DS->FieldByName("ID_SERVICE")->AsFloat()));
        note(clientService, FMixedServiceClients, DS->FieldByName("CLN_ID")->AsInteger(), service);
        note(groupService, FMixedServiceGroups, DS->FieldByName("ID_GROUP")->AsInteger(), service);
    }
    DS->First();
    if (!grouped) DeleteGroup("GroupHeader1");
    AddFieldToDict("TypeOfContracts", TypeOfContractsText());
}

void TEXLTurnoverByContract::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                 int /*LastColumn*/) {
    // Width 0 hides the columns and keeps the letters of those to their right, so formulas and
    // addresses stay valid.
    if (!ShowContractPay) Sheet->Range("G1:I1").EntireColumn().SetColumnWidth(0);
    if (!ShowContractTotal) Sheet->Range("P1:Q1").EntireColumn().SetColumnWidth(0);
}

void TEXLTurnoverByContract::exlrptMainSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                    int /*ReportRow*/, int Column, Variant& Value) {
    if (Band == nullptr || Band->BandType() != xlrbtGroupFooter) return;
    // These four columns hold the quantities. The cost columns between them pass through
    // unchanged, since costs of different services may be added.
    if (Column != ColumnToNumber("L") && Column != ColumnToNumber("N") && Column != ColumnToNumber("P") &&
        Column != ColumnToNumber("R"))
        return;
    // a footer is served on the last record of its group
    const bool mixed = Band->GroupID() == 2   ? FMixedServiceClients.count(DS->FieldByName("CLN_ID")->AsInteger()) != 0
                       : Band->GroupID() == 1 ? FMixedServiceGroups.count(DS->FieldByName("ID_GROUP")->AsInteger()) != 0
                                              : false;
    if (mixed) Value = Variant("");
}
