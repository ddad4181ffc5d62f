#pragma once
// Small helpers for data-set tests: client data sets built from a field list and filled from rows.

#include "vcl/DBClient.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <initializer_list>
#include <string>
#include <vector>

struct TFieldSpec {
    const char* Name;
    TFieldType Type;
    int Size = 0;
};

// A client data set named "DS" with the fields defined, created and opened; no owner.
inline TOwned<TClientDataSet> MakeDataSet(std::initializer_list<TFieldSpec> fields, const char* name = "DS") {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->SetName(name);
    for (const TFieldSpec& f : fields) ds->FieldDefs()->Add(f.Name, f.Type, f.Size);
    ds->CreateDataSet();
    return ds;
}

inline void AddRows(TDataSet& ds, const std::vector<std::vector<Variant>>& rows) {
    for (const auto& r : rows) ds.AppendRecord(r);
}

// The values of one field over the visible records, walking from the first to the end.
inline std::vector<std::string> Column(TDataSet& ds, const char* field) {
    std::vector<std::string> out;
    ds.First();
    while (!ds.Eof()) {
        out.push_back(ds.FieldByName(field)->AsString());
        ds.Next();
    }
    return out;
}

inline std::vector<std::string> Strings(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}
