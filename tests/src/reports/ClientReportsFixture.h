#pragma once
// The client, notice, group and SMS reports: the client rows carry the actual address and the
// contact person as the main form's rows do, and a second demo database holds stand-in routines
// of chosen shapes (package CLIENTTEST), reached on its own session.

#include "ReportsFixture.h"

class ClientReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // Adds the ID to the server list under Key on the host's session.
    void InsertTempId(const std::string& Key, double ID);
};
