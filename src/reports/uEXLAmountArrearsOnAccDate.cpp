/*
 * Writes one DS row per client and service from a stored procedure's result and lays the rows out
 * as form letters on an Excel template. FillData handles one client; when phrase 3 asks for a
 * total it also adds up the balances in DS2 and then writes the sums back into the DS rows. Before
 * the build the template is reduced to the chosen letter head and table rows. During the build the
 * cell handler sets number masks and records where letters end, and the after-build step turns
 * those records into page breaks before it drops the helper column G.
 */
#include "reports/uEXLAmountArrearsOnAccDate.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <cmath>

// The quoted names are how the resource's events find their handlers, so renaming a method means
// keeping its string here or changing the resource with it.
VCL_IMPLEMENT_CLASS(TEXLAmountArrearsOnAccDateRep, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountArrearsOnAccDateRep>(m)
                        .Method("DataModuleCreate", &TEXLAmountArrearsOnAccDateRep::DataModuleCreate)
                        .Method("DataModuleDestroy", &TEXLAmountArrearsOnAccDateRep::DataModuleDestroy)
                        .Method("DSCalcFields", &TEXLAmountArrearsOnAccDateRep::DSCalcFields)
                        .Method("exlrptMainBeforeBuild", &TEXLAmountArrearsOnAccDateRep::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLAmountArrearsOnAccDateRep::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLAmountArrearsOnAccDateRep::exlrptMainAfterBuild);)

namespace {

// The next-to-last template row of a letter: the break goes after its sheet row.
constexpr int kBreakTemplateRow = 25;

}  // namespace

void TEXLAmountArrearsOnAccDateRep::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospAmountArrearsOnAccDate = ResourceComponent<TOraStoredProc>("ospAmountArrearsOnAccDate");
    DS2 = ResourceComponent<TClientDataSet>("DS2");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLAmountArrearsOnAccDateRep::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    DS2->Close();
    // The totals set starts empty with the module; FillData then adds to it client after client.
    DS2->CreateDataSet();
    DS2->Open();
}

void TEXLAmountArrearsOnAccDateRep::DataModuleDestroy(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
    if (DS2 != nullptr) {
        DS2->Close();
        FreeAndNil(DS2);
    }
}

void TEXLAmountArrearsOnAccDateRep::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("ArrearsOnAccDate");
}

void TEXLAmountArrearsOnAccDateRep::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgBalance, lgAccounting, lgSignatures, lgPhrases, lgArrears});
}

TCustomOraQuery* TEXLAmountArrearsOnAccDateRep::GetWorkQuery() { return ospAmountArrearsOnAccDate; }

void TEXLAmountArrearsOnAccDateRep::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_DATE_OF")->SetAsDateTime(DateOf);
}

bool TEXLAmountArrearsOnAccDateRep::TotalInPhrase3() const {
    // The two markers are looked for separately and ":S" in either case, so a placeholder such as
    // "%0:s" is recognised. FillData makes the same test inline, and both must agree: one fills
    // the total in, the other removes the table it replaces.
    return Phrase3.find('%') != std::string::npos && AnsiUpperCase(Phrase3).find(":S") != std::string::npos;
}

void TEXLAmountArrearsOnAccDateRep::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto out = [q](const char* Name) { return q->ParamByName(Name)->AsString(); };
    const std::string managerName = out("P_MANAGER_NAME");
    const std::string managerPhone = out("P_MANAGER_PHONE");
    const std::string contractNum = out("P_CONTRACT_NUM");
    const std::string contractDate = out("P_CONTRACT_DATE");
    const std::string phone = out("P_PHONE");
    const std::string fax = out("P_FAX");
    // the display name without its leading "[ID] "
    const size_t blank = Item->Name.find(' ');
    // "[12] Alpha" has its first blank at position 4, so the text from position 5, "Alpha", is
    // taken. A name without a blank is used whole.
    const std::string clientName = blank == std::string::npos ? Item->Name : Item->Name.substr(blank + 1);
    const bool hasPercent = Phrase3.find('%') != std::string::npos;
    const bool hasS = AnsiUpperCase(Phrase3).find(":S") != std::string::npos;
    const bool totals = hasPercent && hasS;
    // A phrase with neither marker is printed as it stands. With both it stays empty here, because
    // the total is not known until the rows are read, and the last loop fills it in. With just one
    // of the two it remains empty.
    const std::string phrase3 = !hasPercent && !hasS ? Phrase3 : std::string();
    const std::string fullPhone = phone.empty() ? std::string() : TranslateAplText(rrstrTelephone) + ": " + phone;

    for (q->First(); !q->Eof(); q->Next()) {
        const double balanceSum = q->FieldByName("balance_sum")->AsFloat();
        // The operator's text picks its values by position: 0 is the contract date, 1 the firm, 2
        // the client, 3 the contract number. Changing this order would change the meaning of
        // phrases already written.
        const std::string phrase1 = Format(Phrase1, {contractDate, FirmName, clientName, contractNum});
        const std::string phrase7 = Format(Phrase7, {managerName, managerPhone});
        DS->Append();
        DS->FieldByName("EMT_NAME")->SetAsString(FirmName);
        DS->FieldByName("EMT_MGR_JOB")->SetAsString(PARAM_PACK->GetVariable("MGR_JOBTITLE").AsString());
        DS->FieldByName("EMT_MANAGER")->SetAsString(PARAM_PACK->GetVariable("MANAGER").AsString());
        DS->FieldByName("EMT_FIRM_PHONE")->SetAsString(PARAM_PACK->GetVariable("EMT_FIRM_PHONE").AsString());
        DS->FieldByName("CLN_ID")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("CLN_NAME")->SetAsString(clientName);
        DS->FieldByName("CLN_MANAGER")->SetAsString(managerName);
        DS->FieldByName("BALANCE_AMOUNT")->SetAsFloat(q->FieldByName("balance_amount")->AsFloat());
        DS->FieldByName("BALANCE_SUM")->SetAsFloat(balanceSum);
        DS->FieldByName("SERVICE_ID")->SetAsInteger(q->FieldByName("service_id")->AsInteger());
        DS->FieldByName("SERVICE_NAME")->SetAsString(q->FieldByName("service_name")->AsString());
        DS->FieldByName("ArrearsPhrase1")->SetAsString(phrase1);
        DS->FieldByName("ArrearsPhrase7")->SetAsString(phrase7);
        DS->FieldByName("CLN_PHONE")->SetAsString(phone);
        DS->FieldByName("CLN_FAX")->SetAsString(fax);
        DS->FieldByName("FULL_CLN_PHONE")->SetAsString(fullPhone);
        DS->FieldByName("ArrearsPhrase3")->SetAsString(phrase3);
        DS->Post();
        if (totals) {
            if (DS2->Locate("CLN_NAME", Variant(clientName), TLocateOptions{loPartialKey})) {
                DS2->Edit();
                DS2->FieldByName("BALANCE_SUM")->SetAsFloat(DS2->FieldByName("BALANCE_SUM")->AsFloat() + balanceSum);
                DS2->Post();
            } else {
                DS2->AppendRecord({Variant(clientName), Variant(balanceSum)});
            }
        }
    }
    // Without a total the phrase is already final in the rows, so the second walk through DS is
    // skipped.
    if (!totals) return;
    // Every letter so far gets its client's total: after the last client all totals are complete.
    for (DS->First(); !DS->Eof(); DS->Next()) {
        if (!DS2->Locate("CLN_NAME", Variant(DS->FieldByName("CLN_NAME")->AsString()), TLocateOptions{loPartialKey}))
            continue;
        // The sign is dropped for the letter: a balance of -1500 appears in the phrase as 1500.
        const std::string total = FloatToStr(std::fabs(DS2->FieldByName("BALANCE_SUM")->AsFloat()));
        DS->Edit();
        DS->FieldByName("ArrearsPhrase3")->SetAsString(Format(Phrase3, {total}));
        DS->Post();
    }
}

bool TEXLAmountArrearsOnAccDateRep::IsFuelService(int ServiceID) {
    // ID 0 is answered without a database call. A failed call counts as "not fuel", so the row
    // falls back to showing money and the report goes on.
    if (ServiceID == 0) return false;
    try {
        return PARAM_PACK->ExecProc("CHECK_FUEL_SERVICES", {Variant(ServiceID)}).AsInteger() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void TEXLAmountArrearsOnAccDateRep::DSCalcFields(TDataSet* DataSet) {
    // The table shows one figure per service: for a fuel service with amount 40 and sum 2000 it is
    // 40, for another service it is 2000.
    const bool fuel = IsFuelService(DataSet->FieldByName("SERVICE_ID")->AsInteger());
    DataSet->FieldByName("Amount_or_sum")
        ->SetAsFloat(DataSet->FieldByName(fuel ? "BALANCE_AMOUNT" : "BALANCE_SUM")->AsFloat());
}

void TEXLAmountArrearsOnAccDateRep::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("E12"), Variant(), 3);
    AddFieldToDict("ArrearsPhrase0", Phrase0);
    AddFieldToDict("ArrearsPhrase2", Phrase2);
    AddFieldToDict("ArrearsPhrase4", Phrase4);
    AddFieldToDict("ArrearsPhrase5", Phrase5);
    AddFieldToDict("ArrearsPhrase6", Phrase6);
    TWorksheet* sheet = exlrptMain->TemplateSheet();
    // Rows are hidden by height 0 and not deleted, so the template row numbers used below and in
    // kBreakTemplateRow stay valid.
    auto hideRows = [sheet](const char* Range) { sheet->Range(Range).EntireRow().SetRowHeight(0); };
    if (OtherHeader) {
        sheet->Range("A5:G6").SetValue(Variant(""));
        hideRows("A5:A6");
        sheet->Range("A24:G25").SetValue(Variant(""));
        hideRows("A24:A25");
    } else {
        sheet->Range("A2:G2").SetValue(Variant(""));
    }
    if (OtherBody) {
        // Rows 11 and 14 are one pair of table rows, 12 and 13 the other. The pair not chosen is
        // cleared and hidden, which leaves its neighbours in place.
        sheet->Range("A12:G12").Clear();
        sheet->Range("A13:G13").Clear();
        hideRows("A12:A13");
    } else {
        sheet->Range("A11:G11").Clear();
        sheet->Range("A14:G14").Clear();
        hideRows("A11:A11");
        hideRows("A14:A14");
    }
    if (TotalInPhrase3()) {
        // Row 26 grows by four heights of row 10 to make room for the longer phrase: 15 and 12
        // points give 15 + 4 * 12 = 63. The height of row 10 must be read here, before the lines
        // below set it to 0.
        const double grown = sheet->Range("A26").RowHeight() + 4 * sheet->Range("A10").RowHeight();
        sheet->Range("A26").EntireRow().SetRowHeight(grown);
        sheet->Range("A10:G14").Clear();
        hideRows("A10:A14");
    }
}

void TEXLAmountArrearsOnAccDateRep::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/,
                                                         int TemplateRow, int ReportRow, int Column,
                                                         TWorksheet* /*Sheet*/, const Variant& /*Value*/) {
    // The handler runs per cell, so the test for column 1 records a letter's end once and not once
    // for every column.
    if (!NoPageBreaks && Column == 1 && TemplateRow == kBreakTemplateRow) FPageBreakRows.push_back(ReportRow);
    TWorksheet* result = exlrptMain->ResultSheet();
    if (result == nullptr) return;
    const std::string n = IntToStr(ReportRow);
    // Column G carries a marker for the row: "1" means that its figure is money and takes the cost
    // mask, anything else takes the quantity mask. The column must therefore survive until the
    // build is over.
    const bool cost = result->Range("G" + n).Value() == Variant("1");
    const std::string mask = cost ? GetCostMask() : GetAmountMask();
    if (OtherBody) {
        // In this layout both D and E follow the marker; in the other one E is money in every row
        // and just D follows it.
        result->Range("D" + n + ":E" + n).SetNumberFormat(mask);
    } else {
        result->Range("E" + n + ":E" + n).SetNumberFormat(GetCostMask());
        result->Range("D" + n + ":D" + n).SetNumberFormat(mask);
    }
}

void TEXLAmountArrearsOnAccDateRep::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                         int /*LastColumn*/) {
    // A horizontal break goes above the cell it is given, so a letter whose recorded row is 25
    // gets its break at A26.
    if (!NoPageBreaks)
        for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
    // The recorded rows belong to the sheet just built; kept, they would put breaks into the next
    // one.
    FPageBreakRows.clear();
    DeleteColumn("G");
}
