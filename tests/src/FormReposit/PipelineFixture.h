#pragma once
// A report-service form of the product base on the demo database's firms (uPipelineForm.dfm),
// with a fake report factory, a test host for the console link, a scripted message sink and the
// file list window captured.

#include "FormReposit/uKV_DecorBaseForm.h"
#include "platform/libs/DemoSessionFixture.h"

#include "win/MessageSink.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What a fake report does.
struct TFakeBehaviour {
    bool Empty = false;
    bool Prepared = true;
    int SaveResult = 1;               // 0: nothing is written
    std::string WrittenSuffix;        // the file written differs from the one asked for
    bool ExecuteExResult = true;
    std::string ThrowInFormReport;    // FormReport raises Exception with this text
    bool UserBreakInFormReport = false;
    std::function<void()> OnCreate;   // runs inside FormReport
};

// A report module stand-in: counts its references and frees itself, records what is done to it.
class TFakeReport final : public IEXLReportDM {
public:
    TFakeReport(std::vector<std::string>& ALog, TFakeBehaviour ABehaviour, std::string ATitle);
    ~TFakeReport();
    static int Alive;

    int QueryInterface(std::string_view IID, void** Obj) override;
    int _AddRef() override { return ++FRefCount; }
    int _Release() override;
    void SetOnSaveError(const TSaveErrorEvent&) override {}
    void SetPeriod(TDateTime, TDateTime) override {}
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void SetDataSet(TDataSet*) override {}
    void SetMasterDataSet(TDataSet*) override {}
    void ReservedC() override {}
    void ReservedHook() override {}
    void SetUseProgress(bool) override {}
    void SetQuiet(bool) override {}
    void SetNoDeleteFile(bool) override {}
    std::string GetTitle() override { return FTitle; }
    void SetTitle(const std::string& Value) override { FTitle = Value; }
    bool IsEmpty() override { return FBehaviour.Empty; }
    bool IsPrepared() override { return FBehaviour.Prepared; }
    std::string GetName() override { return "FakeReport"; }
    TDataSet* GetDataSet() override { return nullptr; }
    void Prepare() override {}
    void Execute() override;
    bool ExecuteEx(int Param1, int Param2) override;
    void SetPrint(int Copies, int PrinterIndex) override;
    int Save(const std::string& FileName) override;
    int SaveToFolder(const std::string&, const std::string&) override { return 0; }
    std::string GetFileName() override { return FFileName; }
    TDBItemList* GetItems() override { return nullptr; }

private:
    std::vector<std::string>& FLog;
    TFakeBehaviour FBehaviour;
    std::string FTitle;
    std::string FFileName;
    int FRefCount = 0;
};

// The reports of the fixture's list (identifier, caption, hint), ended by nil texts.
extern const TReportListItem kPipelineReports[6];

class TPipelineForm : public TKV_DecorBaseForm {
    VCL_CLASS(TPipelineForm)
    explicit TPipelineForm(IHostCallback* AHost)
        : TKV_DecorBaseForm("1", AHost, "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", "ICON1") {}

    // By report index; reports without an entry behave by default.
    std::map<int, TFakeBehaviour> Behaviours;
    // Every FormReport, PrepareDataSet and report operation, in order.
    std::vector<std::string> Log;
    // When set, runs at the start of FormReport (a test's hook into the middle of a run).
    std::function<void(TRepCaptionItem*)> OnFormReport;

    TOraQuery* Clients() const { return OraQuery1(); }

    // As the service form does in group mode: the walk over the detail rows whatever is asked.
    bool ForceDetail = false;

    void FormCreate(TObject* Sender) override;
    void FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) override;
    TDataSet* PrepareDataSet(TDataSet* DataSet, bool WholeSet) override;
    bool RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool Detail) override;
};

// The console's end of the link for the tests.
class TPipelineHost : public IHostLink, public IHostCallback {
public:
    explicit TPipelineHost(TOraSession* ASession);
    ~TPipelineHost() override;
    int32_t RequestConnection(HWND ModuleId, IHostLinkClient& Client, int32_t LParam) override;
    int32_t Notify(int32_t, const char*, int32_t) override { return 0; }

    TForm* MainForm = nullptr;
    TOraSession* Session = nullptr;
};

class PipelineTest : public DemoSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:  // the table-driven cases reach the fixture through lambdas
    using DemoSessionTest::Home;

    // A shown form with the fixture's reports, the given reports checked and the firms with the
    // given IDs marked.
    TPipelineForm* Open(const std::vector<int>& Reports = {0}, const std::vector<int>& Clients = {});
    void Mark(const std::vector<int>& Clients);
    // Save mode into Home/out, the period set.
    void SaveMode();
    int LogRows();
    // The lines of the last file list window.
    std::vector<std::string> Summary() const { return Lists.empty() ? std::vector<std::string>() : Lists.back(); }
    // The boxes shown, as "caption|text".
    std::vector<std::string> BoxTexts() const;
    std::string Out() const { return (Home / "out").string(); }

    TPipelineForm* Form = nullptr;
    std::unique_ptr<TPipelineHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    std::vector<std::vector<std::string>> Lists;
    std::vector<std::string> ListTitles;
    int64_t Clock = 1000000;
};
