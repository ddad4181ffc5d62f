/*
 * Loads a shared library and binds five of its functions by name to public pointers, which callers
 * then use directly. Load either binds them and records the handle, or throws and leaves the
 * object unloaded, so Loaded() also tells that the pointers are set. They become invalid when the
 * object is destroyed, because the destructor closes the library.
 */
#include "ServiceModule.h"

#include "win/Files.h"
#include "win/Program.h"

#include <dlfcn.h>
#include <stdexcept>

namespace {

template <class F>
F Resolve(void* handle, const std::string& fileName, const char* name) {
    dlerror();
    void* p = dlsym(handle, name);
    if (p == nullptr) throw std::runtime_error("the module " + fileName + " has no export " + name);
    return reinterpret_cast<F>(p);
}

}  // namespace

TServiceModule::~TServiceModule() {
    if (FHandle) dlclose(FHandle);
}

void TServiceModule::Load(const std::string& fileName) {
    // Once a module is loaded, another call does nothing, even with a different file name.
    if (FHandle) return;
    // An absolute path, so that dlopen never searches the library path for it.
    std::string path = ExpandFileName(fileName);
    if (!FileExists(path)) throw std::runtime_error("the module " + path + " does not exist");
    // RTLD_NOW makes an unresolved function fail here instead of at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load the module " + path + ": " + (why ? why : "unknown error"));
    }
    try {
        GetServiceList = Resolve<TGetServiceList>(handle, path, "GetServiceList");
        GetServiceAttribute = Resolve<TGetServiceAttribute>(handle, path, "GetServiceAttribute");
        GetAccessList = Resolve<TGetAccessList>(handle, path, "GetAccessList");
        GetReportList = Resolve<TGetReportList>(handle, path, "GetReportList");
        InitServiceForm = Resolve<TInitServiceForm>(handle, path, "InitServiceForm");
    } catch (...) {
        dlclose(handle);
        // If the third name is missing, two pointers are already set and would point into the
        // closed library.
        GetServiceList = nullptr;
        GetServiceAttribute = nullptr;
        GetAccessList = nullptr;
        GetReportList = nullptr;
        InitServiceForm = nullptr;
        throw;
    }
    FHandle = handle;
    FFileName = path;
}

std::string DefaultModulePath() { return ExtractFilePath(HostProgramFileName()) + "libQuillon.so"; }
