#pragma once
// The account statement report beside the demo routines: a second demo database that also holds
// stand-in routines of chosen shapes (package STMTTEST), reached on its own session.

#include "ReportsFixture.h"

class StatementReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // The balance calls made so far, as "client,who,service,type,only account,processing".
    std::vector<std::string> BalanceCalls();
};
