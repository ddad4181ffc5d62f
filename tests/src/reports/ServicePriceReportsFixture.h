#pragma once
// The reports by service and price beside the demo routines: a second demo database that also
// holds stand-in routines of chosen shapes (package SRVPRICETEST), reached on its own session.

#include "ReportsFixture.h"

class ServicePriceReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // The last value bound to a stand-in call (table srvprice_call: routine, parameter, value).
    std::string Bound(const std::string& Routine, const std::string& Param);
    // How many times a stand-in routine was called.
    int Calls(const std::string& Routine);
};
