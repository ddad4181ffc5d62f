// Random edits, sorts, filters and moves on a client data set, checked after every step against a
// plain reference model of the records, their order and the current record.

#include "DataSetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace {

// One record of the model; K is empty for null. Pos is set on the copies that get compared, in
// Visible and Settle, and means nothing in the records stored in Physical.
struct TRec {
    int Id;
    std::optional<int> K;
    std::string S;
    int Pos = 0;  // place in insertion order, refreshed before sorting
};

// Holds the raw records and works out the visible view from scratch on each question, so no cached
// order can go stale. Index and Filter are also subscripts into the test's indexes and filters
// arrays, which must keep the same order. Current holds an Id because positions shift; it is empty
// when nothing is visible.
class TModel {
public:
    std::vector<TRec> Physical;  // insertion order
    int Index = 0;               // 0 none, 1 "K", 2 "S;K"
    int Filter = 0;              // 0 none, 1 "K>3", 2 "K<>2"
    std::optional<int> Current;  // the current record's Id

    // A null K fails both filters, K<>2 included, because a comparison with null does not count as
    // true.
    bool Passes(const TRec& r) const {
        if (Filter == 1) return r.K && *r.K > 3;
        if (Filter == 2) return r.K && *r.K != 2;
        return true;
    }
    // Gives -1 for an unknown id. Callers that use the result as a subscript pass ids known to be
    // present.
    int PhysicalPos(int id) const {
        for (size_t i = 0; i < Physical.size(); ++i)
            if (Physical[i].Id == id) return static_cast<int>(i);
        return -1;
    }
    // Strict order of the index, ties by insertion order.
    bool Before(const TRec& a, const TRec& b) const {
        auto cmpK = [](const std::optional<int>& x, const std::optional<int>& y) {
            // Null comes before values, and two nulls are equal.
            if (!x || !y) return (!x && y) ? -1 : ((x && !y) ? 1 : 0);
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
        };
        int c = 0;
        if (Index == 1) c = cmpK(a.K, b.K);
        if (Index == 2) {
            c = a.S < b.S ? -1 : (a.S > b.S ? 1 : 0);
            if (c == 0) c = cmpK(a.K, b.K);
        }
        if (c != 0) return c < 0;
        // Positions are unique, so no two records compare as equal. That makes the order total,
        // and plain std::sort is enough in Visible.
        return a.Pos < b.Pos;
    }
    std::vector<TRec> Visible() const {
        std::vector<TRec> v;
        for (size_t i = 0; i < Physical.size(); ++i)
            if (Passes(Physical[i])) {
                v.push_back(Physical[i]);
                // Must be set before the sort, since Before reads it to break ties.
                v.back().Pos = static_cast<int>(i);
            }
        std::sort(v.begin(), v.end(), [this](const TRec& a, const TRec& b) { return Before(a, b); });
        return v;
    }
    std::vector<int> VisibleIds() const {
        std::vector<int> out;
        for (const TRec& r : Visible()) out.push_back(r.Id);
        return out;
    }
    // Zero-based place in the view, or -1 when hidden or gone; RecNo is this plus one.
    int VisiblePos(int id) const {
        auto v = VisibleIds();
        auto it = std::find(v.begin(), v.end(), id);
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    }
    // After a post: the record itself when visible, else the visible record now at its place.
    void Settle(int id) {
        if (VisiblePos(id) >= 0) {
            Current = id;
            return;
        }
        TRec r = Physical[static_cast<size_t>(PhysicalPos(id))];
        // The record is hidden, so Visible has not set its Pos. Before needs it to find where the
        // record would have stood.
        r.Pos = PhysicalPos(id);
        auto v = Visible();
        if (v.empty()) {
            Current.reset();
            return;
        }
        // Example: with K>3 and no index, setting K to 1 on id 2 between visible ids 1 and 3 hides
        // it. Id 3 is the first to sort after it and becomes current.
        for (const TRec& x : v)
            if (Before(r, x)) {
                Current = x.Id;
                return;
            }
        Current = v.back().Id;
    }
    void First() {
        auto v = VisibleIds();
        if (v.empty()) Current.reset();
        else Current = v.front();
    }
};

// Walking moves the cursor, so the position is saved and restored; otherwise the next random step
// would start from another record than the model's. An empty set has no position to restore.
std::vector<int> DataSetIds(TClientDataSet& ds) {
    TBookmark b = ds.GetBookmark();
    std::vector<int> out;
    ds.First();
    while (!ds.Eof()) {
        out.push_back(ds.FieldByName("ID")->AsInteger());
        ds.Next();
    }
    if (ds.BookmarkValid(b)) ds.GotoBookmark(b);
    return out;
}

}  // namespace

// Applies each random operation to both the data set and the model, then compares count, current
// record and record number.
TEST(DataSetModelTest, RandomOperationsAgreeWithTheModel) {
    // The fixed seed makes a failing step number repeatable. Adding or moving a call to pick
    // changes the whole sequence after it.
    std::mt19937 rng(20240201);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto ds = MakeDataSet({{"ID", ftInteger}, {"K", ftInteger}, {"S", ftString, 5}});
    TModel m;
    int nextId = 1;
    const char* indexes[] = {"", "K", "S;K"};
    const char* filters[] = {"", "K>3", "K<>2"};
    // Null one time in eight, otherwise 0 to 6, so each filter has records to keep and to drop.
    auto randomK = [&]() -> std::optional<int> {
        if (pick(8) == 0) return std::nullopt;
        return pick(7);
    };
    auto put = [&](const TRec& r) {
        ds->FieldByName("ID")->SetAsInteger(r.Id);
        if (r.K) ds->FieldByName("K")->SetAsInteger(*r.K);
        else ds->FieldByName("K")->Clear();
        ds->FieldByName("S")->SetAsString(r.S);
    };
    for (int step = 0; step < 3000; ++step) {
        // Operations 0 and 1 both append and 9 and 10 both locate. Appends thus outnumber deletes,
        // and the set tends to grow.
        int op = pick(11);
        std::string what;
        switch (op) {
            case 0:
            case 1: {  // append
                // Braced initialisation evaluates left to right, which keeps the random draws in a
                // fixed order. S is one of four letters, so ties in the S;K index are frequent.
                TRec r{nextId++, randomK(), std::string(1, static_cast<char>('a' + pick(4)))};
                what = "append " + std::to_string(r.Id);
                ds->Append();
                put(r);
                ds->Post();
                m.Physical.push_back(r);
                m.Settle(r.Id);
                break;
            }
            case 2: {  // insert before the current record (insertion order only without an index)
                TRec r{nextId++, randomK(), std::string(1, static_cast<char>('a' + pick(4)))};
                what = "insert " + std::to_string(r.Id);
                ds->Insert();
                put(r);
                ds->Post();
                // Current still names the record the cursor was on before Insert. With an index,
                // or with nothing visible, the new record goes to the end.
                int at = (m.Index == 0 && m.Current) ? m.PhysicalPos(*m.Current) : -1;
                if (at < 0) m.Physical.push_back(r);
                else m.Physical.insert(m.Physical.begin() + at, r);
                m.Settle(r.Id);
                break;
            }
            case 3: {  // edit the key of the current record
                if (!m.Current) break;
                std::optional<int> k = randomK();
                what = "edit " + std::to_string(*m.Current);
                ds->Edit();
                if (k) ds->FieldByName("K")->SetAsInteger(*k);
                else ds->FieldByName("K")->Clear();
                ds->Post();
                m.Physical[static_cast<size_t>(m.PhysicalPos(*m.Current))].K = k;
                // The new K may fail the filter, in which case another record becomes current.
                m.Settle(*m.Current);
                break;
            }
            case 4: {  // delete the current record
                if (!m.Current) break;
                what = "delete " + std::to_string(*m.Current);
                // Taken before the erase, after which the id can no longer be found.
                int pos = m.VisiblePos(*m.Current);
                ds->Delete();
                m.Physical.erase(m.Physical.begin() + m.PhysicalPos(*m.Current));
                auto v = m.VisibleIds();
                // The following record slides into the freed place. Deleting the last of five, at
                // place 4, leaves four, and the smaller of 4 and 3 selects the new last one.
                if (v.empty()) m.Current.reset();
                else m.Current = v[static_cast<size_t>(std::min<int>(pos, static_cast<int>(v.size()) - 1))];
                break;
            }
            case 5: {
                m.Index = pick(3);
                what = std::string("index ") + indexes[m.Index];
                // Changing the index keeps the current record, so the model's Current is left
                // alone.
                ds->SetIndexFieldNames(indexes[m.Index]);
                break;
            }
            case 6: {
                // Read before the filter is changed: going from no filter to no filter leaves the
                // cursor where it is.
                bool was = ds->Filtered();
                m.Filter = pick(3);
                what = std::string("filter ") + filters[m.Filter];
                ds->SetFilter(filters[m.Filter]);
                ds->SetFiltered(m.Filter != 0);
                if (was || m.Filter != 0) m.First();  // a filter change goes to the first record
                break;
            }
            case 7: {  // moves
                auto v = m.VisibleIds();
                int how = pick(4);
                what = "move " + std::to_string(how);
                if (how == 0) {
                    ds->First();
                    m.First();
                } else if (how == 1) {
                    ds->Last();
                    if (!v.empty()) m.Current = v.back();
                } else if (how == 2 && m.Current) {
                    ds->Next();
                    int p = m.VisiblePos(*m.Current);
                    // At the last record Next stays there, so Current does not change.
                    if (p + 1 < static_cast<int>(v.size())) m.Current = v[static_cast<size_t>(p + 1)];
                } else if (how == 3 && m.Current) {
                    ds->Prior();
                    int p = m.VisiblePos(*m.Current);
                    if (p > 0) m.Current = v[static_cast<size_t>(p - 1)];
                }
                break;
            }
            case 8: {
                auto v = m.VisibleIds();
                if (v.empty()) break;
                int n = pick(static_cast<int>(v.size())) + 1;
                what = "recno " + std::to_string(n);
                ds->SetRecNo(n);
                m.Current = v[static_cast<size_t>(n - 1)];
                break;
            }
            default: {  // locate by id, present or not
                // Ranges from 1 to nextId, which includes deleted ids and one not handed out yet,
                // so misses occur too.
                int id = 1 + pick(nextId);
                what = "locate " + std::to_string(id);
                // A hit is taken over as it is and verified by the checks after the switch. A miss
                // is right only if the model does not show the record, whether deleted or filtered
                // out.
                if (ds->Locate("ID", id)) m.Current = id;
                else EXPECT_LT(m.VisiblePos(id), 0) << "step " << step;
                break;
            }
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        // Fatal checks from here on, because after one difference the later steps would compare
        // unrelated states.
        ASSERT_EQ(ds->RecordCount(), static_cast<int>(m.VisibleIds().size()));
        if (m.Current) {
            ASSERT_EQ(ds->FieldByName("ID")->AsInteger(), *m.Current);
            ASSERT_EQ(ds->RecNo(), m.VisiblePos(*m.Current) + 1);
        } else {
            ASSERT_TRUE(ds->IsEmpty());
        }
        // The full walk moves the cursor, so it runs on one step in seven and the steps between
        // test an undisturbed position.
        if (step % 7 == 0) {
            ASSERT_EQ(DataSetIds(*ds), m.VisibleIds());
        }
    }
}
