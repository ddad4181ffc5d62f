#pragma once
// A client report module for the tests of the report framework: one work procedure of the test
// package (two rows per client, with the parameters it was given), its template sheet "TestSheet"
// and the label groups it is told to request.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

class TTestClientRep : public TEXLBaseAmountRep {
    VCL_CLASS(TTestClientRep)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;
    ~TTestClientRep() override;

    // components of the resource
    TEXLReport* EXLRep = nullptr;
    TOraStoredProc* spWork = nullptr;
    TOraQuery* qrInfo = nullptr;

    // what the tests set and read
    TLabelGroups RequestedGroups{lgCommon, lgClient, lgTotals};
    std::vector<std::string> Trace;       // the construction and preparation steps, in order
    std::vector<int> AfterBuildRows;      // LastRow of every call of the resource's after-build handler
    std::function<void(TTestClientRep&)> BeforeBuild;
    std::function<void(TTestClientRep&)> AfterBuild;
    std::vector<std::string> ExtraLegend;  // the lines of legend bit 16
    TCustomOraQuery* WorkQuery = nullptr;  // replaces the work query found after construction
    bool* Destroyed = nullptr;            // set when the module is freed
    int DestroyHandlerCalls = 0;
    bool InitSawHostSession = false;      // at Init the components were still on MainSession

    // For the tests of a report that forgets its component; and the modules alive.
    static bool ForgetReportComponent;
    static int Alive;

    void Init() override;
    void AddDictionaryFields() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;
    void DataModuleCreate(TObject* Sender) override;
    void DataModuleDestroy(TObject* Sender) override;
    void Done() override;
    void Loaded() override;
    std::unique_ptr<TStringList> GetExtraLegend() override;
    TCustomOraQuery* GetWorkQuery() override;

    // published handlers of the resource
    virtual void EXLRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    virtual void EXLRepBeforeBuild(TObject* Sender);
};
