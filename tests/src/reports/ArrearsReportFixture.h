#pragma once
// The notice of arrears beside the demo routines: a second demo database with a stand-in arrears
// routine of chosen rows (package ARRTEST) and without the fuel check, reached on its own session.

#include "ReportsFixture.h"

class ArrearsReportTest : public ReportsTest {
protected:
    // The session on the database with the stand-in (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIn() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }

    // Gives the client rows of these firms the same display name.
    void Rename(int Id, const std::string& Name);
};
