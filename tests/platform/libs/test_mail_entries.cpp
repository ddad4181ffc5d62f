// The library's two mail entries as the forms call them: job and copy lists keyed by the queue key,
// the folder dialog.

#include "MailTestSupport.h"
#include "platform/win/TempFolder.h"

#include "ComUnits/uComFormLibInt.h"
#include "libs/MailSender.h"
#include "libs/ZozODUded.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

namespace {

// A job line object that knows the recipient, as the queue hands it over.
class TJobText : public TStringObject, public IMailJobRecipient {
public:
    TJobText(std::string files, std::string address) : TStringObject(std::move(files)), FAddress(std::move(address)) {}
    std::string MailRecipient() const override { return FAddress; }

private:
    std::string FAddress;
};

class MailEntries : public ::testing::Test {
protected:
    TTempFolder dir;
    TScriptedMessageSink sink;
    // Built from sink, so sink has to be declared before it and is destroyed after it.
    TMessageSinkScope scope{sink};
    TStringList jobs, copies;

    void SetUp() override {
        ResetHostParams();
        // A short timeout keeps a stuck transfer from holding up the run. The value is given as
        // text.
        SetHostParam("E-MAIL&Timeout", Variant(std::string("2")));
        // The tests add objects made with new and don't delete them, so the lists have to own
        // them.
        jobs.SetOwnsObjects(true);
        copies.SetOwnsObjects(true);
    }
    void TearDown() override { ResetHostParams(); }
};

TEST_F(MailEntries, RunMailSenderExSendsTheCopiesOfEachKeyToItsAddress) {
    TSmtpSink server({});
    TTempFolder::Write(dir / "a 1.xlsx", "first");
    TTempFolder::Write(dir / "b.xlsx", "second");
    // The key of "ivan/petrov@firm.test" as a folder name differs from the address.
    jobs.AddObject("ivan_petrov@firm.test",
                   new TJobText("\"/send/ivan_petrov@firm.test/a 1.xlsx\"", "ivan/petrov@firm.test"));
    // The /send paths are not created by the test. What gets attached is taken from the copies,
    // which is why the first job names one file and its parcel holds two.
    jobs.AddObject("other@firm.test", new TJobText("/send/other@firm.test/b.xlsx", "other@firm.test"));
    // The copies of one key form a comma-separated list with each path in quotes, which keeps the
    // blank in "a 1.xlsx" from splitting it. The / binds before the +, so each path is complete
    // before its quotes are added.
    copies.AddObject("ivan_petrov@firm.test",
                     new TStringObject("\"" + dir / "a 1.xlsx" + "\",\"" + dir / "b.xlsx" + "\""));
    // The copies of the second key were not made.

    try {
        _RunMailSenderEx(jobs, TestSmtp(server.Port(), false, false), TestCom(), TestTo(), dir / "Reports.zip", copies);
        ADD_FAILURE() << "a key without copies counts as sent";
    } catch (const EMailSendError& e) {
        // One failing key doesn't undo the others: the exception reports both outcomes, and the
        // first message has already gone out.
        EXPECT_EQ(e.SentKeys(), std::vector<std::string>{"ivan_petrov@firm.test"});
        EXPECT_EQ(e.FailedKeys(), std::vector<std::string>{"other@firm.test"});
    }
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].To, std::vector<std::string>{"ivan/petrov@firm.test"});
    // Part 0 is the message text and part 1 the zip, with the entries named by file name alone.
    EXPECT_EQ(ReadZip(ParseMail(server.Messages()[0].Data).Parts.at(1).Body),
              (std::map<std::string, std::string>{{"a 1.xlsx", "first"}, {"b.xlsx", "second"}}));
}

TEST_F(MailEntries, AKeyIsNeverUsedAsAnAddress) {
    TSmtpSink server({});
    TTempFolder::Write(dir / "a.xlsx", "a");
    // A plain TStringObject brings no recipient. The key looks like a usable address here, yet the
    // job must fail instead of being sent to it.
    jobs.AddObject("client@firm.test", new TStringObject("/send/client@firm.test/a.xlsx"));
    copies.AddObject("client@firm.test", new TStringObject("\"" + dir / "a.xlsx" + "\""));
    EXPECT_THROW(
        _RunMailSenderEx(jobs, TestSmtp(server.Port(), false, false), TestCom(), TestTo(), dir / "Reports.zip", copies),
        EMailSendError);
    EXPECT_TRUE(server.Messages().empty());

    // The recipient record's address serves every job that brings none.
    TEMailMessageToInfo to = TestTo();
    to.Recipient = "fixed@firm.test";
    // The same lists are used again, so the recipient in the record is the only thing that turns
    // the failure into a delivery.
    EXPECT_NO_THROW(
        _RunMailSenderEx(jobs, TestSmtp(server.Port(), false, false), TestCom(), to, dir / "Reports.zip", copies));
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].To, std::vector<std::string>{"fixed@firm.test"});
}

TEST_F(MailEntries, DlgSendingFilesByEMailAsksAndSends) {
    TSmtpSink server({});
    std::filesystem::create_directories(dir / "client@firm.test/2024-02-01");
    TTempFolder::Write(dir / "client@firm.test/2024-02-01/R.xlsx", "r");
    // The dialog asks before sending, and this is the scripted answer.
    sink.Answers = {IDYES};
    // The recipient is taken from the folder's name, even with the slash at the end of the path.
    // The last argument, false, leaves the report in place after sending.
    _DlgSendingFilesByEMail_A(dir / "client@firm.test/", true, TestSmtp(server.Port(), false, false), TestCom(),
                              TestTo(), true, false);
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].To, std::vector<std::string>{"client@firm.test"});
    EXPECT_TRUE(std::filesystem::exists(dir / "client@firm.test/2024-02-01/R.xlsx"));
}

}  // namespace
