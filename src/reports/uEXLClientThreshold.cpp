/*
 * Builds warning letters from a stored procedure that returns a client's services with their
 * remainders and thresholds. FillData puts phrases 0 to 4 into the report dictionary and writes
 * phrase 5, which depends on the client's manager, into the records. During the build
 * exlrptMainFormatCell picks number formats from a marker column and notes where letters end.
 * exlrptMainAfterBuild then clears that column and sets the page breaks, so the three report
 * handlers rely on running in the order before, format, after.
 */
#include "reports/uEXLClientThreshold.h"

#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLClientThreshold, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientThreshold>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLClientThreshold::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLClientThreshold::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLClientThreshold::exlrptMainAfterBuild);)

namespace {

constexpr size_t kPhraseLength = 900;
// Template row that closes a letter. It must follow the template: if rows are added there, the
// page breaks shift unless this number changes too.
constexpr int kLastLetterRow = 23;
constexpr const char* kMarkerColumn = "H";

// Replaces the "%s" from position From on by Value; the inserted text is never looked into.
std::string ReplaceFrom(const std::string& Text, size_t From, const std::string& Value) {
    // From must not exceed the length of Text, or substr throws.
    std::string out = Text.substr(0, From);
    for (size_t i = From; i < Text.size();) {
        // Scanning runs over Text and never over out, so a "%s" inside Value stays as it is.
        // "a%sb%s" with Value "X" gives "aXbX". On the last character the comparison sees one
        // character and fails without reading past the end.
        if (Text.compare(i, 2, "%s") == 0) {
            out += Value;
            i += 2;
        } else {
            out += Text[i++];
        }
    }
    return out;
}

}  // namespace

std::string SubstAllPhrase(const std::string& Text, const std::string& Value) {
    return Utf8Left(ReplaceFrom(Text, 0, Value), kPhraseLength);
}

std::string SubstTwoPhrase(const std::string& Text, const std::string& First, const std::string& Rest) {
    const size_t p = Text.find("%s");
    if (p == std::string::npos) return Utf8Left(Text, kPhraseLength);
    // The part after the first "%s" is handled apart, so a "%s" within First is not replaced by
    // Rest. "Ask %s, call %s or %s" with "A" and "B" gives "Ask A, call B or B".
    return Utf8Left(Text.substr(0, p) + First + ReplaceFrom(Text.substr(p + 2), 0, Rest), kPhraseLength);
}

void TEXLClientThreshold::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_WARNING = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_WARNING");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientThreshold::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    // Dataset and sheet are set after the base Init here, so these choices stand over whatever it
    // set.
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("ClientThreshold");
}

void TEXLClientThreshold::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgBalance, lgAccounting, lgSignatures, lgPhrases});
}

TCustomOraQuery* TEXLClientThreshold::GetWorkQuery() { return ospGET_CLIENT_WARNING; }

void TEXLClientThreshold::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_NOTICE_TYPE")->SetAsInteger(NoticeType);
}

void TEXLClientThreshold::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    AddFieldToDict("phrase_0", Utf8Left(Phrase0, kPhraseLength));
    AddFieldToDict("phrase_1", SubstAllPhrase(Phrase1, DateTimeToStr(Now())));
    AddFieldToDict("phrase_2", SubstAllPhrase(Phrase2, FirmName));
    // Here "nn" stands for the minutes: 5 March 2024, 9:07 gives "05.03.2024 09:07".
    AddFieldToDict("phrase_3", SubstAllPhrase(Phrase3, FormatDateTime("dd.mm.yyyy hh:nn", EndDay)));
    AddFieldToDict("phrase_4", SubstAllPhrase(Phrase4, CountDay));

    TCustomOraQuery* q = GetWorkQuery();
    // Manager, phone and fax come back as parameters of the procedure, not as row fields, so they
    // are read once and repeated in each record of the client.
    const std::string manager = q->ParamByName("P_MANAGER_NAME")->AsString();
    const std::string phone = q->ParamByName("P_PHONE")->AsString();
    const std::string fax = q->ParamByName("P_FAX")->AsString();
    // the display name without its leading "[ID] "
    const size_t blank = Item->Name.find(' ');
    // Cuts after the first blank: "[12] North Trade" becomes "North Trade", and a name without a
    // blank is kept whole.
    const std::string clientName = blank == std::string::npos ? Item->Name : Item->Name.substr(blank + 1);
    for (q->First(); !q->Eof(); q->Next()) {
        auto var = [this](const char* Name) { return PARAM_PACK->GetVariable(Name).AsString(); };
        const std::string issuerPhone = var("EMT_FIRM_PHONE");
        // AppendRecord fills the fields by position. The order of these values must match the
        // field order of DS, so a new field needs its value at the same place here.
        DS->AppendRecord({FirmName, var("MGR_JOBTITLE"), var("MANAGER"), issuerPhone, static_cast<int>(Item->GetID()),
                          clientName, manager, q->FieldByName("service_remains")->AsFloat(),
                          q->FieldByName("service_threshold")->AsFloat(), q->FieldByName("service_id")->AsInteger(),
                          q->FieldByName("service_name")->AsString(), SubstTwoPhrase(Phrase5, manager, issuerPhone),
                          phone, fax});
    }
}

void TEXLClientThreshold::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    FPageBreakRows.clear();
    // The shapes are numbered from 1 and move up after a deletion, so removing number 1 until none
    // are left clears the sheet.
    TWorksheet* result = exlrptMain->ResultSheet();
    while (result->Shapes().Count() > 0) result->Shapes().Delete(1);
    TWorksheet* sheet = exlrptMain->TemplateSheet();
    // The template cells are emptied before the build, so the letters made from them have no phone
    // or fax line.
    if (!ShowPhone) sheet->Range("E22:F22").SetFormula(Variant(std::string()));
    if (!ShowFax) sheet->Range("E23:F23").SetFormula(Variant(std::string()));
}

void TEXLClientThreshold::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                               int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    const std::string n = IntToStr(ReportRow);
    // The value in column H decides the format of D and E in the same row: "1" selects format 3,
    // anything else format 1.
    if (Band->BandType() == xlrbtMasterData && Column == ColumnToNumber(kMarkerColumn))
        SetRangeNumberFormat(Variant("D" + n + ":E" + n), Variant(), VarToStr(Value) == "1" ? 3 : 1);
    // Testing column 1 records a row once instead of once per cell. The breaks themselves wait
    // until the sheet is complete.
    if (!NoPageBreaks && Column == 1 && TemplateRow == kLastLetterRow) FPageBreakRows.push_back(ReportRow);
}

void TEXLClientThreshold::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    // The markers have served their purpose once the cells are formatted, so column H is wiped
    // from the finished sheet.
    Sheet->Range("H:H").Clear();
    if (!NoPageBreaks)
        for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
    // A break goes above the given cell, so a letter ending in row 23 gets its break at A24. The
    // list is then emptied for the next build.
    FPageBreakRows.clear();
}
