#pragma once
// Translation of the texts of a tree of components with a translation supplied by the caller.
// TLang collects the components of a root into items; each item carries an adapter, chosen by the
// component's class, that knows where that kind of component keeps its texts (caption, hint, text,
// list items, memo lines, a field's display label). Applying the collection sends every text through
// the pipeline of uLangPipeline, part by part, to the OnTranslate event.
//
// Control adapters put themselves in front of the control's window procedure while they live, so
// that the texts a control is given while its item is applied are translated on their way in.

#include "ComUnits/Lang/uLangPipeline.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TLang;
class TLangItem;
class TComponentExt;

// Collect flags.
enum TLangCollectFlag {
    lcfOwned,     // walk the components the component owns
    lcfContents,  // walk its contents (children, menu items, actions, fields)
    lcfNotRoot,   // collect below the component but not the component itself (root only)
};
using TLangCollectFlags = TSet<TLangCollectFlag>;

using TLangTranslateEvent = std::function<void(TLang* Sender, TLangItem* Item, std::string& Text)>;
using TLangFilterEvent = std::function<void(TComponent* Component, bool& Skip, TLangCollectFlags& Flags)>;
using TLangChangeEvent = std::function<void(TLang* Sender, TLangItem* Item)>;

// The design texts of translated components, kept by their owner across translation passes: a
// text that still reads as the translation last given to it is translated again from the design
// text it came from, so that a second pass gives the same result as the first.
class TLangTextMemory {
public:
    // The text to translate for the slot: the recorded design text when Current is the result
    // last given to the slot, else Current itself (recorded as the slot's design text).
    std::string Source(const TComponent* Component, const std::string& Slot, const std::string& Current);
    void Result(const TComponent* Component, const std::string& Slot, const std::string& Translated);
    // Forgets everything about the component (it is being freed).
    void Forget(const TComponent* Component);
    bool Empty() const { return FEntries.empty(); }

private:
    struct TEntry {
        std::string ClassName;
        std::string Name;
        std::string Design;
        std::string Result;
    };
    std::map<std::pair<const TComponent*, std::string>, TEntry> FEntries;
};

// The adapter class of a component: its name, the class test of its row, whether it takes a given
// component, and its factory.
struct TComponentExtClass {
    const char* Name;
    bool (*Matches)(const TComponent* Component);
    bool (*CanHandle)(const TComponent* Component);
    std::unique_ptr<TComponentExt> (*Create)(TComponent* Component);
};

class TLangItem : public TCollectionItem {
    VCL_CLASS(TLangItem)
    // Joins the collection, creates the adapter of the component's class and sets the text flags.
    TLangItem(TLang* ACollection, TComponent* AComponent);
    ~TLangItem() override;

    // The adapter class of the table for the component, or nullptr.
    static const TComponentExtClass* GetExtClass(const TComponent* Component);

    TLang* Lang() const;
    TComponentExt* Ext() const { return FExt.get(); }
    TComponent* Component() const;
    TLangTextFlags TextFlags() const { return FTextFlags; }
    // Runs one text of the slot through the pipeline (each part through OnTranslate).
    void TranslateText(std::string& Text, const std::string& Slot);

private:
    std::unique_ptr<TComponentExt> FExt;
    TLangTextFlags FTextFlags;
};

class TLang : public TCollection {
    VCL_CLASS(TLang)
    TLang();
    ~TLang() override;

    TLangTranslateEvent OnTranslate;
    TLangFilterEvent OnFilter;
    TLangChangeEvent OnChange;
    bool AllowDuplicates = false;
    // Design texts across passes (not owned; may be nullptr).
    TLangTextMemory* Memory = nullptr;

    // Walks Root by the flags and adds its items (children before their owners); components in
    // the exclusion list, or skipped by OnFilter, are left out with everything below them. Returns
    // the last item added, or nullptr.
    TLangItem* Collect(TComponent* Root, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags Flags);
    // The component's item; nullptr when duplicates are not allowed and it has one already, or when
    // no adapter takes it.
    TLangItem* Add(TComponent* Component);
    int IndexOfComponent(const TComponent* Component) const;
    TLangItem* Items(int Index) const { return static_cast<TLangItem*>(TCollection::Items(Index)); }
    // Applies every item in collection order.
    void Translate();

private:
    std::map<const TComponent*, bool> FAccepted;  // decisions of the current Collect
    bool Accepted(TComponent* Component, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags& Flags);
    bool ContainerAccepted(TComponent* Container, const std::vector<TComponent*>* ExclusionList);
    void Walk(TComponent* C, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags Flags, TLangItem*& Last);
};

// --- adapters -------------------------------------------------------------------------------------

class TComponentExt : public TObject {
public:
    explicit TComponentExt(TComponent* AComponent);
    ~TComponentExt() override;
    TComponentExt(const TComponentExt&) = delete;
    TComponentExt& operator=(const TComponentExt&) = delete;

    // The class has a published Hint, Caption or Text.
    static bool CanHandle(const TComponent* Component);
    // The component is not nil and is this adapter's component.
    bool IsFor(const TComponent* Component) const { return Component != nullptr && Component == FComponent; }
    TComponent* Component() const { return FComponent; }
    int Tag() const { return FTag; }
    bool HasHint() const { return FHasHint; }
    bool HasCaption() const { return FHasCaption; }
    bool HasTextProp() const { return FHasText; }
    bool Bypass() const { return FBypass; }

    virtual std::string GetText() const { return std::string(); }
    // Runs once the adapter is fully built (control adapters settle their hook here).
    virtual void AfterCreate() {}
    // Writes the translated texts back.
    virtual void Apply() = 0;
    // Applies with the bypass cleared, then raises the applied event; bypass is set again also
    // after a failure.
    void Run();

    std::function<void(std::string& Text, const std::string& Slot)> OnTranslate;
    std::function<void()> OnApplied;

protected:
    void DoTranslate(std::string& Text, const std::string& Slot);
    // The component was freed while the adapter lives.
    virtual void ComponentGone() {}

private:
    class TWatch;
    TComponent* FComponent = nullptr;
    int FTag = 0;
    bool FHasHint = false, FHasCaption = false, FHasText = false;
    bool FBypass = true;
    std::unique_ptr<TWatch> FWatch;
};

// Adapters of controls: in front of the control's window procedure while they live.
class TConrolExt : public TComponentExt {
public:
    explicit TConrolExt(TComponent* AComponent);
    ~TConrolExt() override;
    TControl* Control() const;
    void Apply() override;

protected:
    virtual void WndProc(TMessage& Message);
    void CallOld(TMessage& Message);
    // Takes the hook away again (the previous procedure is the control's once more).
    void Unhook();
    bool Hooked() const { return FHooked; }
    void ComponentGone() override { FHooked = false; }

private:
    TWndMethod FOldWndProc;
    bool FHooked = false;
};

class TConrolTxtExt : public TConrolExt {
public:
    explicit TConrolTxtExt(TComponent* AComponent);
    // The class has a published Caption or Text (memos: Lines).
    virtual bool HasText() const;
    std::string GetText() const override;
    void Apply() override;
    // Removes the hook at once for Tag $7FFFFFFF and for classes without text.
    void AfterCreate() override;
    static bool CanHandleText(const TComponent* Component);

protected:
    void WndProc(TMessage& Message) override;
};

class TCustomEditExt : public TConrolTxtExt {
public:
    explicit TCustomEditExt(TComponent* AComponent) : TConrolTxtExt(AComponent) {}
};

class TCustomMemoExt : public TCustomEditExt {
public:
    explicit TCustomMemoExt(TComponent* AComponent) : TCustomEditExt(AComponent) {}
    bool HasText() const override;
};

class TCustomComboBoxExt : public TCustomEditExt {
public:
    explicit TCustomComboBoxExt(TComponent* AComponent) : TCustomEditExt(AComponent) {}
    void Apply() override;

protected:
    void WndProc(TMessage& Message) override;
};

class TCustomListBoxExt : public TConrolExt {
public:
    explicit TCustomListBoxExt(TComponent* AComponent) : TConrolExt(AComponent) {}
    void Apply() override;

protected:
    void WndProc(TMessage& Message) override;
};

class TCustomLabelExt : public TConrolTxtExt {
public:
    explicit TCustomLabelExt(TComponent* AComponent) : TConrolTxtExt(AComponent) {}
};

class TButtonControlExt : public TConrolTxtExt {
public:
    explicit TButtonControlExt(TComponent* AComponent) : TConrolTxtExt(AComponent) {}
};

class TFieldExt : public TComponentExt {
public:
    explicit TFieldExt(TComponent* AComponent) : TComponentExt(AComponent) {}
    std::string GetText() const override;
    void Apply() override;
};

class TMenuItemExt : public TComponentExt {
public:
    explicit TMenuItemExt(TComponent* AComponent) : TComponentExt(AComponent) {}
    std::string GetText() const override;
    void Apply() override;
};

class TCustomActionExt : public TComponentExt {
public:
    explicit TCustomActionExt(TComponent* AComponent) : TComponentExt(AComponent) {}
    std::string GetText() const override;
    void Apply() override;
};

class TCustomcxCheckBoxExt : public TComponentExt {
public:
    explicit TCustomcxCheckBoxExt(TComponent* AComponent) : TComponentExt(AComponent) {}
    std::string GetText() const override;
    void Apply() override;
};

// The Tag that keeps a control's caption or text untranslated.
inline constexpr int kLangKeepTextTag = 0x7FFFFFFF;
