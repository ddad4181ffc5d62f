#pragma once
// Unit uEXLGroupClient: the client groups of the chosen clients ("ClnGroup"), grouped by client;
// a client is listed when it is in at least as many groups as asked for.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLGroupClient : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLGroupClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLN_GROUP = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: the least number of groups a listed client
    // is in
    double MinGroupCount = 0;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
