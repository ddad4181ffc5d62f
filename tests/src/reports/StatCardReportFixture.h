#pragma once
// The card statistics report beside the demo routines: a second demo database with stand-in
// routines of chosen shapes (package STATTEST), reached on its own session.

#include "ReportsFixture.h"

class TEXLStatClientCard;

class StatCardReportTest : public ReportsTest {
protected:
    TOraSession* StandInSession = nullptr;

    void SetUp() override;

    // A new module on the stand-in session, its two procedures pointed at the stand-ins.
    TEXLStatClientCard* CreateOnStandIns();
    // The purse count the stand-in answers for a firm (rows of other clients answer 0).
    void SetPurseCount(int Id, int Count);
    void ClearPurseCounts();
};
