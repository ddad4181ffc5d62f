#pragma once
// The client data set: an in-memory table defined by persistent fields or FieldDefs, with indexes,
// FindKey and maintained aggregates.

#include "vcl/DB.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TClientDataSet : public TDataSet {
    VCL_CLASS(TClientDataSet)
    explicit TClientDataSet(TComponent* AOwner);
    ~TClientDataSet() override;

    // Builds the record store from the persistent fields, or from FieldDefs when there are none,
    // empty, and opens the data set. IndexDefs, IndexName and IndexFieldNames are kept.
    void CreateDataSet();
    // Removes every record of the open data set.
    void EmptyDataSet();
    bool StoreDefs() const { return FStoreDefs; }
    void SetStoreDefs(bool Value) { FStoreDefs = Value; }

    // --- indexes ---
    // Ascending order over the index fields: numbers numerically, texts by code point (case counts),
    // dates chronologically, nulls first, equal keys in insertion order. Appended and edited records
    // take their place.
    TIndexDefs* IndexDefs() { return FIndexDefs.get(); }
    const std::string& IndexName() const { return FIndexName; }
    // "" goes back to insertion order; an unknown name raises EDatabaseError "Index 'X' not found".
    // Clears IndexFieldNames.
    void SetIndexName(const std::string& Value);
    const std::string& IndexFieldNames() const { return FIndexFieldNames; }
    // An ad-hoc ascending index ("F1;F2"); clears IndexName.
    void SetIndexFieldNames(const std::string& Value);
    int IndexFieldCount() const;
    TField* IndexFields(int Index) const;
    // Positions on the first record whose leading index fields equal the values (exact).
    // EDatabaseError without an active index.
    bool FindKey(const std::vector<Variant>& KeyValues);
    bool FindKey(std::initializer_list<Variant> KeyValues) { return FindKey(std::vector<Variant>(KeyValues)); }

    // --- aggregates ---
    bool AggregatesActive() const { return FAggregatesActive; }
    void SetAggregatesActive(bool Value) { FAggregatesActive = Value; }
    Variant GetAggregateValue(const TAggregateField* Field) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    std::vector<TField*> DetailLinkFields() const override;

private:
    std::unique_ptr<TIndexDefs> FIndexDefs;
    std::string FIndexName;
    std::string FIndexFieldNames;
    bool FStoreDefs = false;
    bool FAggregatesActive = false;
    bool FCreating = false;
    struct TAggregateCache;
    mutable std::unique_ptr<TAggregateCache> FAggregates;
    void ApplyIndex();
};
