/*
 * Makes one word-processor document per queued client by filling a contract template with data
 * from a stored procedure. CountItem queues client ids in DS, and Execute or SaveToFile then walks
 * that queue, giving each client its own TWordReport. Both go through FillContract and
 * PrintIfAsked; Execute leaves the documents visible, while SaveToFile writes them and quits the
 * word processor. Failures to make a contract travel as EContractNotMade up to these two methods,
 * which show the message.
 */
#include "reports/uContractPhysicClient.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uLongPathFunctions.h"
#include "FormReposit/uWordReport.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/Printers.h"
#include "word/RtfDocument.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TContractPhysicClient, TEXLBaseAmountRep)

namespace {

constexpr const char* kTemplateFile = "contract_client.doc";
// Compared with Utf8Length of the whole name, path included, so the limit is in characters and not
// bytes.
constexpr size_t kMaxFileNameLength = 218;

std::string ClientText(int ClientID) { return IntToStr(ClientID); }

}  // namespace

void TContractPhysicClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetContractInfo = ResourceComponent<TOraStoredProc>("ospGetContractInfo");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TContractPhysicClient::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    TEXLBaseAmountRep::Init();
}

// Only the id is queued; the contract data is read later, client by client, in FillContract.
void TContractPhysicClient::CountItem(TDBItem* Item) {
    DS->AppendRecord({static_cast<int>(Item->GetID())});
}

std::string TContractPhysicClient::GenitiveMonthName(int Month) {
    static const TResString* const kNames[] = {&rrstrMonth01_gen, &rrstrMonth02_gen, &rrstrMonth03_gen,
                                               &rrstrMonth04_gen, &rrstrMonth05_gen, &rrstrMonth06_gen,
                                               &rrstrMonth07_gen, &rrstrMonth08_gen, &rrstrMonth09_gen,
                                               &rrstrMonth10_gen, &rrstrMonth11_gen, &rrstrMonth12_gen};
    // The check guards the array index: month 3 reads element 2, rrstrMonth03_gen, while 0 or 13
    // gives an empty string.
    if (Month < 1 || Month > 12) return std::string();
    return TranslateAplText(*kNames[Month - 1]);
}

std::string TContractPhysicClient::ContractDateText(const Variant& Date) {
    // a contract without a date gets an empty date, not the start of the date scale
    if (Date.IsEmptyOrNull()) return std::string();
    // 5 March 2024 gives "5" in quotes without a leading zero, then the genitive month name, 2024
    // and the word for year.
    const TDateTime d = Date.AsDateTime();
    return Format("\"%d\" %s %d год", {static_cast<int>(DayOf(d)), GenitiveMonthName(MonthOf(d)),
                                       static_cast<int>(YearOf(d))});
}

std::string TContractPhysicClient::ContractTemplateFile() {
    // The delimiter is ensured before the file name is appended, so the folder setting may come
    // with or without a trailing one.
    return IncludeTrailingPathDelimiter(LongExpandUNCFileName(TrimLeft(GetTemplatesFolder()))) + kTemplateFile;
}

// Either fills Word completely or throws; Word stays owned by the caller, which must show or close
// it in both cases.
void TContractPhysicClient::FillContract(int ClientID, TWordReport* Word) {
    TOraStoredProc* p = ospGetContractInfo;
    // One procedure component serves every client, so the previous client's result is closed
    // before the new parameters are set.
    p->Close();
    p->ParamByName("P_ID_CLIENT")->SetAsFloat(ClientID);
    p->ParamByName("P_WHO")->SetAsFloat(0);
    p->ExecProc();
    p->First();
    if (p->Eof())
        throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ContractNotFound), {ClientText(ClientID)}));

    // The template is read here first, so that a missing or damaged one is named in the message;
    // the word processor itself only answers that it made no document.
    const std::string templ = ContractTemplateFile();
    if (!LongFileExists(templ))
        throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ContractTemplateNotFound), {templ}));
    try {
        // The loaded document is discarded; the call serves only to raise EWordError with a reason
        // that can be shown.
        TRtfDocument::LoadFromFile(templ);
    } catch (const EWordError& e) {
        throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ContractTemplateBad), {templ, e.Message()}));
    }
    if (!Word->OpenDocument(templ))
        throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ContractNotMade), {ClientText(ClientID), templ}));

    // Literal replacements: what one of them puts in is never searched again, so a value that
    // holds a placeholder or a control code stays as it is.
    auto text = [p](const char* Field) { return p->FieldByName(Field)->AsString(); };
    // All the values are read into strings before the first replacement is made.
    const std::pair<const char*, std::string> replacements[] = {
        {"###num#", text("CONTRACT_NUM")},
        {"###date#", ContractDateText(p->FieldByName("CONTRACT_DATE")->Value())},
        {"###fio#", text("FIO")},
        {"###passport#", text("PASPORT")},
        {"###registr#", text("ADRESS")},
        {"###tel_list#", text("PHONE")},
        {"###mail#", text("E_MAIL")},
    };
    for (const auto& [placeholder, value] : replacements)
        if (!Word->ReplaceAll(placeholder, value))
            throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ContractNotFilled), {ClientText(ClientID)}));
}

void TContractPhysicClient::PrintIfAsked(TWordReport* Word) {
    // Runs after the document is filled, and in SaveToFile also after it is saved, so a failed
    // save prints nothing.
    if (!AutoPrint) return;
    // index -1 is the default printer, which the word processor takes by the empty name
    Word->PrintOut(Copies, PrinterIndex < 0 ? std::string() : PrinterName(PrinterIndex));
}

void TContractPhysicClient::Execute() {
    ExecuteFailed = false;
    try {
        for (DS->First(); !DS->Eof(); DS->Next()) {
            auto word = std::make_unique<TWordReport>();
            try {
                FillContract(DS->FieldByName("ID")->AsInteger(), word.get());
                PrintIfAsked(word.get());
            } catch (...) {
                // Even after a failure the document is shown, so no hidden word-processor window
                // is left behind; rethrowing then ends the loop, and the remaining clients are not
                // processed.
                word->SetVisible(true);
                throw;
            }
            word->SetVisible(true);
        }
    } catch (const std::exception& e) {
        // A user break ends the run silently and leaves ExecuteFailed false; any other exception
        // sets it and is shown, and none leaves this method.
        if (!IsUserBreak(e)) {
            ExecuteFailed = true;
            ShowMsg(ExceptionText(e), 1);
        }
    }
}

int TContractPhysicClient::SaveToFile() {
    const std::string dir = ExtractFileDir(FileName);
    // A bare file name has no directory part and is refused here, before any document is made.
    if (dir.empty() || !LongDirectoryExists(dir)) {
        ShowMsg(Format(TranslateAplText(rstr_fmtmsg_FldrNotExsts), {dir}), 2);
        return 0;
    }
    try {
        if (Utf8Length(FileName) > kMaxFileNameLength) ShortenLongFileName(FileName);
        for (DS->First(); !DS->Eof(); DS->Next()) {
            auto word = std::make_unique<TWordReport>();
            try {
                FillContract(DS->FieldByName("ID")->AsInteger(), word.get());
                // a document that was not written is no saved report
                if (!word->SaveAs(FileName))
                    throw EContractNotMade(Format(TranslateAplText(rstr_fmtmsg_ReportNotSaved), {FileName}));
                PrintIfAsked(word.get());
            } catch (...) {
                // Quit is called on both paths, since the document is never shown to the user, who
                // could not close it.
                word->Quit();
                throw;
            }
            word->Quit();
        }
        // Set only after the whole queue has succeeded.
        SavedFileName = FileName;
        return 1;
    } catch (const EContractNotMade& e) {
        // A contract that could not be made or saved is reported and returns 0, with SavedFileName
        // cleared so that it names no earlier file.
        ShowMsg(e.Message(), 1);
        SavedFileName.clear();
        return 0;
    } catch (const std::exception& e) {
        // Other exceptions are passed on to the caller, user breaks included; only the message is
        // skipped for a break.
        if (!IsUserBreak(e)) ShowMsg(ExceptionText(e), 1);
        throw;
    }
}
