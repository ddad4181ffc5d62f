/*
 * Merges the price rows of all chosen clients into one table keyed by the row number NUM_STR.
 * FillData runs once per client: a number not yet present is appended, a known one has its
 * quantities and money added and its price recalculated. The service names and the legend line
 * come from the functions shared with the per-client report. Before the build the template is
 * formatted at its full width, and then the groups without a service are deleted.
 */
#include "reports/EXLClientPriceTotalRep.h"

#include "excel/ExcelConst.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLClientPriceTotal, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientPriceTotal>(m)
                        .Method("ExlRepBeforeBuild", &TEXLClientPriceTotal::ExlRepBeforeBuild);)

void TEXLClientPriceTotal::Loaded() {
    TEXLBaseAmountRep::Loaded();
    // The members are bound by component name; Init, GetWorkQuery and BeforeFillDictionary use
    // these pointers without a check.
    ospGET_CLIENT_PRICE_TOTAL = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_PRICE_TOTAL");
    ospGET_ACTIVE_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_ACTIVE_SERVICES");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLClientPriceTotal::Init() {
    // The report object and its data set have to be connected before the inherited Init.
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientPriceTotal");
    TEXLBaseAmountRep::Init();
}

void TEXLClientPriceTotal::PrepareData() {
    // The bits have to be settled before the inherited call, which works from them.
    LegendSymbols = (LegendSymbols + TLegendSymbols{0}) - TLegendSymbols{1};
    TEXLBaseAmountRep::PrepareData();
}

void TEXLClientPriceTotal::Prepare() {
    TEXLBaseAmountRep::Prepare();
    // Written after the inherited Prepare, from the list that BeforeFillDictionary filled along
    // with the service count.
    WriteLeftOutServices(this, FLeftOut, 3);
}

void TEXLClientPriceTotal::BeforeFillDictionary() {
    TEXLBaseAmountRep::BeforeFillDictionary();
    FServiceCount = AddActiveServiceNames(this, ospGET_ACTIVE_SERVICES, FLeftOut);
}

void TEXLClientPriceTotal::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0xa04));
}

TCustomOraQuery* TEXLClientPriceTotal::GetWorkQuery() { return ospGET_CLIENT_PRICE_TOTAL; }

void TEXLClientPriceTotal::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string totalName = TranslateAplText(rrstr_ClientPriceTotalRow);
    for (q->First(); !q->Eof(); q->Next()) {
        const double num = q->FieldByName("NUM_STR")->AsFloat();
        double price[kClientPriceGroups], amount[kClientPriceGroups], money[kClientPriceGroups];
        bool empty[kClientPriceGroups];
        for (int i = 0; i < kClientPriceGroups; ++i) {
            const std::string n = IntToStr(i + 1);
            price[i] = q->FieldByName("PRICE_" + n)->AsFloat();
            amount[i] = q->FieldByName("AMOUNT_" + n)->AsFloat();
            money[i] = q->FieldByName("SUMPRICE_" + n)->AsFloat();
            // A group with three zeros counts as empty. It is stored as Null, not 0, so a later
            // client can tell an unused group from one that already has a price.
            empty[i] = price[i] == 0 && amount[i] == 0 && money[i] == 0;
        }
        // FindKey searches by the active index of DS, so that index has to start with the row
        // number.
        if (DS->FindKey({num})) {
            // the row of several clients adds their quantities and money up; its price is the
            // common price, or the average price where the clients' prices differ
            DS->Edit();
            for (int i = 0; i < kClientPriceGroups; ++i) {
                const std::string n = IntToStr(i + 1);
                if (!empty[i]) {
                    TField* p = DS->FieldByName("PRICE_" + n);
                    TField* a = DS->FieldByName("AMOUNT_" + n);
                    TField* s = DS->FieldByName("SUMPRICE_" + n);
                    // Taken before the fields are written: it tells whether an earlier row has
                    // already filled this group.
                    const bool had = !(p->IsNull() && a->IsNull() && s->IsNull());
                    const double newAmount = a->AsFloat() + amount[i], newMoney = s->AsFloat() + money[i];
                    // Ten units for 500 at price 50 joined by ten for 600 at price 60 give 20
                    // units for 1100, so the price becomes 55. Where the quantities cancel out to
                    // zero there is no average, and the price becomes Null. An equal price, or the
                    // first one in an unused group, is stored as it is.
                    if (had && p->AsFloat() != price[i])
                        p->SetValue(newAmount != 0 ? Variant(newMoney / newAmount) : Variant::Null());
                    else
                        p->SetAsFloat(price[i]);
                    a->SetAsFloat(newAmount);
                    s->SetAsFloat(newMoney);
                }
                const std::string period = q->FieldByName("PERIOD_" + n)->AsString();
                // A later period replaces the earlier one, but an empty period leaves it alone.
                if (!period.empty()) DS->FieldByName("PERIOD_" + n)->SetAsString(period);
            }
            // A row fed by a second client no longer belongs to one client, so it gets client 0
            // and the total caption. A repeated number of the same client keeps that client's
            // name.
            if (DS->FieldByName("ID_CLIENT")->AsFloat() != Item->GetID()) {
                DS->FieldByName("ID_CLIENT")->SetAsFloat(0);
                DS->FieldByName("NAME_CLIENT")->SetAsString(totalName);
            }
            DS->Post();
            continue;
        }
        // The order is positional and has to match the fields of DS: three leading values, ten
        // prices, ten quantities, ten sums and ten periods, 43 in all.
        std::vector<Variant> values{Item->GetID(), Item->Name, num};
        for (const double* v : {price, amount, money})
            for (int i = 0; i < kClientPriceGroups; ++i) values.push_back(empty[i] ? Variant::Null() : Variant(v[i]));
        for (int i = 1; i <= kClientPriceGroups; ++i) values.push_back(q->FieldByName("PERIOD_" + IntToStr(i))->AsString());
        DS->AppendRecord(values);
    }
}

std::string TEXLClientPriceTotal::DeletedColumns() const {
    if (FServiceCount >= kClientPriceGroups) return std::string();
    // Groups are four columns wide from E on. Nine services give column 5 + 36 = 41, so "AO:AR" is
    // deleted.
    return NumberToColumn(ColumnToNumber("E") + 4 * FServiceCount) + ":AR";
}

void TEXLClientPriceTotal::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // Within a group the period comes first, then quantity (format kind 1), price (2) and money
    // (3). Prices are formatted in row 13 only, because the footer rows 15 and 17 hold sums.
    SetRangeNumberFormat(Variant("G13;K13;O13;S13;W13;AA13;AE13;AI13;AM13;AQ13"), Variant(), 2);
    SetRangeNumberFormat(Variant("F13;F15;F17;J13;J15;J17;N13;N15;N17;R13;R15;R17"), Variant(), 1);
    SetRangeNumberFormat(Variant("V13;V15;V17;Z13;Z15;Z17;AD13;AD15;AD17"), Variant(), 1);
    SetRangeNumberFormat(Variant("AH13;AH15;AH17;AL13;AL15;AL17;AP13;AP15;AP17"), Variant(), 1);
    SetRangeNumberFormat(Variant("H13;H15;H17;L13;L15;L17;P13;P15;P17;T13;T15;T17"), Variant(), 3);
    SetRangeNumberFormat(Variant("X13;X15;X17;AB13;AB15;AB17;AF13;AF15;AF17"), Variant(), 3);
    SetRangeNumberFormat(Variant("AJ13;AJ15;AJ17;AN13;AN15;AN17;AR13;AR15;AR17"), Variant(), 3);
    const std::string r = DeletedColumns();
    // The deletion has to come after the formats, whose addresses belong to the full layout; what
    // stands to the right moves left into the gap.
    if (!r.empty()) ExlRep->TemplateSheet()->Range(r).Delete(xlToLeft);
}
