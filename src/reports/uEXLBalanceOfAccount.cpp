/*
 * Lists service account balances per client and formats the sheet while it is being built.
 * FillData turns each row of the procedure into a DS record, with ClientText composing the heading
 * from the client's name and optional remarks. During the build, exlrptMainFormatCell uses the
 * value in marker column O to choose the formatting of other cells in the same row.
 * exlrptMainAfterBuild then clears that column and removes the threshold columns when they are not
 * wanted, so the marker must survive until the build is over.
 */
#include "reports/uEXLBalanceOfAccount.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"

VCL_IMPLEMENT_CLASS(TEXLBalanceOfAccount, TEXLBaseAmountRep,
                    TClassBuilder<TEXLBalanceOfAccount>(m)
                        .Method("exlrptMainFormatCell", &TEXLBalanceOfAccount::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLBalanceOfAccount::exlrptMainAfterBuild);)

namespace {

// The marker column of the detail rows; the client header row carries the signal status there.
constexpr const char* kMarkerColumn = "O";
constexpr int kSizeOverdraftColumn = 6;  // F

// signal_status: the two kinds of exceeded threshold.
constexpr int kSignalExceeded = 1;
constexpr int kInformExceeded = 2;

}  // namespace

void TEXLBalanceOfAccount::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocBalanceOfAccount = ResourceComponent<TOraStoredProc>("stprocBalanceOfAccount");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLBalanceOfAccount::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("BalanceOfAccount");
    TEXLBaseAmountRep::Init();
}

void TEXLBalanceOfAccount::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1084));
}

void TEXLBalanceOfAccount::Prepare() {
    // The legend set stays empty, so the framework's legend leaves these lines alone.
    SetSummaryDataInfo(TranslateAplText(rrstrSymbols), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_DayLimit), 3);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_WeekLimit), 4);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_MonthLimit), 5);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_SignalThreshold), 6);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_InformThreshold), 7);
    TEXLBaseAmountRep::Prepare();
}

void TEXLBalanceOfAccount::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("p_isnullremains")->SetAsInteger(FBalanceOfAccountRemainsNotNull ? 1 : 0);
    q->ParamByName("p_show_contact_info")->SetAsInteger(FShowContactInfo ? 1 : 0);
}

// Reads the cursor's current row without moving it. With signal_status 2, no contact person and
// telephone 123, the result is the name, a line with the exceeded inform threshold, and a line
// with the telephone label and 123. Person, telephone and fax share that last line.
std::string TEXLBalanceOfAccount::ClientText(TDBItem* Item, TCustomOraQuery* Query) const {
    std::string remark;
    // The same flag is sent as p_show_contact_info; when it is off, none of the contact or status
    // fields is read and the plain name is returned.
    if (FShowContactInfo) {
        std::string status;
        switch (Query->FieldByName("signal_status")->AsInteger()) {
            case kInformExceeded: status = TranslateAplText(rrstrExceededIT) + " "; break;
            case kSignalExceeded: status = TranslateAplText(rrstrExceededSP) + " "; break;
            default: break;
        }
        // The line break is added only to a text that exists, so a missing status or contact
        // leaves no blank line in the heading.
        if (!status.empty()) status = "\n" + status;

        std::string contact;
        const std::string face = Query->FieldByName("contact_fio")->AsString();
        // A name made up of spaces counts as missing, whereas telephone and fax are left out only
        // when null.
        if (!Trim(face).empty()) contact += TranslateAplText(rstrCFace) + ": " + face;
        TField* phone = Query->FieldByName("phone");
        if (!phone->IsNull())
            contact += " " + AnsiLowerCase(TranslateAplText(rstr_ShortTelephone)) + ": " + phone->AsString();
        TField* fax = Query->FieldByName("fax");
        if (!fax->IsNull()) contact += " " + AnsiLowerCase(TranslateAplText(rstr_Fax)) + ": " + fax->AsString();
        if (!contact.empty()) contact = "\n" + contact;
        remark = status + contact;
    }
    return Item->Name + remark;
}

void TEXLBalanceOfAccount::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    for (; !q->Eof(); q->Next()) {
        // The values are matched to the fields of DS by position, so their order must follow its
        // field order. The balance and overdraft values are passed on as they come, while the
        // thresholds are converted to numbers.
        DS->AppendRecord({ClientText(Item, q), q->FieldByName("service_name")->Value(),
                          q->FieldByName("balance_account")->Value(), q->FieldByName("overdraft")->Value(),
                          q->FieldByName("size_overdraft")->Value(), number("dl_inform_barrier"),
                          number("dl_alarm_barrier"), number("wl_inform_barrier"), number("wl_alarm_barrier"),
                          number("ml_inform_barrier"), number("ml_alarm_barrier"),
                          q->FieldByName("signal_status")->AsInteger(), number("TEMP_CREDIT"), number("id_service")});
    }
}

// Called cell by cell; row-wide formatting hangs on the marker cell so that it is applied once per
// row.
void TEXLBalanceOfAccount::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    const bool marker = Column == ColumnToNumber(kMarkerColumn);
    if (Band->BandType() == xlrbtGroupHeader) {
        if (FShowContactInfo) {
            // The marker is compared as text, and 1 and 2 are the two exceeded statuses. The
            // highlight goes to the name in column B, not to the marker cell; 255 is pure red, as
            // red is the lowest byte of the colour value.
            if (marker && (Value == Variant("1") || Value == Variant("2"))) {
                TFont font = Sheet->Range("B" + row).Font();
                font.SetColor(255);
                font.SetBold(true);
            }
        } else {
            // Without remarks the heading is a single line, so a fixed height is enough.
            Sheet->Range("A" + row).SetRowHeight(14);
        }
    } else if (Band->BandType() == xlrbtMasterData && Column == kSizeOverdraftColumn) {
        WriteNumberOfText(Sheet, ReportRow, Column, Value);
    } else if (Band->BandType() == xlrbtMasterData && marker) {
        // In a detail row a marker of 1 selects format kind 3 and any other value kind 1. For row
        // 20 that covers D20:M20, which includes the overdraft size in F.
        const uint8_t kind = Value == Variant("1") ? 3 : 1;
        SetRangeNumberFormat(Variant("D" + row + ":M" + row), Variant(), kind);
    }
}

void TEXLBalanceOfAccount::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                int /*LastColumn*/) {
    // Column O is cleared before the deletion because removing the six columns H to M shifts it
    // left to I, and the address O:O would then miss the markers.
    Sheet->Range("O:O").Clear();
    if (!FShowInfoThreshold) Sheet->Range("H:M").Delete(xlToLeft);
}
