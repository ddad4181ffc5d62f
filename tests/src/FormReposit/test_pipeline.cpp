// The run pipeline of the report-service form: checks before a run, the record walks, saving,
// the run log, the summary, failures in the middle of a run and repeated requests.

#include "src/FormReposit/PipelineFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/DBG.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "win/Printers.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Begins a section of the summary: one space, 45 dots and two spaces, then the section's title if
// it has one. Tests compare whole lines with it, so each space counts.
const std::string kRule = " " + std::string(45, '.') + "  ";

// Looks for Part anywhere within a line and is case-sensitive, so a match says nothing about where
// the line stands. Tests that depend on order index the vector instead.
bool Has(const std::vector<std::string>& Lines, const std::string& Part) {
    return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(Part) != std::string::npos; });
}

// A missing folder counts as an empty one, so a run that created nothing can be checked for zero
// files. The names are sorted because directory_iterator gives them in no defined order.
std::vector<std::string> FilesIn(const std::string& Folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(Folder)) return names;
    for (const auto& e : fs::directory_iterator(Folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Two checked reports times five marked clients give ten files. The summary then has twelve lines:
// the empty one, the title and one for each file.
TEST_F(PipelineTest, FiveClientsPerRecordInSaveModeSaveLogAndSummarise) {
    Open({0, 2}, {101, 102, 103, 104, 105});
    SaveMode();
    Form->SetPerRecordMode(true);
    TOraQuery* q = Form->Clients();
    // Client 107 is not among the marked ones, so the walk has no reason to end on this row.
    // Finding it current afterwards shows that the run put the position back.
    q->Locate("ID", Variant(107));
    int before = LogRows();

    Form->RunReports();

    // One report per marked client and checked report; names made unique in the save folder.
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"Обороты_клиента.xlsx", "Обороты_клиента0.xlsx",
                                                        "Обороты_клиента1.xlsx", "Обороты_клиента2.xlsx",
                                                        "Обороты_клиента3.xlsx", "Счет_клиента.xlsx", "Счет_клиента0.xlsx",
                                                        "Счет_клиента1.xlsx", "Счет_клиента2.xlsx",
                                                        "Счет_клиента3.xlsx"}));
    // The data set is prepared anew for every pair of report and client: 2 x 5 = 10. The run log
    // gets only two rows, because it counts reports and not files.
    EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "PrepareDataSet one OraQuery1"), 10);
    // One log row per report, committed.
    EXPECT_EQ(LogRows() - before, 2);
    EXPECT_FALSE(Session->InTransaction());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.srv_reports_run WHERE report_guid = '" +
                     std::string(kPipelineReports[2].Guid) + "'").AsInteger(), 1);

    // The summary: an empty line, the rule with the saved title, the sorted saved lines.
    ASSERT_EQ(Lists.size(), 1u);
    EXPECT_EQ(ListTitles[0], std::string(rstrReportsResult.Text));
    std::vector<std::string> summary = Summary();
    ASSERT_EQ(summary.size(), 12u);
    EXPECT_EQ(summary[0], "");
    EXPECT_EQ(summary[1], kRule + "Сохранены:");
    // The lines are sorted by text, not by the order of saving. ЗАО sorts before ООО, so the first
    // line names the file with suffix 0, while the file without a suffix belongs to ООО
    // «Автотранс».
    EXPECT_EQ(summary[2], "Обороты клиента\tЗАО «Логистик-Сервис» <" + Out() + "/Обороты_клиента0.xlsx>");
    EXPECT_TRUE(Has(summary, "Счет клиента\tООО «Автотранс» <" + Out() + "/Счет_клиента.xlsx>"));

    // The grid is back as it was: its own filter and current row.
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 107);
    EXPECT_EQ(q->Filter(), "");
    EXPECT_FALSE(Form->Running());
    EXPECT_TRUE(Form->OkBtn()->Enabled());
    EXPECT_FALSE(Form->PerAddress());
}

TEST_F(PipelineTest, FailingLogWriteIsUndoneAloneAndTheRunGoesOn) {
    // In SQLite, RAISE(ABORT) backs out the failing INSERT but leaves the surrounding transaction
    // open. What becomes of the earlier uncommitted work is therefore up to the code that handles
    // the error.
    Exec("CREATE TRIGGER KV.refuse_run_log BEFORE INSERT ON srv_reports_run BEGIN SELECT RAISE(ABORT, 'log refused'); END");
    Open({0, 1}, {101});
    SaveMode();
    // Work of the session that is not committed yet.
    Session->StartTransaction();
    // This row tells the two kinds of undo apart: it is still there if only the log write was
    // undone, and gone if the whole transaction was rolled back.
    Exec("INSERT INTO x$temp_id (p_type, id) VALUES ('KEEP', 1)");

    Form->RunReports();

    EXPECT_EQ(FilesIn(Out()).size(), 2u);
    EXPECT_EQ(LogRows(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = 'KEEP'").AsInteger(), 1);
    // The summary says which runs were not logged.
    std::vector<std::string> summary = Summary();
    ASSERT_GE(summary.size(), 4u);
    // The section of unlogged runs comes first and has no title, so its rule line stands bare. The
    // saved files follow under a titled rule of their own.
    EXPECT_EQ(summary[1], kRule);
    // rfind with position 0 is a prefix test. The rest of the line carries the database's error
    // text, of which only "log refused" is checked.
    EXPECT_TRUE(summary[2].rfind("Обороты клиента\t <запуск не записан в журнал: ", 0) == 0) << summary[2];
    EXPECT_TRUE(Has(summary, "log refused"));
    EXPECT_TRUE(Has(summary, kRule + "Сохранены:"));
}

// Of five checked reports the third throws. The two before it stay saved, logged and summarised,
// the later ones are not made, and the exception still reaches the caller after the form has been
// restored.
TEST_F(PipelineTest, ExceptionInTheThirdReportEndsTheRunAndPutsTheFormBack) {
    SetDbgLibraryAvailable(true);
    DbgLibrarySetIsEnable(true);
    DbgLibrarySetIsBeforeReport(false);
    Open({0, 1, 2, 3, 4}, {101, 102});
    SaveMode();
    TOraQuery* q = Form->Clients();
    // The grid starts with a filter of its own here, unlike in the first test, so the run has to
    // restore this text and the Filtered flag and not merely clear them.
    q->SetFilter("ID > 100");
    q->SetFiltered(true);
    q->Locate("ID", Variant(106));
    // The first report switches the debug library off while it is being created. The check below
    // finds it on again, so the run must restore that state even when it ends by an exception.
    Form->Behaviours[0].OnCreate = [] { DbgLibrarySetIsEnable(false); };
    Form->Behaviours[2].ThrowInFormReport = "the third report fails";

    try {
        Form->RunReports();
        // FAIL returns from the test body, so the checks below are not reached if nothing was
        // thrown.
        FAIL() << "the exception must reach the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "the third report fails");
    }

    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"Обороты_клиента.xlsx", "Остатки_по_картам.xlsx"}));
    EXPECT_EQ(LogRows(), 2);
    std::vector<std::string> summary = Summary();
    // The empty line, the title and the two files saved before the failure.
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_FALSE(Has(summary, "Счет клиента"));
    EXPECT_EQ(q->Filter(), "ID > 100");
    EXPECT_TRUE(q->Filtered());
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 106);
    EXPECT_TRUE(DbgLibraryIsEnable());
    EXPECT_FALSE(Form->Running());
    EXPECT_TRUE(Form->actRunReports()->Enabled());
    // The request after the failure is throttled like after any run.
    Clock += 1100;
    // Dropping the behaviours removes the planned exception, and emptying the log means that any
    // entry in it proves the second run really started.
    Form->Behaviours.clear();
    Form->Log.clear();
    Form->RunReports();
    EXPECT_FALSE(Form->Log.empty());
}

TEST_F(PipelineTest, UserBreakShowsTheAbortedMessageAfterTheSummary) {
    Open({0, 1, 2}, {101});
    SaveMode();
    // A user break ends the run at the third report just as an exception does, but RunReports
    // absorbs it and shows a message box. The two finished reports are still summarised and
    // logged.
    Form->Behaviours[2].UserBreakInFormReport = true;

    EXPECT_NO_THROW(Form->RunReports());

    ASSERT_EQ(Lists.size(), 1u);
    EXPECT_EQ(Summary().size(), 4u);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, std::string(rstr_msg_AbortByUser.Text));
    EXPECT_EQ(Sink.Boxes[0].Caption, std::string(rstr_act_DataLoading.Text));
    EXPECT_EQ(LogRows(), 2);
}

TEST_F(PipelineTest, RequestsDuringARunAndRightAfterAreIgnored) {
    Open({0}, {101});
    SaveMode();
    int runs = 0;
    Form->OnFormReport = [&](TRepCaptionItem*) {
        ++runs;
        // The nested request is made only from the first report. If it were wrongly accepted, the
        // test would count one run too many instead of recursing without end.
        if (runs == 1) Form->RunReports();  // pumped while the first run works
    };
    Form->RunReports();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(FilesIn(Out()).size(), 1u);

    // Each request, in order: milliseconds after the previous run's end, and whether it runs.
    struct Step {
        int64_t AfterRunEnd;
        bool Runs;
    };
    int64_t end = Form->LastRunEnd();
    // Two waits are at work. After a run's end 900 ms is too short and 1100 ms is enough, but a
    // request at 1100 is still refused when another came at 900. At 1500, 400 ms after the last
    // refused request, the run starts.
    for (const Step& s : {Step{1100, true}, Step{900, false}, Step{1100, false} /* 200 ms after a request */,
                          Step{1500, true}}) {
        Clock = end + s.AfterRunEnd;
        int before = runs;
        Form->RunReports();
        EXPECT_EQ(runs > before, s.Runs) << s.AfterRunEnd;
        // Only a real run moves the reference point, so the offsets 900, 1100 and 1500 are all
        // measured from the end of the same run.
        if (s.Runs) end = Form->LastRunEnd();
    }
}

// Each case starts from a form that is ready to save one report for client 101, then spoils one
// condition. The run must stop with a single message before any report is formed.
TEST_F(PipelineTest, ChecksBeforeARunStopItWithTheirMessage) {
    struct Case {
        const char* Name;
        std::function<void(PipelineTest&)> Setup;
        std::string Caption;
        // Compared as a part of the text, since some messages also carry details such as a path.
        std::string TextPart;
    };
    const std::string check = rstrCheckParams.Text;
    const std::vector<Case> cases = {
        {"no report", [](PipelineTest& t) { t.Form->RepItemBox()->SetChecked(0, false); }, check,
         rstr_msg_RepsIsNotSel.Text},
        {"save folder not creatable",
         [](PipelineTest& t) {
             // A plain file stands where a parent folder is needed, so creating "file/out" fails
             // whatever permissions the user running the test has.
             std::ofstream((t.Home / "file").string()) << "x";
             t.Form->ReportSettings1()->SetFldrSavingRep((t.Home / "file" / "out").string());
         },
         check, "не может быть создана"},
        {"send folder not creatable",
         [](PipelineTest& t) {
             std::ofstream((t.Home / "file").string()) << "x";
             // The right comes first because the e-mail mode is in the mode list only while it is
             // granted.
             t.Form->SetEmailModeAllowed(true);
             t.Form->ReportSettings1()->SetRepMode(2);
             t.Form->ReportSettings1()->SetFldrSendRep((t.Home / "file" / "send").string());
         },
         check, "не может быть создана"},
        {"reversed period",
         [](PipelineTest& t) {
             // Both dates are valid by themselves and only their order is wrong. The message must
             // show them as day.month.year.
             t.Form->SetBeginDate(EncodeDate(2026, 3, 1));
             t.Form->SetEndDate(EncodeDate(2026, 2, 1));
         },
         rstrReports.Text, "Неверный период: начало 01.03.2026 позже окончания 01.02.2026"},
        {"no marked client",
         [](PipelineTest& t) {
             // The mark is written to the current row, so the cursor must be on 101 first. That
             // was the only marked client, so none is left.
             t.Form->Clients()->Locate("ID", Variant(101));
             t.Form->SetCheckFldValue(t.Form->Clients()->FieldByName("RCHECK"), false);
         },
         check, rstr_msg_RecForRepsIsNotSel.Text},
        {"e-mail mode without the right",
         [](PipelineTest& t) {
             t.Form->SetEmailModeAllowed(true);
             t.Form->ReportSettings1()->SetRepMode(2);
             // Taking the right away also resets the mode, so the list and the mode are set again
             // afterwards. Only then does the run meet e-mail mode without the right and have to
             // check it itself.
             t.Form->SetEmailModeAllowed(false);
             // A mode list changed behind the form's back.
             t.Form->ReportSettings1()->SetModeList({rmdPreview, rmdSave, rmdEMail});
             t.Form->ReportSettings1()->SetRepMode(2);
         },
         check, rstr_msg_EMailModeNotAllowed.Text},
        {"fixed address empty",
         [](PipelineTest& t) {
             t.Form->SetEmailModeAllowed(true);
             t.Form->ReportSettings1()->SetRepMode(2);
             // A usable send folder keeps the folder check from stopping the run first, so the
             // missing address is what gets reported.
             t.Form->ReportSettings1()->SetFldrSendRep(t.Out());
             t.Form->ReportSettings1()->SetUseCurrentAddress(true);
         },
         check, rstr_msg_ActionOnFixedAddress.Text},
        {"fixed address with a line break",
         [](PipelineTest& t) {
             t.Form->SetEmailModeAllowed(true);
             TReportSettings* rs = t.Form->ReportSettings1();
             rs->SetRepMode(2);
             rs->SetFldrSendRep(t.Out());
             // With the line break, one address would bring a second mail header with it, here a
             // Bcc. Such an entry has to be refused as a wrong address.
             rs->EmailList()->Add("boss@firm.example\r\nBcc: all@firm.example");
             rs->SetEmailIndex(0);
             rs->SetUseCurrentAddress(true);
         },
         check, "неверный адрес электронной почты"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open({0}, {101});
        SaveMode();
        c.Setup(*this);
        // Each case leaves one message behind, so the list is emptied for the count of one below
        // to hold.
        Sink.Boxes.clear();
        Form->RunReports();
        // The fixture's log gets a line starting with "FormReport" for each report that is formed.
        // None may be there.
        EXPECT_TRUE(std::none_of(Form->Log.begin(), Form->Log.end(),
                                 [](const std::string& l) { return l.rfind("FormReport", 0) == 0; }));
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_EQ(Sink.Boxes[0].Caption, c.Caption);
        EXPECT_NE(Sink.Boxes[0].Text.find(c.TextPart), std::string::npos) << Sink.Boxes[0].Text;
        EXPECT_TRUE(Lists.empty());
        EXPECT_FALSE(Form->Running());
        Form->ReportSettings1()->EmailList()->Clear();
        Form->Free();
        Form = nullptr;
        // Moves well past the waits that follow a run, so the next case is not refused for coming
        // too soon.
        Clock += 5000;
    }
}

TEST_F(PipelineTest, PreviewUsesExecuteForOneReportAndNumbersSeveral) {
    struct Case {
        std::vector<int> Reports;
        std::vector<std::string> Calls;
    };
    // The printer list is not part of the form and outlives it, so it is kept here and put back at
    // the end for later tests.
    const std::vector<std::string> printers = Printers();
    // With automatic printing the print options go first; without printers, to the default one.
    for (const Case& c : {Case{{1}, {"Execute Остатки по картам"}},
                          Case{{0, 1, 2}, {"ExecuteEx 1/3", "ExecuteEx 2/3", "ExecuteEx 3/3"}},
                          Case{{1}, {"SetPrint 2,1", "Execute Остатки по картам"}},
                          Case{{1}, {"SetPrint 2,-1", "Execute Остатки по картам"}}}) {
        Open(c.Reports, {101});
        TReportSettings* rs = Form->ReportSettings1();
        rs->SetRepMode(0);
        // The expected calls also steer the setup: a case whose first call is SetPrint turns
        // automatic printing on.
        if (c.Calls[0].rfind("SetPrint", 0) == 0) {
            // Two copies on printer index 1 are asked for in both cases. With A and B present the
            // call is "SetPrint 2,1"; with no printers the same index must turn into -1.
            SetPrinters(c.Calls[0] == "SetPrint 2,1" ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{});
            rs->SetAutoPrint(true);
            rs->SetCopies(2);
            rs->SetPrinterIndex(1);
        }
        Form->RunReports();
        std::vector<std::string> calls;
        for (const std::string& l : Form->Log)
            if (l.rfind("Execute", 0) == 0 || l.rfind("SetPrint", 0) == 0) calls.push_back(l);
        EXPECT_EQ(calls, c.Calls);
        Form->Free();
        Form = nullptr;
        Clock += 5000;
    }
    SetPrinters(printers);
}

// Each case gives the only report one outcome and checks which section of the summary it lands in.
// A report that was not saved is listed with the path meant for it, and one written under another
// name with its real path.
TEST_F(PipelineTest, OutcomesOfOneReportGoToTheirLists) {
    struct Case {
        const char* Name;
        TFakeBehaviour Behaviour;
        std::string Title;   // the list's title line
        // No client name stands between the tab and the space here, unlike in the lines of a run
        // per record.
        std::string Line;    // a line of it
        size_t Files;
    };
    const std::string out = (Home / "out").string();
    const std::vector<Case> cases = {
        {"no data", [] { TFakeBehaviour b; b.Empty = true; return b; }(), kRule + rstrNoDataOnReps.Text + ":", "Обороты клиента\t ", 0},
        {"not saved", [] { TFakeBehaviour b; b.SaveResult = 0; return b; }(), kRule + "Не сохранены:",
         "Обороты клиента\t <" + out + "/Обороты_клиента.xlsx>", 0},
        {"written under another name", [] { TFakeBehaviour b; b.WrittenSuffix = "_v2"; return b; }(), kRule + "Сохранены:",
         "Обороты клиента\t <" + out + "/Обороты_клиента_v2.xlsx>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open({0}, {101});
        SaveMode();
        Form->Behaviours[0] = c.Behaviour;
        Form->RunReports();
        std::vector<std::string> summary = Summary();
        EXPECT_TRUE(Has(summary, c.Title));
        EXPECT_TRUE(Has(summary, c.Line)) << (summary.size() > 2 ? summary[2] : "");
        EXPECT_EQ(FilesIn(out).size(), c.Files);
        // The search is case-sensitive, so "Не сохранены:" with its small letter does not count as
        // the title of the saved list.
        EXPECT_FALSE(Has(summary, "Сохранены:") && c.Files == 0);
        Form->Free();
        Form = nullptr;
        // A file left behind would be counted in the next case and could make its report take a
        // name with a number added.
        fs::remove_all(out);
        Lists.clear();
        Clock += 5000;
    }
}

TEST_F(PipelineTest, NotPreparedReportShowsTheThreeLineMessage) {
    Open({0}, {101});
    SaveMode();
    // A report that was not prepared is not treated as an ordinary failed save: it gives a message
    // box and no summary at all.
    Form->Behaviours[0].Prepared = false;
    Form->RunReports();
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text,
              "TDecoratedMainBaseForm_1.ProceedReport: Title = \"Обороты клиента\" Name = \"FakeReport\"\r\n"
              "Не удалось сохранить отчет.\r\nПричина: не был вызван метод Prepare");
    EXPECT_TRUE(Lists.empty());
}

TEST_F(PipelineTest, CurrentRecordModeNeedsNoMarkAndDoesNotFilter) {
    // No client is marked. Without the current-record option, the same choice would stop the run
    // with the message about missing records.
    Open({0}, {});
    SaveMode();
    Form->ReportSettings1()->SetUseCurrentRecord(true);
    Form->Clients()->Locate("ID", Variant(103));
    Form->RunReports();
    EXPECT_EQ(FilesIn(Out()).size(), 1u);
    EXPECT_TRUE(Has(Form->Log, "FormReport 0 ИП Кравцов А.Н."));
    EXPECT_TRUE(Has(Form->Log, "PrepareDataSet one OraQuery1"));
}

// Runs one report through seven combinations of master or detail rows, current record or marks,
// and one report per record or one for all. The fixture's log shows which rows were visited and in
// what order.
TEST_F(PipelineTest, MasterDetailWalks) {
    Open({0}, {});
    SaveMode();
    // Groups and their clients, linked by GROUP_ID; marked: groups 1 and 3, clients 11, 31, 32.
    auto table = [this](const char* Name, bool Grouped) {
        auto* ds = New<TClientDataSet>(Form);
        ds->SetName(Name);
        ds->FieldDefs()->Add("ID", ftInteger);
        if (Grouped) ds->FieldDefs()->Add("GROUP_ID", ftInteger);
        ds->FieldDefs()->Add("NAME", ftString, 40);
        ds->FieldDefs()->Add("RCHECK", ftString, 1);
        // CreateDataSet builds the in-memory table from the field definitions, so they all have to
        // be added before it, and rows only after it.
        ds->CreateDataSet();
        return ds;
    };
    TClientDataSet* groups = table("Groups", false);
    for (auto [id, mark] : {std::pair{1, "+"}, {2, "-"}, {3, "+"}})
        groups->AppendRecord({Variant(id), Variant("Группа " + std::to_string(id)), Variant(mark)});
    TClientDataSet* members = table("Members", true);
    // The group is the id divided by ten, so 31 belongs to group 3. Client 21 is marked but its
    // group 2 is not, which shows that a mark counts only within a marked group.
    for (auto [id, mark] : {std::pair{11, "+"}, {12, "-"}, {21, "+"}, {31, "+"}, {32, "+"}})
        members->AppendRecord({Variant(id), Variant(id / 10), Variant("Клиент " + std::to_string(id)), Variant(mark)});
    auto* source = New<TDataSource>(Form);
    source->SetDataSet(groups);
    // Once linked, Members shows only the clients of the current group. The run has to move Groups
    // to reach clients 31 and 32.
    members->SetMasterSource(source);
    members->SetMasterFields("ID");
    members->SetDetailFields("GROUP_ID");
    Form->SetMasterDataSet(groups);
    Form->SetCurrentDataSet(members);
    Form->MasterDetail = true;
    TReportSettings* rs = Form->ReportSettings1();
    // Records the option as it is while a report is being formed, because the run may switch it
    // off for a time and restore it before the test can look.
    Form->OnFormReport = [&](TRepCaptionItem*) {
        if (rs->UseCurrentRecord()) Form->Log.push_back("current record on");
    };

    struct Case {
        bool Detail, CurrentRecord, PerRecord;
        std::vector<std::string> Log;
    };
    // With the current record, the detail walk takes every client of the current group, so the
    // unmarked 12 is included. With marks it takes 11, 31 and 32: 12 has no mark and 21 lies in an
    // unmarked group.
    const std::vector<Case> cases = {
        {true, true, true,
         {"PrepareDataSet one Members", "FormReport 0 Клиент 11", "current record on", "PrepareDataSet one Members",
          "FormReport 0 Клиент 12", "current record on"}},
        // The one report over the detail rows is made with the current-record option off.
        {true, true, false, {"PrepareDataSet all Members", "FormReport 0 "}},
        {true, false, true,
         {"PrepareDataSet one Members", "FormReport 0 Клиент 11", "PrepareDataSet one Members",
          "FormReport 0 Клиент 31", "PrepareDataSet one Members", "FormReport 0 Клиент 32"}},
        {true, false, false, {"PrepareDataSet all Members", "FormReport 0 "}},
        {false, true, true, {"PrepareDataSet one Groups", "FormReport 0 ", "current record on"}},
        {false, false, true,
         {"PrepareDataSet one Groups", "FormReport 0 Группа 1", "PrepareDataSet one Groups", "FormReport 0 Группа 3"}},
        {false, false, false, {"PrepareDataSet all Groups", "FormReport 0 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Detail << c.CurrentRecord << c.PerRecord);
        Form->ForceDetail = c.Detail;
        rs->SetUseCurrentRecord(c.CurrentRecord);
        Form->SetPerRecordMode(c.PerRecord);
        // The current-record cases depend on the position, so each case starts on group 1. Members
        // is rewound second, since moving the master changes its rows.
        groups->First();
        members->First();
        Form->Log.clear();
        Form->RunReports();
        std::vector<std::string> log;
        // Entries about saving are left out, so that only the walk itself is compared.
        std::copy_if(Form->Log.begin(), Form->Log.end(), std::back_inserter(log),
                     [](const std::string& l) { return l.rfind("Save", 0) != 0; });
        EXPECT_EQ(log, c.Log);
        // Holds for the second case too, where the run forms its report with the option off.
        EXPECT_EQ(rs->UseCurrentRecord(), c.CurrentRecord);
        // Both data sets show all their rows again.
        EXPECT_FALSE(groups->Filtered());
        // All three groups are visible again, the unmarked one included.
        EXPECT_EQ(groups->RecordCount(), 3);
        Clock += 5000;
    }
}

// Choosing an item sets the grid's filter at once: marked rows, unmarked rows, or no filter for
// all of them.
TEST_F(PipelineTest, SelectionFilterJoinsItsParts) {
    Open({0}, {});
    TRadioGroup* box = Form->SelectionBox();
    struct Case {
        int Item;
        std::string Filter;
    };
    for (const Case& c : {Case{0, "(RCHECK='+')"}, Case{1, "(RCHECK='-')"}, Case{2, ""}}) {
        box->SetItemIndex(c.Item);
        EXPECT_EQ(Form->Clients()->Filter(), c.Filter) << c.Item;
    }
    box->Items()->Add("Предварительно выделенные");
    Form->PredCheckValue = 7;
    std::string text;
    box->OnClick = nullptr;  // the fixture's query has no PREDCHECK to filter on
    box->SetItemIndex(3);
    // Asks for the text directly, since nothing is applied to the query with the click handler
    // removed.
    Form->GetSelectionFilter(text);
    // The comparison is literal, including the space after "RCHECK=" that the simple filter does
    // not have.
    EXPECT_EQ(text, "((RCHECK= '+') OR (PREDCHECK = 7))");
}

TEST_F(PipelineTest, ReportListPagesAndWheel) {
    Open({}, {});
    TCheckListBox* box = Form->RepItemBox();
    ASSERT_EQ(box->Count(), 5);
    // The status texts and report kinds run parallel to the list and are read by the same index,
    // so their counts must agree.
    EXPECT_EQ(Form->StatusTexts()->Count(), 5);
    EXPECT_EQ(Form->ReportKinds()->Count(), 5);
    TPageControl* pages = Form->ParamPageControl();
    // With the tabs hidden, the parameter page follows the row selected in the report list.
    for (int i = 0; i < pages->PageCount(); ++i) EXPECT_FALSE(pages->Pages(i)->TabVisible());
    EXPECT_EQ(Form->stSelectedRep()->Caption(), "Обороты за период");
    // Wheel up on the first row: nothing moves and the turn is not taken.
    EXPECT_FALSE(box->DoMouseWheel({}, 120, TPoint{}));
    EXPECT_EQ(box->ItemIndex(), 0);
    // One wheel notch down moves one row, and the parameter page and the status text move with it.
    EXPECT_TRUE(box->DoMouseWheel({}, -120, TPoint{}));
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(Form->GetItemBox(pages->ActivePage())->Caption(), " Остатки по картам ");
    EXPECT_EQ(Form->stSelectedRep()->Caption(), "Остатки на конец периода");
    // An index past the end goes to the last page, 4. A negative one leaves page 4 in place and
    // does not jump to the first.
    Form->SetParamPage(12);
    EXPECT_EQ(pages->ActivePageIndex(), 4);
    Form->SetParamPage(-1);
    EXPECT_EQ(pages->ActivePageIndex(), 4);
    // The "no parameters" label is replaced and centred.
    auto* label = dynamic_cast<TLabel*>(Form->FindComponent("lblNoParams"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), std::string(rstr_msg_NoReportParams.Text));
    // Puts the placeholder back, because opening the form has already replaced it, so that
    // SetupLabel can be checked by itself.
    label->SetCaption("%norepparams");
    Form->SetupLabel(label);
    EXPECT_EQ(label->Caption(), std::string(rstr_msg_NoReportParams.Text));
    EXPECT_EQ(label->Left(), (label->Parent()->Width() - label->Width()) / 2);
    // Marking buttons.
    box->SetItemEnabled(3, false);
    // Marking all skips the disabled row 3.
    Form->SelBtnClick(nullptr);
    EXPECT_FALSE(box->Checked(3));
    EXPECT_TRUE(box->Checked(4));
    Form->InvertBtnClick(nullptr);
    EXPECT_FALSE(box->Checked(0));
    // Code can still mark a disabled row. Clearing all takes that mark away, although marking all
    // would not have set it.
    box->SetChecked(3, true);
    Form->DisSelBtnClick(nullptr);
    EXPECT_FALSE(box->Checked(3));
}

TEST_F(PipelineTest, RightsCheckKeepsRowsAndStatusTextsAligned) {
    // A row with granted = 0 takes report 1 away from the user, which leaves four of the five.
    Exec("INSERT INTO KV.srv_report_right (user_name, report_guid, granted) VALUES ('DEMO', '" +
         std::string(kPipelineReports[1].Guid) + "', 0)");
    Open({}, {});
    Form->LoadReportList(kPipelineReports, true);
    TCheckListBox* box = Form->RepItemBox();
    ASSERT_EQ(box->Count(), 4);
    EXPECT_EQ(box->Items()->Get(1), "Счет клиента");
    EXPECT_EQ((*Form->StatusTexts())[1], "Счет за период");
    // Report 2 has moved up to row 1, but its object keeps the index 2 from the full list. Row
    // numbers and report indexes therefore differ once a report has been left out.
    EXPECT_EQ(dynamic_cast<TReportObject*>(box->Items()->Objects(1))->Index, 2);
}

TEST_F(PipelineTest, EmailModeIsOfferedExactlyWithTheRight) {
    Open({}, {});
    TReportSettings* rs = Form->ReportSettings1();
    // The repeated values check that setting the same right twice changes nothing, so the call
    // must not work as a toggle.
    for (bool allowed : {true, true, false, false, true}) {
        Form->SetEmailModeAllowed(allowed);
        EXPECT_EQ(rs->ModeList().Contains(rmdEMail), allowed);
    }
    Form->MainPageControl()->SetActivePage(Form->TabSheet2());
    // Chooses the mode as the operator would, and the run button's caption must follow it.
    rs->OperatorChooseMode(2);
    EXPECT_EQ(Form->RepBtn()->Caption(), std::string(rstr_to_Prepare.Text));
    // Taking the right away leaves no e-mail mode behind, and the run button says so.
    Form->SetEmailModeAllowed(false);
    EXPECT_EQ(rs->RepMode(), 0);
    EXPECT_EQ(Form->RepBtn()->Caption(), std::string(rstr_to_View.Text));
}
