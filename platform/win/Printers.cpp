/*
 * Keeps one process-wide list of printer names behind a mutex; reads hand out copies, so a
 * caller's list does not change when another thread replaces the shared one.
 */
#include "win/Printers.h"

#include "rtl/SysUtils.h"

#include <mutex>

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& List() {
    static std::vector<std::string> list{"Default"};
    return list;
}

}  // namespace

std::vector<std::string> Printers() {
    std::lock_guard<std::mutex> g(Lock());
    return List();
}

void SetPrinters(std::vector<std::string> Names) {
    std::lock_guard<std::mutex> g(Lock());
    List() = std::move(Names);
}

bool PrintersExists() {
    std::lock_guard<std::mutex> g(Lock());
    return !List().empty();
}

std::string PrinterName(int Index) {
    // The range check and the read share one lock, so a concurrent SetPrinters cannot shrink the
    // list between them.
    std::lock_guard<std::mutex> g(Lock());
    if (Index < 0 || static_cast<size_t>(Index) >= List().size())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return List()[static_cast<size_t>(Index)];
}
