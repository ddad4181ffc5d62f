/*
 * Drives one word processor for a report: the application is started once, used through FWordApp
 * and let go with the report object. OpenDocument has to come first, because the other operations
 * need the held application. PrintOut passes its failures on as exceptions, while the rest turn
 * theirs into false.
 */
#include "FormReposit/uWordReport.h"

#include "word/WordApplication.h"

namespace {
const char* const kWordProgID = "Word.Application";
}

bool IsWordRegistered() { return WordProgIDRegistered(kWordProgID); }

TWordReport::TWordReport() = default;

TWordReport::~TWordReport() {
    // SetVisible swallows its own exceptions, so a failure to show the application cannot escape
    // the destructor.
    if (FWordApp) SetVisible(true);
    FWordApp.reset();
}

bool TWordReport::OpenDocument(const std::string& ATemplateName) {
    if (FWordApp) return false;
    try {
        if (!IsWordRegistered()) return false;
        FWordApp = CreateWordObject(kWordProgID);
        if (!FWordApp) return false;
        FWordApp->Documents().Add(ATemplateName);
        return true;
    } catch (...) {
        return false;
    }
}

bool TWordReport::ReplaceAll(const std::string& AFindText, const std::string& AReplaceText) {
    if (!FWordApp) return false;
    try {
        TWordFind& find = FWordApp->Selection().Find();
        find.SetText(AFindText);
        find.Replacement().SetText(AReplaceText);
        find.SetForward(true);
        // Continuing past the end lets the search cover the text before the selection too,
        // wherever the selection stands.
        find.SetWrap(wdFindContinue);
        find.Execute(wdReplaceAll);
        // True means that no step raised; whether anything was found is not looked at.
        return true;
    } catch (...) {
        return false;
    }
}

bool TWordReport::SaveAs(const std::string& AFileName) {
    try {
        // Thrown inside the try, so a missing application ends as false like any other failure
        // here.
        if (!FWordApp) throw EWordError("The word processor is not started");
        FWordApp->ActiveDocument().SaveAs(AFileName);
        return true;
    } catch (...) {
        return false;
    }
}

void TWordReport::PrintOut(int ACopies, const std::string& APrinterName) {
    if (!FWordApp) throw EWordError("The word processor is not started");
    FWordApp->WordBasic().FilePrintSetup(APrinterName, 1);
    FWordApp->PrintOut(ACopies);
}

bool TWordReport::SetVisible(bool AVisible) {
    try {
        if (!FWordApp) throw EWordError("The word processor is not started");
        FWordApp->SetVisible(AVisible);
        return true;
    } catch (...) {
        return false;
    }
}

bool TWordReport::Quit() {
    try {
        if (!FWordApp) throw EWordError("The word processor is not started");
        FWordApp->Quit();
        return true;
    } catch (...) {
        return false;
    }
}
