/*
 * Runs the report pipeline of a form with fake reports that write log lines and small files. Open
 * creates the form, ticks reports and marks clients; a run then reaches FormReport, which looks up
 * the behaviour scripted for that report index and hands out a TFakeReport. The form and its
 * reports write to one log, so a test can check the order of steps across both. SetUp replaces the
 * clocks and the file list display with hooks into the fixture, and TearDown removes them and
 * checks that no report object is left.
 */
#include "src/FormReposit/PipelineFixture.h"

#include "ComUnits/uApplicationMessaging.h"
#include "ComUnits/uBaseFormSettings.h"
#include "ComUnits/uComFunctions.h"
#include "libs/DBG.h"
#include "libs/DedErarUzav.h"
#include "libs/ZozODUded.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"
#include "vcl/DBGrids.h"

#include <fstream>

// The test program stands for the service module: its export names the service.
extern "C" __attribute__((visibility("default"))) const char* const* GetServiceList() {
    // Ends with a null pointer, which marks the end of the list for its reader.
    static const char* const list[] = {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", nullptr};
    return list;
}

// Five reports and a row of null pointers as the end mark. A new report goes before that row, and
// the array size grows with it.
const TReportListItem kPipelineReports[6] = {
    {"A0000000-0000-0000-0000-000000000000", "Обороты клиента", "Обороты за период"},
    {"A0000000-0000-0000-0000-000000000001", "Остатки по картам", "Остатки на конец периода"},
    {"A0000000-0000-0000-0000-000000000002", "Счет клиента", "Счет за период"},
    {"A0000000-0000-0000-0000-000000000003", "Акт сверки", "Акт сверки расчетов"},
    {"A0000000-0000-0000-0000-000000000004", "Список карт", "Карты клиента"},
    {nullptr, nullptr, nullptr}};

// --- the fake report -----------------------------------------------------------------------------

int TFakeReport::Alive = 0;

TFakeReport::TFakeReport(std::vector<std::string>& ALog, TFakeBehaviour ABehaviour, std::string ATitle)
    : FLog(ALog), FBehaviour(std::move(ABehaviour)), FTitle(std::move(ATitle)) {
    // Raised here and lowered in the destructor, so a reference that is not released shows up as a
    // nonzero count in TearDown.
    ++Alive;
}

TFakeReport::~TFakeReport() { --Alive; }

int TFakeReport::QueryInterface(std::string_view IID, void** Obj) {
    // Only this one interface is answered; on refusal Obj is left untouched.
    if (IID != IID_IEXLReportDM) return E_NOINTERFACE;
    *Obj = static_cast<IEXLReportDM*>(this);
    // The caller receives a reference of its own and has to release it.
    _AddRef();
    return S_OK;
}

int TFakeReport::_Release() {
    // The count is copied first, since the member no longer exists after the delete.
    int count = --FRefCount;
    if (count == 0) delete this;
    return count;
}

void TFakeReport::Execute() { FLog.push_back("Execute " + FTitle); }

bool TFakeReport::ExecuteEx(int Param1, int Param2) {
    FLog.push_back("ExecuteEx " + std::to_string(Param1) + "/" + std::to_string(Param2));
    return FBehaviour.ExecuteExResult;
}

void TFakeReport::SetPrint(int Copies, int PrinterIndex) {
    FLog.push_back("SetPrint " + std::to_string(Copies) + "," + std::to_string(PrinterIndex));
}

int TFakeReport::Save(const std::string& FileName) {
    FLog.push_back("Save " + FileName);
    // The call is logged even when it fails, but a scripted result other than 1 creates no file
    // and returns 0.
    if (FBehaviour.SaveResult != 1) return 0;
    std::string written = FileName;
    if (!FBehaviour.WrittenSuffix.empty()) {
        size_t dot = written.rfind('.');
        // The suffix goes before the last point: "a.xls" with "_1" is written as "a_1.xls", and a
        // name without a point gets it at the end. This imitates a report that saves under another
        // name than requested.
        written.insert(dot == std::string::npos ? written.size() : dot, FBehaviour.WrittenSuffix);
    }
    std::ofstream(written, std::ios::binary) << "report " << FTitle;
    // Holds the name really written, which differs from the argument when a suffix is scripted.
    FFileName = written;
    return 1;
}

// --- the form ------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPipelineForm, TKV_DecorBaseForm)

void TPipelineForm::FormCreate(TObject* Sender) {
    TKV_DecorBaseForm::FormCreate(Sender);
    LoadReportList(kPipelineReports, false);
    FillReportTypes("Excel");
}

// A report without an entry in Behaviours gets the defaults. The hooks run before the scripted
// failures, and a user break wins over an exception text when both are set.
void TPipelineForm::FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) {
    Log.push_back("FormReport " + std::to_string(Item->ReportIndex) + " " + Item->RecordCaption);
    if (OnFormReport) OnFormReport(Item);
    TFakeBehaviour behaviour;
    if (auto it = Behaviours.find(Item->ReportIndex); it != Behaviours.end()) behaviour = it->second;
    if (behaviour.OnCreate) behaviour.OnCreate();
    if (behaviour.UserBreakInFormReport) RaiseUserBreak();
    if (!behaviour.ThrowInFormReport.empty()) throw Exception(behaviour.ThrowInFormReport);
    // Assigned last, so after a break or an exception Report is still what the caller passed in.
    Report = IEXLReportDMPtr(new TFakeReport(Log, behaviour, Item->Caption));
}

TDataSet* TPipelineForm::PrepareDataSet(TDataSet* DataSet, bool WholeSet) {
    Log.push_back(std::string("PrepareDataSet ") + (WholeSet ? "all " : "one ") + DataSet->Name());
    return DataSet;
}

bool TPipelineForm::RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool Detail) {
    // ForceDetail can only switch the detail mode on; when it is false the caller's choice stands.
    return TKV_DecorBaseForm::RunReportOnMasterDetail(Item, Index, Count, ForceDetail || Detail);
}

// --- the host ------------------------------------------------------------------------------------

TPipelineHost::TPipelineHost(TOraSession* ASession) : Session(ASession) {
    MainForm = New<TForm>(nullptr);
    MainForm->SetName("ConsoleMainForm");
    MainForm->SetBounds(0, 0, 1280, 100);
    Application->SetMainForm(MainForm);
    SetHostLink(this);
}

TPipelineHost::~TPipelineHost() {
    // The link goes first so that no request reaches a host being destroyed, and the application
    // forgets the main form before it is freed.
    SetHostLink(nullptr);
    Application->SetMainForm(nullptr);
    MainForm->Free();
}

int32_t TPipelineHost::RequestConnection(HWND, IHostLinkClient& Client, int32_t) {
    TConsoleInfo info;
    info.Active = true;
    info.FileVerInfo.FileVersion = "4.0.1.0";
    info.FileVerInfo.ProductVersion = "4.0.1.0";
    Client.OnConsoleInfo(MainForm->Handle(), info);
    // The session follows the console information, and both arrive before the acknowledgement is
    // returned.
    Client.OnConsoleSession(MainForm->Handle(), "KV", Session);
    return kHostLinkAcknowledge;
}

// --- the test ------------------------------------------------------------------------------------

void PipelineTest::SetUp() {
    DemoSessionTest::SetUp();
    ResetConsoleLink();
    ResetDedErarUzav();
    ResetDbgLibrary();
    ResetHostParams();
    FilesForEMail().Clear();
    Host = std::make_unique<TPipelineHost>(Session.get());
    SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    // The hook captures the fixture, as the run clock below does, so TearDown must remove both
    // before the fixture is gone.
    SetFileListHook([this](const std::vector<std::string>& Lines, const std::string& Caption) {
        Lists.push_back(Lines);
        ListTitles.push_back(Caption);
    });
    // Clock is read at each call, so a test can move the time while a run is in progress.
    TDecoratedMainBaseForm_1::SetRunClock([this] { return Clock; });
    // The fraction is part of a day: 0.5 makes it noon on 15 April 2026.
    SetClockOverride(EncodeDate(2026, 4, 15) + 0.5);
}

void PipelineTest::TearDown() {
    if (Form != nullptr) {
        // Nothing may be asked when the test's form goes.
        FilesForEMail().Clear();
        // Freed while the host, the sink and the hooks are still in place, because a closing form
        // can call on them.
        Form->Free();
        Form = nullptr;
    }
    Application->ProcessReleases();
    SetClockOverride(0);
    TDecoratedMainBaseForm_1::SetRunClock(nullptr);
    SetFileListHook(nullptr);
    SinkScope.reset();
    Host.reset();
    FilesForEMail().Clear();
    ResetConsoleLink();
    ResetDbgLibrary();
    ResetHostParams();
    // front() is evaluated only when the expectation fails, that is when the list has an entry.
    EXPECT_TRUE(Sink.Failures.empty()) << Sink.Failures.front();
    EXPECT_EQ(TFakeReport::Alive, 0);
    DemoSessionTest::TearDown();
}

TPipelineForm* PipelineTest::Open(const std::vector<int>& Reports, const std::vector<int>& Clients) {
    // Stored in the fixture before anything else, since Mark works on Form and TearDown frees it.
    Form = New<TPipelineForm>(Host.get());
    Form->Show();
    for (int r : Reports) Form->RepItemBox()->SetChecked(r, true);
    Mark(Clients);
    return Form;
}

void PipelineTest::Mark(const std::vector<int>& Clients) {
    TOraQuery* q = Form->Clients();
    for (int id : Clients) {
        // A missing client ends Mark only, not the calling test: Open still returns the form, with
        // the failure recorded.
        ASSERT_TRUE(q->Locate("ID", Variant(id))) << id;
        // Writes to the current row, which is why Locate has to come first.
        Form->SetCheckFldValue(q->FieldByName("RCHECK"), true);
    }
    // Puts the cursor back on the first row, so a run does not start from the client marked last.
    q->First();
}

// Needs a form from Open. The period runs from 1 January to 31 March 2026 and so lies before the
// fixed clock date.
void PipelineTest::SaveMode() {
    TReportSettings* rs = Form->ReportSettings1();
    rs->SetRepMode(1);
    rs->SetFldrSavingRep(Out());
    Form->SetBeginDate(EncodeDate(2026, 1, 1));
    Form->SetEndDate(EncodeDate(2026, 3, 31));
}

// Counts the whole table, so rows present before a run are included.
int PipelineTest::LogRows() { return Scalar("SELECT count(*) FROM KV.srv_reports_run").AsInteger(); }

std::vector<std::string> PipelineTest::BoxTexts() const {
    std::vector<std::string> out;
    for (const TMessageBoxCall& b : Sink.Boxes) out.push_back(b.Caption + "|" + b.Text);
    return out;
}
