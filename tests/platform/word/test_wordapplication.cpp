/*
 * Drives the Word automation objects from template to output: a document is added from a file,
 * searched and replaced, saved, printed, shown, and finally cut off by Quit. The fixture installs
 * a host whose print and show callbacks record their calls in memory, so no real printer or viewer
 * is involved. Tests change that host through WordHost() to get an unregistered Word, a missing
 * printer or a bad preview folder. Failures are expected as EWordError, and some tests then look
 * at the folder or the recorded jobs to see what a failed call left.
 */
#include "word/WordApplication.h"

#include "platform/word/WordFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

struct TPrintJob {
    std::string Bytes, Printer;
    int Copies = 0;
    bool Existed = false;
    mode_t Mode = 0;
    std::string FileName;
};

class WordApplication : public testing::Test {
protected:
    // Folder has to stay ahead of Host and Template: both ask it for paths while they are being
    // built, and members are built in declaration order.
    TTempFolder Folder;
    std::vector<TPrintJob> Jobs;
    std::vector<std::string> Shown;
    TWordHostScope Host{MakeHost()};
    std::string Template = Folder.File("contract_client.doc");

    WordApplication() { WriteBytes(Template, kContractRtf); }

    TWordHost MakeHost() {
        TWordHost host;
        // The file is read and its state taken inside the callback, because PrintOut has removed
        // it by the time the test looks.
        host.PrintFile = [this](const std::string& fileName, const std::string& printer, int copies) {
            struct stat st {};
            bool existed = ::stat(fileName.c_str(), &st) == 0;
            Jobs.push_back({ReadBytes(fileName), printer, copies, existed, st.st_mode & 0777, fileName});
            // The job is stored before this throw, so a test can still look up the file name of a
            // print that failed.
            if (printer == "Nowhere") throw EWordError("The printer Nowhere is not installed");
        };
        host.ShowFile = [this](const std::string& fileName) { Shown.push_back(fileName); };
        host.PreviewFolder = Folder.File("preview");
        std::filesystem::create_directories(host.PreviewFolder);
        return host;
    }
};

TEST_F(WordApplication, ProgramIdentifier) {
    EXPECT_TRUE(WordProgIDRegistered("Word.Application"));
    EXPECT_TRUE(WordProgIDRegistered("word.application"));
    EXPECT_FALSE(WordProgIDRegistered("Excel.Application"));
    EXPECT_NE(CreateWordObject("Word.Application"), nullptr);
    // The identifier accepted above is refused once the host says so; the next test builds a host
    // of its own.
    WordHost().Registered = false;
    EXPECT_FALSE(WordProgIDRegistered("Word.Application"));
    EXPECT_THROW(CreateWordObject("Word.Application"), EWordError);
}

TEST_F(WordApplication, FindAndReplaceInTheActiveDocument) {
    TWordApplication app;
    EXPECT_THROW(app.ActiveDocument(), EWordError);
    EXPECT_THROW(app.Selection().Find().Execute(wdReplaceAll), EWordError);
    TWordDocument& doc = app.Documents().Add(Template);
    EXPECT_EQ(&app.ActiveDocument(), &doc);
    EXPECT_EQ(doc.Name(), "Document1");

    TWordFind& find = app.Selection().Find();
    find.SetText("###fio#");
    find.Replacement().SetText("Иванов");
    find.SetForward(true);
    find.SetWrap(wdFindContinue);
    EXPECT_TRUE(find.Execute(wdReplaceAll));
    EXPECT_FALSE(find.Execute(wdReplaceAll)) << "nothing left to find";
    // The \r directly after the name shows that the whole mark was replaced, up to the end of the
    // paragraph.
    EXPECT_NE(doc.Content().Text().find("ФИО: Иванов\r"), std::string::npos);
    EXPECT_THROW(find.Execute(wdReplaceOne), EWordError);
}

TEST_F(WordApplication, TemplatesThatCannotBeOpened) {
    // The outer RTF group is never closed: two opening braces, one closing.
    WriteBytes(Folder.File("broken.doc"), "{\\rtf1 {\\b x}");
    WriteBytes(Folder.File("binary.doc"), std::string("\xD0\xCF\x11\xE0", 4));
    TWordApplication app;
    for (const std::string& name : {Folder.File("missing.doc"), Folder.File("broken.doc"), Folder.File("binary.doc")}) {
        try {
            app.Documents().Add(name);
            // ADD_FAILURE records the miss and lets the loop go on to the remaining names.
            ADD_FAILURE() << name;
        } catch (const EWordError& e) {
            EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(app.Documents().Count(), 0);
}

TEST_F(WordApplication, SaveAsWritesTheDocumentInPlace) {
    TWordApplication app;
    TWordDocument& doc = app.Documents().Add(Template);
    const std::string target = Folder.File("Договор.doc");
    WriteBytes(target, "old");
    doc.SaveAs(target);
    EXPECT_EQ(ReadBytes(target), kContractRtf);

    // The preview folder made by MakeHost is already counted here, so a difference below can come
    // just from a file left by a save.
    const size_t files = Folder.Count();
    EXPECT_THROW(doc.SaveAs(Folder.File("no/such/folder/x.doc")), EWordError);
    // This target is an existing folder, so a file cannot take its place.
    EXPECT_THROW(doc.SaveAs(Folder.File("preview")), EWordError);
    EXPECT_THROW(doc.SaveAs(""), EWordError);
    EXPECT_EQ(Folder.Count(), files) << "a failed save leaves nothing behind";
}

TEST_F(WordApplication, PrintOutGoesToTheHostPrinter) {
    TWordApplication app;
    EXPECT_THROW(app.PrintOut(1), EWordError) << "no document";
    app.Documents().Add(Template);
    app.WordBasic().FilePrintSetup("Office", 1);
    EXPECT_EQ(app.ActivePrinter(), "Office");
    app.PrintOut(2);
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_TRUE(Jobs[0].Existed);
    EXPECT_EQ(Jobs[0].Bytes, kContractRtf);
    EXPECT_EQ(Jobs[0].Printer, "Office");
    EXPECT_EQ(Jobs[0].Copies, 2);
    EXPECT_EQ(Jobs[0].Mode, 0600u) << "the print file holds personal data";
    EXPECT_FALSE(std::filesystem::exists(Jobs[0].FileName)) << "the print file goes after the job";

    EXPECT_THROW(app.PrintOut(0), EWordError);
    // The callback takes the job and then throws, which shows that the print file is removed on
    // the error path too.
    app.WordBasic().FilePrintSetup("Nowhere", 1);
    EXPECT_THROW(app.PrintOut(1), EWordError);
    EXPECT_FALSE(std::filesystem::exists(Jobs.back().FileName));

    WordHost().PrintFile = nullptr;
    EXPECT_THROW(app.PrintOut(1), EWordError) << "no printer";
}

TEST_F(WordApplication, ShowingHandsEachDocumentToTheViewerOnce) {
    TWordApplication app;
    EXPECT_FALSE(app.Visible());
    app.SetVisible(true);
    EXPECT_TRUE(Shown.empty()) << "no document yet";
    app.Documents().Add(Template);
    // The count below is one whichever call handed the document over, so hiding and showing again
    // must not send it twice.
    app.SetVisible(true);
    app.SetVisible(false);
    app.SetVisible(true);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(std::filesystem::path(Shown[0]).parent_path(), Folder.Path() / "preview");
    EXPECT_EQ(ReadBytes(Shown[0]), kContractRtf);

    WordHost().PreviewFolder = Folder.File("gone");
    // The second document has not been shown yet, so becoming visible needs a new preview file,
    // and the folder for it does not exist.
    app.Documents().Add(Template);
    EXPECT_THROW(app.SetVisible(true), EWordError);
}

TEST_F(WordApplication, NothingAnswersAfterQuit) {
    TWordApplication app;
    app.Documents().Add(Template);
    app.Quit();
    EXPECT_TRUE(app.Ended());
    EXPECT_THROW(app.Documents(), EWordError);
    EXPECT_THROW(app.ActiveDocument(), EWordError);
    EXPECT_THROW(app.SetVisible(true), EWordError);
    EXPECT_THROW(app.PrintOut(1), EWordError);
    EXPECT_THROW(app.Quit(), EWordError);
    // The document was added while hidden, so an entry here could come just from the SetVisible
    // call after Quit.
    EXPECT_TRUE(Shown.empty());
}

}  // namespace
