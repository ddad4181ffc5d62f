#pragma once
// Unit uEXLAmountCardsClient: the cards of the chosen clients ("AmountCardsClient"), grouped per
// client by the cards' state, with each card's position within its client and the running number
// of the client's cards in work, so that the client footer, standing on the client's last card,
// shows both counts.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

// The card orders the main form may ask for; the report passes the chosen one as PSORT.
inline const std::string cCardsOrderByCard = "CARD";
inline const std::string cCardsOrderByDateOf = "DATEOF";

class TEXLAmountCardsClient : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountCardsClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* SP_Client_Cards = nullptr;
    TEXLReport* ExlRep = nullptr;

    // option, written by the main form before Prepare: cCardsOrderByCard or cCardsOrderByDateOf
    std::string FCardsOrderBy = cCardsOrderByDateOf;

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
