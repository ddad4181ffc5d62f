#pragma once
// String lists and object lists of the run time.

#include "rtl/SysUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

// A list of texts with optional objects, sorting and name=value access.
class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(const TStringList& other);
    TStringList& operator=(const TStringList& other);
    ~TStringList() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& operator[](int index) const { return Get(index); }
    const std::string& Get(int index) const;  // EStringListError "List index out of bounds (n)"
    void Put(int index, const std::string& s);
    TObject* Objects(int index) const;
    void SetObject(int index, TObject* obj);

    int Add(const std::string& s);
    int AddObject(const std::string& s, TObject* obj);
    void Insert(int index, const std::string& s);
    void InsertObject(int index, const std::string& s, TObject* obj);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOf(std::string_view s) const;
    int IndexOfObject(const TObject* obj) const;
    // Binary search in a sorted list; index is where s is or would be inserted.
    bool Find(std::string_view s, int& index) const;
    void Sort();
    void CustomSort(const TStringListSortCompare& compare);
    void Assign(const TStringList& other);
    void AddStrings(const TStringList& other);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool Equals(const TStringList& other) const;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool v);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates d) { FDuplicates = d; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool v);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool v) { FOwnsObjects = v; }

    // name=value access
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, const std::string& value);  // empty value deletes
    int IndexOfName(std::string_view name) const;
    char NameValueSeparator = '=';

    // Lines joined by LF; setting splits on CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    // Entries separated by commas or blanks, quoted when they hold blanks, commas or quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;  // when false, blanks also delimit
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);

    void LoadFromFile(const std::string& path);  // EFOpenError when it cannot be read
    void SaveToFile(const std::string& path) const;

    std::vector<std::string> ToVector() const;
    std::function<void(TStringList&)> OnChange;

private:
    struct Item {
        std::string S;
        TObject* Obj = nullptr;
    };
    std::vector<Item> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    int FUpdateCount = 0;

    int CompareStrings(std::string_view a, std::string_view b) const;
    void CheckIndex(int index) const;
    void Changed();
    void FreeObject(int index);
};

using TStrings = TStringList;
