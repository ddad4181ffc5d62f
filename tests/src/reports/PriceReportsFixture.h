#pragma once
// The fixed-price, tariff and fuel dynamics reports beside the demo routines: a second demo
// database that also holds stand-in routines of chosen shapes (package PRICETEST), reached on its
// own session.

#include "ReportsFixture.h"

class PriceReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module of the report on the stand-in session with the client rows.
    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // Fills the temporary ID list of the key on the host's session, as the main form does.
    void FillTempList(const std::string& Key, const std::vector<double>& Ids);
    // "client:service" of the fixed-price transactions that Where (over trn t) picks, by SQL.
    std::vector<std::string> FixedPriceRows(const std::string& Where);
};
