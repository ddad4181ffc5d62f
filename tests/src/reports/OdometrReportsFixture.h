#pragma once
// The odometer control report beside the demo routines: a second demo database that also holds a
// stand-in routine of chosen rows (package ODOTEST), reached on its own session.

#include "ReportsFixture.h"

class OdometrReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-in (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // Fills the temporary ID list of the key on the session, as the main form does.
    void FillTempList(TOraSession* On, const std::string& Key, const std::vector<double>& Ids);
};
