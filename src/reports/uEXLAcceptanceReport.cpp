/*
 * Fills the report data set with one row per card of a client and separates the clients'
 * statements with page breaks. The fixed wording goes into the label dictionary, while the client,
 * issuer and manager are repeated in each row. While the sheet is being written, the cell handler
 * notes where a statement ends, and the handler after the build turns these notes into breaks. The
 * list of rows is the only state the two handlers share, and it is emptied both at Init and after
 * use.
 */
#include "reports/uEXLAcceptanceReport.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLAcceptanceReport, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAcceptanceReport>(m)
                        .Method("exlrptMainFormatCell", &TEXLAcceptanceReport::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLAcceptanceReport::exlrptMainAfterBuild);)

namespace {
// the last template row of a statement (the group footer's last row)
constexpr int kLastStatementRow = 17;
}  // namespace

void TEXLAcceptanceReport::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospAcceptanceReport = ResourceComponent<TOraStoredProc>("ospAcceptanceReport");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLAcceptanceReport::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("AcceptanceReport");
    FPageBreakRows.clear();
}

void TEXLAcceptanceReport::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgBalance, lgAccounting, lgSignatures, lgPhrases});
}

TCustomOraQuery* TEXLAcceptanceReport::GetWorkQuery() {
    return ospAcceptanceReport;
}

// Expects the work query to be open for this client, since the loop below only reads it. The
// options NameSystem, NewClientName and DateText must be set by then.
void TEXLAcceptanceReport::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    const std::string signEncode = rrstrSignEncode;
    const size_t signLength = Utf8Length(signEncode);
    AddFieldToDict("DateOf", DateText);
    AddFieldToDict("OutGoingSmall", std::string(rrstrOutGoingSmall));
    AddFieldToDict("Statement", std::string(rrstrStatement));
    AddFieldToDict("StatementBody", Format(std::string(rrstrStatementBody), {NameSystem}));
    AddFieldToDict("CardsTotal", std::string(rrstrAllCard));
    AddFieldToDict("CountCards", std::string(rrstrCountCards));
    AddFieldToDict("FirmChief", std::string(rrstrFirmChief));
    // Drops the last character of the text, counted in UTF-8 characters so that a multi-byte
    // letter is not cut in half. The zero test keeps the unsigned subtraction from wrapping around
    // on an empty text.
    AddFieldToDict("SignEncode", Utf8Sub(signEncode, 0, signLength == 0 ? 0 : signLength - 1));
    AddFieldToDict("FromDate", AnsiLowerCase(std::string(rrstrDateFrom)));
    AddFieldToDict("Signature", std::string(rrstrSignature));
    AddFieldToDict("SealHere", std::string(rrstrSealHere));

    // the name without its leading "[ID] "
    std::string clientName = Item->Name;
    // Cuts at the first blank only: "[12] North Trade" becomes "North Trade". A name without a
    // blank is kept whole.
    const size_t blank = clientName.find(' ');
    clientName = blank == std::string::npos ? clientName : clientName.substr(blank + 1);
    if (!Trim(NewClientName).empty()) clientName = NewClientName;

    TCustomOraQuery* q = GetWorkQuery();
    q->First();
    while (!q->Eof()) {
        DS->Append();
        DS->FieldByName("CLIENT_ID")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("CLIENT_NAME")->SetAsString(clientName);
        DS->FieldByName("ROWNUM")->SetAsFloat(q->FieldByName("ROWNUM")->AsFloat());
        DS->FieldByName("GR_NOMER")->SetAsString(q->FieldByName("GR_NOMER")->AsString());
        DS->FieldByName("EMITENT_NAME")->SetAsString(FirmName);
        DS->FieldByName("MGR_JOBTITLE")->SetAsString(PARAM_PACK->GetVariable("MGR_JOBTITLE").AsString());
        DS->FieldByName("MANAGER")->SetAsString(PARAM_PACK->GetVariable("MANAGER").AsString());
        DS->Post();
        q->Next();
    }
}

void TEXLAcceptanceReport::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                const Variant& /*Value*/) {
    // The handler runs per cell; testing for column 1 records each closing row once.
    if (Column == 1 && TemplateRow == kLastStatementRow) FPageBreakRows.push_back(ReportRow);
}

void TEXLAcceptanceReport::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                int /*LastColumn*/) {
    // Excel puts a horizontal break above the given cell, hence the row after the closing one: a
    // statement ending in row 17 breaks at A18.
    for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
    FPageBreakRows.clear();
}
