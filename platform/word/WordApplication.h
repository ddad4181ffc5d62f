#pragma once
// The word processor as the system drives it: an application with its documents, the selection's
// find and replace, saving, printing and visibility. Documents are RTF (the ".doc" names the system
// uses hold RTF, which word processors open under any extension).

#include "word/RtfDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int wdFindStop = 0;
inline constexpr int wdFindContinue = 1;
inline constexpr int wdReplaceNone = 0;
inline constexpr int wdReplaceOne = 1;
inline constexpr int wdReplaceAll = 2;

class TWordApplication;

// The services the host gives the word processor. One process-wide instance (WordHost()).
struct TWordHost {
    // Whether the word processor is installed: when false its program identifier does not resolve.
    bool Registered = true;
    // Prints the document file FileName Copies times on PrinterName ("" is the default printer);
    // raises when it cannot. The file exists only during the call. The printer name comes from the
    // caller: pass it to the spooler as one argument, never through a shell.
    std::function<void(const std::string& FileName, const std::string& PrinterName, int Copies)> PrintFile;
    // Shows the document file FileName to the user; the file is left for the viewer.
    std::function<void(const std::string& FileName)> ShowFile;
    // Where documents shown to the user are written; empty: the system's temporary folder.
    std::string PreviewFolder;
    // Makes the application object; empty: a new TWordApplication. Tests replace it.
    std::function<std::shared_ptr<TWordApplication>()> CreateApplication;
};

TWordHost& WordHost();

// Sets the host services for the scope and restores the previous ones after it.
class TWordHostScope {
public:
    explicit TWordHostScope(TWordHost host) : FSaved(WordHost()) { WordHost() = std::move(host); }
    ~TWordHostScope() { WordHost() = std::move(FSaved); }
    TWordHostScope(const TWordHostScope&) = delete;
    TWordHostScope& operator=(const TWordHostScope&) = delete;

private:
    TWordHost FSaved;
};

// Whether ProgID ("Word.Application", without regard to case) names an installed application.
bool WordProgIDRegistered(std::string_view ProgID);
// Starts the application ProgID names; raises EWordError when it is not installed. May answer
// nullptr when the host's factory gives no object.
std::shared_ptr<TWordApplication> CreateWordObject(std::string_view ProgID);

class TWordDocument {
public:
    TWordDocument(std::string Name, TRtfDocument Content) : FName(std::move(Name)), FContent(std::move(Content)) {}
    const std::string& Name() const { return FName; }
    TRtfDocument& Content() { return FContent; }
    const TRtfDocument& Content() const { return FContent; }
    // Writes the document as RTF to exactly FileName. The file is written beside its target and
    // renamed into place, so a failure leaves the target as it was.
    void SaveAs(const std::string& FileName) const;

private:
    friend class TWordApplication;
    std::string FName;
    TRtfDocument FContent;
    bool FShown = false;
};

class TWordDocuments {
public:
    explicit TWordDocuments(TWordApplication& App) : FApp(App) {}
    // Opens a new document from the template file Template (RTF); it becomes the active document.
    // A missing, unreadable or malformed template raises EWordError.
    TWordDocument& Add(const std::string& Template);
    int Count() const;
    // Documents from 1, as the application counts them.
    TWordDocument& Item(int Index);

private:
    friend class TWordApplication;
    TWordApplication& FApp;
    std::vector<std::unique_ptr<TWordDocument>> FItems;
    int FCreated = 0;
};

class TWordReplacement {
public:
    const std::string& Text() const { return FText; }
    void SetText(std::string Value) { FText = std::move(Value); }

private:
    std::string FText;
};

class TWordFind {
public:
    explicit TWordFind(TWordApplication& App) : FApp(App) {}
    const std::string& Text() const { return FText; }
    void SetText(std::string Value) { FText = std::move(Value); }
    TWordReplacement& Replacement() { return FReplacement; }
    bool Forward() const { return FForward; }
    void SetForward(bool Value) { FForward = Value; }
    int Wrap() const { return FWrap; }
    void SetWrap(int Value) { FWrap = Value; }
    // With Replace = wdReplaceAll replaces every occurrence of Text in the active document by
    // Replacement.Text (literally; see TRtfDocument::ReplaceAll) and answers whether any was found.
    // The selection stands at the start of the document, so a forward replace-all covers it all.
    // Other Replace values raise EWordError, as does a call without an active document.
    bool Execute(int Replace);

private:
    TWordApplication& FApp;
    std::string FText;
    TWordReplacement FReplacement;
    bool FForward = true;
    int FWrap = wdFindStop;
};

class TWordSelection {
public:
    explicit TWordSelection(TWordApplication& App) : FFind(App) {}
    TWordFind& Find() { return FFind; }

private:
    TWordFind FFind;
};

class TWordBasic {
public:
    explicit TWordBasic(TWordApplication& App) : FApp(App) {}
    // Chooses the printer for this application only; the system's default printer never changes,
    // whatever DoNotSetAsSysDefault says. "" chooses the default printer.
    void FilePrintSetup(const std::string& Printer, int DoNotSetAsSysDefault);

private:
    TWordApplication& FApp;
};

// One running word processor. Every member raises EWordError once Quit has ended it.
class TWordApplication {
public:
    TWordApplication();
    virtual ~TWordApplication() = default;
    TWordApplication(const TWordApplication&) = delete;
    TWordApplication& operator=(const TWordApplication&) = delete;

    TWordDocuments& Documents();
    TWordSelection& Selection();
    // The document opened last; raises EWordError when no document is open.
    TWordDocument& ActiveDocument();
    TWordBasic& WordBasic();
    // The printer chosen with FilePrintSetup ("" is the default printer).
    const std::string& ActivePrinter() const;
    // Prints the active document Copies times (at least 1) on the chosen printer through the host's
    // PrintFile; raises EWordError without a document or without a printer, and passes on what
    // PrintFile raises.
    void PrintOut(int Copies);
    bool Visible() const;
    // Showing the application hands each open document that the user has not seen yet to the
    // host's ShowFile once, written to a file of the preview folder first. Without ShowFile the
    // application only records that it is visible.
    void SetVisible(bool Value);
    // Ends the application: its documents are closed without saving.
    void Quit();
    bool Ended() const { return FEnded; }

private:
    friend class TWordDocuments;
    friend class TWordFind;
    friend class TWordBasic;
    void CheckRunning() const;

    bool FEnded = false;
    bool FVisible = false;
    std::string FActivePrinter;
    TWordDocuments FDocuments;
    TWordSelection FSelection;
    TWordBasic FWordBasic;
};
