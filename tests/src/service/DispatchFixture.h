#pragma once
// The service's main form on a private copy of the demo database, as the host opens it, with the
// real report modules and template workbook; the run's summaries are caught, the message boxes
// scripted, and the calls that write server-side temporary ID lists recorded.

#include "ComUnits/uApplicationMessaging.h"
#include "libs/DedErarUzav.h"
#include "libs/ZozODUded.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAmountFrm.h"
#include "src/service/ServiceTestHost.h"
#include "support/XlsxReader.h"
#include "vcl/DBClient.h"
#include "win/IniFiles.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace dispatch_test {

inline constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

inline std::string TemplatesFolder() {
    const char* src = std::getenv("QUILLON_SOURCE_DIR");
    return std::string(src != nullptr ? src : QUILLON_DEFAULT_SOURCE_DIR) + "/templates/ReportTemplates/";
}

// "clear KEY", "insert KEY ID", "clear2 KEY", "insert2 KEY ID1 ID2" of the list statements the
// session runs.
inline int TraceListCalls(unsigned, void* Context, void* P, void*) {
    auto* calls = static_cast<std::vector<std::string>*>(Context);
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(P));
    if (text == nullptr) return 0;
    std::string sql = text;
    sqlite3_free(text);
    static const std::regex clear(R"(^DELETE FROM x\$temp_(secondary_)?id WHERE p_type = '([^']*)')");
    static const std::regex insert(R"(^INSERT INTO x\$temp_(secondary_)?id \([^)]*\) VALUES \('([^']*)', ([^)]*)\))");
    auto number = [](std::string v) {
        double d = std::stod(v);
        return d == static_cast<long long>(d) ? std::to_string(static_cast<long long>(d)) : v;
    };
    std::smatch m;
    if (std::regex_search(sql, m, clear)) {
        calls->push_back(std::string(m[1].matched ? "clear2 " : "clear ") + m[2].str());
    } else if (std::regex_search(sql, m, insert)) {
        std::string values = m[3].str(), out = std::string(m[1].matched ? "insert2 " : "insert ") + m[2].str();
        size_t start = 0;
        while (start <= values.size()) {
            size_t comma = values.find(',', start);
            std::string v = values.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            out += " " + number(v);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        calls->push_back(out);
    }
    return 0;
}

class DispatchTest : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        Base = DefaultDemoBaseDate();
        ResetConsoleLink();
        ResetDedErarUzav();
        ResetHostParams();
        SetHostParamModuleAvailable(true);
        SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
        SetFileListHook([this](const std::vector<std::string>& Lines, const std::string&) { Summaries.push_back(Lines); });
        TDecoratedMainBaseForm_1::SetRunClock([this] { return Clock += 60000; });
        std::filesystem::create_directories(Out());
    }
    void TearDown() override {
        StopRecording();
        if (Form != nullptr) Form->Free();
        Form = nullptr;
        Application->ProcessReleases();
        TDecoratedMainBaseForm_1::SetRunClock(nullptr);
        SetFileListHook(nullptr);
        SinkScope.reset();
        Host.reset();
        ResetConsoleLink();
        ResetHostParams();
        DemoSessionTest::TearDown();
    }

    TAmountFrm* Open() {
        Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
        Form->Show();
        return Form;
    }
    TOraQuery* Clients() { return Form->Comp<TOraQuery>("OraQuery1"); }
    // Exactly these client rows marked (marks are kept on the server from one opening to the next).
    void Mark(const std::vector<int>& Ids) {
        TOraQuery* q = Clients();
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("RCHECK")->AsString() == "+") Form->SetCheckFldValue(q->FieldByName("RCHECK"), false);
        for (int id : Ids) {
            ASSERT_TRUE(q->Locate("ID", Variant(id))) << id;
            Form->SetCheckFldValue(q->FieldByName("RCHECK"), true);
        }
        q->First();
    }
    // The row of a report in the form's list, -1 when it is not there.
    int RowOf(int Report) {
        TCheckListBox* box = Form->RepItemBox();
        for (int i = 0; i < box->Count(); ++i)
            if (dynamic_cast<TReportObject*>(box->Items()->Objects(i))->Index == Report) return i;
        return -1;
    }
    void Check(const std::vector<int>& Reports) {
        for (int r : Reports) {
            int row = RowOf(r);
            ASSERT_GE(row, 0) << r;
            Form->RepItemBox()->SetChecked(row, true);
        }
    }
    // Save mode into Out() over the six months of the demo data.
    void SaveMode(int Mode = 1) {
        TReportSettings* rs = Form->ReportSettings1();
        rs->SetRepMode(Mode);
        rs->SetFldrSavingRep(Out());
        Form->SetBeginDate(Base);
        Form->SetEndDate(IncSecond(IncMonth(Base, 6), -1));
    }
    std::unique_ptr<TRepCaptionItem> ItemOf(int Report) {
        int row = RowOf(Report);
        return std::make_unique<TRepCaptionItem>(row, Report, ReportListTable[Report].Guid,
                                                 ReportListTable[Report].Caption);
    }
    // The demo operator is refused some reports; tests of their options need every one listed.
    void GrantEveryReport() {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText("UPDATE srv_report_right SET granted = 1");
        q->ExecSQL();
    }
    // The module of a report as FormReport makes it on client 101 alone, handed back through Intf.
    template <class T>
    T* Made(int Report, IEXLReportDMPtr& Intf) {
        EXPECT_TRUE(Clients()->Locate("ID", Variant(101)));
        Form->DataForReport = Form->PrepareDataSet(Clients(), false);
        auto item = ItemOf(Report);
        Form->FormReport(item.get(), Intf);
        EXPECT_TRUE(Intf);
        return dynamic_cast<T*>(Intf.get());
    }
    void Record() {
        Calls.clear();
        sqlite3_trace_v2(Session->Handle(nullptr), SQLITE_TRACE_STMT, &TraceListCalls, &Calls);
        Recording = true;
    }
    void StopRecording() {
        if (!Recording) return;
        sqlite3_trace_v2(Session->Handle(nullptr), 0, nullptr, nullptr);
        Recording = false;
    }
    // The list made of these IDs (All off).
    static void Fill(TDBItemList* List, const std::vector<double>& Ids) {
        List->Clear();
        List->All = false;
        for (double id : Ids) List->Add(TDBItem::CreateID(id, "item"));
    }
    std::string Out() const { return (Home / "out").string(); }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Out()))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), Out()).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const TMessageBoxCall& b : Sink.Boxes) out.push_back(b.Caption + "|" + b.Text);
        return out;
    }
    // The lines of the last summary, as one text.
    std::string LastSummary() const {
        std::string s;
        if (!Summaries.empty())
            for (const std::string& l : Summaries.back()) s += l + "\n";
        return s;
    }

    TDateTime Base = 0;
    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    TAmountFrm* Form = nullptr;
    std::vector<std::vector<std::string>> Summaries;
    std::vector<std::string> Calls;
    bool Recording = false;
    int64_t Clock = 1000000;
};

}  // namespace dispatch_test
