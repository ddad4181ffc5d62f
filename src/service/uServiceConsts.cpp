/*
 * Hands each Russian text to TranslateAplText at load and empties it at unload. One static object
 * does both by walking a table of pointers, so a text takes part only if its address stands in
 * that table.
 */
#include "service/uServiceConsts.h"

#include "libs/ResourcePack.h"

std::string sForCash = "За наличный расчет";
std::string sForCashless = "За безналичный расчет";
std::string sInvoicesFor = "Счета-фактуры за";
std::string sYear = "год";
std::string sAdvancePayment = "Аванс (предв. оплата)";
std::string sByProxy = "по доверенности";
std::string sByContract = "на основании договора(контракта)";
std::string sWaybillPrefix = "накл_";
std::string sInvoicePrefix = "счет_";
std::string sServiceCompensation = "Компенсация за сервисное обслуживание";
std::string sServiceWriteOffs = "Списания за сервисное обслуживание";
std::string sServiceWriteOffsShort = "Списания за СО";
std::string sCancelledServiceWriteOffs = "Отмененные списания за сервисное обслуживание";
std::string sCancelledServiceWriteOffsShort = "Отмененные списания за СО";
std::string sCompletedRefills = "Проведенные пополнения";

namespace {

// The strings are defined before this table and ServiceConstsUnit. Within one unit statics are
// built in that order and destroyed in reverse, so the texts exist when the constructor reads them
// and still exist when the destructor clears them.
std::string* const kConsts[] = {
    &sForCash,          &sForCashless,         &sInvoicesFor,          &sYear,
    &sAdvancePayment,   &sByProxy,             &sByContract,           &sWaybillPrefix,
    &sInvoicePrefix,    &sServiceCompensation, &sServiceWriteOffs,     &sServiceWriteOffsShort,
    &sCancelledServiceWriteOffs, &sCancelledServiceWriteOffsShort, &sCompletedRefills,
};

// The unit's initialisation and finalisation, run when the module is loaded and unloaded.
struct TServiceConstsUnit {
    TServiceConstsUnit() {
        for (std::string* s : kConsts) TranslateAplText(*s);
    }
    ~TServiceConstsUnit() {
        for (std::string* s : kConsts) s->clear();
    }
} ServiceConstsUnit;

}  // namespace
