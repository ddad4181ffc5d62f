/*
 * Adds host parameters, a legend and per-item query steps to the report framework.
 * DataModuleCreate fetches the parameter module, Init registers the legend fields and routes the
 * framework's events to the virtual SetParams and FillData, and PrepareData turns the set
 * LegendSymbols into numbered text lines. A report must therefore have its legend bits in place
 * before PrepareData of this level runs.
 */
#include "KV_SharedForms/EXLBaseTWComReport_KV.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLBaseTWComReport_KVDM, TEXLBaseCorvaneReport,
                    TClassBuilder<TEXLBaseTWComReport_KVDM>(m).Method("DataModuleCreate",
                                                                      &TEXLBaseTWComReport_KVDM::DataModuleCreate);)

namespace {

constexpr int kLegendLines = 12;

}  // namespace

void TEXLBaseTWComReport_KVDM::DataModuleCreate(TObject* Sender) {
    // The parameters are fetched before the inherited creation, so GetTemplatesFolder can already
    // answer from them if that step asks for the folder.
    GetIntParamDM(FParamDM, Session, Schema);
    try {
        FTemplFolderParam = FParamDM ? FParamDM->ParamList()->FindParam("COM_SETTINGS&RepTmpltFldr") : nullptr;
    } catch (const std::exception&) {
        FTemplFolderParam = nullptr;  // the default template folder serves
    }
    TEXLBaseCorvaneReport::DataModuleCreate(Sender);
}

void TEXLBaseTWComReport_KVDM::Init() {
    TEXLBaseCorvaneReport::Init();
    // Each legend field exists from the start with an empty text; PrepareData later overwrites
    // just the lines it needs, and the others stay blank.
    for (int n = 1; n <= kLegendLines; ++n) AddFieldToDict("SummaryDataInfo" + IntToStr(n), "");
    // The lambdas call virtual methods, so the override of the concrete report is what runs for
    // each item.
    OnSetParams = [this](TDBItem* Item, TCustomOraQuery* Query) { SetParams(Item, Query); };
    OnAfterCount = [this](TDBItem* Item, TCustomOraQuery* Query) { FillData(Item, Query); };
}

TMyParam* TEXLBaseTWComReport_KVDM::GetParam(const std::string& Name) { return ParamByNameOrEmpty(FParamDM.get(), Name); }

std::string TEXLBaseTWComReport_KVDM::GetTemplatesFolder() {
    // A parameter that was found is used as it is, even when its text is empty; the inherited
    // folder serves only when there is no parameter.
    if (FTemplFolderParam != nullptr) return FTemplFolderParam->AsString();
    return TEXLBaseCorvaneReport::GetTemplatesFolder();
}

void TEXLBaseTWComReport_KVDM::Prepare() {
    BeforePrepare();
    TEXLBaseCorvaneReport::Prepare();
}

TClass TEXLBaseTWComReport_KVDM::DefaultQueryClass() { return TOraStoredProc::StaticClass(); }

TOraStoredProc* TEXLBaseTWComReport_KVDM::GetspProc() {
    const std::string text =
        "TEXLBaseTWComReportDM.GetspProc: FDefaultQuery: TCustomOraQuery not is TOraStoredProc\r\n"
        "Reload the function GetWorkQuery(or GetspProc) (GetWorkQuery - is new function)";
    // Two checks: the declared query class first, then the object itself. A null work query passes
    // both and is returned as null, so callers have to expect it.
    Assert(DefaultQueryClass() == TOraStoredProc::StaticClass(), text);
    TCustomOraQuery* query = GetWorkQuery();
    auto* proc = dynamic_cast<TOraStoredProc*>(query);
    Assert(query == nullptr || proc != nullptr, text);
    return proc;
}

void TEXLBaseTWComReport_KVDM::SetParams(TDBItem* /*Item*/, TCustomOraQuery* /*Query*/) {}

void TEXLBaseTWComReport_KVDM::FillData(TDBItem* /*Item*/, TCustomOraQuery* /*Query*/) {}

std::unique_ptr<TStringList> TEXLBaseTWComReport_KVDM::GetExtraLegend() { return std::make_unique<TStringList>(); }

void TEXLBaseTWComReport_KVDM::PrepareData() {
    TEXLBaseCorvaneReport::PrepareData();
    int n = 1;
    // the legend has twelve lines; a line past them has no field and is left out
    auto write = [this, &n](const std::string& Text) {
        if (n <= kLegendLines) AddFieldToDict("SummaryDataInfo" + IntToStr(n), Text);
        ++n;
    };
    const TLegendSymbols s = LegendSymbols;
    if (!s.Empty()) write(std::string(rrstrNote));
    if (s.Contains(0)) write(std::string(Mark == 0 ? rrstr_smb_SignsOfValues2 : rrstr_smb_SignsOfValues1) + ";");
    if (s.Contains(18)) write(std::string(rrstrOnlineNotConfirmedInfo));
    if (s.Contains(1)) write(std::string(rrstr_smb_DscntAsOperationPart));
    if (s.Contains(2)) write(std::string(rrstr_smb_TotalDatasOfPOSInGroup) + ";");
    if (s.Contains(13)) write(std::string(rrstr_smb_CardDatasOfReportDate) + ";");
    // These bits are listed under the symbols heading; 0, 1, 2, 13 and 18 were written above it as
    // plain notes.
    const TLegendSymbols symbols =
        TLegendSymbols{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 19};
    if ((s * symbols).Empty()) return;
    // the symbols header takes the note's place when the note is the only line so far
    if (n == 2) n = 1;
    write(std::string(rrstrSymbols) + ":");
    struct TLine {
        int Bit;
        const TResString& Text;
        bool Semicolon;
    };
    // The order of this table is the printed order, which is not the order of the bits: 19 and 17
    // come before 4.
    const TLine lines[] = {
        {3, rrstr_smb_Emitent, true},         {19, rrstr_smb_ClientGroup, true},   {17, rrstr_smb_ImportIDClientIDName, true},
        {4, rrstr_smb_FilialOfEmitent, true}, {5, rrstr_smb_POSGroup, true},       {6, rrstr_smb_POS, true},
        {7, rrstr_smb_long_Client, false},    {8, rrstr_smb_Client, true},         {9, rrstr_smb_Worker, true},
        {10, rrstr_smb_EmitentGroup, true},   {11, rrstr_smb_POSOfTerminal, true}, {15, rrstr_smb_DiscountTarif, true},
        {14, rrstr_smb_CardGroup, true},      {12, rrstr_smb_POSOfEmitent, true},
    };
    for (const TLine& line : lines)
        if (s.Contains(line.Bit)) write(std::string(line.Text) + (line.Semicolon ? ";" : ""));
    // Bit 16 has no text of its own; its lines come last, from the report's GetExtraLegend, and a
    // null list adds nothing.
    if (s.Contains(16)) {
        std::unique_ptr<TStringList> extra = GetExtraLegend();
        if (extra)
            for (int i = 0; i < extra->Count(); ++i) write((*extra)[i] + ";");
    }
}

void TEXLBaseTWComReport_KVDM::DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) {
    TEXLBaseCorvaneReport::DoAfterBuild(Sender, Sheet, LastRow, LastColumn);
    // Row 1 only serves to form a cell address: column "C" gives "C1", which is then widened to
    // the entire column.
    if (AutoFitEnabled && Sheet != nullptr) Sheet->Range(AutoFitColumn + "1").EntireColumn().AutoFit();
}
