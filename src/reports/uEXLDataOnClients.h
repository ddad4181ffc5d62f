#pragma once
// Unit uEXLDataOnClients: the master data of the chosen clients ("DataOnClients") as captioned
// lines, one per kind of information the operator ticked; the server returns every kind.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLDataOnClients : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLDataOnClients)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // The kinds of information of the server's ID.
    static constexpr int cFirstKind = 1;
    static constexpr int cCardKind = 14;
    static constexpr int cLastKind = 14;

    // components of the resource
    TOraStoredProc* stprocGetDataOnClients = nullptr;
    TEXLReport* exlrpt = nullptr;

    // options, written by the main form before Prepare: one flag per kind (index 1 to 14) ...
    bool FInfoKinds[cLastKind + 1] = {false, true, true, true, true, true, true, true,
                                      true,  true, true, true, true, true, true};
    bool& FClientFullName = FInfoKinds[1];
    bool& FClientContract = FInfoKinds[2];
    bool& FClientINN = FInfoKinds[3];
    bool& FClientKPP = FInfoKinds[4];
    bool& FClientAddress = FInfoKinds[5];
    bool& FClientPhone = FInfoKinds[6];
    bool& FClientFax = FInfoKinds[7];
    bool& FClientMail = FInfoKinds[8];
    bool& FClientFace = FInfoKinds[9];
    bool& FClientBank = FInfoKinds[10];
    bool& FClientComent = FInfoKinds[11];
    bool& FClientManager = FInfoKinds[12];
    bool& FClientFactAddress = FInfoKinds[13];
    bool& FClientCard = FInfoKinds[14];
    // ... and lines whose value is blank dropped
    bool FNotEmpty = true;

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
