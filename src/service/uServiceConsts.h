#pragma once
// Texts of the service that are handed to the translation once when the module loads, so that the
// language module knows them. Emptied when the module unloads.

#include <string>

extern std::string sForCash;
extern std::string sForCashless;
extern std::string sInvoicesFor;
extern std::string sYear;
extern std::string sAdvancePayment;
extern std::string sByProxy;
extern std::string sByContract;
extern std::string sWaybillPrefix;
extern std::string sInvoicePrefix;
extern std::string sServiceCompensation;
extern std::string sServiceWriteOffs;
extern std::string sServiceWriteOffsShort;
extern std::string sCancelledServiceWriteOffs;
extern std::string sCancelledServiceWriteOffsShort;
extern std::string sCompletedRefills;
