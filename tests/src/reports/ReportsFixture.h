#pragma once
// The setting of the report module tests: the demo database, the real template workbook, a host
// folder, a scripted message sink, the host's session and the main form's client rows (every
// client of the demo database, none marked).

#include "FormReposit/uEXLBaseAmountRep.h"

#include "oracle/Ora.h"
#include "support/XlsxReader.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A test package beside the demo routines: REPTEST.PURSES, REPTEST.CARDS, REPTEST.PL_INFO,
// REPTEST.BALANCE_OF_ACCOUNT and REPTEST.DATA_ON_CLIENTS return rows of chosen shapes for client 101.
extern const char* const kTestPackage;

class ReportsTest : public ::testing::Test {
protected:
    std::filesystem::path Dir;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    TOwned<TComponent> Form{New<TComponent>(nullptr)};
    TOraSession* Session = nullptr;
    TClientDataSet* Clients = nullptr;
    // A test that provokes a message box says so; any other box fails the test.
    bool BoxesExpected = false;

    void SetUp() override;
    void TearDown() override;

    // Marks exactly these clients of the kind (1 firms, 0 private persons) and leaves the client
    // rows on the first of them.
    void Mark(int Who, const std::vector<int>& Ids);

    // A new module of the report on the host's session and schema with the client rows.
    template <class T>
    T* Create() {
        return New<T>(Form.get(), Session, "KV", Clients);
    }
    // Client kind, title, the demo period, Prepare.
    void Prepare(TEXLBaseAmountRep* Rep, uint8_t ClientKind, const std::string& Title = "Report");
    // Saves the prepared module into the output folder and reads the workbook back.
    TXlsxFile Save(TEXLBaseAmountRep* Rep, const std::string& Name);

    std::string Path(const std::string& Relative) const { return (Dir / Relative).string(); }
    // The demo data period: the base month start to the last second of the sixth month.
    static TDateTime PeriodBegin();
    static TDateTime PeriodEnd();
    // The folder of the real template workbook.
    static std::string TemplatesFolder();
};

// The text of a dictionary field of the module's component ("<missing>" when there is none).
std::string Dict(TEXLBaseAmountRep* Rep, const std::string& Name);
// The text of a cell ("" when it holds nothing).
std::string CellText(const TXlsxSheet& Sheet, const std::string& A1);
// The texts of a row from column A to the last column that holds a cell.
std::vector<std::string> RowTexts(const TXlsxSheet& Sheet, int Row);
// The rows whose column Col holds exactly Text, in order.
std::vector<int> RowsWith(const TXlsxSheet& Sheet, int Col, const std::string& Text);
// The rows whose column Col holds a text beginning with Prefix, in order.
std::vector<int> RowsStartingWith(const TXlsxSheet& Sheet, int Col, const std::string& Prefix);
// The number format of a cell ("" when the cell is absent).
std::string NumberFormatOf(const TXlsxFile& Book, const TXlsxSheet& Sheet, const std::string& A1);
// The cells whose text still holds a template expression ("#Name"), as "A1: text".
std::vector<std::string> UnresolvedExpressions(const TXlsxSheet& Sheet);
// The values of a DS field over all records, as texts, in record order.
std::vector<std::string> FieldTexts(TDataSet* DS, const std::string& Field);
