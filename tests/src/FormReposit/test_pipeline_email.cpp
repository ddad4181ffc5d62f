// Reports prepared for e-mail: the folder tree per recipient and date, the module's queue, the
// idle update of the send panel, sending through an SMTP server on 127.0.0.1, and the questions
// when the form closes with jobs pending.

#include "src/FormReposit/PipelineFixture.h"

#include "platform/libs/MailTestSupport.h"

#include "ComUnits/uBaseFormSettings.h"
#include "libs/DBG.h"
#include "libs/MailSender.h"
#include "libs/Ucomresources.h"
#include "libs/ZozODUded.h"
#include "oracle/Ora.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A space, 45 dots and two spaces stand before each section heading of a summary. The headings are
// compared whole, so one dot or space more or less breaks every test that reads them.
const std::string kRule = " " + std::string(45, '.') + "  ";
// The date folder inside the expected paths. Reports dated to another day would land in another
// folder, and the exact path comparisons would fail.
const std::string kDate = "2026-04-15";

class PipelineEmailTest : public PipelineTest {
protected:
    // One test switches the parameter module off and leaves it so. The switch lives outside the
    // form, so it is put back here, before the base class takes its own state down, and the next
    // test starts with the module present.
    void TearDown() override {
        SetHostParamModuleAvailable(true);
        PipelineTest::TearDown();
    }
    // A null Address writes SQL NULL, other text goes into the statement between apostrophes as it
    // is. An apostrophe inside Address would therefore end the literal. Only rows with who = 1 are
    // touched.
    void SetAddress(int Id, const char* Address) {
        Exec(std::string("UPDATE KV.client SET e_mail = ") + (Address ? "'" + std::string(Address) + "'" : "NULL") +
             " WHERE who = 1 AND id = " + std::to_string(Id));
    }
    // The mail account of an SMTP server on 127.0.0.1, plain (a local relay).
    void Account(int Port) {
        SetHostParam("E-MAIL&Srv", Variant("127.0.0.1"));
        SetHostParam("E-MAIL&Port", Variant(Port));
        SetHostParam("E-MAIL&ISPswrd", Variant(false));
        SetHostParam("E-MAIL&USESSL", Variant(false));
        SetHostParam("E-MAIL&From", Variant("reports@fuelcard.example"));
        SetHostParam("E-MAIL&Sbct", Variant("Отчеты"));
        SetHostParam("E-MAIL&Txt", Variant("Отчеты во вложении"));
        // A small limit matters to AFailedSendKeepsTheQueue, where one server never answers and
        // the send can end only by giving up.
        SetHostParam("E-MAIL&Timeout", Variant("2"));
    }
    // Mode 2 into Home/send, one report per client record.
    void EmailMode() {
        // Needs a form, so Open comes first. The send folder is only named here, not created: a
        // test of refused recipients relies on it being absent or empty afterwards.
        Form->SetEmailModeAllowed(true);
        TReportSettings* rs = Form->ReportSettings1();
        rs->SetRepMode(2);
        rs->SetFldrSendRep(Send());
        Form->SetBeginDate(EncodeDate(2026, 1, 1));
        Form->SetEndDate(EncodeDate(2026, 3, 31));
    }
    std::string Send() const { return (Home / "send").string(); }
    // Reads the queue by index, and the queue is sorted by key. Expected lists are thus in
    // alphabetical order, whatever the order in which the clients were reported.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (int i = 0; i < FilesForEMail().Count(); ++i) keys.push_back(FilesForEMail().GetName(i));
        return keys;
    }
    // Not a plain getter: it runs the idle update first, and that update also drops queue keys
    // whose files are gone. Call it before reading the queue when a file has been removed. True
    // needs both the visible panel and the enabled action.
    bool PanelShown() {
        Form->UpdateActions();
        return Form->pnlEmailOperation()->Visible() && Form->actSendReports()->Enabled();
    }
};

}  // namespace

TEST_F(PipelineEmailTest, EachClientIsQueuedUnderItsAddressAndClientsWithoutOneAreRefused) {
    SetAddress(101, "info@avtotrans.example");
    SetAddress(102, nullptr);
    SetAddress(103, "sales/north@mail.example");
    SetAddress(104, nullptr);
    Open({0}, {101, 102, 103, 104, 105});
    EmailMode();
    Form->RunReports();

    std::vector<std::string> summary = Summary();
    // The ten lines: the first at index 0, the heading of the saved reports at 1, three files at 2
    // to 4, a line at 5, the heading of the refusals at 6, one reason at 7 and its two clients at
    // 8 and 9.
    ASSERT_EQ(summary.size(), 10u) << ::testing::PrintToString(summary);
    EXPECT_EQ(summary[1], kRule + "Сохранены:");
    // The path holds the folder key, with an underscore for the slash of the address. A slash left
    // in place would split the recipient's folder into two levels.
    EXPECT_EQ(summary[2], "Обороты клиента\tИП Кравцов А.Н. <" + Send() + "/sales_north@mail.example/" + kDate +
                              "/Обороты_клиента.xlsx>");
    EXPECT_EQ(summary[6], kRule + "Отказано в формировании:");
    // Refusals with the same reason are gathered: the report and the reason stand once, the
    // clients follow on lines of their own that begin with a tab.
    EXPECT_EQ(summary[7], "Обороты клиента <Не указан адрес электронной почты>");
    EXPECT_EQ(summary[8], "\tЗАО «Логистик-Сервис»");
    EXPECT_EQ(summary[9], "\tООО «Транспортно-экспедиционная фирма»");
    // The folder key of an address with a slash, and the address kept beside it.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"info@avtotrans.example", "north@path.example", "sales_north@mail.example"}));
    // Index 2 because the keys sort as info, north, sales. The address beside the key keeps its
    // slash, since mail has to go to the real recipient and not to the folder name.
    EXPECT_EQ(FilesForEMail().GetAddress(2), "sales/north@mail.example");
    EXPECT_TRUE(fs::exists(Send() + "/north@path.example/" + kDate + "/Обороты_клиента.xlsx"));
    EXPECT_TRUE(PanelShown());
}

TEST_F(PipelineEmailTest, BadRecipientsAreRefusedWithTheirReason) {
    struct Case {
        const char* Address;
        const char* Reason;
    };
    // The first text is spliced between apostrophes into the UPDATE below, so its own apostrophes
    // close and reopen the literal and char(13) || char(10) puts a real line break into the stored
    // address. An address of blanks counts as missing and gets the other reason.
    for (const Case& c : {Case{"boss@firm.example' || char(13) || char(10) || 'Bcc: all@firm.example",
                               "неверный адрес электронной почты"},
                          Case{"no-at-sign.example", "неверный адрес электронной почты"},
                          Case{"..", "неверный адрес электронной почты"},
                          Case{"   ", "Не указан адрес электронной почты"}}) {
        SCOPED_TRACE(c.Address);
        Exec(std::string("UPDATE KV.client SET e_mail = '") + c.Address + "' WHERE who = 1 AND id = 101");
        Open({0}, {101});
        EmailMode();
        Form->RunReports();
        EXPECT_EQ(FilesForEMail().Count(), 0);
        std::vector<std::string> summary = Summary();
        ASSERT_EQ(summary.size(), 4u);
        EXPECT_EQ(summary[1], kRule + "Отказано в формировании:");
        EXPECT_NE(summary[2].find(c.Reason), std::string::npos) << summary[2];
        // The rejected address contains a line break in the first case, and the summary is split
        // by lines, so the break must not show up in this one.
        EXPECT_EQ(summary[2].find('\r'), std::string::npos);
        // The send folder may be missing or empty, but may not hold anything. The exists test
        // comes first because is_empty throws on a path that does not exist.
        EXPECT_FALSE(fs::exists(Send()) && !fs::is_empty(Send()));
        // Each case opens a new form, so the old one is freed and the pointer cleared at once. The
        // lists go too, or the next case would still hold this one's summary.
        Form->Free();
        Form = nullptr;
        Lists.clear();
        Clock += 5000;
    }
}

TEST_F(PipelineEmailTest, DebugQuestionBeforeEachReportMaySkipIt) {
    SetDbgLibraryAvailable(true);
    DbgLibrarySetIsBeforeReport(true);
    std::vector<int> answers = {2, 1};  // skip the first client's report, make the second's
    // Each question takes the next answer from the front. The vector has exactly as many answers
    // as there are reports; one question more would read front() of an empty vector.
    SetDbgOptionsHook([&](int& Answer) {
        Answer = answers.front();
        answers.erase(answers.begin());
        return true;
    });
    Open({0}, {101, 105});
    EmailMode();
    Form->RunReports();
    // The hook refers to the local vector of answers, so it has to be removed before the test
    // returns.
    SetDbgOptionsHook(nullptr);
    // An empty vector proves that the question came up for both reports, including the one that
    // was then skipped.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"north@path.example"}));
    // The skipped report is in no list.
    std::vector<std::string> summary = Summary();
    // Three lines leave room for one saved report and no section of refusals: skipping is not a
    // refusal.
    ASSERT_EQ(summary.size(), 3u) << ::testing::PrintToString(summary);
    EXPECT_EQ(summary[1], kRule + "Сохранены:");
}

TEST_F(PipelineEmailTest, KeysAreCleanFolderNames) {
    struct Case {
        std::string Address, Key;
    };
    // Separators and control characters each become one underscore, so CR LF gives two. Spaces and
    // dots at the ends are trimmed, yet a bare ".." turns into "__" instead of vanishing. The last
    // address has 302 characters and is cut to 255, which loses its "@x".
    for (const Case& c : {Case{"a:b/c@x.example", "a_b_c@x.example"}, Case{" ..x@y.example.. ", "x@y.example"},
                          Case{"..", "__"}, Case{"a\r\nb@x", "a__b@x"}, Case{"", ""},
                          Case{std::string(300, 'a') + "@x", std::string(255, 'a')}})
        EXPECT_EQ(TDecoratedMainBaseForm_1::EMailFolderKey(c.Address), c.Key) << c.Address;
}

TEST_F(PipelineEmailTest, TwoRunsForOneAddressMakeOneJobAndSendingDeliversTheParcel) {
    // The sink has to exist before Account, which needs the port it listens on.
    TSmtpSink sink(TSinkOptions{});
    Account(sink.Port());
    SetAddress(101, "info@avtotrans.example");
    Open({0}, {101});
    EmailMode();
    Form->RunReports();
    Clock += 5000;
    Form->RunReports();
    // The second run adds its file to the job already queued for the address, so the recipient
    // gets one message with both reports.
    ASSERT_EQ(FilesForEMail().Count(), 1);
    EXPECT_EQ(FilesForEMail().GetFileList(0).size(), 2u);

    Form->SendReports();

    ASSERT_EQ(sink.Messages().size(), 1u);
    TSinkMessage m = sink.Messages()[0];
    EXPECT_EQ(m.From, "reports@fuelcard.example");
    EXPECT_EQ(m.To, (std::vector<std::string>{"info@avtotrans.example"}));
    TParsedMail mail = ParseMail(m.Data);
    // The archive is found by its file name in the header, not by its position among the parts.
    // The count test guards at(), which throws for a part without that header.
    auto zip = std::find_if(mail.Parts.begin(), mail.Parts.end(), [](const TMimePart& p) {
        return p.Headers.count("content-disposition") && p.Headers.at("content-disposition").find("Reports.zip") != std::string::npos;
    });
    ASSERT_NE(zip, mail.Parts.end());
    std::map<std::string, std::string> entries = ReadZip(zip->Body);
    // Both files come from the same folder and the same report, so two entries mean neither
    // replaced the other. The size is checked before the lookup below because operator[] of a map
    // inserts a missing name.
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["Обороты_клиента.xlsx"], "report Обороты клиента");
    // The copies lie in the report temporary folder by key and sending date.
    EXPECT_TRUE(fs::exists(Home / "ReportTemp" / "info@avtotrans.example" / kDate / "Обороты_клиента0.xlsx"));
    // Only a successful send empties the queue. The remembered folder and the mail records are
    // cleared with it, and the panel has nothing left to offer.
    EXPECT_EQ(FilesForEMail().Count(), 0);
    EXPECT_TRUE(Form->SendFolder().empty());
    EXPECT_FALSE(Form->EmailRecordsPrepared());
    EXPECT_FALSE(PanelShown());
}

TEST_F(PipelineEmailTest, AFailedSendKeepsTheQueue) {
    struct Case {
        const char* Name;
        TSinkOptions Options;
    };
    // Two ways to fail: here the server answers and rejects the recipient, below it stays silent
    // and the client has to give up.
    TSinkOptions refuse;
    refuse.Refuse = TSinkRefusal::Rcpt;
    TSinkOptions hang;
    hang.Hang = true;
    for (const Case& c : {Case{"refused", refuse}, Case{"silent", hang}}) {
        SCOPED_TRACE(c.Name);
        TSmtpSink sink(c.Options);
        Account(sink.Port());
        Open({0}, {101, 105});
        EmailMode();
        Form->RunReports();
        ASSERT_EQ(FilesForEMail().Count(), 2);
        EXPECT_THROW(Form->SendReports(), EMailSendError);
        EXPECT_EQ(FilesForEMail().Count(), 2);
        // The queue holds paths, not contents, so a later attempt is possible only while the files
        // are still on disk.
        for (int i = 0; i < FilesForEMail().Count(); ++i)
            for (const std::string& f : FilesForEMail().GetFileList(i)) EXPECT_TRUE(fs::exists(f)) << f;
        // The records are released although an exception left SendReports. If they stayed
        // prepared, the next attempt would stop at the assertion in PrepareByEmail.
        EXPECT_FALSE(Form->EmailRecordsPrepared());
        EXPECT_TRUE(PanelShown());
        Form->Free();
        Form = nullptr;
        // The queue does not belong to the form and survives Free, so it is emptied by hand;
        // otherwise the next case would start with these jobs in it.
        FilesForEMail().Clear();
        Clock += 5000;
    }
}

TEST_F(PipelineEmailTest, TheQueueOutlivesTheFormAndTheNextFormSendsIt) {
    TSmtpSink sink(TSinkOptions{});
    Account(sink.Port());
    Open({0}, {101, 102, 105});
    EmailMode();
    Form->RunReports();
    ASSERT_EQ(FilesForEMail().Count(), 3);
    // Closing asks; No keeps the jobs for the next form.
    Sink.Answers = {IDNO};
    Form->Close();
    // Close only marks the form for release and this call destroys it. The pointer is then cleared
    // without Free, which would destroy the form a second time.
    Application->ProcessReleases();
    Form = nullptr;
    EXPECT_EQ(FilesForEMail().Count(), 3);

    Open({}, {});
    EXPECT_TRUE(PanelShown());
    // The new form has made no reports, so it remembers no folder, though the queue it found is
    // full.
    EXPECT_TRUE(Form->SendFolder().empty());
    Sink.Answers = {IDYES};
    Form->actSendReports()->Execute();
    // No run since the form opened: the parcel goes into the configured send folder.
    EXPECT_EQ(sink.Messages().size(), 3u);
    EXPECT_EQ(FilesForEMail().Count(), 0);
}

TEST_F(PipelineEmailTest, IdleUpdateDropsKeysWhoseFilesAreGone) {
    SetAddress(101, "info@avtotrans.example");
    Open({0}, {101, 105});
    EmailMode();
    Form->RunReports();
    ASSERT_TRUE(PanelShown());
    fs::remove(FilesForEMail().GetFileList(0)[0]);
    // The update inside PanelShown notices the missing file and drops its key. The panel stays
    // because the other recipient still has a file.
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"north@path.example"}));
    // Index 0 is now the second recipient, since the first key has just been dropped.
    fs::remove(FilesForEMail().GetFileList(0)[0]);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Form->actSendReports()->Visible());
    Sink.Boxes.clear();
    // With an empty queue this ends in a single message instead of an exception. The boxes were
    // cleared above so that the count covers this call alone.
    Form->SendReports();
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, std::string(rstrNothingToSend.Text));
}

TEST_F(PipelineEmailTest, ClosingWithJobsAsks) {
    struct Case {
        int Answer;
        bool Closes;
        bool FilesKept;
        int KeysLeft;
    };
    // Yes closes and deletes both the jobs and the report files, No closes and keeps both, Cancel
    // leaves the form open with everything in place.
    for (const Case& c : {Case{IDYES, true, false, 0}, Case{IDNO, true, true, 2}, Case{IDCANCEL, false, true, 2}}) {
        SCOPED_TRACE(c.Answer);
        Open({0}, {101, 105});
        EmailMode();
        Form->RunReports();
        // The paths are copied before closing, because the answer Yes empties the queue they are
        // read from.
        std::vector<std::string> files;
        for (int i = 0; i < FilesForEMail().Count(); ++i)
            for (const std::string& f : FilesForEMail().GetFileList(i)) files.push_back(f);
        Sink.Answers = {c.Answer};
        Sink.Boxes.clear();
        Form->Close();
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_EQ(Sink.Boxes[0].Text, "В очереди на отправку заданий: 2.\r\n" + std::string(rstr_cnf_DelJobsNotDelReports1.Text));
        EXPECT_EQ(Sink.Boxes[0].Caption, std::string(rstrJobsStackOfSending.Text));
        // Read before ProcessReleases, which destroys a released form; afterwards the pointer
        // would be dangling.
        EXPECT_EQ(Form->Released(), c.Closes);
        EXPECT_EQ(FilesForEMail().Count(), c.KeysLeft);
        for (const std::string& f : files) EXPECT_EQ(fs::exists(f), c.FilesKept) << f;
        Application->ProcessReleases();
        // A form that closed is already destroyed and needs only its pointer cleared. After Cancel
        // it is still alive and has to be freed here.
        if (c.Closes) Form = nullptr;
        else {
            Form->Free();
            Form = nullptr;
        }
        FilesForEMail().Clear();
        Clock += 5000;
    }
}

TEST_F(PipelineEmailTest, QueueViewAndTheMenuCommands) {
    Open({0}, {101, 105});
    EmailMode();
    Form->RunReports();
    // The run has shown a list of its own. Without clearing, index 0 would be that summary and not
    // the view of the queue.
    Lists.clear();
    ListTitles.clear();
    Form->pmenuEMailItemViewListClick(nullptr);
    ASSERT_EQ(Lists.size(), 1u);
    EXPECT_EQ(ListTitles[0], std::string(rstr_stt_PreparedForSending.Text));
    EXPECT_EQ(Summary(), (std::vector<std::string>{"", "По адресу: info@avtotrans.example",
                                                   Send() + "/info@avtotrans.example/" + kDate + "/Обороты_клиента.xlsx", "",
                                                   "По адресу: north@path.example",
                                                   Send() + "/north@path.example/" + kDate + "/Обороты_клиента.xlsx"}));
    // The path is taken while the job exists; after the cancel the queue can no longer tell it.
    std::string file = FilesForEMail().GetFileList(0)[0];
    // Answers are used up in order: No leaves both jobs, Yes on the second call empties the queue.
    // The report file stays either way, as this command drops only jobs.
    Sink.Answers = {IDNO, IDYES};
    Form->pmenuEMailItemCancelSendClick(nullptr);
    EXPECT_EQ(FilesForEMail().Count(), 2);
    Form->pmenuEMailItemCancelSendClick(nullptr);
    EXPECT_EQ(FilesForEMail().Count(), 0);
    EXPECT_TRUE(fs::exists(file));

    // A second run refills the queue for the other command. The path is read again, since the
    // earlier file is still there and the new report need not have its name.
    Clock += 5000;
    Form->RunReports();
    file = FilesForEMail().GetFileList(0)[0];
    Sink.Answers = {IDYES};
    Form->pmenuEMailItemDelReportsClick(nullptr);
    EXPECT_EQ(FilesForEMail().Count(), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PipelineEmailTest, MailRecordsComeFromTheHostParameters) {
    SetHostParam("E-MAIL&Srv", Variant("smtp.firm.example"));
    SetHostParam("E-MAIL&Port", Variant(587));
    SetHostParam("E-MAIL&Usr", Variant("reports"));
    SetHostParam("E-MAIL&Wrd", Variant("S3cret"));
    SetHostParam("USER_NAME", Variant("Иванов"));
    SetHostParam("EML_USER_NAME", Variant("Отдел отчетов"));
    SetHostParam("FIRM_NAME", Variant("ООО «Топливная карта»"));
    SetHostParam("E-MAIL&Copy", Variant("archive@fuelcard.example"));
    struct Case {
        bool Password, UserOfEml;
        std::string User, Sender;
    };
    // Without the password flag both user and password stay empty, although the host parameters
    // hold them. The second flag picks the sender's name: USER_NAME when false, EML_USER_NAME when
    // true.
    for (const Case& c : {Case{false, false, "", "Иванов"}, Case{true, true, "reports", "Отдел отчетов"}}) {
        SetHostParam("E-MAIL&ISPswrd", Variant(c.Password));
        SetHostParam("USER_OF_EML", Variant(c.UserOfEml));
        Open({}, {});
        Form->PrepareByEmail();
        EXPECT_EQ(Form->SMTPInfo().Server, "smtp.firm.example");
        EXPECT_EQ(Form->SMTPInfo().Port, 587);
        EXPECT_EQ(Form->SMTPInfo().User, c.User);
        EXPECT_EQ(Form->SMTPInfo().Password.empty(), !c.Password);
        EXPECT_EQ(Form->SMTPInfo().ConnectionName.size(), 9u);
        EXPECT_EQ(Form->ComInfo().Charset, "Windows-1251");
        EXPECT_EQ(Form->ComInfo().SenderName, c.Sender);
        EXPECT_EQ(Form->ComInfo().FirmName, "ООО «Топливная карта»");
        EXPECT_EQ(Form->ToInfo().Copy, "archive@fuelcard.example");
        // The preparation fills in what all messages share, so there is no recipient yet, while
        // the copy address is already set.
        EXPECT_TRUE(Form->ToInfo().Recipient.empty());
        // Preparing and releasing come strictly in pairs: a second call of either asserts. The
        // release also wipes the password, so it does not stay in the form between sends.
        EXPECT_THROW(Form->PrepareByEmail(), EAssertionFailed);
        Form->UnPrepareByEmail();
        EXPECT_TRUE(Form->SMTPInfo().Password.empty());
        EXPECT_THROW(Form->UnPrepareByEmail(), EAssertionFailed);
        Form->Free();
        Form = nullptr;
    }
}

TEST_F(PipelineEmailTest, WithoutTheParameterModuleNothingIsSentAndNothingIsLost) {
    SetHostParamModuleAvailable(false);
    Open({0}, {101});
    EmailMode();
    Form->RunReports();
    ASSERT_EQ(FilesForEMail().Count(), 1);
    // The reports are made and queued without the module; only sending needs it. The failure has
    // to leave the job in place and the records released, so that a send can be tried later.
    EXPECT_THROW(Form->SendReports(), Exception);
    EXPECT_EQ(FilesForEMail().Count(), 1);
    EXPECT_FALSE(Form->EmailRecordsPrepared());
}

TEST_F(PipelineEmailTest, FolderMenusSendAWholeFolder) {
    Open({}, {});
    TReportSettings* rs = Form->ReportSettings1();
    TPopupMenu* menu = rs->Mn_SendRepFolder();
    ASSERT_GE(menu->Items()->Count(), 1);
    // The item is the last of the menu. The assertion above keeps the index from becoming -1 on an
    // empty menu.
    TMenuItem* item = menu->Items()->Items(menu->Items()->Count() - 1);
    EXPECT_EQ(item->Caption(), std::string(rstrSendingEMail.Text));
    rs->SetFldrSendRep((Home / "nowhere").string());
    EXPECT_FALSE(item->Enabled());
    // The folder is created before it is set again, since the item is enabled only for a folder
    // that exists.
    fs::create_directories(Send());
    rs->SetFldrSendRep(Send());
    EXPECT_TRUE(item->Enabled());
    // The folder disappears after the item was enabled, so the send has to check again by itself.
    // It answers with one message and leaves no records prepared.
    fs::remove_all(Send());
    Sink.Boxes.clear();
    Form->SendFolderByEmail(Send(), false);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_NE(Sink.Boxes[0].Text.find("не существует"), std::string::npos);
    EXPECT_FALSE(Form->EmailRecordsPrepared());
}

TEST_F(PipelineEmailTest, AddressesThatCleanToOneKeyStayApart) {
    SetAddress(101, "sales/north@mail.example");
    SetAddress(102, "sales_north@mail.example");
    Open({0}, {101, 102});
    EmailMode();
    Form->RunReports();
    // Client 101's address is cleaned to the very text that is client 102's real address. The
    // second gets "_2" on its key, and on its folder too, so neither recipient is sent the other's
    // reports.
    ASSERT_EQ(Keys(), (std::vector<std::string>{"sales_north@mail.example", "sales_north@mail.example_2"}));
    EXPECT_EQ(FilesForEMail().GetAddress(0), "sales/north@mail.example");
    EXPECT_EQ(FilesForEMail().GetAddress(1), "sales_north@mail.example");
    EXPECT_TRUE(fs::exists(Send() + "/sales_north@mail.example_2/" + kDate + "/Обороты_клиента.xlsx"));
}

TEST(FilesForEMail, KeysAndFileSets) {
    TFilesForEMail queue;
    // Add gives 0 for a new key, a known key and a repeated file alike, so the result is not the
    // index of the key.
    EXPECT_EQ(queue.Add("b@x", "/s/b 1.xlsx", "b@x"), 0);
    EXPECT_EQ(queue.Add("A@x", "/s/a.xlsx", "A@x"), 0);
    EXPECT_EQ(queue.Add("a@X", "/s/a.xlsx"), 0);     // the same key without case, the same file
    EXPECT_EQ(queue.Add("a@x", "/s/a0.xlsx"), 0);
    EXPECT_EQ(queue.Add("", "/s/none.xlsx"), 0);      // the empty key sorts first
    // Five calls leave three keys, sorted without regard to case: the empty one, A@x and b@x. The
    // first spelling of a key is the one that stays.
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.GetName(1), "A@x");
    EXPECT_EQ(queue.GetAddress(1), "A@x");
    EXPECT_EQ(queue.GetFiles(1), "/s/a.xlsx,/s/a0.xlsx");
    // The joined form puts a path with a space in quotes, so that it can be told apart in the
    // comma list. GetFileList gives the bare path.
    EXPECT_EQ(queue.GetFiles(2), "\"/s/b 1.xlsx\"");
    EXPECT_EQ(queue.GetFileList(2), (std::vector<std::string>{"/s/b 1.xlsx"}));
    // Delete answers false for an index outside the queue, while GetName throws for one.
    EXPECT_FALSE(queue.Delete(3));
    EXPECT_FALSE(queue.Delete(-1));
    EXPECT_TRUE(queue.Delete(0));
    // With the empty key at 0 gone, b@x has moved from 2 to 1. Indexes taken before a Delete are
    // no longer valid.
    EXPECT_EQ(queue.IndexOf("B@X"), 1);
    EXPECT_THROW(queue.GetName(5), Exception);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}
