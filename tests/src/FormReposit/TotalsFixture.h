#pragma once
// The setting of the totals-block and localised-formula tests: a host folder with the template
// sheet "TotalsSheet", a scripted message sink and a module of TTestTotalsRep.

#include "uTestTotalsRep.h"

#include "support/XlsxReader.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The template sheet (rows of the bands):
//   1 title       A "Acts"
//   2 header      A "#DS.CLIENT_NAME"
//   3 detail      A "#DS.CLIENT_ID"  B "#DS.NOTE"  C =IF(A3>100,1,2)  D =if(A3>0,3,4)
//   4 footer      A "Services of"  B "#DS.CLIENT_NAME"
//   5 footer      B "#cldsService.SERVICE" (left edge medium)  C "#cldsService.amount"
//                 D "code #cldsService.service_id" (right edge thick); height 30
//   6 footer      A "end"  B "#DS.CLIENT_ID"
//   7 summary     A "Total"  B "#SUM(DS.CLIENT_ID)"
//   8 summary     B "#cdsLines.NAME_X"  C "first"
//   9 summary     B "second"  C "#cdsLines.VAL"
class TotalsTest : public ::testing::Test {
protected:
    std::filesystem::path Dir;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    TOwned<TComponent> Owner{New<TComponent>(nullptr)};
    TTestTotalsRep* Rep = nullptr;

    void SetUp() override;
    void TearDown() override;

    // A new module (the one of the test).
    TTestTotalsRep* NewReport();
    // Clients 101, 102, ... with one detail record each and Services[i] service lines: names
    // "S<client>-<n>", service_id n (n + 1 without WithBase, so that no line has the key 1), amount
    // ServiceAmount; n counts from 1.
    void AddClients(const std::vector<int>& Services, bool WithBase = true);
    static std::string ServiceName(int Client, int N);
    static double ServiceAmount(int Client, int N);
    // Saves the module's report and reads it back.
    TXlsxFile Save();
    std::string Path(const std::string& Relative) const { return (Dir / Relative).string(); }
    // The text of a cell ("" when there is none).
    static std::string Text(const TXlsxSheet& Sheet, int Row, int Col);
};
