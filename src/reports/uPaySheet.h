#pragma once
// Unit uPaySheet: the register of payment documents ("PaySheet"): the refills of the chosen clients'
// accounts within the period by day, bank payments and cash payments side by side. The reasons
// that count as bank or cash are the temporary ID lists the main form writes when the operator
// picks them.

#include "FormReposit/uEXLBaseAmountRep.h"

class TdmPaySheet : public TEXLBaseAmountRep {
    VCL_CLASS(TdmPaySheet)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* stprocPaySheet = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);

    void Loaded() override;
};
