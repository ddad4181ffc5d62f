#pragma once
// Unit uEXLPurseTurnoverOfClient: the card purses of the chosen clients with their turnover of the
// period, top-ups included ("PurseTurnoverOfClient"), and under each client one line per service
// with the sums of its purses over all the client's cards.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <map>
#include <string>
#include <vector>

class TEXLPurseTurnoverOfClient : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLPurseTurnoverOfClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // The service lines a client footer holds at least; more when the view has more services.
    static constexpr int kServiceLines = 99;
    // The footer columns H to O, one per summed figure.
    static constexpr int kMatrixColumns = 8;

    struct TServiceEntry {
        int ID = 0;
        std::string Name;
    };
    // One line per entry of the service table, kMatrixColumns cells each; empty cells stay empty.
    using TClientMatrix = std::vector<std::vector<Variant>>;

    // components of the resource
    TOraStoredProc* ospClientBalance = nullptr;
    TOraStoredProc* stprocPurseTurnoverOfClient = nullptr;
    TOraQuery* oquServices = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool FOutRestAccounFirstServ = false;  // the account rest of the first service per client
    bool FConsiderHistoryCard = false;     // cards and holders as they were at the end of the period

    // the services of the view, in its order; at least kServiceLines entries (ID 0 beyond)
    std::vector<TServiceEntry> FServiceTable;
    // one matrix per client with purse rows, in the order the clients were collected
    std::vector<TClientMatrix> FClientMatrices;
    // the matrix of each client, by client ID
    std::map<int, size_t> FMatrixOfClient;

    void Init() override;
    void AddDictionaryFields() override;
    void BeforeFillDictionary() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The first index of the service table holding that service ID, or -1.
    int FindServiceIndex(int ID) const;
    // The number of service lines of a client footer.
    int ServiceLineCount() const { return static_cast<int>(FServiceTable.size()); }

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& Value);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    double ClientAccountRest(TDBItem* Item);
};
