#pragma once
// A report module for the tests of the totals blocks and the localised formulas: clients in DS
// grouped by CLIENT_ID, their services in cldsService (written into a block of each client's
// footer) and a two-row line list cdsLines, on the template sheet "TotalsSheet".

#include "FormReposit/EXLBaseReport.h"
#include "vcl/DBClient.h"

#include <functional>

class TTestTotalsRep : public TEXLBaseReportDM {
    VCL_CLASS(TTestTotalsRep)
    using TEXLBaseReportDM::TEXLBaseReportDM;

    // components of the resource
    TEXLReport* EXLRep = nullptr;
    TClientDataSet* DS = nullptr;
    TClientDataSet* cldsService = nullptr;
    TClientDataSet* cdsLines = nullptr;

    // Read by Init: the module asks for the localised formulas.
    static bool LocalFormulas;
    // Run by the resource's after-build handler.
    std::function<void(TTestTotalsRep&)> AfterBuild;
    int ResourceCellValueCalls = 0;

    using TEXLBaseReportDM::GetFirstKeyLabel;

    void Init() override;
    void Loaded() override;

    // published handlers of the resource
    virtual void EXLRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    virtual void EXLRepSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                    Variant& Value);
};
