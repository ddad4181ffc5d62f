#pragma once
// The turnover, purse turnover and card operation reports beside the demo routines: a second demo
// database that also holds stand-in routines of chosen shapes (package OPSTEST), reached on its own
// session, and SQL read straight from the demo tables to check the figures against.

#include "ReportsFixture.h"

#include <string>
#include <vector>

class CardOperationsReportsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // The rows of a query on the host's session, each value as text; :B and :E are the demo period.
    std::vector<std::vector<std::string>> Sql(const std::string& Text);
    // The first value of a query as a number.
    double SqlNumber(const std::string& Text);
};

// A number as the tests compare it: rounded to the cent, "-0" as "0".
std::string Cents(double Value);
