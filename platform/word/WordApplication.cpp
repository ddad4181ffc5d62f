/*
 * Runs a small word-processor object model over RTF documents: an application owns a list of open
 * documents, and its selection, find and print-setup objects act through it. Documents come in
 * through Add, are edited by replace-all on the one added last, and leave by SaveAs, PrintOut or
 * SetVisible, which write the RTF to a newly created file first. A process-wide host object
 * supplies the factory, the print and show handlers and the preview folder. Once Quit has been
 * called, the calls that go through CheckRunning raise EWordError.
 */
#include "word/WordApplication.h"

#include "rtl/SysUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// A file that did not exist before, named Stem + a random part + Ext in Folder, open for writing.
class TNewFile {
public:
    // O_EXCL makes the open fail when the name is taken, so an existing file is never overwritten;
    // only that failure is retried, up to 100 times. When the constructor throws, no file was
    // created and the destructor does not run.
    TNewFile(const fs::path& folder, const std::string& stem, const std::string& ext, mode_t mode) {
        static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        static std::mt19937_64 random{std::random_device{}()};
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string part;
            for (int i = 0; i < 8; ++i) part += kChars[random() % (sizeof kChars - 1)];
            FPath = (folder / (stem + part + ext)).string();
            FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FFd >= 0) return;
            if (errno != EEXIST) throw EWordError("Could not create a file in " + folder.string() + ": " + ErrnoText());
        }
        throw EWordError("Could not create a file in " + folder.string() + ": no free name");
    }
    // Unless Keep was called, the file is removed here, so an exception between creation and Keep
    // leaves nothing behind.
    ~TNewFile() {
        Close();
        if (!FKeep) ::unlink(FPath.c_str());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    const std::string& Path() const { return FPath; }

    // write may take only part of the data, so the loop drops what was written and goes on with
    // the rest; a call interrupted by a signal is repeated.
    void Write(std::string_view data) {
        while (!data.empty()) {
            ssize_t n = ::write(FFd, data.data(), data.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw EWordError("Could not write " + FPath + ": " + ErrnoText());
            data.remove_prefix(static_cast<size_t>(n));
        }
    }
    void Finish(bool sync) {
        if (sync && ::fsync(FFd) != 0) throw EWordError("Could not write " + FPath + ": " + ErrnoText());
        int fd = FFd;
        // Cleared before close, so that the destructor does not close the same descriptor number
        // again if close reports an error.
        FFd = -1;
        if (::close(fd) != 0) throw EWordError("Could not write " + FPath + ": " + ErrnoText());
    }
    // The file stays when the object goes (it has been renamed or handed on).
    void Keep() { FKeep = true; }

private:
    void Close() {
        if (FFd >= 0) ::close(FFd);
        FFd = -1;
    }
    std::string FPath;
    int FFd = -1;
    bool FKeep = false;
};

fs::path TemporaryFolder() {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) throw EWordError("There is no temporary folder: " + ec.message());
    return folder;
}

}  // namespace

TWordHost& WordHost() {
    static TWordHost host;
    return host;
}

bool WordProgIDRegistered(std::string_view ProgID) {
    return WordHost().Registered && SameText(ProgID, "Word.Application");
}

std::shared_ptr<TWordApplication> CreateWordObject(std::string_view ProgID) {
    if (!WordProgIDRegistered(ProgID)) throw EWordError("Invalid class string");
    auto factory = WordHost().CreateApplication;
    if (factory) return factory();
    return std::make_shared<TWordApplication>();
}

void TWordDocument::SaveAs(const std::string& FileName) const {
    if (FileName.empty()) throw EWordError("The document cannot be saved without a file name");
    fs::path target(FileName);
    fs::path folder = target.parent_path();
    // A bare name such as "letter.doc" has no parent path and means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw EWordError("The document cannot be saved as " + FileName + ": the folder " + folder.string() + " does not exist");
    if (fs::is_directory(target, ec)) throw EWordError("The document cannot be saved as " + FileName + ": it is a folder");

    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // For "letter.doc" its name is ".letter.doc.", eight random characters and ".tmp". An existing
    // target stays untouched until the rename replaces it in one step.
    TNewFile file(folder, "." + target.filename().string() + ".", ".tmp", 0666);
    file.Write(FContent.Rtf());
    // Synced before the rename, so the final name is not given to data that has yet to reach the
    // disk.
    file.Finish(true);
    if (::rename(file.Path().c_str(), FileName.c_str()) != 0)
        throw EWordError("The document cannot be saved as " + FileName + ": " + ErrnoText());
    file.Keep();
}

TWordDocument& TWordDocuments::Add(const std::string& Template) {
    FApp.CheckRunning();
    // Loaded before the counter moves: a template that fails to load adds no document and uses up
    // no number.
    TRtfDocument content = TRtfDocument::LoadFromFile(Template);
    FItems.push_back(std::make_unique<TWordDocument>("Document" + std::to_string(++FCreated), std::move(content)));
    return *FItems.back();
}

int TWordDocuments::Count() const {
    FApp.CheckRunning();
    return static_cast<int>(FItems.size());
}

TWordDocument& TWordDocuments::Item(int Index) {
    FApp.CheckRunning();
    // Index counts from 1: with two documents, 1 and 2 are valid, while 0 and 3 raise.
    if (Index < 1 || Index > static_cast<int>(FItems.size()))
        throw EWordError("The requested member of the collection does not exist");
    return *FItems[static_cast<size_t>(Index - 1)];
}

bool TWordFind::Execute(int Replace) {
    FApp.CheckRunning();
    if (Replace != wdReplaceAll) throw EWordError("Only replace-all is available");
    return FApp.ActiveDocument().Content().ReplaceAll(FText, FReplacement.Text()) > 0;
}

void TWordBasic::FilePrintSetup(const std::string& Printer, int /*DoNotSetAsSysDefault*/) {
    FApp.CheckRunning();
    FApp.FActivePrinter = Printer;
}

TWordApplication::TWordApplication() : FDocuments(*this), FSelection(*this), FWordBasic(*this) {}

void TWordApplication::CheckRunning() const {
    if (FEnded) throw EWordError("The word processor has ended");
}

TWordDocuments& TWordApplication::Documents() {
    CheckRunning();
    return FDocuments;
}

TWordSelection& TWordApplication::Selection() {
    CheckRunning();
    return FSelection;
}

TWordDocument& TWordApplication::ActiveDocument() {
    CheckRunning();
    if (FDocuments.FItems.empty()) throw EWordError("This command is not available because no document is open.");
    return *FDocuments.FItems.back();
}

TWordBasic& TWordApplication::WordBasic() {
    CheckRunning();
    return FWordBasic;
}

const std::string& TWordApplication::ActivePrinter() const {
    CheckRunning();
    return FActivePrinter;
}

void TWordApplication::PrintOut(int Copies) {
    TWordDocument& doc = ActiveDocument();
    if (Copies < 1) throw EWordError("The number of copies must be at least 1");
    auto print = WordHost().PrintFile;
    if (!print) throw EWordError("No printers are installed");
    // The file is deleted when this method returns, so the print handler must be done with it by
    // then.
    TNewFile file(TemporaryFolder(), doc.Name() + "-", ".doc", 0600);
    file.Write(doc.Content().Rtf());
    file.Finish(false);
    print(file.Path(), FActivePrinter, Copies);
}

bool TWordApplication::Visible() const {
    CheckRunning();
    return FVisible;
}

void TWordApplication::SetVisible(bool Value) {
    CheckRunning();
    FVisible = Value;
    auto show = WordHost().ShowFile;
    if (!Value || !show) return;
    for (auto& doc : FDocuments.FItems) {
        // Each document is shown once. One added later appears only at the next SetVisible(true).
        if (doc->FShown) continue;
        fs::path folder = WordHost().PreviewFolder.empty() ? TemporaryFolder() : fs::path(WordHost().PreviewFolder);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) throw EWordError("The preview folder " + folder.string() + " does not exist");
        TNewFile file(folder, doc->Name() + "-", ".doc", 0600);
        file.Write(doc->Content().Rtf());
        file.Finish(false);
        show(file.Path());
        // Kept only after the handler returns; if it throws, the file is removed and the document
        // stays unmarked, so a later call tries again.
        file.Keep();
        doc->FShown = true;
    }
}

void TWordApplication::Quit() {
    CheckRunning();
    // Destroys the documents, so references obtained from Add, Item or ActiveDocument are invalid
    // from here on.
    FDocuments.FItems.clear();
    FEnded = true;
    FVisible = false;
}
