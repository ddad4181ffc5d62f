#pragma once
// The reports with one column group per active service, on a demo database that also holds
// stand-in lists of active services of chosen lengths (package COLTEST): COLTEST.SERVICES_<n>
// returns n active services, the demo's own eleven past the base currency first, then made-up
// ones without movements.

#include "ReportsFixture.h"

#include <string>
#include <vector>

class ServiceGroupsTest : public ReportsTest {
protected:
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    // The query text of the first n services of that list (IDs 2 to n + 1, base currency left
    // out), or with the base currency first (IDs 1 to n).
    static std::string ServicesQuery(int N, bool WithBaseCurrency);
    // The column V of the first row of SQL over the demo tables of the host's session.
    double Number(const std::string& Sql);
};

// The lengths COLTEST.SERVICES_<n> exists for.
inline const std::vector<int> kStandInServiceCounts = {0, 2, 10, 12};
