#pragma once
// Unit uEXLCardClientsOperations: the operations on the chosen clients' cards
// ("CardClientsOperations", with discounts "CardClientsOperations2"), by client, card and, with
// the holder history, card holder, with the client's rest at the start of the period and, on
// request, a table of totals by service and price with their VAT under the summary.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TdmEXLCardClientsOperations : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLCardClientsOperations)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CARD_CLIENT_OPERATIONS = nullptr;
    TOraStoredProc* ospClientBalance = nullptr;
    TOraStoredProc* ospGetMainMes = nullptr;
    // the services-total table: one row per service and price (band level 1), headings (0) and
    // totals (2) added at build time
    TClientDataSet* DS_2 = nullptr;
    // the heading and total rows before they join DS_2
    TClientDataSet* DS_SRV_BANDS = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FIsServicesTotal = false;   // the services-total table
    bool FIsClientContract = false;  // the contract text in the client rows
    bool FUseHolderHistory = false;  // the holder group, and P_USE_HOLDER_HISTORY
    bool FShowDiscount = false;      // the discount sheet and its sums
    bool FShowNDS = false;           // the VAT column of the services-total table
    bool FShowAddress = false;       // the POS name with its address, else the POS number alone
    int FOnlineTrnType = 0;          // P_ONLINE_TRN_TYPE; -1 when the main form hides its choice

    // the template range of the services-total line in the chosen layout
    std::string FServicesTotalRange;

    void Init() override;
    void BeforeFillDictionary() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    std::string GetMainMes();
    // One heading or total row of the services-total table; a number given as "" stays null.
    void AppendServiceBandRow(int ID_SERVICE, int BAND_LEVEL, const std::string& SERVICE, const std::string& AMOUNT,
                              const std::string& PRICE, const std::string& PRICE_ON_POS,
                              const std::string& AFTER_SUMPRICE_3, const std::string& AFTER_SUMPRICE_4,
                              const std::string& SUM_NDS, const std::string& DISCOUNT, const std::string& COST_ON_POS);
    // The columns of the detail row as the layout has them once the address column is out.
    std::string MarkerColumn() const { return FShowAddress ? "Z" : "Y"; }
    std::string AmountColumn() const;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    double ClientRest(TDBItem* Item);
    void AddToServicesTotal(TCustomOraQuery* Q, const Variant& SecondSum);
    void FormatFixedCells();
    void TakeOutAddressColumn();
    void BuildServicesRows();
    void LayOutServicesTable();
};

// The VAT part of a gross sum at a rate in percent.
long double VatFromGross(long double Sum, long double Rate);
