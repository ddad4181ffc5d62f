/*
 * Produces the reconciliation act of each client with the issuer: opening and closing balances,
 * the movements of the period and the signers of both sides. Data common to the run, such as the
 * issuer's name, its manager and the external signer, is collected in Init, Prepare and
 * PrepareData and kept in fields. FillData then combines it with each client's own query results
 * into data set rows. During the build, cells that may hold long texts are noted, and they are
 * split into several rows once the sheet is complete. The order matters because each stage reads
 * what the earlier one stored.
 */
#include "reports/uEXLAmountActReport.h"

#include "ComUnits/uINIConfig.h"
#include "FormReposit/uEXLOperation.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "libs/uOrdexComFunctions.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

VCL_IMPLEMENT_CLASS(TfrmEXLAmountActReport, TEXLBaseAmountRep,
                    TClassBuilder<TfrmEXLAmountActReport>(m)
                        .Method("DSCalcFields", &TfrmEXLAmountActReport::DSCalcFields)
                        .Method("exlrptMainBeforeBuild", &TfrmEXLAmountActReport::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TfrmEXLAmountActReport::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TfrmEXLAmountActReport::exlrptMainAfterBuild);)

namespace {

// Printed where a person's name is not known, leaving a line to write on.
const char* const kNoName = "______________";

std::string OrDefault(const std::string& Value, const std::string& Default) {
    return Value.empty() ? Default : Value;
}

}  // namespace

void TfrmEXLAmountActReport::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetClientAct = ResourceComponent<TOraStoredProc>("ospGetClientAct");
    ospGetJobMan = ResourceComponent<TOraStoredProc>("ospGetJobMan");
    ospFirstPersons = ResourceComponent<TOraStoredProc>("ospFirstPersons");
    ospGetClientContract = ResourceComponent<TOraStoredProc>("ospGetClientContract");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

// Registers the labels with empty texts first; those of the period and the issuer's officers get
// their values in PrepareData. The issuer's name comes from the database, and the parameter
// EMITENT_NAME steps in only when that name is empty.
void TfrmEXLAmountActReport::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("ComCheckAct");
    for (const char* name : {"BeginPeriod", "EndPeriod", "MbJobTitle", "MainBuh", "NameEmitent"}) AddFieldToDict(name, "");
    TOraStoredProc* emitent = GetInfEmitentProc();
    emitent->Close();
    emitent->Open();
    FEmitentName = emitent->FieldByName("FIRM_NAME")->AsString();
    emitent->Close();
    if (FEmitentName.empty()) FEmitentName = PARAM_PACK->GetVariable("EMITENT_NAME").AsString();
    AddFieldToDict("NameEmitent", FEmitentName);
}

void TfrmEXLAmountActReport::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgPricing, lgBalance});
}

void TfrmEXLAmountActReport::SetTitle(const std::string& Value) {
    // neither firms nor persons: the caption without the client-kind suffix
    const uint8_t kind = ClientKind;
    // The value is changed only for the inherited call and put back on both the normal and the
    // failing path, because FillData later sends ClientKind to the contract procedure as
    // P_CLNT_TYPE.
    ClientKind = 2;
    try {
        TEXLBaseAmountRep::SetTitle(Value);
    } catch (...) {
        ClientKind = kind;
        throw;
    }
    ClientKind = kind;
}

// The procedure for the issuer's officers runs ahead of the inherited work because PrepareData
// reads its output parameters.
void TfrmEXLAmountActReport::Prepare() {
    ospGetJobMan->Prepare();
    ospGetJobMan->ExecProc();
    TEXLBaseAmountRep::Prepare();
}

// Sets the labels that hold for the whole run and caches the signer data, so that FillData need
// not look it up for each client. An officer missing from the procedure's output gets a default
// job title and a blank line for the name.
void TfrmEXLAmountActReport::PrepareData() {
    TEXLBaseAmountRep::PrepareData();
    const std::string dateFormat = GetLocaleDateFormat();
    AddFieldToDict("BeginPeriod", FormatDateTime(dateFormat, PeriodBegin));
    AddFieldToDict("EndPeriod", FormatDateTime(dateFormat, PeriodEnd));
    AddFieldToDict("Emitent", FEmitentName);
    auto out = [this](const char* Name) { return ospGetJobMan->ParamByName(Name)->AsString(); };
    FManagerPosition = OrDefault(out("PMGR_JOBTITLE"), TranslateAplText(rrstrChief));
    FManagerName = OrDefault(out("PMANAGER"), kNoName);
    AddFieldToDict("MbJobTitle", OrDefault(out("PMB_JOBTITLE"), TranslateAplText(rrstrshrChiefAccountant)));
    AddFieldToDict("MainBuh", OrDefault(out("PMAINBUH"), kNoName));
    // The second band is needed only for service or document detail. The count is tested first so
    // that a template with a single band is left alone.
    if (!ServiceDetail && !ByDocuments && exlrptMain->Bands()->Count() > 1)
        DeleteBand(exlrptMain->Bands()->Items(1)->Name());
    FDefaultSigner = PARAM_PACK->GetVariable("EXT_SIGN_FOR_NEW_CLIENTS").AsInteger();
    FExtPosition = PARAM_PACK->GetVariable("POSITION_EXT_SIGN").AsString();
    FExtName = PARAM_PACK->GetVariable("FIO_EXT_SIGN").AsString();
    FExtReason = PARAM_PACK->GetVariable("REASON_EXT_SIGN").AsString();
}

TCustomOraQuery* TfrmEXLAmountActReport::GetWorkQuery() { return ospGetClientAct; }

// Packs the client's fields into the item's key by position. FillData reads the signer as Key[7],
// so a new field belongs at the end; inserting one earlier would shift that index. The displayed
// name comes from NameField, which may be another column than NAME.
std::unique_ptr<TDBItem> TfrmEXLAmountActReport::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    const std::string name = ADataSet->FieldByName(NameField)->AsString();
    const Variant key = VarArrayOf({ADataSet->FieldByName("ID")->AsInteger(), ADataSet->FieldByName("NAME")->AsString(),
                                    ADataSet->FieldByName("WHO")->AsInteger(), ADataSet->FieldByName("INN")->AsString(),
                                    ADataSet->FieldByName("ADRESS")->AsString(),
                                    ADataSet->FieldByName("DOGOVOR")->AsString(), name,
                                    ADataSet->FieldByName("SIGN_PERSON")->Value()});
    std::unique_ptr<TDBItem> item = TDBItem::CreateNamed(key, name);
    item->Name = name;
    return item;
}

void TfrmEXLAmountActReport::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto set = [q](const char* Name, bool Value) {
        // FindParam gives null for a parameter the procedure does not declare, and that option is
        // then skipped instead of failing the report.
        if (TParam* p = q->FindParam(Name)) p->SetAsInteger(Value ? 1 : 0);
    };
    set("PONLYACCOUNT", OnlyAccount);
    set("PSERVICE_DETAIL", ServiceDetail);
    set("PDOCUM", ByDocuments);
    set("P_USE_BUZZ_OP", UseBadOperations);
    set("PUSE_CORR", UseCorrections);
    set("P_SHOW_CREDIT", ShowCardCredit);
    set("P_NOT_ADVPAY_INV", NotAdvPayInvoices);
    set("P_USE_FC_REST", UseFcRest);
}

// Takes the month from the last two digits of the period: "202403" gives 202403 % 100 = 3 and so
// the third name. Text that is no number, or a remainder outside 1 to 12 as in "202413", gives an
// empty name.
std::string TfrmEXLAmountActReport::MonthName(const std::string& SortPeriod) {
    static const TResString kMonths[] = {rrstrMonth01, rrstrMonth02, rrstrMonth03, rrstrMonth04,
                                         rrstrMonth05, rrstrMonth06, rrstrMonth07, rrstrMonth08,
                                         rrstrMonth09, rrstrMonth10, rrstrMonth11, rrstrMonth12};
    int value = 0;
    if (!TryStrToInt(Trim(SortPeriod), value)) return std::string();
    const int month = value % 100;
    return month >= 1 && month <= 12 ? TranslateAplText(kMonths[month - 1]) : std::string();
}

// Builds the proxy phrase from whichever of number and date is present; with neither, the result
// is empty and DocText is dropped too. DateValue is expected as a TDateTime day number, so "45000"
// prints as 15.03.2023. Text that does not parse as a number becomes 1 January 1980, the mark for
// no date, so that day itself can never be printed.
std::string TfrmEXLAmountActReport::ProxyText(const std::string& DocText, const std::string& Number,
                                              const std::string& DateValue) {
    double value = 0;
    const TDateTime none = EncodeDate(1980, 1, 1);
    const TDateTime date = TryStrToFloat(Trim(DateValue), value) ? value : none;
    // written in this one pattern here, whatever the process's date format is
    const std::string dateText = FormatDateTime("dd.mm.yyyy", date);
    const std::string number = Trim(Number);
    const bool noDate = dateText == "01.01.1980";
    if (number.empty() && noDate) return std::string();
    if (!number.empty() && !noDate) return DocText + " " + Format(TranslateAplText(rstrByProxy), {number, dateText});
    if (!number.empty()) return DocText + " " + Format(TranslateAplText(rstrByProxyNum), {number});
    return DocText + " " + Format(TranslateAplText(rstrByProxyDate), {dateText});
}

void TfrmEXLAmountActReport::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    // A descendant that supplies another work query gets only the inherited filling, as the
    // parameters and fields read below belong to ospGetClientAct.
    if (GetWorkQuery() != ospGetClientAct) return;
    TCustomOraQuery* q = ospGetClientAct;
    // each balance on its own: a missing one counts as 0, numbers stay numbers
    TParam* inSaldo = q->ParamByName("IN_SALDO");
    TParam* saldo = q->ParamByName("SALDO");
    const bool hasOpening = !inSaldo->IsNull();
    const double opening = hasOpening ? inSaldo->AsFloat() : 0.0;
    const double closing = saldo->IsNull() ? 0.0 : saldo->AsFloat();
    // The sign decides the side: an opening balance of -150 gives debit 150 and credit 0, while
    // 150 gives debit 0 and credit 150. Without an opening balance the two labels are not written,
    // but the rows below still carry zeros.
    const double debitBegin = opening < 0 ? std::fabs(opening) : 0.0;
    const double creditBegin = opening > 0 ? opening : 0.0;
    if (hasOpening) {
        AddFieldToDict("DebitBegin", FloatToStr(debitBegin));
        AddFieldToDict("CreditBegin", FloatToStr(creditBegin));
    }

    std::string genDirPos, genDirFio, mainBuhPos, mainBuhFio;
    try {
        ospFirstPersons->ParamByName("PID_FIRM")->SetAsFloat(Item->GetID());
        ospFirstPersons->ParamByName("PNAME_FIRM")->SetAsString(Item->Name);
        ospFirstPersons->ExecProc();
        genDirPos = ospFirstPersons->ParamByName("GENDIRPOS")->AsString();
        genDirFio = ospFirstPersons->ParamByName("GENDIRFIO")->AsString();
        mainBuhPos = ospFirstPersons->ParamByName("MAINBUHPOS")->AsString();
        mainBuhFio = ospFirstPersons->ParamByName("MAINBUHFIO")->AsString();
    } catch (const std::exception&) {
        // the client's first persons are optional: the act shows the defaults
        genDirPos = genDirFio = mainBuhPos = mainBuhFio = std::string();
    }
    const Variant signPerson = Item->Key[7];
    // The client's own signer setting wins, and the run's default applies only when it is null or
    // empty. In the rows below 0 selects the issuer's manager, with no reason text, and any other
    // value the external signer.
    const int signer = VarIsNull(signPerson) || signPerson.IsEmpty() ? FDefaultSigner : signPerson.AsInteger();

    // Values that belong to the client, such as the closing balance, the contract and the signers,
    // are repeated in each movement row. A client whose query returns no rows adds nothing to the
    // data set.
    for (; !q->Eof(); q->Next()) {
        const std::string period = q->FieldByName("SORT_PERIOD")->AsString();
        DS->Append();
        DS->FieldByName("ID")->SetAsFloat(Item->GetID());
        DS->FieldByName("Name")->SetAsString(Item->Name);
        DS->FieldByName("INFO")->SetAsString(q->FieldByName("INFO")->AsString());
        DS->FieldByName("DEBET")->SetAsFloat(q->FieldByName("DEBET")->AsFloat());
        DS->FieldByName("CREDIT")->SetAsFloat(q->FieldByName("CREDIT")->AsFloat());
        DS->FieldByName("SALDO")->SetAsFloat(closing);
        DS->FieldByName("Dogovor")->SetAsString([&] {
            TOraStoredProc* c = ospGetClientContract;
            // The previous row leaves this procedure open, so it is closed before the parameters
            // are set again. They depend on the client and the period, not on the movement row.
            c->Close();
            c->Prepare();
            c->ParamByName("P_CLNT_ID")->SetAsFloat(std::round(Item->GetID()));
            c->ParamByName("P_CLNT_TYPE")->SetAsFloat(ClientKind);
            c->ParamByName("P_DATE_BEGIN")->SetAsDateTime(PeriodBegin);
            c->ParamByName("P_DATE_END")->SetAsDateTime(PeriodEnd);
            c->ParamByName("P_PRINT_TYPE")->SetAsInteger(GetPrintContractType() ? 1 : 0);
            c->Open();
            return c->FieldByName("contract_full_str")->AsString();
        }());
        DS->FieldByName("SORT_PERIOD")->SetAsString(period);
        DS->FieldByName("NAME_PERIOD")->SetAsString(MonthName(period));
        DS->FieldByName("debit_begin")->SetAsFloat(debitBegin);
        DS->FieldByName("credit_begin")->SetAsFloat(creditBegin);
        DS->FieldByName("POSITION_SIGN_PERSON")->SetAsString(signer == 0 ? FManagerPosition : FExtPosition);
        DS->FieldByName("FIO_SIGN_PERSON")->SetAsString(signer == 0 ? FManagerName : FExtName);
        DS->FieldByName("REASON_SIGN_PERSON")->SetAsString(signer == 0 ? std::string() : FExtReason);
        DS->FieldByName("GoodsReceiver_GenDirPos")->SetAsString(OrDefault(genDirPos, TranslateAplText(rrstrChief)));
        DS->FieldByName("GoodsReceiver_GenDirFIO")->SetAsString(OrDefault(genDirFio, kNoName));
        DS->FieldByName("GoodsReceiver_MainBuhPos")
            ->SetAsString(OrDefault(mainBuhPos, TranslateAplText(rrstrshrChiefAccountant)));
        DS->FieldByName("GoodsReceiver_MainBuhFIO")->SetAsString(OrDefault(mainBuhFio, kNoName));
        DS->Post();
    }
}

// Splits the closing balance by the same sign rule as the opening one: -200 gives SALDODEBET 200
// and SALDOCREDIT 0. A zero balance gives 0 on both sides.
void TfrmEXLAmountActReport::DSCalcFields(TDataSet* DataSet) {
    const double saldo = DataSet->FieldByName("SALDO")->AsFloat();
    DataSet->FieldByName("SALDODEBET")->SetAsFloat(saldo > 0 ? 0.0 : std::fabs(saldo));
    DataSet->FieldByName("SALDOCREDIT")->SetAsFloat(saldo > 0 ? saldo : 0.0);
}

// Prepares the template and the proxy labels, and empties the list of noted cells so that nothing
// from an earlier build is split. Both labels are set in either branch, so a run without a proxy
// prints them empty.
void TfrmEXLAmountActReport::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("E7;F7;E9:F12"), Variant(), 3);
    FSplitCells.clear();
    if (PARAM_PACK->GetVariable("USE_ACCOUNTANT_BY_PROXY").AsDouble() != 0) {
        AddFieldToDict("AccountantByProxy", ProxyText(PARAM_PACK->GetVariable("PROXY_DOC_TEXT").AsString(),
                                                      PARAM_PACK->GetVariable("ACCOUNTANT_BY_PROXY_NUM").AsString(),
                                                      PARAM_PACK->GetVariable("ACCOUNTANT_BY_PROXY_DATE").AsString()));
        AddFieldToDict("ProxyAName", PARAM_PACK->GetVariable("ACCOUNTANT_BY_PROXY_NAME").AsString());
    } else {
        AddFieldToDict("AccountantByProxy", "");
        AddFieldToDict("ProxyAName", "");
    }
}

// Notes the cells to split, with the sheet row they landed in and the column letter passed on to
// the splitting. It relies on DS standing on the record being written. Lengths are compared in
// characters, and an equal length does not count as long: a client name of 30 against an issuer
// name of 20 selects G for template row 5 and F for row 17, otherwise E and B.
void TfrmEXLAmountActReport::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                  int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                  const Variant& /*Value*/) {
    // the name flag of the client being written, from its own row
    const bool longName = Utf8Length(DS->FieldByName("Name")->AsString()) > Utf8Length(FEmitentName);
    std::string col;
    if ((TemplateRow == 3 || TemplateRow == 4) && Column == 2)
        col = "B";
    else if (TemplateRow == 5 && Column == 1)
        col = longName ? "G" : "E";
    else if (TemplateRow == 17 && Column == 1)
        col = longName ? "F" : "B";
    if (!col.empty()) FSplitCells.emplace_back(ReportRow, col);
}

// Splitting waits until the build is over, because inserting rows earlier would shift the row
// numbers still being noted. With cells noted in rows 12 and 40, row 40 is split first and row 12
// keeps its number.
void TfrmEXLAmountActReport::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                  int /*LastColumn*/) {
    // bottom-up: rows inserted for one cell never move a cell still to be split
    std::stable_sort(FSplitCells.begin(), FSplitCells.end(),
                     [](const auto& A, const auto& B) { return A.first > B.first; });
    int added = 0;
    for (const auto& [row, col] : FSplitCells) SplitCellTextToRows(Sheet, col, IntToStr(row), added, true);
    FSplitCells.clear();
}
