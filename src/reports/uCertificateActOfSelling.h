#pragma once
// Unit uCertificateActOfSelling: the acts of sale. Per client, one line per sale of the period
// with the client's details and the balances of its account in the main service; each client's
// footer lists its totals per service (a totals block written after the build). The three acts
// (TdmCertificateActOfSelling here, acts 2 and 3 in their own units) share one implementation
// that each act configures.

#include "FormReposit/uEXLBaseAmountRep.h"
#include "oracle/OraPackage.h"

#include <memory>
#include <string>
#include <vector>

class TEXLTotalOrderList;

// The body shared by the three acts of sale.
class TCertificateActOfSellingRep : public TEXLBaseAmountRep {
    VCL_CLASS(TCertificateActOfSellingRep)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    enum TAct { actFirst, actSecond, actThird };

    // options, written by the main form before Prepare
    bool PrintEmptyClients = false;  // a client without sales gets one placeholder line
    int UseAccountingNames = 0;      // 1: the accounting service names (sname)
    int IsRound = 0;                 // 1: money values rounded up to whole units
    int InnAsVatNumber = 0;          // 1: the tax-number label rrstrVATNumber, else rrstrUVATNumber
    int OnlyCurrentCards = 0;        // P_ONLYCURRENTCLIENTCARDS
    int IsBelar = 0;                 // P_IS_BELAR of the client details
    bool ShowCardHolder = false;
    bool ShowDiscountVat = false;
    int CalcDiscDiffTarif = 0;       // P_CALC_DISC_DIFF_TARIF
    bool ClientNewPage = false;      // each client's act on a page of its own

    // The totals blocks of the client footers; made by Prepare.
    TEXLTotalOrderList* TotalOrderList() const { return FTotalOrderList.get(); }
    const std::vector<int>& PageBreakRows() const { return FPageBreakRows; }

    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // R(x): with rounding, the value to the kopeck first and then up to the next whole unit away
    // from zero, so that a whole sum carrying a binary excess stays whole.
    static double RoundMoney(double Value, bool Round);
    // The digits of Value with leading zeros to at least Width digits (Width of at least 1).
    static void IntToStrZeroPad(uint32_t Value, uint32_t Width, std::string& Text);

    // published handlers of the resources
    void DataModuleDestroy(TObject* Sender) override;
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

protected:
    // components, bound by each act's Loaded
    TOraStoredProc* FWorkProc = nullptr;
    TOraStoredProc* FMainServiceProc = nullptr;
    TOraStoredProc* FInfOfClientProc = nullptr;
    TOraStoredProc* FGetConfigProc = nullptr;
    TOraStoredProc* FBalanceProc = nullptr;
    TClientDataSet* FServices = nullptr;
    TEXLReport* FReport = nullptr;

    virtual TAct Act() const { return actFirst; }
    // The footer phrase of act 3.
    virtual std::string AddedInformation() const { return std::string(); }

    void InitAct();
    int ShowNds();
    void CreateTotalOrderList(const std::string& Range);
    void TotalOrderFilter(TEXLTotalOrderList* Sender, const std::string& TemplRange, int& Count,
                          const std::string& Range);

    // Read once per build, in OnBeforeBuild: the report language and SHOW_NDS.
    int FRepLang = 0;
    int FShowNds = 0;

private:
    std::unique_ptr<TEXLTotalOrderList> FTotalOrderList;
    std::vector<int> FPageBreakRows;
    double FFilterClient = 0;

    void AddServiceTotal(double ClientId, TCustomOraQuery* Q, const std::string& ServiceName, double Vat, double Sum,
                         double Disc, double DVat);
    std::string ReportDate(bool ShortYear) const;
};

// The act of sale (sheet by VAT display and rounding, English captions by report language).
class TdmCertificateActOfSelling : public TCertificateActOfSellingRep {
    VCL_CLASS(TdmCertificateActOfSelling)
    using TCertificateActOfSellingRep::TCertificateActOfSellingRep;

    // components of the resource
    TOraStoredProc* stprocCertificateActOfSelling = nullptr;
    TOraStoredProc* stprocMainService = nullptr;
    TOraStoredProc* stprocInfOfClient = nullptr;
    TOraStoredProc* stprocGetConfig = nullptr;
    TOraStoredProc* stprocBalanceOfClient = nullptr;
    TOraPackage* pckLANG_PACK = nullptr;
    TClientDataSet* cldsService = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void Prepare() override;
    virtual void exlrptMainSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& Value);
    void exlrptMainBeforeBuild(TObject* Sender) override;

    void Loaded() override;

protected:
    TAct Act() const override { return actFirst; }
};
