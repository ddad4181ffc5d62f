#pragma once
// The service module loaded at run time, with its five exported functions resolved by name.

#include "service/QuillonExports.h"

#include <string>

class TServiceModule {
public:
    TServiceModule() = default;
    ~TServiceModule();
    TServiceModule(const TServiceModule&) = delete;
    TServiceModule& operator=(const TServiceModule&) = delete;

    // Loads the library and resolves the exports; throws std::runtime_error naming the file and the
    // reason (not found, not loadable, an export missing).
    void Load(const std::string& fileName);
    bool Loaded() const { return FHandle != nullptr; }
    const std::string& FileName() const { return FFileName; }

    TGetServiceList GetServiceList = nullptr;
    TGetServiceAttribute GetServiceAttribute = nullptr;
    TGetAccessList GetAccessList = nullptr;
    TGetReportList GetReportList = nullptr;
    TInitServiceForm InitServiceForm = nullptr;

private:
    void* FHandle = nullptr;
    std::string FFileName;
};

// The module beside the console's executable.
std::string DefaultModulePath();
