#pragma once
// The setting of the report framework tests: the demo database with a test package, a host folder
// with its template folder, a scripted message sink, the host's session and a client data set of
// three clients.

#include "uTestClientRep.h"

#include "db/DemoDatabase.h"

#include "libs/DedErarUzav.h"
#include "oracle/Ora.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The test package of the work procedures, added to the demo database.
extern const char* const kTestPackage;

// The demo database with the test package, built once per process under Name; Edit may change the
// sources first.
const std::string& TestDatabase(const std::string& Name = "demo",
                                const std::function<void(std::vector<TDbSource>&)>& Edit = {});

class ReportFrameworkTest : public ::testing::Test {
protected:
    std::filesystem::path Dir;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    TOwned<TComponent> Form{New<TComponent>(nullptr)};
    TOraSession* Session = nullptr;
    TClientDataSet* Clients = nullptr;
    std::vector<std::string> Viewed;
    struct TJob {
        std::string File, Printer;
        int Copies;
    };
    std::vector<TJob> Printed;

    void SetUp() override;
    void TearDown() override;

    // The template workbook in the template folder, with the report's sheet "TestSheet".
    void WriteTemplate(const std::string& ExtraSheets = "");
    // Clients 101 (firm), 102 (firm) and 100 (firm); the first two are marked, the data set stands on
    // the third row.
    void FillClients(bool MarkFirstTwo = true);
    // A module on the host's session and schema with the client data set.
    TTestClientRep* NewReport(const std::string& Schema = "KV");
    // Prepared with period, client kind 1 and title.
    TTestClientRep* PreparedReport();
    std::string Path(const std::string& Relative) const { return (Dir / Relative).string(); }
    // The text of a dictionary field of the module's component.
    static std::string Dict(TTestClientRep* Rep, const std::string& Name);
    static TDateTime PeriodBegin();
    static TDateTime PeriodEnd();
};
