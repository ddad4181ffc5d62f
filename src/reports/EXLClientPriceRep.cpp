/*
 * Fills and lays out the sheet of client sales by price, with ten fixed groups of service columns.
 * The active services are read first: their names go into the dictionary, their count decides
 * which groups are hidden, and those past the tenth are named in a legend line. FillData then
 * turns each row of the work query into one record with totals, and ExlRepBeforeBuild formats the
 * template and hides the surplus groups. The two free functions also serve the report of all
 * clients together.
 */
#include "reports/EXLClientPriceRep.h"

#include "libs/Ucomrepresources.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

// The handler is registered under a text name by which the resource refers to it, so the two names
// have to stay equal.
VCL_IMPLEMENT_CLASS(TEXLClientPrice, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientPrice>(m).Method("ExlRepBeforeBuild", &TEXLClientPrice::ExlRepBeforeBuild);)

int AddActiveServiceNames(TEXLBaseAmountRep* Rep, TOraStoredProc* Services, std::vector<std::string>& LeftOut) {
    int count = 0;
    LeftOut.clear();
    Services->Open();
    // The ID column is optional, hence FindField, which answers null when there is none; NAME is
    // required.
    TField* id = Services->FindField("ID");
    for (Services->First(); !Services->Eof(); Services->Next()) {
        ++count;
        std::string name = Services->FieldByName("NAME")->AsString();
        // a service without a name is still told apart from its neighbours
        if (Trim(name).empty()) name = "[" + (id != nullptr ? id->AsString() : IntToStr(count)) + "]";
        // Every name gets its field, those past the groups included: twelve services fill
        // NAME_SERVICE_1 to NAME_SERVICE_12, and the last two also go into LeftOut.
        Rep->AddFieldToDict("NAME_SERVICE_" + IntToStr(count), name);
        if (count > kClientPriceGroups) LeftOut.push_back(name);
    }
    Services->Close();
    return count;
}

void WriteLeftOutServices(TEXLBaseAmountRep* Rep, const std::vector<std::string>& LeftOut, int Line) {
    // With nothing left out the legend line keeps whatever it held.
    if (LeftOut.empty()) return;
    std::string names;
    for (const std::string& n : LeftOut) names += (names.empty() ? "" : ", ") + n;
    Rep->SetSummaryDataInfo(Format(TranslateAplText(rrstr_fmt_ServicesLeftOut), {kClientPriceGroups, names}), Line);
}

void TEXLClientPrice::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_PRICE = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_PRICE");
    ospGET_ACTIVE_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_ACTIVE_SERVICES");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLClientPrice::Init() {
    // The report object and its data set are connected before the inherited Init runs.
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientPrice");
    TEXLBaseAmountRep::Init();
}

void TEXLClientPrice::PrepareData() {
    // The bits are changed before the inherited call because the legend is written from them
    // there. Bit 0 is forced on and bit 1 off, whatever was set before; the other bits are kept.
    LegendSymbols = (LegendSymbols + TLegendSymbols{0}) - TLegendSymbols{1};
    TEXLBaseAmountRep::PrepareData();
}

void TEXLClientPrice::Prepare() {
    TEXLBaseAmountRep::Prepare();
    WriteLeftOutServices(this, FLeftOut, 3);
}

void TEXLClientPrice::BeforeFillDictionary() {
    TEXLBaseAmountRep::BeforeFillDictionary();
    FServiceCount = AddActiveServiceNames(this, ospGET_ACTIVE_SERVICES, FLeftOut);
}

void TEXLClientPrice::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0xa04));
}

TCustomOraQuery* TEXLClientPrice::GetWorkQuery() { return ospGET_CLIENT_PRICE; }

void TEXLClientPrice::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (q->First(); !q->Eof(); q->Next()) {
        // AppendRecord assigns by position, so this order has to match the fields of DS: four
        // leading values, ten prices, ten quantities, ten sums and two totals, 36 in all.
        std::vector<Variant> values{Item->GetID(), Item->Name, q->FieldByName("DATE_OF")->AsString(),
                                    q->FieldByName("NUM_STR")->AsFloat()};
        for (const char* kind : {"PRICE_", "AMOUNT_", "SUMPRICE_"})
            for (int i = 1; i <= kClientPriceGroups; ++i) values.push_back(q->FieldByName(kind + IntToStr(i))->AsFloat());
        // The two totals start at zero; the loop below adds the ten groups into the record just
        // appended, which is still the current one.
        values.push_back(0.0);
        values.push_back(0.0);
        DS->AppendRecord(values);
        for (int i = 1; i <= kClientPriceGroups; ++i) {
            DS->Edit();
            TField* amount = DS->FieldByName("TOTAL_AMOUNT");
            amount->SetAsFloat(amount->AsFloat() + q->FieldByName("AMOUNT_" + IntToStr(i))->AsFloat());
            TField* money = DS->FieldByName("TOTAL_SUMPRICE");
            money->SetAsFloat(money->AsFloat() + q->FieldByName("SUMPRICE_" + IntToStr(i))->AsFloat());
            DS->Post();
        }
    }
}

std::string TEXLClientPrice::HiddenColumns() const {
    if (FServiceCount >= kClientPriceGroups) return std::string();
    // Each group is three columns wide and the first starts at F. Nine services give column 6 + 27
    // = 33, so "AG:AI" is hidden; no service at all gives "F:AI".
    return NumberToColumn(ColumnToNumber("F") + 3 * FServiceCount) + ":AI";
}

void TEXLClientPrice::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // Format kind 1 goes to quantities, 2 to prices and 3 to money. Prices are formatted in the
    // detail row 13 alone, as the footer rows 15 and 18 hold sums.
    SetRangeNumberFormat(Variant("AJ13;AJ18"), Variant(), 1);
    SetRangeNumberFormat(Variant("AK13;AK18"), Variant(), 3);
    SetRangeNumberFormat(Variant("G13;J13;M13;P13;S13;V13;Y13;AB13;AE13;AH13"), Variant(), 2);
    SetRangeNumberFormat(Variant("I13;I18;L13;L18;O13;O18;R13;R18;U13;U18;X13;X18;AA13;AA18;AD13;AD18;AG13;AG18"),
                         Variant(), 1);
    // the first column of group 1 is a quantity like that of every other group
    SetRangeNumberFormat(Variant("F13;F18"), Variant(), 1);
    SetRangeNumberFormat(Variant("H13;H18;K13;K18"), Variant(), 3);
    SetRangeNumberFormat(Variant("N13;N18;Q13;Q18;T13;T18"), Variant(), 3);
    SetRangeNumberFormat(Variant("W13;W18;Z13;Z18;AC13;AC18"), Variant(), 3);
    SetRangeNumberFormat(Variant("AF13;AF18;AI13;AI18"), Variant(), 3);
    // the client footer sums the same quantities and money as the rows above it and the report total
    SetRangeNumberFormat(Variant("F15;I15;L15;O15;R15;U15;X15;AA15;AD15;AG15;AJ15"), Variant(), 1);
    SetRangeNumberFormat(Variant("H15;K15;N15;Q15;T15;W15;Z15;AC15;AF15;AI15;AK15"), Variant(), 3);

    const std::string r = HiddenColumns();
    if (r.empty()) return;
    TWorksheet* templ = ExlRep->TemplateSheet();
    // The surplus cells are emptied and narrowed to nothing rather than deleted, so the total
    // columns AJ and AK keep the addresses used above. The result sheet gets the same width, since
    // both sheets have to agree.
    templ->Range(r).SetFormulaR1C1(Variant(""));
    templ->Range(r).SetColumnWidth(0);
    ExlRep->ResultSheet()->Range(r).SetColumnWidth(0);
}
