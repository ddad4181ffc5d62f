#pragma once
// Unit uEXLAmountActReport: the reconciliation act ("ComCheckAct"): per client the opening
// balance as debit and credit, the account movements of the period (optionally by month), the
// closing balance, the contract and the signing persons of both sides.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <utility>
#include <vector>

class TfrmEXLAmountActReport : public TEXLBaseAmountRep {
    VCL_CLASS(TfrmEXLAmountActReport)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetClientAct = nullptr;
    TOraStoredProc* ospGetJobMan = nullptr;
    TOraStoredProc* ospFirstPersons = nullptr;
    TOraStoredProc* ospGetClientContract = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool OnlyAccount = false;       // PONLYACCOUNT
    bool ServiceDetail = false;     // PSERVICE_DETAIL
    bool ByDocuments = false;       // PDOCUM
    bool UseBadOperations = false;  // P_USE_BUZZ_OP
    bool UseCorrections = false;    // PUSE_CORR
    bool ShowCardCredit = false;    // P_SHOW_CREDIT
    bool NotAdvPayInvoices = false; // P_NOT_ADVPAY_INV
    bool UseFcRest = false;         // P_USE_FC_REST

    void Init() override;
    void AddDictionaryFields() override;
    void SetTitle(const std::string& Value) override;
    void PrepareData() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    // Keys ID, NAME, WHO, INN, ADRESS, DOGOVOR, the name-field value, SIGN_PERSON; named by the
    // name-field value alone.
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The month name of a period text (YYYYMM): empty when it is no number or no month.
    static std::string MonthName(const std::string& SortPeriod);
    // The proxy phrase of the chief accountant, the date written "dd.mm.yyyy".
    static std::string ProxyText(const std::string& DocText, const std::string& Number, const std::string& DateValue);

    // published handlers of the resource
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    std::string FEmitentName;
    std::string FManagerPosition, FManagerName;
    int FDefaultSigner = 0;
    std::string FExtPosition, FExtName, FExtReason;
    // the client's name is longer than the issuer's
    bool FLongName = false;
    // cells whose long texts are split after the build: (result row, column letter)
    std::vector<std::pair<int, std::string>> FSplitCells;
};
