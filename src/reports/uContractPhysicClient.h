#pragma once
// Unit uContractPhysicClient: the contract of a private person, the one report written as a
// word-processor document: a new document from the template "contract_client.doc" of the template
// folder, its placeholders replaced by the client's contract data. No workbook is built; the
// report data set only lists the clients of the run.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TWordReport;

// A contract that could not be made: the template is missing or unreadable, the client has no
// contract, the word processor made or filled no document. The text never carries the client's
// personal data.
RTL_DECLARE_EXCEPTION(EContractNotMade, Exception)

class TContractPhysicClient : public TEXLBaseAmountRep {
    VCL_CLASS(TContractPhysicClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetContractInfo = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    // One DS row per client; no procedure runs while the report prepares.
    void CountItem(TDBItem* Item) override;
    // Fills the document of one client in Word: raises EContractNotMade when it cannot.
    virtual void FillContract(int ClientID, TWordReport* Word);
    // One document per client, left open with the user.
    void Execute() override;
    // One document per client under the target file name: 1 saved, 0 not saved.
    int SaveToFile() override;

    // The full path of the Word template in the template folder.
    std::string ContractTemplateFile();
    // The genitive name of month 1 to 12; the empty text for any other number.
    static std::string GenitiveMonthName(int Month);
    // "«day» month year год" as the contract writes its date; the empty text for a null date.
    static std::string ContractDateText(const Variant& Date);

    void Loaded() override;

private:
    // Prints the document when the run asked for it, on the chosen printer or the default one.
    void PrintIfAsked(TWordReport* Word);
};
