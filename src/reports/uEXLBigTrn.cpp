/*
 * Produces warning letters about single fillings above a set quantity, taking the rows from one
 * stored procedure. Init ties the report to DS, SetParams passes the limit and the contact, and
 * FillData puts the letter phrases into the dictionary and the fillings into DS. While the sheet
 * is built, exlrptMainFormatCell notes in FPageBreakRows where letters end; exlrptMainAfterBuild
 * then turns those rows into page breaks and empties the list, so the two handlers rely on that
 * order.
 */
#include "reports/uEXLBigTrn.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "oracle/OraPackage.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLBigTrnRep, TEXLBaseAmountRep,
                    TClassBuilder<TEXLBigTrnRep>(m)
                        .Method("exlrptMainFormatCell", &TEXLBigTrnRep::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLBigTrnRep::exlrptMainAfterBuild);)

const char* const TEXLBigTrnRep::BigTrnInfoText =
    "%s сообщает Вам, что по картам, использующимся в Вашей Компании, произошли единовременные заправки, которые "
    "превышают объем топливного бака среднестатистического автомобиля. Просим Вас обратить внимание  на этот факт.";
// Takes the name first, then the phone. A translation that needs them the other way round can use
// "%1:s" and "%0:s".
const char* const TEXLBigTrnRep::BigTrnContactText =
    "Сообщите нам, если данная информация не представляет для Вас интереса, тогда мы исключим Вашу Компанию из "
    "данной рассылки. Контактное лицо %s тел. %s";

namespace {

constexpr int kLastLetterRow = 22;
constexpr const char* kMarkerColumn = "I";

[[noreturn]] void PhraseError(const std::string& PhraseName, const std::string& Why) {
    throw Exception(CaseMessageTxt("Текст письма «" + PhraseName + "» не подходит к подстановке: " + Why,
                                   "The letter text \"" + PhraseName + "\" does not fit its values: " + Why));
}

}  // namespace

std::string FillPhrase(const std::string& PhraseName, const std::string& Text, const std::vector<std::string>& Args) {
    std::string out;
    // The argument that the next plain "%s" takes. An explicit index moves it as well: with {a, b,
    // c}, "%1:s %s" gives "b c", because index 1 leaves next at 2.
    size_t next = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != '%') {
            out += Text[i];
            continue;
        }
        size_t j = i + 1;
        if (j < Text.size() && Text[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        size_t index = next;
        if (j < Text.size() && Text[j] >= '0' && Text[j] <= '9') {
            // At most four digits are read, which keeps stoul within range; a fifth digit stands
            // where ':' is expected and ends in the error.
            size_t k = j;
            while (k < Text.size() && Text[k] >= '0' && Text[k] <= '9' && k - j < 4) ++k;
            if (k >= Text.size() || Text[k] != ':') PhraseError(PhraseName, "«" + Text.substr(i, k - i + 1) + "»");
            index = std::stoul(Text.substr(j, k - j));
            j = k + 1;
        }
        // A lone "%" at the end of the text also lands here, with j past the last character;
        // std::min keeps the quoted piece inside the text.
        if (j >= Text.size() || (Text[j] != 's' && Text[j] != 'S'))
            PhraseError(PhraseName, "«" + Text.substr(i, std::min(Text.size(), j + 1) - i) + "»");
        if (index >= Args.size())
            PhraseError(PhraseName, CaseMessageTxt("значений только " + std::to_string(Args.size()),
                                                   "only " + std::to_string(Args.size()) + " values"));
        // The value is copied without being scanned again, so a "%" inside a firm name stays a
        // plain character.
        out += Args[index];
        next = index + 1;
        i = j;
    }
    return out;
}

void TEXLBigTrnRep::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospBigTrnRep = ResourceComponent<TOraStoredProc>("ospBigTrnRep");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLBigTrnRep::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("BigTrn");
}

void TEXLBigTrnRep::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgBalance, lgAccounting, lgSignatures, lgPhrases});
}

TCustomOraQuery* TEXLBigTrnRep::GetWorkQuery() { return ospBigTrnRep; }

void TEXLBigTrnRep::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_AMOUNT")->SetAsFloat(MinAmount);
    // The ID is held as text and must be numeric; the default "-1" goes out as the number -1.
    q->ParamByName("P_CONTACT_FACE")->SetAsFloat(StrToFloat(ContactFaceId));
}

void TEXLBigTrnRep::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string phone = q->ParamByName("P_PHONE")->AsString();
    AddFieldToDict("phrase_0", ::TranslateAplText(rrstrPhrase_0));
    AddFieldToDict("phrase_1", FillPhrase("BigTrnInfoText", ::TranslateAplText(BigTrnInfoText), {FirmName}));
    AddFieldToDict("phrase_2",
                   FillPhrase("BigTrnContactText", ::TranslateAplText(BigTrnContactText), {ContactFaceName, phone}));
    AddFieldToDict("phrase_3", ::TranslateAplText(rrstrRespect));
    // the display name without its leading "[ID] "
    const size_t blank = Item->Name.find(' ');
    // "[17] Alfa Trans" has its first blank at 4, so the name starts at 5: "Alfa Trans". A name
    // without a blank is taken whole.
    const std::string clientName = blank == std::string::npos ? Item->Name : Item->Name.substr(blank + 1);
    for (q->First(); !q->Eof(); q->Next()) {
        // Values go in by position, so their order must match the fields of DS.
        DS->AppendRecord({PARAM_PACK->GetVariable("MGR_JOBTITLE").AsString(),
                          PARAM_PACK->GetVariable("MANAGER").AsString(), static_cast<int>(Item->GetID()), clientName,
                          q->FieldByName("DATE_OF")->Value(), q->FieldByName("CARD_NUM")->AsString(),
                          q->FieldByName("SERVICE_ID")->AsInteger(), q->FieldByName("SERVICE_NAME")->AsString(),
                          q->FieldByName("AMOUNT")->AsFloat()});
    }
}

void TEXLBigTrnRep::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                         int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    if (Band->BandType() == xlrbtMasterData && Column == ColumnToNumber(kMarkerColumn))
        SetRangeNumberFormat(Variant("F" + IntToStr(ReportRow)), Variant(), VarToStr(Value) == "1" ? 3 : 1);
    // Testing for column 1 notes the row once instead of once per cell.
    if (!NoPageBreaks && Column == 1 && TemplateRow == kLastLetterRow) FPageBreakRows.push_back(ReportRow);
}

void TEXLBigTrnRep::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    Sheet->Range("I:I").Clear();
    // A break goes above the cell it is given, hence row + 1: a letter that ends in row 40 breaks
    // at A41.
    if (!NoPageBreaks)
        for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
    // Emptied even when no breaks are wanted, so a later build starts without old rows.
    FPageBreakRows.clear();
}
