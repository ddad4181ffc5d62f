/*
 * Drives TWordReport through whole contract jobs: open a template, replace placeholders, save,
 * print, then quit or leave the document to the user. The fixture supplies the host's hooks, so
 * applications started, jobs printed and documents shown end up in Started, Jobs and Shown, where
 * the tests look for them. In the failures checked here the operations answer false, except
 * PrintOut, which throws. Several tests close an inner block first, because what happens when the
 * TWordReport object goes is part of the check.
 */
#include "FormReposit/uWordReport.h"

#include "word/WordApplication.h"

#include "platform/word/WordFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TPrintJob {
    std::string Printer;
    int Copies = 0;
};

// The host's word processor, with the applications it starts, the jobs it prints and the
// documents it shows kept for the checks.
class WordReport : public testing::Test {
protected:
    TTempFolder Folder;
    // Shared ownership keeps an application readable after TWordReport has let go of it, so Ended
    // and Visible can still be asked.
    std::vector<std::shared_ptr<TWordApplication>> Started;
    std::vector<TPrintJob> Jobs;
    // Holds the bytes of the shown files, not their names.
    std::vector<std::string> Shown;
    bool GiveNoObject = false;
    // Must stay below the members above: MakeHost reads Folder while Host is initialised, and its
    // hooks write into the lists. Members are destroyed in reverse order, so Host goes before what
    // the hooks use.
    TWordHostScope Host{MakeHost()};
    std::string Template = Folder.File("contract_client.doc");

    WordReport() { WriteBytes(Template, kContractRtf); }

    TWordHost MakeHost() {
        TWordHost host;
        // GiveNoObject is read at each call, so a test can still set it after the fixture is
        // built.
        host.CreateApplication = [this]() -> std::shared_ptr<TWordApplication> {
            if (GiveNoObject) return nullptr;
            Started.push_back(std::make_shared<TWordApplication>());
            return Started.back();
        };
        host.PrintFile = [this](const std::string&, const std::string& printer, int copies) {
            // Thrown before the job is recorded, so a failed print leaves Jobs unchanged.
            if (printer == "Nowhere") throw EWordError("The printer Nowhere is not installed");
            Jobs.push_back({printer, copies});
        };
        host.ShowFile = [this](const std::string& fileName) { Shown.push_back(ReadBytes(fileName)); };
        host.PreviewFolder = Folder.Path().string();
        return host;
    }
};

// Contract values as the database gives them: Cyrillic, quotes, braces, backslashes, line breaks,
// and one that holds a placeholder that comes later.
const std::pair<const char*, const char*> kContract[] = {
    {"###num#", "Д-17/2024 {A}"},
    {"###date#", "\"5\" марта 2024 год"},
    {"###fio#", "Иванов Иван \\ ###mail#"},
    {"###passport#", "45 01 № 123456"},
    {"###registr#", "г. Москва, ул. Ленина, д. 1"},
    {"###tel_list#", "+7 495 123-45-67\r\n+7 916 000-00-00"},
    {"###mail#", "ivanov@example.ru"},
};

// Paragraphs end in \r, and the line break inside the telephone list turns from \r\n into \v. The
// ###mail# that came in with the name stays as it is although that placeholder is replaced later,
// so inserted values must not be searched again.
const char* const kContractText =
    "Договор № Д-17/2024 {A}\rот \"5\" марта 2024 год\rФИО: Иванов Иван \\ ###mail#\r"
    "Паспорт: 45 01 № 123456\rАдрес\rг. Москва, ул. Ленина, д. 1\r\r"
    "Тел.: +7 495 123-45-67\v+7 916 000-00-00\tE-mail: ivanov@example.ru\r";

// Replaces in table order; the name has to come before ###mail# for the check on inserted
// placeholders to mean anything.
void FillContract(TWordReport& word) {
    for (auto [placeholder, value] : kContract) EXPECT_TRUE(word.ReplaceAll(placeholder, value)) << placeholder;
}

TEST_F(WordReport, SavedContract) {
    const std::string target = Folder.File("Договор Иванов.doc");
    {
        TWordReport word;
        ASSERT_TRUE(word.OpenDocument(Template));
        FillContract(word);
        EXPECT_TRUE(word.ReplaceAll("###absent#", "x")) << "nothing to replace is no failure";
        EXPECT_TRUE(word.SaveAs(target));
        word.PrintOut(2, "Office");
        EXPECT_TRUE(word.Quit());
    }
    // Read back from disk after the object is gone, so the check covers the saved file and not the
    // open document.
    EXPECT_EQ(TRtfDocument::LoadFromFile(target).Text(), kContractText);
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Printer, "Office");
    EXPECT_EQ(Jobs[0].Copies, 2);
    EXPECT_TRUE(Shown.empty()) << "a closed application shows nothing when the object goes";
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_TRUE(Started[0]->Ended());
}

// SetVisible(true) hands the document over: it is shown once, and the application stays visible
// after the object goes.
TEST_F(WordReport, ContractLeftOpenForTheUser) {
    {
        TWordReport word;
        ASSERT_TRUE(word.OpenDocument(Template));
        FillContract(word);
        word.PrintOut(1, "");
        EXPECT_TRUE(word.SetVisible(true));
    }
    ASSERT_EQ(Shown.size(), 1u) << "shown once, not again when the object goes";
    EXPECT_EQ(TRtfDocument::Parse(Shown[0], "shown").Text(), kContractText);
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Printer, "");
    EXPECT_TRUE(Started[0]->Visible());
}

// The second call is refused before another application starts, and the replacement already made
// survives.
TEST_F(WordReport, SecondOpenDocumentChangesNothing) {
    TWordReport word;
    ASSERT_TRUE(word.OpenDocument(Template));
    ASSERT_TRUE(word.ReplaceAll("###num#", "1"));
    EXPECT_FALSE(word.OpenDocument(Template));
    EXPECT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0]->Documents().Count(), 1);
    // rfind with position 0 tests whether the text starts with this line.
    EXPECT_EQ(Started[0]->ActiveDocument().Content().Text().rfind("Договор № 1\r", 0), 0u);
}

// Only OpenDocument starts Word. Called without it, none of these operations creates an
// application or a file.
TEST_F(WordReport, WithoutWordEveryOperationAnswersFalse) {
    TWordReport word;
    EXPECT_FALSE(word.ReplaceAll("###num#", "1"));
    EXPECT_FALSE(word.SaveAs(Folder.File("x.doc")));
    EXPECT_FALSE(word.SetVisible(true));
    EXPECT_FALSE(word.Quit());
    EXPECT_THROW(word.PrintOut(1, ""), Exception);
    EXPECT_TRUE(Started.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder.File("x.doc")));
}

TEST_F(WordReport, WordNotInstalled) {
    // Changes the host already in place; the next line shows that the flag is read at the time of
    // the call.
    WordHost().Registered = false;
    EXPECT_FALSE(IsWordRegistered());
    {
        TWordReport word;
        EXPECT_FALSE(word.OpenDocument(Template));
        EXPECT_FALSE(word.ReplaceAll("###num#", "1"));
    }
    EXPECT_TRUE(Started.empty()) << "not even tried";
    EXPECT_TRUE(Shown.empty());
}

TEST_F(WordReport, NoApplicationCameBack) {
    // Word counts as registered here, but the hook returns null, so later calls must cope with
    // having no application.
    GiveNoObject = true;
    TWordReport word;
    EXPECT_FALSE(word.OpenDocument(Template));
    EXPECT_FALSE(word.SetVisible(true));
}

// Opening fails after Word has started, and the object keeps that application. A good template is
// then refused too, and the other calls fail for want of a document. When the object goes, Word
// becomes visible but there is nothing to show.
TEST_F(WordReport, MissingTemplateLeavesTheStartedWordVisible) {
    {
        TWordReport word;
        EXPECT_FALSE(word.OpenDocument(Folder.File("missing.doc")));
        EXPECT_FALSE(word.OpenDocument(Template)) << "Word is held already";
        EXPECT_FALSE(word.ReplaceAll("###num#", "1"));
        EXPECT_FALSE(word.SaveAs(Folder.File("x.doc")));
        EXPECT_THROW(word.PrintOut(1, ""), EWordError);
    }
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_TRUE(Started[0]->Visible());
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder.File("x.doc")));
}

// A failed save neither creates the missing folders nor loses the document, so saving elsewhere
// still works.
TEST_F(WordReport, SaveIntoAMissingFolderFails) {
    TWordReport word;
    ASSERT_TRUE(word.OpenDocument(Template));
    EXPECT_FALSE(word.SaveAs(Folder.File("no/such/folder/x.doc")));
    EXPECT_FALSE(std::filesystem::exists(Folder.File("no")));
    EXPECT_TRUE(word.SaveAs(Folder.File("x.doc"))) << "the document is still there to save";
}

TEST_F(WordReport, PrintFailureReachesTheCaller) {
    TWordReport word;
    ASSERT_TRUE(word.OpenDocument(Template));
    try {
        word.PrintOut(1, "Nowhere");
        ADD_FAILURE();
    } catch (const EWordError& e) {
        EXPECT_EQ(e.Message(), "The printer Nowhere is not installed");
    }
    // The print error must leave the object usable: the document can still be handed to the user.
    EXPECT_TRUE(word.SetVisible(true));
}

// Quit lets go of the application, so later calls answer false as they do before any document is
// opened, and the destructor shows nothing.
TEST_F(WordReport, DestroyedAfterQuit) {
    {
        TWordReport word;
        ASSERT_TRUE(word.OpenDocument(Template));
        EXPECT_TRUE(word.Quit());
        EXPECT_FALSE(word.Quit());
        EXPECT_FALSE(word.SetVisible(true));
    }
    EXPECT_TRUE(Started[0]->Ended());
    EXPECT_TRUE(Shown.empty());
}

}  // namespace
