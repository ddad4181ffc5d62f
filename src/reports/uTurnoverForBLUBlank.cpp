/*
 * Builds a release form per client from three sources: the turnover rows, the details of client
 * and issuer, and the signing employee. For each client SetParams prepares two procedures and
 * FillData copies their results into DS, where DSCalcFields spreads every row over two sets of
 * columns. DetectLocalIfName supplies the values that belong to the whole form through the
 * dictionary and adjusts the template. The procedure for client details serves both the clients
 * and the issuer, so its parameters have to be set anew before each use.
 */
#include "reports/uTurnoverForBLUBlank.h"

#include "ComUnits/uComFunctions.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "libs/uOrdexComFunctions.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TdmTurnoverForBLUBlank, TEXLBaseAmountRep,
                    TClassBuilder<TdmTurnoverForBLUBlank>(m).Method("DSCalcFields", &TdmTurnoverForBLUBlank::DSCalcFields);)

void TdmTurnoverForBLUBlank::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocTurnoverForBLUBlank = ResourceComponent<TOraStoredProc>("stprocTurnoverForBLUBlank");
    stprocInfOfClient = ResourceComponent<TOraStoredProc>("stprocInfOfClient");
    stprocGetConfig = ResourceComponent<TOraStoredProc>("stprocGetConfig");
    stprocInfOfEmployee = ResourceComponent<TOraStoredProc>("stprocInfOfEmployee");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TdmTurnoverForBLUBlank::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("TurnoverForBLUBlank");
    // Set ahead of the base Init, so the flag is already in place when that runs.
    UseLocalFormulas = true;
    TEXLBaseAmountRep::Init();
}

void TdmTurnoverForBLUBlank::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard, lgPOS, lgReportTotals, lgTotals, lgPricing,
                                             lgAccounting, lgSignatures});
}

TCustomOraQuery* TdmTurnoverForBLUBlank::GetWorkQuery() { return stprocTurnoverForBLUBlank; }

// With rounding on, 12.30 becomes 13 and -12.30 becomes -13, while 12.004 first drops to 12.00 and
// stays 12. A whole result comes back unchanged from a second call, which DSCalcFields relies on
// when it rounds a stored sum again.
double TdmTurnoverForBLUBlank::RoundIfNeeded(double Value) const {
    if (!RoundVatSumPrice) return Value;
    // to the kopeck first, so that a whole sum with a binary excess stays whole
    return RoundAwayFromZero(std::round(Value * 100.0) / 100.0);
}

// Digits are taken from the right and put in front, until the value is used up and the width is
// reached. So 5 with width 2 gives "05", 0 gives "00", and 123 keeps all three digits. Width 0
// throws before Text is touched.
void TdmTurnoverForBLUBlank::IntToStrZeroPad(uint32_t Value, uint32_t Width, std::string& Text) {
    if (Width < 1) throw Exception("IntToStrZeroPad: Width must be at least 1");
    Text.clear();
    uint32_t written = 0;
    do {
        Text.insert(Text.begin(), static_cast<char>('0' + Value % 10));
        Value /= 10;
        ++written;
    } while (Value != 0 || written < Width);
}

std::string TdmTurnoverForBLUBlank::ServiceTypeName(int ServiceTypeId) {
    static const TResString* const kNames[] = {&rstr_ByOilProducts, &rstr_ByGas, &rstr_ByGoods, &rstr_ByServices,
                                               &rstr_ByTravelFeets};
    // The check keeps the index inside the table, whose first entry belongs to type 1; a new entry
    // also needs a higher upper bound here.
    if (ServiceTypeId < 1 || ServiceTypeId > 5) return std::string();
    return AnsiLowerCase(TranslateAplText(*kNames[ServiceTypeId - 1]));
}

void TdmTurnoverForBLUBlank::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* w = GetWorkQuery();
    TOraStoredProc* c = stprocInfOfClient;
    c->Close();
        c->UnPrepare();
    // The id is taken from the work query, so both procedures are asked about the same client.
    // This has to follow the base call, after which the parameter is read.
    c->ParamByName("P_CLIENT_ID")->SetAsFloat(w->ParamByName("PID_CLIENT")->AsInteger());
    c->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    c->ParamByName("P_ANOTHER_IS_BUYER")->SetAsFloat(0);
    // the client's own details, asked for explicitly
    c->ParamByName("P_IS_BELAR")->SetAsFloat(0);
    // The parameter is optional: a procedure that does not declare it is left alone.
    if (TParam* p = w->FindParam("IS_ROUND")) p->SetAsFloat(RoundVatSumPrice ? 1 : 0);
}

void TdmTurnoverForBLUBlank::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->First();
    // A client without rows adds nothing to DS, and its details are not queried either.
    if (q->Eof()) return;
    // the client's bank details are the same on every row: read once per client
    TOraStoredProc* c = stprocInfOfClient;
    c->Close();
    c->Prepare();
    c->Open();
    // Kept in local strings, as the same values go into every row of this client.
    const std::string settAcc = c->FieldByName("CLIENT_SETT_ACC")->AsString();
    const std::string bank = c->FieldByName("CLIENT_BANK_NAME")->AsString();
    const std::string corrAcc = c->FieldByName("CLIENT_CORR_ACC")->AsString();
    for (; !q->Eof(); q->Next()) {
        const int type = q->FieldByName("service_type_id")->AsInteger();
        DS->Append();
        DS->FieldByName("client_id")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("client_name")->SetAsString(Item->Name);
        // Entries 3, 4 and 5 of the item's key carry the tax number, address and contract, so the
        // list that supplies the items must keep that order.
        DS->FieldByName("client_inn")->SetAsString(VarToStr(Item->Key[3]));
        DS->FieldByName("client_address")->SetAsString(VarToStr(Item->Key[4]));
        DS->FieldByName("client_contract")->SetAsString(VarToStr(Item->Key[5]));
        DS->FieldByName("CLIENT_SETT_ACC")->SetAsString(settAcc);
        DS->FieldByName("CLIENT_BANK_NAME")->SetAsString(bank);
        DS->FieldByName("CLIENT_CORR_ACC")->SetAsString(corrAcc);
        DS->FieldByName("is_foreign_emitent")->SetAsInteger(q->FieldByName("is_foreign_emitent")->AsInteger());
        DS->FieldByName("service_type_id")->SetAsInteger(type);
        DS->FieldByName("service_type_name")->SetAsString(ServiceTypeName(type));
        DS->FieldByName("service_id")->SetAsInteger(q->FieldByName("service_id")->AsInteger());
        // Any value other than 0 selects the accounting name.
        DS->FieldByName("service_name")
            ->SetAsString(q->FieldByName(UseBuxServiceName == 0 ? "service_name" : "sname")->AsString());
        DS->FieldByName("service_unit")->SetAsString(q->FieldByName("service_unit")->AsString());
        DS->FieldByName("service_vat")->SetAsFloat(q->FieldByName("service_vat")->AsFloat());
        DS->FieldByName("amount")->SetAsFloat(q->FieldByName("amount")->AsFloat());
        DS->FieldByName("price")->SetAsFloat(q->FieldByName("price")->AsFloat());
        // Each row is rounded by itself before it is stored. With rounding on, two rows of 1.20
        // add up to 4, not to the 3 that rounding their total of 2.40 would give. Amount and price
        // are stored unrounded.
        DS->FieldByName("sumprice")->SetAsFloat(RoundIfNeeded(q->FieldByName("after_sumprice")->AsFloat()));
        DS->FieldByName("discount")->SetAsFloat(RoundIfNeeded(q->FieldByName("discount")->AsFloat()));
        DS->FieldByName("vat_sumprice")->SetAsFloat(RoundIfNeeded(q->FieldByName("vat_sumprice")->AsFloat()));
        DS->FieldByName("is_physic")->SetAsInteger(q->FieldByName("is_physic")->AsInteger());
        DS->Post();
    }
}

// A row with is_physic 1 fills the "_ph" columns and one with 0 the "_srv" columns; any other
// value leaves both sets empty.
void TdmTurnoverForBLUBlank::DSCalcFields(TDataSet* DataSet) {
    const int physic = DataSet->FieldByName("is_physic")->AsInteger();
    const double sum = RoundIfNeeded(DataSet->FieldByName("sumprice")->AsFloat());
    for (const char* suffix : {"_ph", "_srv"}) {
        const bool mine = (physic == 1 && std::string(suffix) == "_ph") || (physic == 0 && std::string(suffix) == "_srv");
        const std::string s = suffix;
        // numbers the client can sum; the other set of columns stays empty rather than 0
        for (const char* name : {"amount", "price", "discount", "vat_sumprice"}) {
            TField* target = DataSet->FieldByName("clc_" + std::string(name) + s);
            if (mine)
                target->SetAsFloat(DataSet->FieldByName(name)->AsFloat());
            else
                target->Clear();
        }
        // Unlike the four values above, the sum gets 0 on the side that does not apply: a goods
        // row of 12.30 without rounding yields 12.30 and 0.
        DataSet->FieldByName("clc_sumprice" + s)->SetAsFloat(mine ? sum : 0.0);
    }
    DataSet->FieldByName("clc_part_number")
        ->SetAsString(DataSet->FieldByName("is_foreign_emitent")->AsInteger() == 0 ? "I." : "II.");
}

void TdmTurnoverForBLUBlank::DetectLocalIfName(TObject* Sender) {
    SetRangeNumberFormat(Variant("F32:F33"), Variant(), 1);
    SetRangeNumberFormat(Variant("G32"), Variant(), 2);
    // H32:M32 includes K32, which a later call sets to format 1, so this wider range has to come
    // first.
    SetRangeNumberFormat(Variant("H32:M32;H33;H35;I35;J33;J35;L35;M35"), Variant(), 3);
    // the services' quantity is a quantity like the goods' one; the services' VAT total is money
    SetRangeNumberFormat(Variant("K32"), Variant(), 1);
    SetRangeNumberFormat(Variant("M33"), Variant(), 3);
    TEXLBaseAmountRep::DetectLocalIfName(Sender);

    TOraStoredProc* config = stprocGetConfig;
    config->Close();
    config->Open();
    const int firm = config->FieldByName("id_firmy")->AsInteger();
    // With a firm id of 0 the issuer's entries are not added to the dictionary.
    if (firm != 0) {
        // Reuses the clients' procedure with the issuer's id and P_IS_BELAR at 1, which is why
        // SetParams writes all four parameters again for a client. The bank entries go into the
        // dictionary under the names that DS uses for the client's own details.
        TOraStoredProc* c = stprocInfOfClient;
        c->Close();
        c->UnPrepare();
        c->ParamByName("P_CLIENT_ID")->SetAsFloat(firm);
        c->ParamByName("P_WHO")->SetAsFloat(1);
        c->ParamByName("P_ANOTHER_IS_BUYER")->SetAsFloat(0);
        c->ParamByName("P_IS_BELAR")->SetAsFloat(1);
        c->Prepare();
        c->Open();
        AddFieldToDict("CLIENT_SETT_ACC", c->FieldByName("CLIENT_SETT_ACC")->AsString());
        AddFieldToDict("CLIENT_BANK_NAME", c->FieldByName("CLIENT_BANK_NAME")->AsString());
        AddFieldToDict("emitent_inn", c->FieldByName("INN")->AsString());
        AddFieldToDict("emitent_address", c->FieldByName("ADDRESS")->AsString());
        AddFieldToDict("CLIENT_CORR_ACC", c->FieldByName("CLIENT_CORR_ACC")->AsString());
    }
    TOraStoredProc* employee = stprocInfOfEmployee;
    employee->Close();
    employee->Open();
    for (const char* name : {"job_title", "initials", "last_name"})
        AddFieldToDict(name, employee->FieldByName(name)->AsString());

    int y, m, d;
    DecodeDate(PeriodEnd, y, m, d);
    // Despite its name, this entry holds the last day of the period, not today's date. The month
    // name is translated separately from the day and year around it.
    AddFieldToDict("sysdate", "«" + IntToStr(d) + "» " + TranslateAplText(FormatDateTime("mmmm", PeriodEnd)) + " " +
                                  IntToStr(y) + TranslateAplText(rstr_ShortYear));
    std::string month;
    IntToStrZeroPad(static_cast<uint32_t>(m), 2, month);
    // A period ending in March 2024 gives "03/2024".
    AddFieldToDict("ReportDate", month + "/" + IntToStr(y));
    const std::string dateFormat = GetLocaleDateFormat();
    AddFieldToDict("send_period", FormatDateTime(dateFormat, PeriodBegin) + " - " + FormatDateTime(dateFormat, PeriodEnd));
    AddFieldToDict("OKED", OKED);
    AddFieldToDict("License", License);

    TWorksheet* templ = exlrptMain->TemplateSheet();
    TTranslationProvider* lang = GetTranslationProvider();
    // Without a translation provider the language counts as Russian, so F38:F39 keep their
    // content.
    const int aplLang = lang != nullptr ? lang->GET_USER_APL_LANG_ID() : kRussianLanguageId;
    if (aplLang != kRussianLanguageId) templ->Range("F38:F39").SetFormula(Variant(""));
    // two places with grouping, written in the invariant syntax the workbook stores ("# ##0,00" in
    // the Russian display)
    if (!RoundVatSumPrice)
        for (const char* cell : {"H32", "H33", "H35", "I32", "I35", "J32", "J33", "J35", "L32", "L35", "M32", "M35"})
            templ->Range(cell).SetNumberFormat("#,##0.00");
}
