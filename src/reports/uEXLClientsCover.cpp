/*
 * Prints envelopes from a stored procedure's client rows, with a layout chosen at run time.
 * SetOtherViewCover has to come before SetFormatCover, which reads that flag to select the sheet,
 * the band range and EnvelopeHeight. FillData prepares the name, address and stamp texts, and
 * DSCalcFields adds the client number when it is wanted. While the sheet is built,
 * ExlRepFormatCell uses EnvelopeHeight to find the end of an envelope and rewrites the stamp;
 * ExlRepAfterBuild turns the noted rows into page breaks.
 */
#include "reports/uEXLClientsCover.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TdmEXLClientsCover, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLClientsCover>(m)
                        .Method("DSCalcFields", &TdmEXLClientsCover::DSCalcFields)
                        .Method("ExlRepFormatCell", &TdmEXLClientsCover::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLClientsCover::ExlRepAfterBuild);)

namespace {

// characters per name or address line of the other layout
constexpr size_t kLineWidth = 63;

// Piece Index (from 0) of the text cut into lines of kLineWidth characters, regardless of words.
std::string Piece(const std::string& Text, size_t Index) {
    // Lengths count characters, not bytes. A text of 130 characters gives pieces of 63, 63 and 4;
    // piece 3 would start at 189, past the end, and is empty.
    const size_t start = Index * kLineWidth;
    if (start >= Utf8Length(Text)) return "";
    return Utf8Sub(Text, start, kLineWidth);
}

}  // namespace

void TdmEXLClientsCover::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENTS_COVER = ResourceComponent<TOraStoredProc>("ospGET_CLIENTS_COVER");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TdmEXLClientsCover::SetOtherViewCover(bool Value) {
    // Stores the flag and nothing more: the sheet and range stay as they were until SetFormatCover
    // is called.
    OtherViewCover = Value;
}

void TdmEXLClientsCover::SetFormatCover(int Index) {
    // The standard layout has a single size, so Index is ignored here.
    if (!OtherViewCover) {
        EnvelopeHeight = 7;
        ExlRep->SetTemplSheet("ClientsCover");
        ExlRep->Bands()->Items(0)->SetRange("A1:I7");
        return;
    }
    struct TLayout {
        const char* Sheet;
        int Height;
        const char* Range;
    };
    // Height must equal the last row of Range, because ExlRepFormatCell compares it with template
    // row numbers to find the end of an envelope. A new size needs its own row here and a wider
    // check of Index below.
    static const TLayout kLayouts[] = {{"ClientsOthCover_C4", 15, "A1:H15"},
                                       {"ClientsOthCover_C5", 15, "A1:H15"},
                                       {"ClientsOthCover_E65", 14, "A1:H14"}};
    // An unknown Index leaves the earlier layout in place; if none was set, EnvelopeHeight stays 0
    // and no template row matches it.
    if (Index < 0 || Index > 2) return;
    const TLayout& l = kLayouts[Index];
    EnvelopeHeight = l.Height;
    ExlRep->SetTemplSheet(l.Sheet);
    ExlRep->Bands()->Items(0)->SetRange(l.Range);
}

void TdmEXLClientsCover::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    TEXLBaseAmountRep::Init();
    // The workbook is named after the base Init; the sheet inside it is chosen in SetFormatCover.
    SetTemplateName("AmountReport_KV.xls");
}

void TdmEXLClientsCover::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgPricing});
}

void TdmEXLClientsCover::Prepare() {
    // the signs of values
    LegendSymbols.Include(0);
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TdmEXLClientsCover::GetWorkQuery() {
    return ospGET_CLIENTS_COVER;
}

void TdmEXLClientsCover::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_WITH_TRANZACTION")->SetAsFloat(WithTranzaction ? 1 : 0);
    q->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    q->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
}

void TdmEXLClientsCover::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string name = q->FieldByName("CLIENT_FULLNAME")->AsString();
        const std::string address = q->FieldByName("ADDRESS")->AsString();
        const std::string zip = q->FieldByName("ZIP_ADRESS")->AsString();
        std::string nameLines[4], addressLines[4];
        // Four pieces hold at most 4 * 63 = 252 characters, and longer text is cut off. In the
        // standard layout the pieces stay empty, while the whole name and address are stored in
        // both cases.
        if (OtherViewCover)
            for (size_t i = 0; i < 4; ++i) {
                nameLines[i] = Piece(name, i);
                addressLines[i] = Piece(address, i);
            }
        std::string stamp;
        // With CodeStamp 0 the code "101000" gives "$101000", and a blank one gives the stencil
        // "$//////". CodeStamp 1 gives the stencil whatever the address holds, and 2 leaves the
        // stamp empty. A longer code such as "1234567" is cut to "$123456" below.
        if (CodeStamp == 0) stamp = Trim(zip).empty() ? "$//////" : "$" + zip;
        else if (CodeStamp == 1) stamp = "$//////";
        // the field keeps the stamp sign and six digits
        stamp = Utf8Sub(stamp, 0, 7);

        DS->Append();
        DS->FieldByName("ID")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("CLIENT_NAME")->SetAsString(name);
        DS->FieldByName("ADDRESS")->SetAsString(address);
        DS->FieldByName("POMETA")->SetAsString(Pometa);
        DS->FieldByName("CLIENT_NAME1")->SetAsString(nameLines[0]);
        DS->FieldByName("CLIENT_NAME2")->SetAsString(nameLines[1]);
        DS->FieldByName("ADDRESS1")->SetAsString(addressLines[0]);
        DS->FieldByName("ADDRESS2")->SetAsString(addressLines[1]);
        DS->FieldByName("POST_ZIP")->SetAsString(stamp);
        DS->FieldByName("DOGOVOR")->SetAsString(PrintDogovor ? q->FieldByName("DOGOVOR")->AsString() : "");
        DS->FieldByName("ADDRESS3")->SetAsString(addressLines[2]);
        DS->FieldByName("ADDRESS4")->SetAsString(addressLines[3]);
        DS->FieldByName("CLIENT_NAME3")->SetAsString(nameLines[2]);
        DS->FieldByName("CLIENT_NAME4")->SetAsString(nameLines[3]);
        DS->Post();
    }
}

void TdmEXLClientsCover::DSCalcFields(TDataSet* DataSet) {
    // CLIENT_ID is a calculated field that repeats ID on the other layout when the option is on.
    // Otherwise it is cleared to null rather than set to 0, which would show as a number.
    TField* id = DataSet->FieldByName("CLIENT_ID");
    if (OtherViewCover && PrintIDClient) id->SetAsInteger(DataSet->FieldByName("ID")->AsInteger());
    else id->Clear();
}

void TdmEXLClientsCover::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                          int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    // Works because the band ranges start at row 1, so the height is also the number of the last
    // template row. Column 1 is tested so that a row is noted once.
    if (Column == 1 && TemplateRow == EnvelopeHeight) FPageBreakRows.push_back(ReportRow);
    // The stamp text is meant for a postcode font, which the sheet does not have: the sheet shows
    // the code's digits, and a blank stencil as a line to write the code on.
    if (Value.IsStr() && ExlRep->TemplateSheet() != nullptr &&
        SameText(VarToStr(ExlRep->TemplateSheet()->Cells(TemplateRow, Column).Value()), "#DS.POST_ZIP")) {
        // The stamp cell is recognised by its template text, not by a fixed address, so it is
        // found wherever a layout places it. "$101000" is shown as "101000" and "$//////" as
        // "______"; an empty stamp is left alone.
        const std::string stamp = VarToStr(Value);
        if (!stamp.empty() && stamp[0] == '$') {
            const std::string code = stamp.substr(1);
            Sheet->Cells(ReportRow, Column).SetValue(code == "//////" ? std::string("______") : code);
        }
    }
}

void TdmEXLClientsCover::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                          int /*LastColumn*/) {
    // The break is set above the following row: an envelope ending in row 7 gets it at A8.
    for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
}
