#pragma once
// Unit uEXLStatClientCard: statistics of client cards ("StatClientCard"): per client the state
// changes of its cards in the period, each with the card's purses in one column per purse number in
// use, and under each client one line per card state with the number of its rows in that state.

#include "FormReposit/uEXLBaseAmountRep.h"

#include "rtl/Classes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEXLStatClientCard : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLStatClientCard)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospStatClientCard = nullptr;
    TOraStoredProc* ospStatClientCardPurseCount = nullptr;
    TOraQuery* oqServices = nullptr;
    // the state count table: per client (numbered from 1) one row per card state
    TClientDataSet* DS_2 = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: off deletes the employee column F
    bool FEmployee = false;

    // the largest purse number of the clients' cards, at least 1
    uint8_t FPurseCount = 1;
    int FClientCount = 0;
    uint8_t FStateCount = 0;
    TEXLReportBand* FClientFooterBand = nullptr;
    // the output row of the second footer row of each client, in sheet order
    std::vector<int> FFooterRows;
    // the purse numbers some row uses, ascending; a purse's position is its index here
    std::unique_ptr<TStringList> FUsedPurses;
    // the letters of the last purse column (F when no purse is used)
    std::string FLastColumn;

    void Init() override;
    void Prepare() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The letters of sheet column P + 7 (G for position 0).
    std::string PurseColumnLetter(int P);
    // Inserts a whole column at H; the columns from H on move right.
    void InsertPurseColumn(TWorksheet* Sheet);
    // Heading, cell expression and borders of the purse column X.
    void AddPurseColumn(TWorksheet* Sheet, const std::string& Position, const std::string& X,
                        const std::string& PurseNumber);

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    void DataModuleDestroy(TObject* Sender) override;

    void Loaded() override;

private:
    void BuildPurseColumns();
    void CountStates();
    // Inserts the state lines of client N at row R; answers the number of lines written.
    int WriteStateLines(TWorksheet* Sheet, int N, int R);
};

// The text of a card state (0 to 12) in the user's language; empty for another state.
std::string StatCardStateText(int State);
