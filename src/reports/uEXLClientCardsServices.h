#pragma once
// Unit uEXLClientCardsServices: the services taken with the chosen clients' cards
// ("ClientCardsServices"), by client, card, card holder and service, with a block of total rows,
// one per service, written after the build into the footer of each holder, card and client.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <memory>
#include <string>
#include <vector>

class TdmEXLClientCardsServices : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLClientCardsServices)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_CARDS_SERVICES = nullptr;
    TClientDataSet* DS_CLIENT_TOTAL = nullptr;
    TClientDataSet* DS_CARD_TOTAL = nullptr;
    TClientDataSet* DS_HOLDERS_TOTAL = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FShowContract = false;     // the client's contract in the client header
    bool FUseHolderHistory = false;  // the holder group, and P_USE_HOLDER_HISTORY

    TEXLReportBand* FClientFooter = nullptr;
    TEXLReportBand* FCardFooter = nullptr;
    TEXLReportBand* FHolderFooter = nullptr;
    // the output rows where the total rows of each client, card and holder go, top to bottom
    std::unique_ptr<std::vector<int>> FClientFooterRows;
    std::unique_ptr<std::vector<int>> FCardFooterRows;
    std::unique_ptr<std::vector<int>> FHolderFooterRows;
    int FClientCount = 0;
    int FCardCount = 0;
    int FHolderCount = 0;

    void Init() override;
    void Prepare() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // Inserts the total rows of the restricted set at output row R of the sheet; answers how many.
    int WriteHolderTotals(TWorksheet* Sheet, int R);
    int WriteCardTotals(TWorksheet* Sheet, int R);
    int WriteClientTotals(TWorksheet* Sheet, int Client, int R);

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    void DataModuleDestroy(TObject* Sender) override;

    void Loaded() override;

private:
    void SumTotals();
    int WriteTotals(TWorksheet* Sheet, TDataSet* Totals, int R);
};

// The holder as the report shows it: empty when it is null or only blanks and control characters.
std::string ClientCardsServicesHolder(const Variant& Holder);
