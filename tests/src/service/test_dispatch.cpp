// Report dispatch of the service's main form: the refusals, the reports this build has no module
// for, the temporary ID lists written before a module is created, the client rows the reports are
// made on, and the report file names.

#include "DispatchFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "win/Program.h"

using namespace dispatch_test;
namespace fs = std::filesystem;

namespace {

// Expected texts go through the same translation call as the resource strings, so the comparisons
// do not depend on one wording.
std::string Tr(const TResString& S) { return TranslateAplText(S); }

// --- refusals and reports without a module ------------------------------------------------------------

struct TRefusalCase {
    const char* Name;
    int Report;
    // Runs on a newly opened form that is already set to the current record, so a case states only
    // what differs from that.
    std::function<void(TAmountFrm*)> Setup;
    std::string Box;  // "caption|text" of the one box, "" for none
};

// Every case is tried twice: ReportRefused alone, where the boxes are counted, and then
// FormReport, which has to leave the report pointer empty.
TEST_F(DispatchTest, RefusalsLeaveTheReportUnmadeWithTheirMessages) {
    Open();
    const std::string caption = Tr(rstr_msg_ErrorParamOfReport);
    const std::string noCards = caption + "|" + Tr(rstr_msg_CardsNotChosen) + "!";
    // Report 52 is refused without a box while WHOBox stands on item 0, so the later cases for 52
    // choose item 1 first to get past that check.
    auto persons = [](TAmountFrm* f) { f->Comp<TRadioGroup>("WHOBox")->SetItemIndex(1); };
    const std::vector<TRefusalCase> cases = {
        {"1 chosen cards, none picked", 1, [](TAmountFrm* f) { f->SetSelCards(true); }, noCards},
        {"54 chosen cards, none", 54, [](TAmountFrm* f) { f->SetOdometrSelCards(true); }, noCards},
        {"67 chosen cards, none", 67, [](TAmountFrm* f) { f->SetOdometrSelCards(true); }, noCards},
        {"52 for firms", 52, [](TAmountFrm* f) { f->Comp<TRadioGroup>("WHOBox")->SetItemIndex(0); }, ""},
        {"52 without new pages", 52, persons, caption + "|" + Tr(rstr_OnlyForNewPages)},
        {"52 in e-mail mode", 52,
         [&](TAmountFrm* f) {
             persons(f);
             f->Comp<TCheckBox>("CB_NewPage")->SetChecked(true);
             // The same two choices with mode 1 pass in the next test, so it is mode 2 that
             // refuses the report here, and without a box.
             f->ReportSettings1()->SetRepMode(2);
         },
         ""},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case keeps the controls set by one case from causing the refusal
        // expected of the next.
        Form->Free();
        Open();
        // The card modes are offered on the current record only.
        Form->ReportSettings1()->SetUseCurrentRecord(true);
        // Cleared after the form is open and before the case's own setup, so the count below
        // leaves out anything shown while opening.
        Sink.Boxes.clear();
        c.Setup(Form);
        EXPECT_TRUE(Form->ReportRefused(c.Report));
        // Has to be an assertion: the next check reads element 0, which does not exist when no box
        // was shown.
        ASSERT_EQ(Sink.Boxes.size(), c.Box.empty() ? 0u : 1u);
        if (!c.Box.empty()) {
            EXPECT_EQ(BoxTexts()[0], c.Box);
        }
        // The box count is already checked by now, so a box shown again by FormReport does not
        // affect the case.
        auto item = ItemOf(c.Report);
        IEXLReportDMPtr report;
        Form->FormReport(item.get(), report);
        EXPECT_FALSE(report);
    }
}

// The counterpart of the refusals: report 52 gets all three of its conditions, and reports 1 and
// 54 are asked without a chosen-cards mode being switched on.
TEST_F(DispatchTest, ReportsThatPassTheirChecksAreNotRefused) {
    Open();
    Form->Comp<TRadioGroup>("WHOBox")->SetItemIndex(1);
    Form->Comp<TCheckBox>("CB_NewPage")->SetChecked(true);
    Form->ReportSettings1()->SetRepMode(1);
    EXPECT_FALSE(Form->ReportRefused(52));
    EXPECT_FALSE(Form->ReportRefused(1));
    EXPECT_FALSE(Form->ReportRefused(54));
    EXPECT_FALSE(Form->ReportRefused(26));
    EXPECT_TRUE(Sink.Boxes.empty());
}

// Checks both edges of the index range, 70 as the last known index and 71 as the first unknown
// one, and the two indexes whose class depends on a check box.
TEST_F(DispatchTest, TheFactoryKnowsEveryIndexAndWhichModulesAreBuilt) {
    Open();
    const std::vector<int> built = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70};
    for (int i = 0; i <= 70; ++i) {
        EXPECT_FALSE(Form->ReportClassName(i).empty()) << i;
        // The list holds every index from 0 to 70, so the right side is true throughout; taking a
        // number out of the list would expect that report to be unbuilt.
        EXPECT_EQ(Form->ReportModuleBuilt(i), std::find(built.begin(), built.end(), i) != built.end()) << i;
    }
    EXPECT_EQ(Form->ReportClassName(71), "");
    EXPECT_FALSE(Form->ReportModuleBuilt(71));
    EXPECT_EQ(Form->ReportClassName(7), "TEXLCardExpense");
    // The class is chosen when it is asked for: index 7 gives another name as soon as the box is
    // ticked, on the same open form. Index 17 behaves likewise below.
    Form->Comp<TCheckBox>("chkCardExpense_WrittenOn")->SetChecked(true);
    EXPECT_EQ(Form->ReportClassName(7), "TEXLPurseTurnoverOfClient");
    EXPECT_TRUE(Form->ReportModuleBuilt(7));
    EXPECT_EQ(Form->ReportClassName(17), "TEXLClientPrice");
    Form->Comp<TCheckBox>("CheckBoxClientPriceTotal")->SetChecked(true);
    EXPECT_EQ(Form->ReportClassName(17), "TEXLClientPriceTotal");
    EXPECT_TRUE(Form->ReportModuleBuilt(17));

    // An index past the catalogue makes nothing.
    TRepCaptionItem item(0, 71, "X", "X");
    IEXLReportDMPtr report;
    // Nothing may be thrown for an unknown index; the pointer simply stays empty.
    Form->FormReport(&item, report);
    EXPECT_FALSE(report);
}

// Three reports are checked and two of them are refused, so the run has to go on past a refusal
// both before and after the one report it can make.
TEST_F(DispatchTest, ARunListsRefusedAndUnbuiltReportsAsNotCreatedAndGoesOn) {
    Open();
    Mark({101});
    Check({1, 26, 67});
    SaveMode();
    // Report 1 in its chosen-cards mode (on the current record) without cards.
    Form->ReportSettings1()->SetUseCurrentRecord(true);
    Form->SetSelCards(true);
    // If the mode were not taken, report 1 would pass its check and the summary would fail further
    // down for a reason that is hard to see.
    ASSERT_TRUE(Form->SelCards());
    // Report 67 in its chosen-cards mode without cards.
    Form->SetOdometrSelCards(true);
    ASSERT_TRUE(Form->OdometrSelCards());
    Form->RunReports();
    std::string summary = LastSummary();
    EXPECT_NE(summary.find(Tr(rstrRepsIsNotCreated)), std::string::npos) << summary;
    // Reports 1 and 67 are refused by their own checks, before any module is made.
    EXPECT_NE(summary.find(ReportListTable[1].Caption), std::string::npos) << summary;
    // A refused report is listed by its caption; its class name must not turn up in the summary.
    EXPECT_EQ(summary.find("TEXLAmountCardBalance"), std::string::npos) << summary;
    EXPECT_NE(summary.find(ReportListTable[67].Caption), std::string::npos) << summary;
    EXPECT_EQ(summary.find("TEXLOdometrControl2"), std::string::npos) << summary;
    // Three checked reports less the refused 1 and 67 leave one file, that of report 26.
    EXPECT_EQ(Files().size(), 1u);
}

// The limit counts calendar months touched, not days: 15 January 2026 to 14 January 2027 is 365
// days, yet it reaches into 13 months, January 2026 to January 2027, and is refused.
TEST_F(DispatchTest, Report69IsRefusedOverTwelveCalendarMonths) {
    Open();
    Mark({101});
    SaveMode();
    auto item = ItemOf(69);
    Form->SetBeginDate(EncodeDate(2026, 1, 15));
    Form->SetEndDate(EncodeDate(2027, 1, 14));
    EXPECT_FALSE(Form->ExecReport(item.get(), 0, 1));
    // Asserted before Lines(0) is read, since there is no line to read without an entry.
    ASSERT_EQ(Form->RunResults(rrkNotCreated).Count(), 1);
    EXPECT_NE(Form->RunResults(rrkNotCreated).Lines(0).find("Период отчета не должен превышать 12 месяцев"),
              std::string::npos);
}

// --- temporary ID lists --------------------------------------------------------------------------------

TEST_F(DispatchTest, Report26WritesItsTransactionTypesUnderThePackageKey) {
    Open();
    Mark({101});
    SaveMode();
    Fill(Form->TrnType2List(), {11, 24});
    // The test calls FormReport directly and not through a run, so it fills DataForReport itself
    // beforehand.
    Form->DataForReport = Form->PrepareDataSet(Clients(), true);
    // Recording starts only after the client rows are prepared, so the log holds just what
    // FormReport does.
    Record();
    IEXLReportDMPtr report;
    auto item = ItemOf(26);
    Form->FormReport(item.get(), report);
    StopRecording();
    ASSERT_TRUE(report);
    // The order counts: the clear has to come before the inserts, or it would remove the new rows.
    EXPECT_EQ(Calls, (std::vector<std::string>{"clear REP_AMOUNT_TRN_TYPE2", "insert REP_AMOUNT_TRN_TYPE2 11",
                                               "insert REP_AMOUNT_TRN_TYPE2 24"}));
    report.Release();

    // All types: the list is only cleared.
    Form->TrnType2List()->All = true;
    // Starts a new log; the expected list below has the one clear and none of the three calls
    // recorded earlier.
    Record();
    Form->WriteReportTempLists(26);
    EXPECT_EQ(Calls, std::vector<std::string>{"clear REP_AMOUNT_TRN_TYPE2"});
}

TEST_F(DispatchTest, Report3ClearsAndFillsItsListUnderOneKey) {
    Open();
    // The key the report's procedure reads, changed for the session.
    Form->opTemp_Tbls()->SetVariable("C$_REP_AMOUNT_SRV_CRD", Variant(std::string("SRV_CRD_OTHER")));
    Fill(Form->SrvCrdList(), {1, 3});
    Record();
    Form->WriteReportTempLists(3);
    // Both steps have to use the changed key. Clearing under one key and inserting under another
    // would leave old rows in the list that is read.
    EXPECT_EQ(Calls, (std::vector<std::string>{"clear SRV_CRD_OTHER", "insert SRV_CRD_OTHER 1",
                                               "insert SRV_CRD_OTHER 3"}));
}

struct TListCase {
    const char* Name;
    int Report;
    std::function<void(TAmountFrm*)> Setup;
    // Without the "*" the recorded calls must match exactly, so an empty list means that the
    // report may not touch its lists at all.
    std::vector<std::string> Calls;  // "*" as the last entry: more calls may follow
};

// One form serves all the cases, so settings carry over and their order matters: report 23 without
// the filter stands before the case that ticks it, and report 47 stands last because the checks
// after the loop read its calls and its rows.
TEST_F(DispatchTest, TemporaryListsPerReport) {
    Open();
    const int acquirers = Scalar("SELECT count(*) FROM KV.V_KV_EMITENT_FILIAL").AsInteger();
    // With an empty view the closing checks would compare zero with zero and prove nothing about
    // the inserts.
    ASSERT_GT(acquirers, 0);
    const std::vector<TListCase> cases = {
        {"18 all emitents", 18, [](TAmountFrm* f) { f->EmitentList()->All = true; }, {}},
        {"18 two emitents", 18, [](TAmountFrm* f) { Fill(f->EmitentList(), {57, 58}); },
         {"clear REP_CL_EMIT_POS_BLC", "insert REP_CL_EMIT_POS_BLC 57", "insert REP_CL_EMIT_POS_BLC 58"}},
        {"23 without the card-group filter", 23, [](TAmountFrm* f) { Fill(f->CardGroupList(), {5}); },
         {"clear REP_CL_SRV_CRD_GRP"}},
        {"23 with the card-group filter", 23,
         [](TAmountFrm* f) {
             // The same list as in the case before, which only cleared it: the group is written
             // once the filter box is ticked as well.
             Fill(f->CardGroupList(), {5});
             f->Comp<TCheckBox>("chkSetFilterByCrdGrp")->SetChecked(true);
         },
         {"clear REP_CL_SRV_CRD_GRP", "insert REP_CL_SRV_CRD_GRP 5"}},
        {"62 all services", 62, [](TAmountFrm* f) { f->SrvList3()->All = true; }, {}},
        {"54 in chosen-cards mode", 54,
         [](TAmountFrm* f) {
             // The chosen-cards mode needs the current record, so this comes first. In this mode
             // the card list ODOMETR is cleared in addition to the service list.
             f->ReportSettings1()->SetUseCurrentRecord(true);
             f->SetOdometrSelCards(true);
             // A failed assertion inside a lambda leaves only the lambda; the failure is recorded,
             // but the loop goes on with this case.
             ASSERT_TRUE(f->OdometrSelCards());
             Fill(f->OdometrServiceList(), {2});
         },
         {"clear ODOMETR", "clear ODOMETRCONTROL_SRV", "insert ODOMETRCONTROL_SRV 2"}},
        {"67 without chosen cards", 67,
         [](TAmountFrm* f) {
             // Undoes the mode left on by the case for report 54, so only the service list is
             // expected here.
             f->SetOdometrSelCards(false);
             Fill(f->Odometr2ServiceList(), {4});
         },
         {"clear ODOMETRCONTROL2_SRV", "insert ODOMETRCONTROL2_SRV 4"}},
        // the list is cleared even for all services: an earlier run's list must not restrict them
        {"42 all services", 42, [](TAmountFrm* f) { f->SrvListBigTrn()->All = true; }, {"clear REP_AMOUNT_SRV_LIST"}},
        {"42 two services", 42, [](TAmountFrm* f) { Fill(f->SrvListBigTrn(), {3, 5}); },
         {"clear REP_AMOUNT_SRV_LIST", "insert REP_AMOUNT_SRV_LIST 3", "insert REP_AMOUNT_SRV_LIST 5"}},
        {"69 two services", 69, [](TAmountFrm* f) { Fill(f->DinamicsServiceList(), {2, 3}); },
         {"clear DINAMICS_SELECTION", "insert DINAMICS_SELECTION 2", "insert DINAMICS_SELECTION 3"}},
        {"47 all acquirers", 47, [](TAmountFrm* f) { f->AcquirersList()->All = true; },
         {"clear2 REP_TRN_ACQUIRER", "*"}},
    };
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup(Form);
        // Recording begins after the setup, so calls made by the setup itself are not compared.
        Record();
        Form->WriteReportTempLists(c.Report);
        StopRecording();
        // Compares only the calls before the "*": for {"clear2 REP_TRN_ACQUIRER", "*"} that is the
        // first call, and the number of inserts is left to the check after the loop.
        if (!c.Calls.empty() && c.Calls.back() == "*") {
            // Guards the range built below, which would run past the end of a shorter log.
            ASSERT_GE(Calls.size(), c.Calls.size() - 1);
            EXPECT_EQ(std::vector<std::string>(Calls.begin(), Calls.begin() + (c.Calls.size() - 1)),
                      std::vector<std::string>(c.Calls.begin(), c.Calls.end() - 1));
        } else {
            EXPECT_EQ(Calls, c.Calls);
        }
    }
    // Every acquirer pair of the view goes into the secondary list.
    EXPECT_EQ(static_cast<int>(Calls.size()), 1 + acquirers);
    // Reads the table itself, so the rows are shown to have arrived and not merely to have been
    // logged.
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_secondary_id WHERE p_type = 'REP_TRN_ACQUIRER'").AsInteger(),
              acquirers);
}

// --- the client rows of a report --------------------------------------------------------------------------

std::vector<std::string> Records(TDataSet* DS, const std::vector<std::string>& Fields) {
    std::vector<std::string> out;
    // The walk leaves the data set at its end, so a caller that needs a current row has to
    // position it again.
    for (DS->First(); !DS->Eof(); DS->Next()) {
        std::string line;
        // Joins the values in the order of the field names: ID 104 and id_group 0 give "104|0",
        // the form in which the tests build their expected lines.
        for (const std::string& f : Fields) line += (line.empty() ? "" : "|") + DS->FieldByName(f)->AsString();
        out.push_back(line);
    }
    return out;
}

// Outside the group mode each copied row is marked "+" and gets group 0 with an empty group name,
// which is the fixed tail of the expected lines.
TEST_F(DispatchTest, PrepareDataSetCopiesTheWholeSetOrTheCurrentRow) {
    Open();
    TOraQuery* q = Clients();
    std::vector<std::string> expected;
    for (q->First(); !q->Eof(); q->Next())
        expected.push_back(q->FieldByName("ID")->AsString() + "|" + q->FieldByName("NAME")->AsString() + "|+|0|");
    // With a single client the whole set and the current row would look the same.
    ASSERT_GE(expected.size(), 2u);

    TDataSet* all = Form->PrepareDataSet(q, true);
    // The result is the form's own data set and not a new one, so its rows are compared before
    // PrepareDataSet is called again.
    EXPECT_EQ(all, Form->Comp<TClientDataSet>("DS_TempReport"));
    EXPECT_EQ(Records(all, {"ID", "NAME", "RCHECK", "id_group", "name_group"}), expected);

    // The walks above have moved the cursor; the row located here is the one that a call with
    // false has to copy.
    ASSERT_TRUE(q->Locate("ID", Variant(104)));
    TDataSet* one = Form->PrepareDataSet(q, false);
    ASSERT_EQ(one->RecordCount(), 1);
    one->First();
    for (const char* f : {"NAME", "INN", "ADRESS", "DOGOVOR", "ID", "WHO", "Client_Full_Name", "NAME_FOR_REPORT"})
        EXPECT_EQ(one->FieldByName(f)->AsString(), q->FieldByName(f)->AsString()) << f;
    EXPECT_EQ(one->FieldByName("RCHECK")->AsString(), "+");
}

// A client is expected once for each group it belongs to, with that group's ID and name, in the
// order of the groups and then of the clients within them.
TEST_F(DispatchTest, PrepareDataSetInGroupModeGivesEachClientItsOwnGroup) {
    Open();
    auto* clients = Form->Comp<TPageControl>("PageControlClient");
    clients->SetActivePage(clients->Pages(1));
    // The page handler is called explicitly after the page is set; MasterDetail then confirms that
    // the form is in group mode before the two data sets are fetched.
    Form->PageControlClientChange(clients);
    ASSERT_TRUE(Form->MasterDetail);
    TDataSet* groups = Form->MasterDataSet();
    TDataSet* items = Form->CurrentDataSet();
    std::vector<std::string> expected;
    std::set<std::string> groupIds;
    for (groups->First(); !groups->Eof(); groups->Next())
        for (items->First(); !items->Eof(); items->Next()) {
            expected.push_back(items->FieldByName("ID")->AsString() + "|" + groups->FieldByName("ID")->AsString() +
                               "|" + groups->FieldByName("Group_Full_Name")->AsString());
            groupIds.insert(groups->FieldByName("ID")->AsString());
        }
    // With one group only, rows that all carried the same group would pass unnoticed.
    ASSERT_GE(groupIds.size(), 2u) << "the demo data have clients in several groups";

    TDataSet* out = Form->PrepareDataSet(items, true);
    EXPECT_EQ(Records(out, {"ID", "id_group", "name_group"}), expected);

    // On the current record: the current group's clients only.
    groups->First();
    std::vector<std::string> current;
    for (items->First(); !items->Eof(); items->Next())
        current.push_back(items->FieldByName("ID")->AsString() + "|" + groups->FieldByName("ID")->AsString());
    // The second argument below is still true, yet the current-record option narrows the copy to
    // the group under the cursor, with all of its clients and not just one.
    Form->ReportSettings1()->SetUseCurrentRecord(true);
    EXPECT_EQ(Records(Form->PrepareDataSet(items, true), {"ID", "id_group"}), current);
}

// --- report file names ----------------------------------------------------------------------------------

struct TNameCase {
    const char* Name;
    int Report;
    std::vector<int> Marked;
    std::vector<std::pair<const char*, Variant>> Params;  // host parameters, set before the form opens
    // Runs after the form is open, the clients are marked and the end date is set, just before the
    // name is made; may be null.
    std::function<void()> Setup;
    // "{last}" is replaced by the ID of the client row that is current once the name has been
    // made.
    std::string Expected;  // relative to the save folder; "{today}" stands for today's date
};

class FileNameTest : public DispatchTest {
protected:
    // Writes to the settings file directly; the test below deletes that file before each case, so
    // a switch lasts for one case only.
    void Settings(const char* Key, bool Value) {
        TIniFile ini(HostProgramFolder() + "/Settings.ini");
        ini.WriteBool("FACT_AUTOSAVE", Key, Value);
    }
    // Chooses the report as a user would, by row and click handler, and then asks for its name.
    // Asking also creates the client's sub-folder, which the tests look for on disk.
    std::string NameFor(int Report) {
        int row = RowOf(Report);
        Form->RepItemBox()->SetItemIndex(row);
        Form->RepItemBoxClick(Form->RepItemBox());
        // Set after the click handler, so the name is certain to be built on the test's output
        // folder.
        Form->SaveFolder = Out();
        std::string name;
        Form->GetReportFileName(row, name);
        return name;
    }
};

TEST_F(FileNameTest, NamesFollowTheSettingsAndTheMarkedClients) {
    Open();
    const std::string contract101 =
        MakeValidFileName(Scalar("SELECT dogovor FROM KV.V_BGLCLIENT WHERE id = 101 AND who = 1").AsString(), false);
    const std::string name101 = Scalar("SELECT name FROM KV.V_BGLCLIENT WHERE id = 101 AND who = 1").AsString();
    ASSERT_FALSE(contract101.empty());
    const std::string today = FormatDateTime("yyyy-mm-dd", Now());
    const std::string turnover = "Оборот_по_картам.xlsx";
    // Replaces blanks and the characters not allowed in file names by underscores: "A B/1" becomes
    // "A_B_1". It is applied to the file name pieces only; the expected client folder keeps its
    // blanks.
    auto clean = [](std::string s) {
        for (char& c : s)
            if (c == ' ' || c == '"' || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '<' ||
                c == '>' || c == '|')
                c = '_';
        return s;
    };
    const std::vector<TNameCase> cases = {
        {"defaults, several clients", 1, {101, 104}, {}, nullptr, "2026-03-31_" + turnover},
        {"one client: the contract", 1, {101}, {}, nullptr, "2026-03-31_" + clean(contract101) + "_" + turnover},
        {"one client: the name", 1, {101}, {{"FACT_AUTOSAVE&AmntRepName", Variant(1)}}, nullptr,
         "2026-03-31_" + clean(MakeValidFileName(name101, false)) + "_" + turnover},
        {"one client in its own folder", 1, {101}, {{"FACT_AUTOSAVE&AddNameToPath", Variant(true)}}, nullptr,
         MakeValidFileName(name101, false) + "/2026-03-31_" + clean(contract101) + "_" + turnover},
        {"no folder in e-mail mode", 1, {101}, {{"FACT_AUTOSAVE&AddNameToPath", Variant(true)}},
         [this] { Form->ReportSettings1()->SetRepMode(2); },
         "2026-03-31_" + clean(contract101) + "_" + turnover},
        {"emitent and ID pieces", 1, {101, 104}, {},
         [this] {
             // Written while the form is already open, so the name has to be built from the file's
             // present contents and not from values read at opening.
             Settings("UseEmtID", true);
             Settings("UseID", true);
         },
         // The ID is that of the row the walk over the marked clients ends on.
         "0057_ID_{last}_2026-03-31_" + turnover},
        {"no date", 1, {101, 104}, {}, [this] { Settings("UseData", false); },
         turnover},
        {"a report without a period: today", 0, {101, 104}, {}, nullptr, today + "_Карты_клиентов.xlsx"},
        {"the contract report", 52, {101, 104}, {}, nullptr, today + "_Договор_для_физических_лиц.doc"},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The host parameters have to be in place before a form opens, so the old form goes first
        // and a new one is opened after they are set.
        Form->Free();
        ResetHostParams();
        // The reset drops all host parameters, so the templates folder is given again for each
        // case.
        SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
        for (const auto& [name, value] : c.Params) SetHostParam(name, value);
        // Removes the switches of an earlier case; when there is no such file, remove just returns
        // false.
        fs::remove(HostProgramFolder() + "/Settings.ini");
        Open();
        Mark(c.Marked);
        // As in a run, where the client rows show the marked ones only.
        if (c.Marked.size() == 1) Clients()->Locate("ID", Variant(c.Marked[0]));
        // The added 0.75 of a day makes it 18:00 on 31 March; the time of day must not show in the
        // name or shift the date.
        Form->SetEndDate(EncodeDate(2026, 3, 31) + 0.75);
        if (c.Setup) c.Setup();
        std::string expected = c.Expected;
        std::string name = NameFor(c.Report);
        // Read after NameFor, because naming walks over the marked clients and moves the cursor.
        // The 6 is the length of "{last}".
        if (size_t p = expected.find("{last}"); p != std::string::npos)
            expected.replace(p, 6, Clients()->FieldByName("ID")->AsString());
        EXPECT_EQ(name, Out() + "/" + expected);
        if (expected.find('/') != std::string::npos) {
            EXPECT_TRUE(fs::is_directory(fs::path(name).parent_path()));
        }
    }
}

// The client name is used for both the folder and the file here, so each odd name has to be made
// harmless in two places.
TEST_F(FileNameTest, AClientNameNeverLeadsOutOfTheSaveFolder) {
    const std::vector<std::string> names = {"..", "../../etc", "a/../../b", "\x01\tx\ny", "C:\\Windows\\x", " .. "};
    for (const std::string& bad : names) {
        SCOPED_TRACE(bad);
        // Quotes are doubled so that any name in the list stays one SQL literal.
        Exec("UPDATE KV.client SET name = '" + StringReplaceAll(bad, "'", "''", false) +
             "' WHERE id = 101 AND who = 1");
        // No form is open in the first round, as this test does not call Open before the loop.
        if (Form != nullptr) Form->Free();
        ResetHostParams();
        SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
        SetHostParam("FACT_AUTOSAVE&AddNameToPath", Variant(true));
        SetHostParam("FACT_AUTOSAVE&AmntRepName", Variant(1));
        Open();
        Mark({101});
        Clients()->Locate("ID", Variant(101));
        // Makes sure that the odd name really reached the client row; otherwise the checks below
        // would pass on an ordinary name.
        ASSERT_EQ(Clients()->FieldByName("NAME")->AsString(), bad);
        std::string name = NameFor(1);
        // Resolving the ".." steps first shows where the path really ends: a name leading one
        // level up gives a relative path that begins with "..".
        fs::path rel = fs::path(name).lexically_normal().lexically_relative(fs::path(Out()));
        ASSERT_FALSE(rel.empty());
        EXPECT_NE(rel.begin()->string(), "..") << name;
        EXPECT_EQ(std::distance(rel.begin(), rel.end()), 2) << name;  // one sub-folder, one file
        // Read as unsigned char because the bytes of Cyrillic letters in UTF-8 are above 0x7F and
        // would be negative, and so below 0x20, in a signed char.
        for (unsigned char ch : name) EXPECT_GE(ch, 0x20) << name;
        EXPECT_TRUE(fs::is_directory(fs::path(name).parent_path())) << name;
    }
}

}  // namespace
