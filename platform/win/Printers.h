#pragma once
// The system's printer list. Nothing is printed here: the list is what the host configures (its
// printer option); by default it holds one printer named "Default", the default printer.

#include <string>
#include <vector>

// The printers in the system's order.
std::vector<std::string> Printers();
// Replaces the list; an empty list means that there is no printer.
void SetPrinters(std::vector<std::string> Names);
bool PrintersExists();
// The name of printer Index (from 0); EListError "List index out of bounds (n)" outside the list.
std::string PrinterName(int Index);
