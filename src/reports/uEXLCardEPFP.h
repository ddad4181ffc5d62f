#pragma once
// Unit uEXLCardEPFP: the turnover on the fixed-price purses of the chosen clients' cards ("EPFP"):
// the purse transactions by client, card and currency, a footer of the purse's inflow, outflow and
// balance per card and currency, and a client footer of up to sixteen currency lines with the card
// totals and the account figure of each currency.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <array>
#include <string>
#include <vector>

class TEXLCardEPFP : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCardEPFP)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TClientDataSet* DS_OneCardItog = nullptr;
    TClientDataSet* DS_AllCardItog = nullptr;
    TOraStoredProc* ospGET_CARD_TRN_EPFP = nullptr;
    TOraStoredProc* ospGET_CARDBALANCE_EPFP = nullptr;
    TOraStoredProc* ospGET_CLIENTBALANCE_FULL = nullptr;
    TEXLReport* ExlRep = nullptr;

    // one template cell: column (A = 1) and row
    struct TCell {
        int Col = 0;
        int Row = 0;
    };
    // a currency slot of the client footer: the name cell and the cells of P1 to P5
    struct TSlot {
        TCell Name;
        std::array<TCell, 5> Values;
    };
    static constexpr int kSlots = 16;

    int FOrdClient = 0;
    // output rows the build hides; grows with the sheet
    std::vector<uint8_t> FRowFlags;
    std::array<TCell, 3> CardFooterCells{};
    std::array<TSlot, kSlots> ClientFooterSlots{};

    void Init() override;
    void Done() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void CountItem(TDBItem* Item) override;

    void BuildCellValueHandlers();
    void LoadCardTransactions(TDBItem* Item);
    void CopyCardTransactions(TDataSet* Cursor, TDBItem* Item);
    void CollectCardBalances(TDBItem* Item);
    void ExecCardBalance(TDataSet* Set, double ClientID);
    void CollectClientBalances(TDBItem* Item);
    void MarkRow(int ORow);
    bool RowMarked(int ORow) const;

    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                    Variant& Value);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    void DataModuleCreate(TObject* Sender) override;

    void Loaded() override;

private:
    using TValueHandler = void (TEXLCardEPFP::*)(TEXLReportBand*, int, int, int, Variant&);
    using TFormatHandler = void (TEXLCardEPFP::*)(TEXLReportBand*, int, int, int, TWorksheet*, const Variant&);
    std::vector<std::vector<TValueHandler>> FBandValueHandlers;
    std::vector<std::vector<TFormatHandler>> FBandFormatHandlers;

    void AddCardBalance(TDBItem* Item, int Mark);

public:
    // the band handlers
    void CardFooterValues(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void ClientFooterValues(TEXLReportBand* Band, int TRow, int ORow, int Col, Variant& Value);
    void FormatMarkedRow(TEXLReportBand* Band, int TRow, int ORow, int Col, TWorksheet* Sheet, const Variant& Value);
    void FormatCells(TWorksheet* Sheet, const std::string& Cells, uint8_t Kind);
};
