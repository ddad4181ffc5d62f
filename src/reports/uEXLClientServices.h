#pragma once
// Unit uEXLClientServices: the turnover of the chosen clients by service and price
// ("ClientServices"). Each client closes with one line per service (quantity and cost over all its
// prices), inserted into the client footer after the build; on request a table of all services by
// price ends the report.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <memory>
#include <string>
#include <vector>

class TdmEXLClientServices : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLClientServices)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // options, written by the main form
    bool ShowServiceTotals = false;
    bool FilterByCardGroups = false;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_SERVICES = nullptr;
    TEXLReport* ExlRep = nullptr;
    // per-client service totals; the table of services by price; its heading and total lines
    TClientDataSet* DS_SRV_TOTALS = nullptr;
    TClientDataSet* DS_2 = nullptr;
    TClientDataSet* DS_SRV_BANDS = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;
    void DataModuleDestroy(TObject* Sender) override;

    // The display name from the first "] " on, its blank kept; a name without one is kept whole.
    static std::string NameWithoutID(const std::string& DisplayName);

    // One heading or total line of the services table; an empty text leaves its field empty.
    void AppendServiceBand(int ServiceID, int BandLevel, const std::string& Name, const std::string& Amount,
                           const std::string& Price, const std::string& SumPrice);
    // The service lines of one client (the filtered DS_SRV_TOTALS) inserted from sheet row Row on;
    // the number of lines written (not capped at 255 as an 8-bit count would be).
    int WriteServiceTotals(TWorksheet* Sheet, int Row);

    // published handlers of the resource
    virtual void dmEXLClientServicesDestroy(TObject* Sender);
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // build state
    TEXLReportBand* FFooterBand = nullptr;
    std::unique_ptr<std::vector<int>> FFooterRows;
    int FClientCount = 0;
};
