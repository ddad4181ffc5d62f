#pragma once
// Unit uEXLAmountClientBalance: the operations on the chosen clients' accounts within the period
// ("AmountClientBalance"), grouped by client and currency, each kind of operation (refill,
// write-off, compensation) kept or dropped as asked, with running sums of refills and write-offs
// per currency for the currency footer.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <utility>
#include <vector>

class TEXLAmountClientBalance : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountClientBalance)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // Operation marks of the cursor's MARK; -2 marks an operation that is always shown.
    static constexpr int cAddMark = 1;
    static constexpr int cDiscMark = -1;
    static constexpr int cCompMark = 0;
    static constexpr int cAlwaysMark = -2;

    // components of the resource
    TOraStoredProc* SP_Pl_Inf = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FAdd = true;                  // refills kept
    bool FDisc = true;                 // write-offs kept
    bool FComp = true;                 // compensations kept
    bool FWithAccountCorrect = false;  // sent as p_with_account_correct
    bool FGetPaymentName = false;      // sent as P_GET_PAYMENT_NAME

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
    // After the framework's column fit: the signature is kept on the page of the table's last rows.
    void DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) override;

private:
    bool KeepRow(int Mark) const;
    void KeepSignatureWithTable(TWorksheet* Sheet);

    // sheet rows of the build, noted as the bands are written (0 = none yet)
    int FLastClientRow = 0;    // the last client heading
    int FLastCurrencyRow = 0;  // the last currency heading
    int FLastFooterRow = 0;    // the last currency footer, the table's last row
    int FSignatureRow = 0;     // the signature line of the summary
    std::vector<std::pair<int, int>> FHeadings;  // client and currency headings: first row, rows
};
