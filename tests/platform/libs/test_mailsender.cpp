// The mail sender against a real SMTP server on 127.0.0.1: delivery, TLS, login, refusals,
// timeouts, the parcel and the folder dialog.

#include "MailTestSupport.h"
#include "platform/win/TempFolder.h"

#include "libs/MailSender.h"
#include "libs/ZozODUded.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// An empty part is found in any text, so the expected texts in the tables must not be empty.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class MailSender : public ::testing::Test {
protected:
    TTempFolder dir;
    std::vector<std::string> log;
    TScriptedMessageSink sink;
    TMessageSinkScope sinkScope{sink};

    void SetUp() override {
        ResetHostParams();
        SetHostParam("E-MAIL&Timeout", Variant(std::string("2")));
        // The hook holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is gone.
        SetMailLogHook([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        SetMailLogHook(nullptr);
        SetMailFolderDialogHook(nullptr);
        ResetHostParams();
    }

    std::string File(const std::string& name, const std::string& content) {
        // The name may contain folders, as in "out/client/other/contract.doc", and writing needs
        // them to exist.
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        TTempFolder::Write(dir / name, content);
        return dir / name;
    }
    // Makes the certificate the accepted authority by naming a file in the parameter store.
    // ResetHostParams drops this setting, so a call must come after the reset, not before it.
    void Trust(const TTestCertificate& cert) { SetHostParam("E-MAIL&CAFile", Variant(File("ca.pem", cert.CertPem))); }
    std::string AllLog() const {
        std::string all;
        for (const std::string& l : log) all += l + "\n";
        return all;
    }
    // No form of the password reaches the log or the error text.
    void ExpectHidden(const std::string& password, const std::string& user, const std::string& text) {
        // The password can show up in three forms: as typed, in Base64 as AUTH LOGIN sends it, and
        // in Base64 together with the user as AUTH PLAIN sends it. The last one encodes NUL, user,
        // NUL, password. The NULs are built with a count, because the literal "\0" would turn into
        // an empty string.
        for (const std::string& secret : {password, MailBase64(password),
                                          MailBase64(std::string(1, '\0') + user + std::string(1, '\0') + password)}) {
            EXPECT_FALSE(Has(AllLog(), secret)) << secret;
            EXPECT_FALSE(Has(text, secret)) << secret;
        }
    }
};

TEST_F(MailSender, PlainDeliveryCarriesTheParcelAndUtf8Texts) {
    TSmtpSink server({});
    // The count 11 takes the ten characters and the closing zero of the literal, so the content
    // holds a NUL byte. It arrives whole only if the file is packed as binary data.
    std::string a = File("out/client/Отчёт по картам.xlsx", std::string("PK\x03\x04 first", 11));
    std::string b = File("out/client/other/contract.doc", "{\\rtf1 second}");
    std::string parcel = dir / "out/Reports.zip";
    TEMailMessageToInfo to = TestTo();
    to.Copy = "archive@quillon.test";

    // A job is a key, an address and its files. SendMailJobs returns a result for each job, where
    // RunMailSender throws when a job has failed.
    std::vector<TMailJobResult> results = SendMailJobs({{"client_x@firm.test", "client/x@firm.test", {a, b}}},
                                                       TestSmtp(server.Port(), false, false), TestCom(), to, parcel);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Sent) << results[0].Error;
    EXPECT_FALSE(std::filesystem::exists(parcel)) << "the parcel lives only while its message is sent";

    std::vector<TSinkMessage> got = server.Messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].From, "reports@quillon.test");
    // The copy address is a second recipient of the same message, so the server gets one message
    // and not two.
    EXPECT_EQ(got[0].To, (std::vector<std::string>{"client/x@firm.test", "archive@quillon.test"}))
        << "the address as given, never the folder key";
    TParsedMail mail = ParseMail(got[0].Data);
    // Cyrillic header texts travel as encoded words and have to be decoded before they are
    // compared.
    EXPECT_EQ(DecodeWords(mail.Headers["subject"]), "Отчёты за период");
    EXPECT_EQ(DecodeWords(mail.Headers["from"]), "Отдел отчётов");
    EXPECT_TRUE(Has(mail.Headers["from"], "<reports@quillon.test>"));
    EXPECT_EQ(mail.Headers["to"], "<client/x@firm.test>");
    EXPECT_EQ(mail.Headers["cc"], "<archive@quillon.test>");
    EXPECT_EQ(mail.Headers["mime-version"], "1.0");
    ASSERT_EQ(mail.Parts.size(), 2u);
    EXPECT_EQ(mail.Parts[0].Headers["content-type"], "text/plain; charset=UTF-8");
    EXPECT_EQ(mail.Parts[0].Body, "Добрый день!\r\nОтчёты во вложении.");
    EXPECT_TRUE(Has(mail.Parts[1].Headers["content-disposition"], "filename=\"Reports.zip\""));
    std::map<std::string, std::string> entries = ReadZip(mail.Parts[1].Body);
    // The entries carry no folders, although the two files come from different ones.
    EXPECT_EQ(entries,
              (std::map<std::string, std::string>{{"Отчёт по картам.xlsx", std::string("PK\x03\x04 first", 11)},
                                                  {"contract.doc", "{\\rtf1 second}"}}));
    // 78 characters without the line end is the length that the mail standard recommends.
    for (const std::string& line : mail.HeaderLines) EXPECT_LE(line.size(), 78u) << line;
}

TEST_F(MailSender, StartTlsWithLoginAndImplicitTls) {
    TTestCertificate cert = MakeTestCertificate("sink.test", "DNS:localhost,IP:127.0.0.1");
    Trust(cert);
    std::string report = File("r.xlsx", "report bytes");
    struct Case {
        TSinkTls tls;
        const char* mode;  // E-MAIL&TLS
    } cases[] = {{TSinkTls::StartTls, ""}, {TSinkTls::Implicit, "implicit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Without this, the AUTH line logged in the first pass would satisfy the check of the
        // second.
        log.clear();
        // The empty value selects STARTTLS, where the connection begins in plain text and is then
        // upgraded. With "implicit", TLS starts before the first SMTP line.
        SetHostParam("E-MAIL&TLS", Variant(std::string(c.mode)));
        TSinkOptions options;
        options.Tls = c.tls;
        options.Certificate = cert;
        options.RequireAuth = true;
        options.User = "reports";
        options.Password = "S3cret-Pa55word";
        TSmtpSink server(options);
        ASSERT_NO_THROW(RunMailSender({{"k", "client@firm.test", {report}}}, TestSmtp(server.Port(), true, true),
                                      TestCom(), TestTo(), dir / "Reports.zip"));
        std::vector<TSinkMessage> got = server.Messages();
        ASSERT_EQ(got.size(), 1u);
        // Delivery alone proves little here; the server also has to confirm that the message came
        // over TLS and after a login.
        EXPECT_TRUE(got[0].OverTls);
        EXPECT_EQ(got[0].AuthUser, "reports");
        EXPECT_EQ(ReadZip(ParseMail(got[0].Data).Parts.at(1).Body).at("r.xlsx"), "report bytes");
        // Either login method will do, as long as the log shows a placeholder for what was sent.
        EXPECT_TRUE(Has(AllLog(), "AUTH PLAIN <hidden>") || Has(AllLog(), "AUTH LOGIN <hidden>")) << AllLog();
        ExpectHidden("S3cret-Pa55word", "reports", "");
    }
}

TEST_F(MailSender, FailedSendsAreReportedAsFailed) {
    TTestCertificate good = MakeTestCertificate("sink.test", "DNS:localhost,IP:127.0.0.1");
    // This certificate is trusted in its own case, so the only thing left to fail is the host
    // name: it is issued for other.test, and the client connects to 127.0.0.1.
    TTestCertificate otherHost = MakeTestCertificate("other.test", "DNS:other.test");
    std::string report = File("r.xlsx", "bytes");
    // Builds the options of a server that refuses at one chosen step. For a refused login it
    // expects the password "right", which differs from the one the client sends.
    auto refusing = [](TSinkRefusal refuse, TSinkTls tls = TSinkTls::None, const TTestCertificate* cert = nullptr) {
        TSinkOptions o;
        o.Refuse = refuse;
        o.Tls = tls;
        if (cert) o.Certificate = *cert;
        if (refuse == TSinkRefusal::Auth) {
            o.RequireAuth = true;
            o.User = "reports";
            o.Password = "right";
        }
        return o;
    };
    TSinkOptions silent;
    // The server gives no answer, so only the client's timeout can end the attempt.
    silent.Hang = true;
    struct Case {
        const char* name;
        TSinkOptions options;
        // With ssl set and no STARTTLS offered, the job must fail rather than go out in plain
        // text.
        bool ssl, login;
        // Null means that no authority file is set, which leaves a test certificate untrusted.
        const TTestCertificate* trusted;
        const char* expected;  // part of the error
    };
    // clang-format off
    const Case cases[] = {
        {"greeting refused",   refusing(TSinkRefusal::Greeting), false, false, nullptr, "554 5.7.1"},
        {"sender refused",     refusing(TSinkRefusal::Mail), false, false, nullptr, "550 5.7.1"},
        {"recipient refused",  refusing(TSinkRefusal::Rcpt), false, false, nullptr, "550 5.1.1"},
        {"message refused",    refusing(TSinkRefusal::Data), false, false, nullptr, "554 5.6.0"},
        {"server silent",      silent, false, false, nullptr, "Timeout"},
        {"STARTTLS not offered", refusing(TSinkRefusal::None), true, false, nullptr, "SSL"},
        {"certificate not trusted", refusing(TSinkRefusal::None, TSinkTls::StartTls, &good), true, false, nullptr,
         "certificate"},
        {"certificate of another host", refusing(TSinkRefusal::None, TSinkTls::StartTls, &otherHost), true, false,
         &otherHost, "127.0.0.1"},
        {"login refused", refusing(TSinkRefusal::Auth, TSinkTls::StartTls, &good), true, true, &good, "535 5.7.8"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Drops the authority file of the case before, which could otherwise make an untrusted
        // certificate acceptable. The timeout and the trust are set again after it.
        ResetHostParams();
        SetHostParam("E-MAIL&Timeout", Variant(std::string("1")));
        if (c.trusted) Trust(*c.trusted);
        TSmtpSink server(c.options);
        try {
            RunMailSender({{"key", "client@firm.test", {report}}}, TestSmtp(server.Port(), c.ssl, c.login), TestCom(),
                          TestTo(), dir / "Reports.zip");
            ADD_FAILURE() << "sent";
        } catch (const EMailSendError& e) {
            // The failure is reported under the job's key, while the text names the address and
            // contains the server's reply or the reason.
            EXPECT_EQ(e.FailedKeys(), std::vector<std::string>{"key"});
            EXPECT_TRUE(e.SentKeys().empty());
            EXPECT_TRUE(Has(e.Message(), c.expected)) << e.Message();
            EXPECT_TRUE(Has(e.Message(), "client@firm.test")) << e.Message();
            ExpectHidden("S3cret-Pa55word", "reports", e.Message());
        }
        EXPECT_TRUE(server.Messages().empty());
        // The parcel is removed after a failed send as well as after a good one.
        EXPECT_FALSE(std::filesystem::exists(dir / "Reports.zip"));
    }
}

TEST_F(MailSender, ABrokenConnectionEndsTheSendingAndOtherJobsGoOn) {
    std::string report = File("r.xlsx", "bytes");
    {
        SetHostParam("E-MAIL&Timeout", Variant(std::string("1")));
        TSinkOptions silent;
        silent.Hang = true;
        TSmtpSink server(silent);
        // The first job uses up the timeout. The second is marked as not tried and opens no
        // connection, so a dead server costs one wait and not one for each job.
        std::vector<TMailJobResult> r =
            SendMailJobs({{"a", "a@firm.test", {report}}, {"b", "b@firm.test", {report}}},
                         TestSmtp(server.Port(), false, false), TestCom(), TestTo(), dir / "Reports.zip");
        ASSERT_EQ(r.size(), 2u);
        EXPECT_FALSE(r[0].Sent);
        EXPECT_FALSE(r[1].Sent);
        EXPECT_TRUE(Has(r[1].Error, "not tried")) << r[1].Error;
        EXPECT_EQ(server.Connections(), 1);
    }
    // A job without an address or without files fails alone.
    TSmtpSink server({});
    // Only "b" is complete. The jobs around it fail for reasons of their own, and it must be
    // delivered all the same.
    try {
        RunMailSender({{"", "", {report}},
                       {"b", "b@firm.test", {report}},
                       {"c", "c@firm.test", {}},
                       {"d", "d@firm.test\r\nRCPT TO:<x@evil.test>", {report}}},
                      TestSmtp(server.Port(), false, false), TestCom(), TestTo(), dir / "Reports.zip");
        ADD_FAILURE() << "all sent";
    } catch (const EMailSendError& e) {
        EXPECT_EQ(e.SentKeys(), std::vector<std::string>{"b"});
        // Failed keys keep the order of the jobs, and an empty key is listed like the others.
        EXPECT_EQ(e.FailedKeys(), (std::vector<std::string>{"", "c", "d"}));
        // Results has an entry for each job in the given order, so index 1 is the delivered "b"
        // and the failures are at 0, 2 and 3.
        EXPECT_TRUE(Has(e.Results[0].Error, "no recipient address")) << e.Results[0].Error;
        EXPECT_TRUE(Has(e.Results[2].Error, "no file")) << e.Results[2].Error;
        EXPECT_TRUE(Has(e.Results[3].Error, "line break")) << e.Results[3].Error;
    }
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].To, std::vector<std::string>{"b@firm.test"});
    // The line break in the address of "d" would start a new SMTP command if it were passed on, so
    // the list of received commands must not contain its text.
    for (const std::string& command : server.Commands()) EXPECT_FALSE(Has(command, "evil")) << command;
}

TEST_F(MailSender, RefusedBeforeConnecting) {
    // The server is ready to accept mail, so a check that comes too late would show up as a
    // connection or as a message sent.
    TSmtpSink server({});
    std::string report = File("r.xlsx", "bytes");
    auto smtp = [&] { return TestSmtp(server.Port(), false, false); };
    struct Case {
        const char* name;
        TSMTPConnectInfo smtp;
        TEMailMessageComInfo com;
        TEMailMessageToInfo to;
        const char* expected;
    };
    std::vector<Case> cases;
    // Each case starts from settings that work and changes one of them, so the error can only come
    // from that change.
    auto add = [&](const char* name, auto change, const char* expected) {
        Case c{name, smtp(), TestCom(), TestTo(), expected};
        change(c);
        cases.push_back(c);
    };
    add(
        "login without TLS", [](Case& c) { c.smtp = TestSmtp(c.smtp.Port, false, true); }, "only over TLS");
    add(
        "no server", [](Case& c) { c.smtp.Server = " "; }, "No mail server");
    add(
        "server with a line break", [](Case& c) { c.smtp.Server = "127.0.0.1\r\nHELO x"; }, "not a host name");
    // The highest TCP port is 65535.
    add(
        "port out of range", [](Case& c) { c.smtp.Port = 70000; }, "out of range");
    // The empty fourth argument replaces the password that TestSmtp fills in by default.
    add(
        "login without password", [](Case& c) { c.smtp = TestSmtp(c.smtp.Port, true, true, ""); }, "no password");
    add(
        "sender with CR LF", [](Case& c) { c.com.FromAddress = "a@b.test\r\nBcc: x@y.test"; }, "line break");
    add(
        "sender without @", [](Case& c) { c.com.FromAddress = "reports"; }, "exactly one \"@\"");
    add(
        "copy with two @", [](Case& c) { c.to.Copy = "a@b@c.test"; }, "exactly one \"@\"");
    add(
        "copy with a blank", [](Case& c) { c.to.Copy = "a b@c.test"; }, "blank");
    // The copy field takes a single address. A list is refused because of its comma, which the
    // error text has to name.
    add(
        "copy list", [](Case& c) { c.to.Copy = "a@c.test,b@c.test"; }, "\",\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RunMailSender({{"k", "client@firm.test", {report}}}, c.smtp, c.com, c.to, dir / "Reports.zip");
            ADD_FAILURE() << "sent";
        } catch (const EMailSendError& e) {
            // An error that reports job results means the sender got past its checks, so it must
            // not pass for an early refusal.
            ADD_FAILURE() << "refused only after connecting: " << e.Message();
        } catch (const EMailError& e) {
            EXPECT_TRUE(Has(e.Message(), c.expected)) << e.Message();
            EXPECT_FALSE(Has(e.Message(), "S3cret")) << e.Message();
        }
    }
    // The folder "no" doesn't exist, so the parcel can't be written. With the count of zero
    // connections below, this shows that packing comes before connecting.
    EXPECT_THROW(
        RunMailSender({{"k", "client@firm.test", {report}}}, smtp(), TestCom(), TestTo(), dir / "no/Reports.zip"),
        EMailError);
    SetHostParam("E-MAIL&Timeout", Variant(std::string("soon")));
    // The job list is empty, so the bad timeout is found in the settings themselves and not while
    // sending.
    EXPECT_THROW(RunMailSender({}, smtp(), TestCom(), TestTo(), dir / "Reports.zip"), EMailError);
    // Without the reset the bad timeout would still be set, and could throw in place of the
    // missing authority file.
    ResetHostParams();
    SetHostParam("E-MAIL&CAFile", Variant(dir / "missing.pem"));
    EXPECT_THROW(RunMailSender({}, smtp(), TestCom(), TestTo(), dir / "Reports.zip"), EMailError);
    // Covers every attempt above, from the table to the missing authority file.
    EXPECT_EQ(server.Connections(), 0);
}

// libcurl and its TLS stack are a module of their own, loaded on the first message from the sender's
// folder: a process that only checks or builds mail never maps them.
TEST_F(MailSender, TheTransportIsLoadedOnTheFirstMessageOnly) {
    // On Linux this file lists what is mapped into the process at the moment of reading, so each
    // call takes a fresh look.
    auto maps = [] { return TTempFolder::Read("/proc/self/maps"); };
    // Once loaded, the library may stay mapped, and then its absence before the first message can
    // no longer be tested.
    if (Has(maps(), "libquillonsmtp.so")) GTEST_SKIP() << "an earlier test of this process sent mail";
    TSmtpSink server({});
    std::string report = File("r.xlsx", "bytes");
    CheckMailConfiguration(TestSmtp(server.Port(), false, false), TestCom());
    // A login without TLS is refused by the checks, so even this failed call to send must not load
    // the transport.
    EXPECT_THROW(RunMailSender({{"k", "client@firm.test", {report}}}, TestSmtp(server.Port(), false, true), TestCom(),
                               TestTo(), dir / "Reports.zip"),
                 EMailError);
    EXPECT_FALSE(Has(maps(), "libcurl")) << "libcurl is mapped before any message is sent";
    EXPECT_FALSE(Has(maps(), "libquillonsmtp.so"));

    RunMailSender({{"k", "client@firm.test", {report}}}, TestSmtp(server.Port(), false, false), TestCom(), TestTo(),
                  dir / "Reports.zip");
    EXPECT_EQ(server.Messages().size(), 1u);
    std::string after = maps();
    EXPECT_TRUE(Has(after, "libcurl"));
    // When the variable is set, the library has to come from exactly that folder. The path is made
    // canonical because the map shows real paths, with links resolved.
    if (const char* bin = std::getenv("QUILLON_BIN_DIR"))
        EXPECT_TRUE(Has(after, std::filesystem::canonical(bin).string() + "/libquillonsmtp.so")) << after;
    else
        EXPECT_TRUE(Has(after, "/libquillonsmtp.so"));
}

// The accepted form is narrower than the mail standard: a quoted name such as "a"@x.test is
// refused, and so are letters outside ASCII. The host part may have no empty label, as in
// "x..test", and no underscore. Commas and semicolons are refused, so one string can't carry a
// list.
TEST(MailAddress, Validity) {
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"user@example.com", true},
        {"first.last+tag@sub.example-1.ru", true},
        {"o'brien@x.test", true},
        {"", false},
        {"user", false},
        {"a@b@c", false},
        {"@example.com", false},
        {"user@", false},
        {"us er@x.test", false},
        {"user@x.test\n", false},
        {"user\r@x.test", false},
        {"<user@x.test>", false},
        {"user@x..test", false},
        {"user@.x.test", false},
        {"user@x_y.test", false},
        {"пользователь@x.test", false},
        {"a,b@x.test", false},
        {"a;b@x.test", false},
        {"\"a\"@x.test", false},
        {"user@x.test\t", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidMailAddress(c.address), c.valid) << c.address;
}

TEST(MailMessage, HeaderTextsCannotAddHeaders) {
    TEMailMessageComInfo com = TestCom();
    com.SenderName = "Name\r\nBcc: spy@evil.test";
    std::string subject = "Hi\r\nBcc: spy@evil.test\r\n\r\nbody";
    // The 200 extra letters push the subject far beyond one line, so it has to be folded. The last
    // argument also holds a line break, and neither a "Y:" header nor an "x-mailer" one may come
    // of it.
    std::string message =
        BuildMailMessage(com, "to@x.test", "", subject + std::string(200, 'x'), "text", {}, "X\r\nY: z");
    TParsedMail mail = ParseMail(message);
    for (const std::string& line : mail.HeaderLines) {
        EXPECT_FALSE(line.rfind("Bcc", 0) == 0) << line;
        EXPECT_FALSE(line.rfind("Y:", 0) == 0) << line;
        EXPECT_LE(line.size(), 78u) << line;
    }
    // Every CR and every LF becomes one blank: "Hi\r\nBcc" gets two, and the double line break
    // before "body" gets four. The text survives, but as part of the subject.
    EXPECT_EQ(DecodeWords(mail.Headers["subject"]), "Hi  Bcc: spy@evil.test    body" + std::string(200, 'x'));
    EXPECT_EQ(mail.Headers.count("x-mailer"), 0u);
    // An address is refused instead of being cleaned like a text, since replacing characters would
    // make it a different address.
    EXPECT_THROW(BuildMailMessage(com, "to@x.test\r\nRCPT TO:<y@x.test>", "", "s", "b", {}, ""), EMailError);
}

TEST_F(MailSender, ParcelNamesAndFailures) {
    struct NameCase {
        const char* file;
        const char* entry;
    } names[] = {
        {"/r/Отчёт.xlsx", "Отчёт.xlsx"},  {"/r/a\\b.doc", "a_b.doc"},        {"/r/..", "file"},
        {"/r/ .hidden. ", "hidden"},      {"/r/a:b*c?.xlsx", "a_b_c_.xlsx"}, {"/r/tab\there.doc", "tab_here.doc"},
        {"/r/q\"<x>|.doc", "q__x__.doc"},
    };
    for (const NameCase& c : names) EXPECT_EQ(ParcelEntryName(c.file), c.entry) << c.file;

    // The three names are equal if case is ignored, so the second and third get a number before
    // the extension, and each keeps its own spelling.
    std::string a = File("one/R.xlsx", "1"), b = File("two/R.xlsx", "2"), c = File("two/r.XLSX", "3");
    std::string parcel = dir / "Reports.zip";
    PackMailParcel(parcel, {a, b, c});
    EXPECT_EQ(ReadZip(TTempFolder::Read(parcel)),
              (std::map<std::string, std::string>{{"R.xlsx", "1"}, {"R_2.xlsx", "2"}, {"r_3.XLSX", "3"}}));

    // A failure keeps the parcel there was and leaves nothing else.
    EXPECT_THROW(PackMailParcel(parcel, {a, dir / "missing.xlsx"}), EMailError);
    EXPECT_THROW(PackMailParcel(parcel, {}), EMailError);
    EXPECT_THROW(PackMailParcel(dir / "no/such/folder/Reports.zip", {a}), EMailError);
    // Three entries show that this is still the first parcel, untouched by the failed calls.
    EXPECT_EQ(ReadZip(TTempFolder::Read(parcel)).size(), 3u);
    // The iterator doesn't enter subfolders, so the sources in "one" and "two" are not counted. A
    // leftover temporary file beside the parcel would make the count 2.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(MailSender, FolderDialog) {
    TSmtpSink server({});
    std::string folder = dir / "send/client@firm.test";
    File("send/client@firm.test/2024-01-02/A.xlsx", "a");
    File("send/client@firm.test/2024-01-03/B.xlsx", "b");
    // Returns whether the mail was sent. A false stands for an answer of No, for an empty folder
    // and for a missing recipient, while wrong input throws.
    auto send = [&](const std::string& f, bool fixed, bool pack, bool clear) {
        return SendFolderFilesByEMail(f, fixed, TestSmtp(server.Port(), false, false), TestCom(), TestTo(), pack,
                                      clear);
    };

    // Declined: nothing is sent and the files stay.
    sink.Answers = {IDNO};
    EXPECT_FALSE(send(folder, true, true, true));
    ASSERT_EQ(sink.Boxes.size(), 1u);
    // The question shows the recipient and the files with their dated folders, so the operator can
    // see what would go where.
    EXPECT_TRUE(Has(sink.Boxes[0].Text, "client@firm.test")) << sink.Boxes[0].Text;
    EXPECT_TRUE(Has(sink.Boxes[0].Text, "2024-01-02/A.xlsx")) << sink.Boxes[0].Text;
    EXPECT_EQ(sink.Boxes[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(server.Connections(), 0);

    // Not packed: one attachment per file; the files stay without RecyClear.
    sink.Clear();
    sink.Answers = {IDYES};
    EXPECT_TRUE(send(folder, true, false, false));
    ASSERT_EQ(server.Messages().size(), 1u);
    TParsedMail mail = ParseMail(server.Messages()[0].Data);
    // The text comes first, followed by one part per file in the order of the dated folders.
    ASSERT_EQ(mail.Parts.size(), 3u);
    EXPECT_EQ(mail.Parts[1].Body, "a");
    EXPECT_EQ(mail.Parts[2].Body, "b");
    EXPECT_TRUE(std::filesystem::exists(folder + "/2024-01-02/A.xlsx"));

    // Through the host's dialog, packed, and the files deleted once sent.
    sink.Clear();
    TMailFolderRequest seen;
    // With fixed set to false the hook is asked for the recipient. It writes to seen by reference,
    // so it has to be replaced or removed before this test ends.
    SetMailFolderDialogHook([&](const TMailFolderRequest& r) {
        seen = r;
        return TMailFolderAnswer{true, "other@firm.test"};
    });
    EXPECT_TRUE(send(dir / "send", false, true, true));
    EXPECT_EQ(seen.Files.size(), 2u);
    EXPECT_EQ(seen.Recipient, "") << "the whole send folder has no address of its own";
    ASSERT_EQ(server.Messages().size(), 2u);
    EXPECT_EQ(server.Messages()[1].To, std::vector<std::string>{"other@firm.test"});
    // Both files lie in folders below "send", so the search goes down through all levels.
    EXPECT_EQ(ReadZip(ParseMail(server.Messages()[1].Data).Parts.at(1).Body).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/2024-01-02/A.xlsx"));

    // Nothing left, a missing folder, a bad answer.
    EXPECT_FALSE(send(folder, true, true, true));
    // A folder that is missing is an error, whereas the emptied one above only gives false.
    EXPECT_THROW(send(dir / "nowhere", true, true, true), EMailError);
    // The earlier files have been deleted. Without a new one the call would return false before
    // the bad address mattered.
    File("send/x.xlsx", "x");
    SetMailFolderDialogHook([](const TMailFolderRequest&) { return TMailFolderAnswer{true, "x@y.test\r\nDATA"}; });
    EXPECT_THROW(send(dir / "send", false, true, true), EMailError);
    // Deleting was requested, but it happens only after a successful send.
    EXPECT_TRUE(std::filesystem::exists(dir / "send/x.xlsx"));

    // No hook and no recipient to propose: an error box, nothing sent.
    SetMailFolderDialogHook(nullptr);
    sink.Clear();
    EXPECT_FALSE(send(dir / "send", false, true, true));
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(MessageIconOf(sink.Boxes[0].Flags), TMessageIcon::Error);
    // Still the two messages from before, so none of the later calls has sent anything.
    EXPECT_EQ(server.Messages().size(), 2u);
}

}  // namespace
