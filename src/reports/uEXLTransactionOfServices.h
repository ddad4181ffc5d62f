#pragma once
// Unit uEXLTransactionOfServices: the turnover of the chosen clients ("TransactionOfServices"):
// every service line of the period by client, currency and, sorted by service, by service; each
// currency closes with nine balance figures of the client fetched while the sheet is built, and on
// request a total by service over all clients follows the summary.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <array>
#include <string>

class TEXLTransactionOfServices : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLTransactionOfServices)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* stprocTransactionOfServices = nullptr;
    TOraStoredProc* stprocBalance = nullptr;
    TOraQuery* qryService = nullptr;
    // the service summary: one record per service over all clients of the run
    TClientDataSet* DS_2 = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool FNoService = false;       // no service lines, only the currency balances
    std::string FOrderBy;          // "DATEOF", "SERVICE" or empty: P_SORT and the band layout
    bool FServiceSummary = false;  // the total by service under the summary
    bool FShowImportID = false;    // the client caption carries the client's import ID
    int FOnlineTrnType = 0;        // P_ONLINE_TRN_TYPE; -1 when the main form hides its choice

    // the nine balance figures of the currency footer being written
    std::array<double, 9> FFooterBalances{};

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& Value);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    void FetchFooterBalances();
    void AddToServiceSummary(int Service, const std::string& Name, double Amount, double Discount, double Sum);
};
