#pragma once
// The fixed-price remainder, contract and acquirer turnover reports and the contract of a private
// person beside the demo routines: a second demo database that also holds stand-in routines of
// chosen shapes (package R24TEST), reached on its own session, and the client rows with the client
// group the main form gives every row.

#include "ReportsFixture.h"

#include "oracle/Ora.h"

#include <string>
#include <vector>

class FixedPriceContractsTest : public ReportsTest {
protected:
    // The session on the database with the stand-ins (schema KV, as the host's).
    TOraSession* StandInSession = nullptr;
    // The client rows with id_group and name_group (0 and empty unless a test sets them).
    TClientDataSet* GroupedClients = nullptr;

    void SetUp() override;

    template <class T>
    T* CreateOnStandIns() {
        return New<T>(Form.get(), StandInSession, "KV", Clients);
    }
    template <class T>
    T* CreateGrouped() {
        return New<T>(Form.get(), Session, "KV", GroupedClients);
    }
    // Marks exactly these firms of the grouped rows; each ID with its group (0: none).
    void MarkGrouped(const std::vector<std::pair<int, int>>& IdsAndGroups);
    // Fills the secondary list of acquirers (issuer, filial) on the session, as the main form does.
    void FillAcquirers(TOraSession* OnSession, const std::vector<std::pair<int, int>>& Pairs);
    // The first column of the first row of a query over the demo tables of the host's session.
    double Scalar(const std::string& Sql, TOraSession* OnSession = nullptr);
    void Exec(const std::string& Sql, TOraSession* OnSession = nullptr);
    // A number as SQL text (a point for decimals, whatever the locale).
    static std::string SqlNumber(double Value);
};
