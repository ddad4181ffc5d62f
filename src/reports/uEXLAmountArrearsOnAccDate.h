#pragma once
// Unit uEXLAmountArrearsOnAccDate: the notice of arrears ("ArrearsOnAccDate"): one form letter per
// chosen client telling what it owes on a date, per service, with the operator's eight phrases, the
// client's contract and manager; every letter starts on a new page.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

class TEXLAmountArrearsOnAccDateRep : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountArrearsOnAccDateRep)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospAmountArrearsOnAccDate = nullptr;
    TClientDataSet* DS2 = nullptr;  // the debt of each client name over the run
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    TDateTime DateOf = 0;
    std::string Phrase0, Phrase1, Phrase2, Phrase3, Phrase4, Phrase5, Phrase6, Phrase7;
    bool OtherHeader = false;   // the alternative letter head and signature
    bool OtherBody = false;     // the alternative pair of table rows
    bool NoPageBreaks = false;  // one report per client: no breaks between letters

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // True when the database counts the service as fuel (sold by quantity); never for ID 0, and
    // not when the database cannot say.
    bool IsFuelService(int ServiceID);

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    void DataModuleDestroy(TObject* Sender) override;
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    // the sheet rows after which a new letter begins, in build order
    std::vector<int> FPageBreakRows;

    // Phrase 3 carries the client's total ("%" and ":S"): the total replaces the table.
    bool TotalInPhrase3() const;
};
