#pragma once
// Unit uEXLBalanceFP: the fixed-price balances of the chosen clients on a date ("BalanceFP"): one
// line per fixed-price batch with what was bought, realised and what remains, link lines for the
// remainders moved to a new batch, and the client's balance on the date; batches used up leave
// the report together with the batches moved into them.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLBalanceFP : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLBalanceFP)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospBalanceFP = nullptr;
    TOraStoredProc* ospGetClientBalance = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: the balance date
    TDateTime DateOf = 0;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);

    void Loaded() override;

private:
    // The client's balance of service 1 on DateOf.
    Currency GetClientBalance(int ClientID, int BalanceType);
    // Removes the batches used up to a remaining sum of 0 and the batches moved into them.
    void RemoveUsedUpBatches();
};
