// The reports built so far made end to end through the main form: marked clients, checked reports,
// the run pipeline, dispatch and the real modules, the workbooks read back with the independent
// reader; and the run's bad input.

#include "DispatchFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"

using namespace dispatch_test;
namespace fs = std::filesystem;

namespace {

std::string Text(const TXlsxSheet& Sheet, int Row, int Col) {
    const TXlsxCell* c = Sheet.Cell(Row, Col);
    return c != nullptr ? c->Value : std::string();
}

// Every text of the sheet, one string.
std::string AllTexts(const TXlsxSheet& Sheet) {
    std::string s;
    for (const auto& [pos, cell] : Sheet.Cells) s += cell.Value + "\n";
    return s;
}

const std::string& FileWith(const std::vector<std::string>& Files, const std::string& Part) {
    for (const std::string& f : Files)
        if (f.find(Part) != std::string::npos) return f;
    static const std::string none;
    ADD_FAILURE() << "no file with " << Part;
    return none;
}

TEST_F(DispatchTest, TheSixReportsAreSavedWithTheirRows) {
    Open();
    const std::vector<int> clients = {101, 104, 105};
    Mark(clients);
    Check({26, 3, 0, 45, 5, 7});
    SaveMode();
    Form->RunReports();
    EXPECT_TRUE(Sink.Failures.empty());

    std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 6u) << LastSummary();
    for (const std::string& f : files) EXPECT_EQ(fs::path(f).extension(), ".xlsx") << f;
    std::string summary = LastSummary();
    EXPECT_NE(summary.find(TranslateAplText(rstrSavedReps)), std::string::npos);
    EXPECT_EQ(summary.find(TranslateAplText(rstrRepsIsNotCreated)), std::string::npos) << summary;
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.srv_reports_run").AsInteger(), 6);

    // Report 26: one row per marked client with its transactions over the period, of the types the
    // form's list names.
    TXlsxFile book(Out() + "/" + FileWith(files, "Количество_транзакций"));
    const TXlsxSheet& sheet = book.Sheet("AmountTrnCount");
    std::string types = Form->TrnType2List()->All ? std::string() : Form->TrnType2List()->GetsIDList();
    std::vector<int> rows;
    for (int r = 1; r <= 40; ++r)
        if (std::find(clients.begin(), clients.end(), std::atoi(Text(sheet, r, 1).c_str())) != clients.end())
            rows.push_back(r);
    ASSERT_EQ(rows.size(), clients.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(clients[i]);
        EXPECT_EQ(Text(sheet, rows[i], 1), std::to_string(clients[i]));
        std::string sql = "SELECT count(*) FROM KV.trn WHERE client_id = " + std::to_string(clients[i]) +
                          " AND who = 1 AND dateof BETWEEN '" + FormatDateTime("yyyy-mm-dd", Base) +
                          " 00:00:00.000' AND '" +
                          FormatDateTime("yyyy-mm-dd", IncMonth(Base, 6) - 1) + " 23:59:59.000'";
        if (!types.empty()) sql += " AND id_operation IN (" + types + ")";
        EXPECT_EQ(Text(sheet, rows[i], 7), std::to_string(Scalar(sql).AsInteger()));
    }

    // The other five: their sheets, with the first client in them.
    const struct {
        const char* File;
        const char* Sheet;
    } others[] = {{"Кошельки_карт_клиентов.xlsx", "AmountCashsCardClient"},
                  {"Карты_клиентов.xlsx", "AmountCardsClient"},
                  {"Карты_клиентов-2", "SmallFormatCashsCardClnt"},
                  {"выданные_за_период", "PurseCard"},
                  {"с_расходом_за_период", "CardExpense"}};
    for (const auto& o : others) {
        SCOPED_TRACE(o.Sheet);
        TXlsxFile b(Out() + "/" + FileWith(files, o.File));
        EXPECT_NE(AllTexts(b.Sheet(o.Sheet)).find("ООО «Автотранс»"), std::string::npos);
    }
}

TEST_F(DispatchTest, OptionsReachTheModules) {
    // Report 3 without its limit columns and with the contract line: the option fields decide the
    // sheet's shape, so the saved workbook shows whether dispatch wrote them.
    Open();
    Mark({101});
    Check({3});
    SaveMode();
    Form->Comp<TCheckBox>("chkShowLimit")->SetChecked(false);
    Form->Comp<TCheckBox>("chkShowContract1")->SetChecked(true);
    Form->RunReports();
    std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u) << LastSummary();
    TXlsxFile book(Out() + "/" + files[0]);
    const TXlsxSheet& sheet = book.Sheet("AmountCashsCardClient");
    std::string contract = Scalar("SELECT dogovor FROM KV.V_BGLCLIENT WHERE id = 101 AND who = 1").AsString();
    EXPECT_NE(AllTexts(sheet).find(contract), std::string::npos);
    EXPECT_TRUE(sheet.ColumnHidden(9) || sheet.ColumnWidth(9) == 0 || AllTexts(sheet).find("Лимит") == std::string::npos);
}

TEST_F(DispatchTest, APeriodThatEndsBeforeItBeginsMakesNothing) {
    Open();
    Mark({101});
    Check({26});
    SaveMode();
    Form->SetEndDate(Form->GetBeginDate() - 1);
    std::string error;
    try {
        Form->RunReports();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The pipeline's period check stops the run before any report with the period's error.
    EXPECT_NE(error.find(DateTimeToStr(Form->GetBeginDate())), std::string::npos) << error;
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.srv_reports_run").AsInteger(), 0);
}

TEST_F(DispatchTest, AModuleThatFailsToPrepareEndsTheRunWithTheTruth) {
    // Report 26's procedure is broken; report 3 is made before it.
    Exec("UPDATE KV.ora_stmt SET sql = 'SELECT no_such_function()' WHERE routine = 'GET_CLIENT_TRNCOUNT'");
    Open();
    Mark({101});
    Check({3, 26});
    SaveMode();
    Sink.Boxes.clear();
    try {
        Form->RunReports();
    } catch (const std::exception&) {
        // The pipeline may pass the error on to the host, which shows it.
    }
    std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("Кошельки_карт_клиентов"), std::string::npos);
    std::string summary = LastSummary();
    EXPECT_NE(summary.find(ReportListTable[3].Caption), std::string::npos) << summary;
    EXPECT_EQ(summary.find(ReportListTable[26].Caption), std::string::npos) << summary;
    // Logged: the report that was made, not the one that failed.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.srv_reports_run").AsInteger(), 1);
}

}  // namespace
