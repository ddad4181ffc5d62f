#pragma once
// The SQL-filter button of a data form's grid: while the grid's Oracle query carries a filter, a
// small button at the grid's bottom right shows it and runs the form's filter action. And the
// module's queue of reports prepared for e-mail.

#include "ComUnits/DBGridInterface.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"

#include <memory>
#include <string>
#include <vector>

class TDBGridOfQuery : public TObject {
public:
    // AOwner is the form (its action "pFilter" is the filter action). Fails the assertions
    // "constructor TDBGridOfQuery.Create: AOwner = nil" and "... Grig = nil".
    TDBGridOfQuery(TCustomForm* AOwner, IDBGrid* AGrid);
    ~TDBGridOfQuery() override;
    TDBGridOfQuery(const TDBGridOfQuery&) = delete;
    TDBGridOfQuery& operator=(const TDBGridOfQuery&) = delete;

    TSpeedButton* Button() const { return FButton; }
    TDataSet* DataSet() const { return FDataSet; }
    IDBGrid* Grid() const { return FGrid; }
    // The data set is a TOraQuery with a filter text other than "" and "((1=1)aNd(1=1))".
    bool IsFiltered() const;
    void UpdateButton();
    void ClearButton();

private:
    class THolder;
    std::unique_ptr<THolder> FHolder;  // owns the button, watches the data set and the grid
    TCustomForm* FForm = nullptr;
    TDataSet* FDataSet = nullptr;
    IDBGrid* FGrid = nullptr;
    TSpeedButton* FButton = nullptr;
    TDataSetNotifyEvent FOldAfterOpen, FOldAfterClose;
    TDBGridDataSetChangeEvent FOldDataSetChange;

    void WatchDataSet(TDataSet* ADataSet);
    void ReleaseDataSet();
};

// --- the e-mail queue ------------------------------------------------------------------------------

// The module's queue of reports prepared for e-mail: a key (the recipient's address made a folder
// name; possibly empty) with the set of its prepared files. Keys are kept sorted and compared
// without case, each once; a key's files are a sorted set of distinct non-empty names. Beside each
// key the queue keeps the recipient's address as it was given, since a key need not be an address.
class TFilesForEMail : public TObject {
public:
    TFilesForEMail();
    ~TFilesForEMail() override;
    TFilesForEMail(const TFilesForEMail&) = delete;
    TFilesForEMail& operator=(const TFilesForEMail&) = delete;

    // Adds the key when it is new (with a file set holding FileName), else FileName to the key's
    // set; the key's position. Address is the recipient of a new key (an existing key keeps its own).
    int Add(const std::string& Key, const std::string& FileName, const std::string& Address = "");
    int Count() const;
    // The position of the key, -1 when it is not queued.
    int IndexOf(const std::string& Key) const;
    // EListError outside the positions.
    std::string GetName(int i) const;
    // The key's files as comma text (names with blanks, commas or quotes quoted).
    std::string GetFiles(int i) const;
    std::vector<std::string> GetFileList(int i) const;
    // The recipient's address as given for the key.
    std::string GetAddress(int i) const;
    // Removes the key with its files; False when i is no position.
    bool Delete(int i);
    void Clear();

private:
    class TEntry;
    TStringList FKeys;  // objects: the entries, owned
    TEntry* Entry(int i) const;
};

// The one queue of the module: it lives from the module's load to its unload and outlives every form.
TFilesForEMail& FilesForEMail();
