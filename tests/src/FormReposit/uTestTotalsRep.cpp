/*
 * Implements a report module whose three data sets are left for a test to fill. Loaded fetches the
 * components and Init creates the data sets; during a build one handler runs the test's callback
 * and the other counts its calls.
 */
#include "uTestTotalsRep.h"

VCL_IMPLEMENT_CLASS(TTestTotalsRep, TEXLBaseReportDM,
                    TClassBuilder<TTestTotalsRep>(m)
                        .Method("EXLRepAfterBuild", &TTestTotalsRep::EXLRepAfterBuild)
                        .Method("EXLRepSetCellValue", &TTestTotalsRep::EXLRepSetCellValue);)

bool TTestTotalsRep::LocalFormulas = false;

void TTestTotalsRep::Loaded() {
    TEXLBaseReportDM::Loaded();
    EXLRep = ResourceComponent<TEXLReport>("EXLRep");
    DS = ResourceComponent<TClientDataSet>("DS");
    cldsService = ResourceComponent<TClientDataSet>("cldsService");
    cdsLines = ResourceComponent<TClientDataSet>("cdsLines");
}

void TTestTotalsRep::Init() {
    EXLReport = EXLRep;
    // Copied once per module, so LocalFormulas has to be set before Init runs.
    UseLocalFormulas = LocalFormulas;
    TEXLBaseReportDM::Init();
    DS->CreateDataSet();
    cldsService->CreateDataSet();
    cdsLines->CreateDataSet();
}

void TTestTotalsRep::EXLRepAfterBuild(TObject* /*Sender*/, TWorksheet* /*Sheet*/, int /*LastRow*/, int /*LastColumn*/) {
    if (AfterBuild) AfterBuild(*this);
}

void TTestTotalsRep::EXLRepSetCellValue(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int /*TemplateRow*/,
                                        int /*ReportRow*/, int /*Column*/, Variant& /*Value*/) {
    // Value is left untouched, so counting does not alter the report.
    ++ResourceCellValueCalls;
}
