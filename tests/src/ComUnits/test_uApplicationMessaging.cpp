/*
 * Plays the host's side of the console handshake and watches what the client keeps. When
 * information or a session is needed and there is no connection, the client sends a request to the
 * installed IHostLink, which calls back OnConsoleInfo and OnConsoleSession before it returns its
 * own answer. What arrived is cached globally, so the fixture resets the link around each test.
 * The connection counts as made when the host is active, a valid schema and a session came, and
 * the host acknowledged.
 */
#include "ComUnits/uApplicationMessaging.h"

#include "oracle/Ora.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

namespace {

class ConsoleLink : public ::testing::Test, public IHostLink {
protected:
    void SetUp() override {
        ResetConsoleLink();
        // The main form's handle is the sender the client accepts as the host, so the form has to
        // be set before a request is made.
        Main.reset(New<TForm>(nullptr));
        Application->SetMainForm(Main.get());
        Session.reset(New<TOraSession>(nullptr));
        Info.Active = true;
        Info.FileVerInfo.FileVersion = "4.0.1.0";
        Info.FileVerInfo.ProductVersion = "4.1";
        SetHostLink(this);
    }
    void TearDown() override {
        // The link and the main form are global pointers to members of this fixture, so they are
        // cleared before those members are destroyed.
        SetHostLink(nullptr);
        Application->SetMainForm(nullptr);
        ResetConsoleLink();
    }
    int32_t RequestConnection(HWND, IHostLinkClient& Client, int32_t LParam) override {
        ++Requests;
        EXPECT_EQ(LParam, WM_CONSOLE_REQUEST);
        // Both callbacks run while the request is still pending. Their answers are stored for the
        // tests, apart from Answer, which is what the host itself returns.
        InfoAnswer = Client.OnConsoleInfo(Main->Handle(), Info);
        SessionAnswer = Client.OnConsoleSession(Main->Handle(), Schema, SendSession ? Session.get() : nullptr);
        return Answer;
    }
    TOwned<TForm> Main;
    TOwned<TOraSession> Session;
    TConsoleInfo Info;
    const char* Schema = "KV";
    bool SendSession = true;
    int32_t Answer = kHostLinkAcknowledge;
    int32_t InfoAnswer = 0, SessionAnswer = 0;
    int Requests = 0;
};

TEST_F(ConsoleLink, AnswersOnlyTheHostAndOnlyWhileItsRequestIsPending) {
    TApplicationMessaging messaging;
    TOwned<TForm> stranger(New<TForm>(nullptr));
    struct Case {
        const char* name;
        HWND sender;
        bool pending;
        int32_t answer;
    } cases[] = {
        {"foreign sender", stranger->Handle(), true, 0},
        {"no sender", nullptr, true, 0},
        {"not pending", Main->Handle(), false, -1},
    };
    for (const Case& c : cases) {
        // The pending flag is only set inside Connect; outside it the host's calls are stray.
        if (c.pending) {
            struct TProbe : IHostLink {
                HWND Sender;
                // 99 is none of the expected answers, so a callback that was not reached cannot
                // pass as a correct one.
                int32_t Info = 99, Sess = 99;
                TConsoleInfo I;
                int32_t RequestConnection(HWND, IHostLinkClient& Client, int32_t) override {
                    Info = Client.OnConsoleInfo(Sender, I);
                    Sess = Client.OnConsoleSession(Sender, "X", nullptr);
                    return kHostLinkAcknowledge;
                }
            } probe;
            probe.Sender = c.sender;
            probe.I.Active = true;
            SetHostLink(&probe);
            messaging.Connect();
            // The probe is about to go out of scope, so the link must point to the fixture again.
            SetHostLink(this);
            EXPECT_EQ(probe.Info, c.answer) << c.name;
            EXPECT_EQ(probe.Sess, c.answer) << c.name;
        } else {
            // The sender is the right one here, so -1 comes from the missing request alone.
            EXPECT_EQ(messaging.OnConsoleInfo(c.sender, Info), c.answer) << c.name;
            EXPECT_EQ(messaging.OnConsoleSession(c.sender, "KV", Session.get()), c.answer) << c.name;
        }
        EXPECT_FALSE(ConsoleConnected()) << c.name;
        EXPECT_EQ(CachedConsoleSession(), nullptr) << c.name;
    }
}

struct HandshakeCase {
    const char* name;
    bool active;
    const char* schema;
    bool session;
    int32_t hostAnswer;
    int32_t infoAnswer, sessionAnswer;
    bool connected;
};

// ConsoleLink already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Handshake : public ConsoleLink, public ::testing::WithParamInterface<HandshakeCase> {};

TEST_P(Handshake, ConnectsOnlyWithEverythingThere) {
    const HandshakeCase& c = GetParam();
    Info.Active = c.active;
    Schema = c.schema;
    SendSession = c.session;
    Answer = c.hostAnswer;
    TConsoleInfo info;
    GetConsoleInfo(info);
    EXPECT_EQ(InfoAnswer, c.infoAnswer);
    EXPECT_EQ(SessionAnswer, c.sessionAnswer);
    EXPECT_EQ(ConsoleConnected(), c.connected);
    // The information is handed out even when the handshake fails, so an inactive host can be told
    // from one that sent nothing.
    EXPECT_EQ(info.Active, c.active);
    EXPECT_EQ(info.RequiredVersion, "4.0.1.0");
    EXPECT_EQ(info.FileVerInfo.ProductVersion, "4.1");
    // Not connected: the next need asks again; connected: the cache serves.
    std::string schema;
    TOraSession* session = nullptr;
    GetConsoleSession(schema, session);
    EXPECT_EQ(Requests, c.connected ? 1 : 2);
}

// Each row after the first spoils one condition. In "refused" both callbacks are acknowledged and
// the host's own answer alone prevents the connection; in "no standard console" the session is
// still acknowledged, so the two callbacks are judged separately.
INSTANTIATE_TEST_SUITE_P(
    States, Handshake,
    ::testing::Values(
        HandshakeCase{"complete", true, "KV", true, kHostLinkAcknowledge, kHostLinkAcknowledge, kHostLinkAcknowledge, true},
        HandshakeCase{"refused", true, "KV", true, kHostLinkRefusal, kHostLinkAcknowledge, kHostLinkAcknowledge, false},
        HandshakeCase{"no standard console", false, "KV", true, kHostLinkAcknowledge, kHostLinkRefusal,
                      kHostLinkAcknowledge, false},
        HandshakeCase{"no session", true, "KV", false, kHostLinkAcknowledge, kHostLinkAcknowledge, kHostLinkRefusal, false},
        HandshakeCase{"empty schema", true, "", true, kHostLinkAcknowledge, kHostLinkAcknowledge, kHostLinkRefusal, false},
        HandshakeCase{"no schema name", true, "KV; DROP", true, kHostLinkAcknowledge, kHostLinkAcknowledge,
                      kHostLinkRefusal, false}),
    [](const ::testing::TestParamInfo<HandshakeCase>& i) {
        // GoogleTest allows letters, digits and underscores in these names, so "no session"
        // becomes "no_session".
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(ConsoleLink, KeepsWhatArrivedAndRefusesSchemasThatAreNoNames) {
    Schema = "Bad Name";
    // The placeholder shows that the output is overwritten: a schema that is not a name gives an
    // empty string, and the session sent with it is not returned either.
    std::string schema = "?";
    TOraSession* session = nullptr;
    GetConsoleSession(schema, session);
    EXPECT_EQ(schema, "");
    EXPECT_EQ(session, nullptr);
    Schema = "KV";
    SendSession = false;
    GetConsoleSession(schema, session);
    EXPECT_EQ(schema, "KV");  // incomplete data are kept all the same
    EXPECT_EQ(session, nullptr);
}

TEST_F(ConsoleLink, ForgetsAFreedSession) {
    TConsoleInfo info;
    GetConsoleInfo(info);
    ASSERT_TRUE(ConsoleConnected());
    // The session belongs to the host and may be freed at any time, so the cache has to drop its
    // pointer, and the connection goes with it.
    Session.reset();
    EXPECT_EQ(CachedConsoleSession(), nullptr);
    EXPECT_FALSE(ConsoleConnected());
}

TEST_F(ConsoleLink, RequestsGoToTheHostOnly) {
    TApplicationMessaging messaging;
    // The link is installed here and the request is still turned down with -1, because of the
    // handle; below the handle is the client's own but no link is set, which gives 0.
    EXPECT_EQ(SendConsoleRequest(Main->Handle(), messaging, WM_CONSOLE_REQUEST), -1);
    SetHostLink(nullptr);
    EXPECT_EQ(SendConsoleRequest(messaging.Handle(), messaging, WM_CONSOLE_REQUEST), 0);
    EXPECT_EQ(HandshakeAnswer(true), kHostLinkAcknowledge);
    EXPECT_EQ(HandshakeAnswer(false), kHostLinkRefusal);
}

TEST(ConsoleVersions, CompareNumerically) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"4.0.1.0", "4.0.1.0", 0}, {"10.0.0.0", "4.0.1.0", 1}, {"4.0.0.9", "4.0.1.0", -1}, {"4.0.10.0", "4.0.9.0", 1},
        {"4.0.1", "4.0.1.0", 0},   {"", "4.0.1.0", -1},        {"abc", "0", 0},              {"5", "4.9.9.9", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareConsoleVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

}  // namespace
