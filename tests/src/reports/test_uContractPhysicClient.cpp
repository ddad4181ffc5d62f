// The contract of a private person: the genitive month names and the date text, the document
// saved with every placeholder replaced literally (markup characters, control codes and
// placeholders inside values stay text), partial client data, and the failures that save
// nothing: no contract, no or a damaged template, no word processor, no folder; personal data
// never reach a message; the long target name; the document shown and printed on the default
// printer.

#include "FixedPriceContractsFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/ZozODUded.h"
#include "reports/uContractPhysicClient.h"
#include "rtl/DateUtils.h"
#include "word/RtfDocument.h"
#include "word/WordApplication.h"

#include <fstream>

namespace {

struct TPrintJob {
    std::string Printer;
    int Copies = 0;
};

class ContractPhysicClientTest : public FixedPriceContractsTest {
protected:
    std::vector<TPrintJob> Jobs;
    std::vector<std::string> Shown;
    bool Registered = true;
    std::unique_ptr<TWordHostScope> Host;

    void SetUp() override {
        FixedPriceContractsTest::SetUp();
        TWordHost host;
        host.Registered = true;
        host.PrintFile = [this](const std::string&, const std::string& printer, int copies) {
            Jobs.push_back({printer, copies});
        };
        host.ShowFile = [this](const std::string& file) { Shown.push_back(TRtfDocument::LoadFromFile(file).Text()); };
        host.PreviewFolder = Path("out");
        Host = std::make_unique<TWordHostScope>(host);
    }
    void TearDown() override {
        Host.reset();
        FixedPriceContractsTest::TearDown();
    }

    TContractPhysicClient* Contract(int Person) {
        Mark(0, {Person});
        auto* rep = Create<TContractPhysicClient>();
        Prepare(rep, 0, "Contract");
        return rep;
    }
    std::string SaveText(TContractPhysicClient* Rep, const std::string& Name) {
        const std::string file = Path("out/" + Name + ".doc");
        EXPECT_EQ(Rep->Save(file), 1);
        return TRtfDocument::LoadFromFile(file).Text();
    }
    std::string Client(int Id, const char* Field) {
        TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
        q->SetSession(Session);
        q->SQL()->SetText(std::string("SELECT ") + Field + " FROM KV.CLIENT WHERE who = 0 AND id = " + std::to_string(Id));
        q->Open();
        return q->Fields()[0]->AsString();
    }
    std::string AllBoxes() const {
        std::string all;
        for (const TMessageBoxCall& b : Sink.Boxes) all += b.Caption + "\n" + b.Text + "\n";
        return all;
    }
};

}  // namespace

TEST_F(ContractPhysicClientTest, GenitiveMonthsAndTheDateText) {
    const char* const months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                  "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(TContractPhysicClient::GenitiveMonthName(m), months[m - 1]) << m;
        EXPECT_EQ(TContractPhysicClient::ContractDateText(Variant(EncodeDate(2024, m, 28))),
                  std::string("\"28\" ") + months[m - 1] + " 2024 год");
    }
    EXPECT_EQ(TContractPhysicClient::GenitiveMonthName(0), "");
    EXPECT_EQ(TContractPhysicClient::GenitiveMonthName(13), "");
    EXPECT_EQ(TContractPhysicClient::ContractDateText(Variant(EncodeDate(2024, 3, 5))), "\"5\" марта 2024 год");
    // no date: no date text, not the start of the date scale
    EXPECT_EQ(TContractPhysicClient::ContractDateText(Variant::Null()), "");
}

TEST_F(ContractPhysicClientTest, SavedContractCarriesTheClientsDataAndNoPlaceholder) {
    struct TCase {
        int Person;
        std::vector<const char*> Fields;  // client fields whose text the contract shows
        const char* Number;
    };
    for (const TCase& c : {TCase{190, {"fio", "pasport", "adress", "e_mail"}, "Ф-190/2"},
                           TCase{191, {"fio", "pasport", "adress", "phone", "e_mail"}, "Ф-191"},
                           TCase{192, {"fio", "adress", "phone"}, "Ф-192"},
                           TCase{193, {"fio", "pasport", "e_mail"}, "Ф-193"}}) {
        SCOPED_TRACE(c.Person);
        auto* rep = Contract(c.Person);
        IEXLReportDMPtr intf(rep);
        EXPECT_EQ(FieldTexts(rep->DS, "ID"), std::vector<std::string>{std::to_string(c.Person)});
        const std::string text = SaveText(rep, "contract_" + std::to_string(c.Person));
        std::string rest = text;
        for (const char* field : c.Fields) {
            const std::string value = Client(c.Person, field);
            ASSERT_FALSE(value.empty()) << field;
            // literal: braces, backslashes, "^c" and a placeholder inside a value stay as they are
            EXPECT_NE(text.find(value), std::string::npos) << field << ": " << value;
            for (size_t at = rest.find(value); at != std::string::npos; at = rest.find(value)) rest.erase(at, value.size());
        }
        // no placeholder of the template is left
        EXPECT_EQ(rest.find("###"), std::string::npos) << rest;
        EXPECT_NE(text.find(std::string("ДОГОВОР № ") + c.Number), std::string::npos);
        EXPECT_EQ(rep->GetFileName(), Path("out/contract_" + std::to_string(c.Person) + ".doc"));
    }
    // the placeholders that hold no value were replaced by nothing
    auto* rep = Contract(192);
    IEXLReportDMPtr intf(rep);
    const std::string text = SaveText(rep, "contract_192b");
    EXPECT_EQ(text.find("###passport#"), std::string::npos);
    EXPECT_EQ(text.find("###mail#"), std::string::npos);
}

TEST_F(ContractPhysicClientTest, ContractDateOfTheDemoContract) {
    auto* rep = Contract(190);
    IEXLReportDMPtr intf(rep);
    const std::string text = SaveText(rep, "dated");
    // the newest base contract starts ten days after the base date
    const TDateTime d = IncDay(PeriodBegin(), 10);
    EXPECT_NE(text.find(TContractPhysicClient::ContractDateText(Variant(d))), std::string::npos);
}

TEST_F(ContractPhysicClientTest, ValuesWithPlaceholdersAndControlCodesStayText) {
    Mark(0, {101});
    auto* rep = CreateOnStandIns<TContractPhysicClient>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetContractInfo->SetStoredProcName("KV.R24TEST.CONTRACT_INFO");
    Prepare(rep, 0);
    const std::string text = SaveText(rep, "markup");
    for (const char* value : {"Имя ###mail# {x}", "^c ###passport#", "^p^t", "\\par \\b1 адрес", "N-101"})
        EXPECT_NE(text.find(value), std::string::npos) << value;
    // a contract without a date has an empty date, not 1899
    EXPECT_EQ(text.find("1899"), std::string::npos);
}

TEST_F(ContractPhysicClientTest, FailuresSaveNothingAndNameNoPersonalData) {
    const std::string bad = Path("bad");
    std::filesystem::create_directories(bad);
    std::ofstream(bad + "/contract_client.doc") << "{\\rtf1 unbalanced {group";
    const std::string empty = Path("empty");
    std::filesystem::create_directories(empty);
    struct TCase {
        const char* Name;
        int Person;
        std::string Folder;  // the template folder; "" the installed one
        bool NoWord;
        std::string Expected;  // a part of the message
    };
    const TCase cases[] = {
        {"no contract", 194, "", false, "194"},
        {"no template", 190, empty, false, empty + "/contract_client.doc"},
        {"damaged template", 190, bad, false, bad + "/contract_client.doc"},
        {"no word processor", 190, "", true, "190"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Sink.Boxes.clear();
        BoxesExpected = true;
        if (!c.Folder.empty()) SetHostParam("COM_SETTINGS&RepTmpltFldr", c.Folder);
        TWordHost host = WordHost();
        host.Registered = !c.NoWord;
        TWordHostScope scope(host);
        auto* rep = Contract(c.Person);
        IEXLReportDMPtr intf(rep);
        const std::string file = Path(std::string("out/") + c.Name + ".doc");
        EXPECT_EQ(rep->Save(file), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(rep->GetFileName(), "");
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_NE(Sink.Boxes[0].Text.find(c.Expected), std::string::npos) << Sink.Boxes[0].Text;
        // shown as the report's error, never with the client's passport, phone or address
        for (const char* field : {"pasport", "phone", "adress", "e_mail"}) {
            const std::string value = Client(c.Person, field);
            if (!value.empty()) { EXPECT_EQ(AllBoxes().find(value), std::string::npos) << field; }
        }
        SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
    }
    // no folder: a notification, nothing made
    Sink.Boxes.clear();
    auto* rep = Contract(190);
    IEXLReportDMPtr intf(rep);
    EXPECT_EQ(rep->Save(Path("missing/contract.doc")), 0);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_NE(Sink.Boxes[0].Text.find(Path("missing")), std::string::npos);
}

TEST_F(ContractPhysicClientTest, LongTargetNameIsShortenedAndReported) {
    auto* rep = Contract(190);
    IEXLReportDMPtr intf(rep);
    const std::string folder = Path("out/");
    const std::string file = folder + std::string(219 - folder.size() - 4, 'c') + ".doc";
    ASSERT_EQ(file.size(), 219u);
    EXPECT_EQ(rep->Save(file), 1);
    EXPECT_LE(rep->GetFileName().size(), 218u);
    EXPECT_TRUE(std::filesystem::exists(rep->GetFileName()));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ContractPhysicClientTest, ShownDocumentAndPrintingOnTheDefaultPrinter) {
    auto* rep = Contract(190);
    IEXLReportDMPtr intf(rep);
    rep->SetPrint(2, -1);
    rep->Execute();
    EXPECT_FALSE(rep->ExecuteFailed);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_NE(Shown[0].find(Client(190, "fio")), std::string::npos);
    EXPECT_EQ(Shown[0].find("###"), std::string::npos);
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Printer, "");
    EXPECT_EQ(Jobs[0].Copies, 2);
}
