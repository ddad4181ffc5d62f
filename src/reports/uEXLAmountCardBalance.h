#pragma once
// Unit uEXLAmountCardBalance: the card turnover of the chosen clients ("AmountCardBalance", or
// "CardBalance" for quantities only): the transactions card by card and purse by purse, the cards
// without transactions, and footers with the totals per purse and scheme, per purse currency, per
// card holder, per client and per service, written cell by cell while the sheet is built.

#include "FormReposit/uEXLBaseAmountRep.h"
#include "reports/uEXLAmountCardBalance_CellParam.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class TDBItemList;

// One service of the service list of a client: the purse currencies the client's rows used.
struct TClientServiceEntry {
    double ID = 0;
    std::string Name;
    bool Used = false;
};

class TEXLAmountCardBalance : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountCardBalance)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TClientDataSet* DS_2 = nullptr;
    TClientDataSet* DS_OneCardItog = nullptr;
    TClientDataSet* DS_AllCardItog = nullptr;
    TClientDataSet* DS_HolderItog = nullptr;
    TClientDataSet* DS_ClientItog = nullptr;
    TClientDataSet* DS_CashSrv_Itog = nullptr;
    TClientDataSet* cdsAllCardService = nullptr;
    TOraStoredProc* SP_Balance = nullptr;
    TOraStoredProc* SPOneCardBalance = nullptr;
    TOraStoredProc* SP_Outtrn_Card = nullptr;
    TOraStoredProc* SP_Itog = nullptr;
    TOraStoredProc* stprocSetParam = nullptr;
    TOraStoredProc* ospGetClientContract = nullptr;
    TOraStoredProc* SP_Cl_Itog = nullptr;
    TOraStoredProc* SP_get_op_clientcard = nullptr;
    TOraStoredProc* ospMainService = nullptr;
    TOraStoredProc* stprocEmitentInfo = nullptr;
    TOraQuery* OraQuery1 = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FSelCards = false;
    TDBItemList* FCardsList = nullptr;  // the form's list; not owned
    bool FDetail = false;
    bool FClientItog = false;
    bool FCardsNotTrn = false;
    bool FTrnByProcessDate = false;
    bool FClientNewPage = false;
    bool FCashSRVItog = false;
    bool FServiceSummary = false;
    bool FOnlyAmount = false;
    bool FZeroDiscount = true;
    bool FCashSort = false;
    bool FPOSAddress = false;
    bool FSeparateFixPrice = false;
    bool FUseHistoryHolder = false;
    bool FShowContract = false;
    bool FUseIBSTrn = false;
    int FTypePOS = 2;
    bool FGroupByHolder = false;
    bool FSortClientsByName = false;
    bool FCalcLSKDiscont = false;
    bool FShowPOSPrice = false;
    bool FShowPercentComp = false;
    bool FShowSigners = false;
    bool FShowNullBalances = false;
    int FOnlineTrnType = 0;
    bool FShowVirtCoupons = false;

    // run-time state
    int FOrdClient = 0;
    std::vector<std::vector<TClientServiceEntry>> FClientServices;
    bool FHasDiscount = false;
    // Output rows the build hides; grows with the sheet.
    std::vector<uint8_t> FRowFlags;
    std::vector<int> FPageBreakRows;
    int FClientFooterLastRow = 221;
    // Names of currency 1 and of service 1 in the totals.
    std::string FCardCurrency1, FHolderCurrency1, FClientCurrency1, FCardServiceName1, FAllCardServiceName1;
    // Output cells (A1 names) of the lines of currency 1 and of service 1 in the last build.
    std::vector<std::string> FHolderCurrency1Cells, FClientCurrency1Cells, FCardCurrency1Cells, FCardService1Cells,
        FAllCardService1Cells;

    void Init() override;
    void Done() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void CountItem(TDBItem* Item) override;

    // the per-client step
    void LoadClientTransactions(TDBItem* Item);
    void LoadSelectedCardTransactions(TDBItem* Item);
    void LoadCardsWithoutTransactions(TDBItem* Item);
    void CopyTransactions(TDataSet* Source, TDBItem* Item, bool CurrentRowOnly);
    std::string GetClientContract(int ClientID, int ClientKind, TDateTime Begin, TDateTime End);
    void ExecCardBalance(TDataSet* Set, double ClientID);
    void ExecCardBalanceUnconfirmed(TDataSet* Set, double ClientID);
    bool HasCardBalance(TDataSet* Set, double ClientID);

    // totals
    void CollectCardTotals(TDBItem* Item);
    void CollectCurrencyTotals(TDBItem* Item);
    void CollectHolderTotals(TDBItem* Item);
    void CollectClientTotals(TDBItem* Item);
    void AddServiceTotals();
    double GetCardPurseAmount(int CardID, int ClientID, int CurrencyID);

    // the build
    void RegisterBandHandlers();
    void SetFooterNumberFormats();
    virtual void ExlRepSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                    Variant& Value);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    void DataModuleCreate(TObject* Sender) override;
    void DataModuleDestroy(TObject* Sender) override;

    // the service-line columns of this build
    const TServiceLineTable& CardServiceCells() const { return FCardServiceCells; }
    const TServiceLineTable& ClientServiceCells() const { return FClientServiceCells; }

    void Loaded() override;

    // One line of a totals group: its name, whether it is the line of currency (service) 1, and
    // the values of positions 1 to 11 (service lines: 1 to 4) with their ID text.
    struct TLine {
        std::string Name;
        bool First = false;
        std::string Id;
        std::array<double, kCurrencyLineCells> Values{};
    };
    using TGroups = std::map<std::string, std::vector<TLine>>;
    using TValueHandler = void (TEXLAmountCardBalance::*)(TEXLReportBand*, int, int, int, Variant&);
    using TFormatHandler = void (TEXLAmountCardBalance::*)(TEXLReportBand*, int, int, int, TWorksheet*,
                                                           const Variant&);
    std::vector<std::vector<TValueHandler>> FBandValueHandlers;
    std::vector<std::vector<TFormatHandler>> FBandFormatHandlers;

    // cell-value handlers
    void DetailCellValue(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteServiceTotals(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteSchemeCurrencyTotals(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteHolderTotals(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteClientFooter(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteClientTotalLines(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void WriteClientServiceTotals(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    // PurseLines: the holder's and the all-card purse lines, whose position 10 is the cost before
    // discount, money in every purse.
    void WriteCurrencyLines(const std::vector<TLine>* Group, const TCurrencyLineTable& Table, const TLineBlock& Block,
                            bool AmountOnlyVariant, std::vector<std::string>& Names, int TRow, int ORow, int Col,
                            Variant& Value, bool PurseLines = false);
    void WriteServiceLines(const std::vector<TLine>* Group, const TServiceLineTable& Table, const TLineBlock& Block,
                           std::vector<std::string>& Names, int TRow, int ORow, int Col, Variant& Value);

    // format handlers
    void HideFlaggedRow(TEXLReportBand* Band, int TRow, int ORow, int Col, TWorksheet* Sheet, const Variant& Value);
    void AdjustServiceLineHeight(TEXLReportBand* Band, int TRow, int ORow, int Col, TWorksheet* Sheet,
                                 const Variant& Value);
    void AdjustClientServiceLineHeight(TEXLReportBand* Band, int TRow, int ORow, int Col, TWorksheet* Sheet,
                                       const Variant& Value);
    void RecordClientPageBreak(TEXLReportBand* Band, int TRow, int ORow, int Col, TWorksheet* Sheet,
                               const Variant& Value);
    void AdjustLineHeight(int ORow, TWorksheet* Sheet);
    void FormatCurrency1Line(const std::string& Cell, int ORow, int Col);

private:
    TGroups FHolderGroups, FAllCardGroups, FClientGroups, FCardServiceGroups, FClientServiceGroups;
    // (client, card number, scheme, currency) -> P1..P12 of the card totals
    std::map<std::tuple<int, std::string, int, int>, std::array<double, 12>> FSchemeTotals;
    TServiceLineTable FCardServiceCells{}, FClientServiceCells{};
    // formats asked for cells of rows not written yet: output row -> (column, kind)
    std::map<int, std::vector<std::pair<int, uint8_t>>> FPendingFormats;
    // the client's contract text, read once per client
    std::string FContractText;
    bool FContractRead = false;
    // service pairs met in the transaction rows, in order of appearance, for DS_2
    struct TServiceSum {
        std::string Id, Name, GdsCode;
        double Amount = 0, Before = 0, Discont = 0, After = 0;
    };
    std::vector<TServiceSum> FServiceSums;
    std::map<std::pair<std::string, std::string>, size_t> FServiceSumIndex;

    void AddCardTotals(TDBItem* Item);
    void RunCardBalance(TDataSet* Set, double ClientID, int OnlineType);
    void FillServiceSummary();
    void BuildFooterGroups();
    void FlagRow(int ORow);
    bool RowFlagged(int ORow) const;
    void FormatOutputCell(int Row, int Col, uint8_t Kind, int CurrentRow);
    void ApplyFormat(int Row, int Col, uint8_t Kind);
    std::string Key(std::initializer_list<std::string> Parts) const;

};
