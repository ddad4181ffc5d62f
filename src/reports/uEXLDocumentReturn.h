#pragma once
// Unit uEXLDocumentReturn: the register of returned documents ("DocClientReturn"): for each chosen
// client a calendar of the documents issued to it in the period, one column pair per month (the
// document's text and its hidden state, which colours the text), four rows per document row
// (the document, when it went out, its register, when it came back), and per client and for the
// whole report the months without documents and the documents per state. The month columns, their
// output fields and captions are made when the report is prepared; the template sheet, laid out
// for four months, is widened or narrowed before the build.

#include "FormReposit/uEXLBaseAmountRep.h"
#include "reports/uDocumentReturnModel.h"

#include <string>
#include <vector>

class TEXLDocumentClientReturn : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLDocumentClientReturn)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospDOC_RETURN = nullptr;
    TClientDataSet* CLIENTDS = nullptr;  // counts per client and document type
    TClientDataSet* REPDS = nullptr;     // the same counts over all clients, per type
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // The interior colour (Excel's blue-green-red value) of a document state; -1 for no colour.
    static int StateColour(int State);

private:
    // a client's group footer: the client read from DS while the footer was written
    struct TFooter {
        int ID = 0;
        int Who = 0;
        int Row = 0;
    };
    std::vector<int> FDetailRows;      // result rows of the detail template row, in build order
    std::vector<TFooter> FFooterRows;  // in build order
    int FTotalsRow = 0;                // result row of the report totals
    std::string FLastMonthColumn;      // letters of the last month's text column

    int MonthCount() const;
    // The four display rows of a model row; Counter numbers the client's display rows.
    void AddTypeRows(TDBItem* Item, const DocReturn::TClientRow& Row, int& Counter);
};
