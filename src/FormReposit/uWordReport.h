#pragma once
// One running word processor for a report that produces a document instead of a workbook: a new
// document from a template, its placeholders replaced, then left visible or saved, and printed.

#include "rtl/System.h"

#include <memory>
#include <string>

class TWordApplication;

// The program identifier "Word.Application" resolves to an installed application.
bool IsWordRegistered();

// Every operation but PrintOut answers whether it succeeded and never raises: the Boolean is how a
// failure reaches the caller.
class TWordReport : public TObject {
public:
    TWordReport();
    // When the word processor is held it is made visible, so that its documents stay with the user.
    ~TWordReport() override;
    TWordReport(const TWordReport&) = delete;
    TWordReport& operator=(const TWordReport&) = delete;

    // Starts the word processor and opens a new document from the template. False when it was
    // already started by this object (nothing is done), when it is not installed, when no
    // application came back or when any step failed; the started application is kept even when
    // the document could not be made.
    bool OpenDocument(const std::string& ATemplateName);
    // Replaces every occurrence of AFindText in the document by AReplaceText, literally.
    bool ReplaceAll(const std::string& AFindText, const std::string& AReplaceText);
    bool SaveAs(const std::string& AFileName);
    // Prints the active document ACopies times on APrinterName without making it the system's
    // default printer. Raises when there is no document or the printer cannot print.
    void PrintOut(int ACopies, const std::string& APrinterName);
    bool SetVisible(bool AVisible);
    bool Quit();

private:
    std::shared_ptr<TWordApplication> FWordApp;
};
