// Tests of the runtime's QUEUE: positions, errors, sorting, deleting.
#include "runtime/queue.h"

#include "runtime/decimal.h"
#include "runtime/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// One entry as the tests store it. It is an aggregate filled by position, so the order of the
// fields is part of its use: {"new", 1, 5} means login, number, amount.
struct Row {
    std::string Login;
    int TrNo = 0;
    double Amount = 0;
};

// Flattens the queue, in its present order, into tuples that compare with == in one expectation.
// The tuple starts with the two sort fields and ends with the login, the reverse of Row's layout,
// so expected lists read {1, 7, "f"}.
std::vector<std::tuple<int, double, std::string>> contents(const rt::Queue<Row>& q) {
    std::vector<std::tuple<int, double, std::string>> out;
    for (const Row& r : q) out.emplace_back(r.TrNo, r.Amount, r.Login);
    return out;
}

class QueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Insertion order matters: ties must keep it after a stable sort.
        for (auto [trno, amount, login] : std::vector<std::tuple<int, double, std::string>>{
                 {2, 10, "a"}, {1, 5, "b"}, {2, 30, "c"}, {1, 5, "d"}, {2, 10, "e"}, {1, 7, "f"}}) {
            // The tuples above put the login last and Row puts it first, so the names are
            // reordered here. After the loop the entries a to f stand at positions 1 to 6.
            q.buffer() = {login, trno, amount};
            q.add();
        }
    }
    rt::Queue<Row> q;
};

TEST_F(QueueTest, AddAppendsTheBufferAndMakesItCurrent) {
    EXPECT_EQ(q.records(), 6u);
    EXPECT_EQ(q.pointer(), 6u);
    q.buffer().Login = "changed after add";
    EXPECT_EQ(q.at(6).Login, "f") << "the queue holds a copy";
    q.buffer().Login = "first";
    // Inserting at 1 shifts the rest back by one, so "a" moves from position 1 to 2 and the queue
    // has 7 entries.
    q.add(1);
    EXPECT_EQ(q.pointer(), 1u);
    EXPECT_EQ(q.at(1).Login, "first");
    EXPECT_EQ(q.at(2).Login, "a");
    // Position 100 lies far past the 7 entries; the entry is appended as number 8 and no gap or
    // error results.
    q.add(100);
    EXPECT_EQ(q.pointer(), 8u);
}

TEST_F(QueueTest, SortByTwoFieldsIsStable) {
    // A bare member pointer sorts ascending. Within TrNo 1 the larger amount comes first, and the
    // ties b/d and a/e keep the order SetUp added them in.
    q.sort(&Row::TrNo, rt::desc(&Row::Amount));
    EXPECT_EQ(contents(q),
              (std::vector<std::tuple<int, double, std::string>>{
                  {1, 7, "f"}, {1, 5, "b"}, {1, 5, "d"}, {2, 30, "c"}, {2, 10, "a"}, {2, 10, "e"}}));
    // Sorting moves entries about, so no entry is current afterwards; position 0 stands for that.
    EXPECT_EQ(q.pointer(), 0u);

    // The login as third key settles the ties, so this result does not depend on the order left by
    // the sort before it: d now precedes b, and e precedes a.
    q.sort(rt::desc(&Row::TrNo), rt::asc(&Row::Amount), rt::desc(&Row::Login));
    EXPECT_EQ(contents(q),
              (std::vector<std::tuple<int, double, std::string>>{
                  {2, 10, "e"}, {2, 10, "a"}, {2, 30, "c"}, {1, 5, "d"}, {1, 5, "b"}, {1, 7, "f"}}));

    // A projection as key: the login's last character, descending.
    q.sort(rt::desc([](const Row& r) { return r.Login.back(); }));
    EXPECT_EQ(q.at(1).Login, "f");
    EXPECT_EQ(q.at(6).Login, "a");
}

TEST_F(QueueTest, GetOutOfRangeFailsAndKeepsBufferAndPointer) {
    ASSERT_TRUE(q.get(3));
    EXPECT_EQ(q.buffer().Login, "c");
    EXPECT_EQ(q.error(), rt::QueueError::None);
    // Positions run from 1 to 6, so 0 and 7 are the nearest misses. The last value is the largest
    // size_t, which would wrap to 0 if a range check added one to it.
    for (size_t pos : {size_t{0}, size_t{7}, size_t{1000}, static_cast<size_t>(-1)}) {
        SCOPED_TRACE(pos);
        EXPECT_FALSE(q.get(pos));
        EXPECT_EQ(q.error(), rt::QueueError::NotFound);
        EXPECT_EQ(q.buffer().Login, "c");
        EXPECT_EQ(q.pointer(), 3u);
    }
    EXPECT_TRUE(q.get(6));
    EXPECT_EQ(q.error(), rt::QueueError::None) << "a good call clears the error";
    // Unlike get, at() reports a bad position by throwing instead of by a return value and
    // error().
    EXPECT_THROW(q.at(0), std::out_of_range);
    EXPECT_THROW(q.at(7), std::out_of_range);
}

TEST_F(QueueTest, PutWritesBackTheCurrentEntryOnly) {
    // The get both fills the buffer and makes entry 2 current; put has no position of its own and
    // writes to that entry.
    ASSERT_TRUE(q.get(2));
    q.buffer().Amount = 99;
    ASSERT_TRUE(q.put());
    EXPECT_EQ(q.at(2).Amount, 99);
    EXPECT_EQ(q.at(1).Amount, 10);

    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_EQ(q.buffer().Amount, 99) << "FREE leaves the buffer";
    // With the queue emptied there is no current entry to write to, though the buffer still holds
    // one's data.
    EXPECT_FALSE(q.put());
    EXPECT_EQ(q.error(), rt::QueueError::NotFound);
    EXPECT_FALSE(q.remove());
}

TEST_F(QueueTest, DeleteWhileIteratingByPosition) {
    // Forward: after a delete the next entry has moved into this position.
    for (size_t i = 1; i <= q.records(); ++i) {
        ASSERT_TRUE(q.get(i));
        if (q.buffer().TrNo == 1) {
            ASSERT_TRUE(q.remove());
            EXPECT_EQ(q.pointer(), 0u);
            EXPECT_FALSE(q.put()) << "no current entry after a delete";
            // Cancels the loop's ++i. When b goes from position 2, c takes its place, and position
            // 2 must be read again or c would be skipped.
            --i;
        }
    }
    EXPECT_EQ(contents(q),
              (std::vector<std::tuple<int, double, std::string>>{{2, 10, "a"}, {2, 30, "c"}, {2, 10, "e"}}));

    // Backward needs no adjustment.
    for (size_t i = q.records(); i >= 1; --i) {
        // A delete shifts just the entries behind it, and those were visited already. Here e goes
        // from 3, c stays at 2, a goes from 1.
        ASSERT_TRUE(q.get(i));
        if (q.buffer().Amount == 10) q.remove();
    }
    EXPECT_EQ(contents(q), (std::vector<std::tuple<int, double, std::string>>{{2, 30, "c"}}));
}

TEST_F(QueueTest, RemoveIfDropsMatchingEntries) {
    EXPECT_EQ(q.remove_if([](const Row& r) { return r.Amount == 5; }), 2u);
    EXPECT_EQ(q.records(), 4u);
    EXPECT_EQ(q.remove_if([](const Row&) { return false; }), 0u);
}

TEST_F(QueueTest, AddSortedInsertsAfterEqualKeys) {
    q.sort(&Row::TrNo, &Row::Amount);
    q.buffer() = {"new", 1, 5};
    // The keys match those of the sort above, which left b, d, f, a, e, c. The new (1, 5) goes
    // behind b and d, which have equal keys, to position 3.
    q.add_sorted(&Row::TrNo, &Row::Amount);
    EXPECT_EQ(q.pointer(), 3u);
    EXPECT_EQ(q.at(2).Login, "d");
    EXPECT_EQ(q.at(3).Login, "new");

    q.buffer() = {"last", 9, 0};
    q.add_sorted(&Row::TrNo, &Row::Amount);
    EXPECT_EQ(q.pointer(), 8u);

    rt::Queue<Row> empty;
    empty.buffer().Login = "only";
    empty.add_sorted(rt::desc(&Row::Login));
    EXPECT_EQ(empty.records(), 1u);
    EXPECT_EQ(empty.pointer(), 1u);
}

TEST_F(QueueTest, GetByFindsTheFirstEntryWithTheBuffersKeys) {
    // The buffer supplies the values to look for. Login is not among the keys passed, so it plays
    // no part; on success the whole buffer is overwritten by the entry found.
    q.buffer() = {"", 1, 5};
    ASSERT_TRUE(q.get_by(&Row::TrNo, &Row::Amount));
    EXPECT_EQ(q.pointer(), 2u);
    EXPECT_EQ(q.buffer().Login, "b");

    // TrNo 2 and amount 5 both occur, but not in one entry, so the search fails and the pointer
    // stays where the last hit put it.
    q.buffer() = {"", 2, 5};
    EXPECT_FALSE(q.get_by(&Row::TrNo, &Row::Amount));
    EXPECT_EQ(q.error(), rt::QueueError::NotFound);
    EXPECT_EQ(q.pointer(), 2u);

    ASSERT_TRUE(q.get_if([](const Row& r) { return r.Amount > 20; }));
    EXPECT_EQ(q.buffer().Login, "c");
}

// The procedures' queues hold the runtime's field types.
struct UserRow {
    rt::STRING<40> FirstName;
    rt::CSTRING<13> Login;
    rt::DECIMAL<15, 2> Amount;
};

TEST(QueueOfFields, KeysCompareTheWayTheFieldsDo) {
    rt::Queue<UserRow> q;
    for (auto [login, amount] : std::vector<std::pair<const char*, const char*>>{
             {"SUPERVISOR", "10.5"}, {"ADMIN", "2"}, {"admin", "10.50"}, {"ADMIN  ", "-1"}}) {
        q.buffer().Login = login;
        // parse gives an optional, dereferenced unchecked because the texts above are all
        // well-formed numbers. The field then keeps two decimals, so 10.5 and 10.50 are stored
        // alike.
        q.buffer().Amount = *rt::Decimal::parse(amount);
        q.add();
    }
    q.sort(rt::desc(&UserRow::Amount), &UserRow::Login);
    EXPECT_EQ(q.at(1).Login, "SUPERVISOR") << "10.5 and 10.50 are equal; the login decides";
    // Capitals sort before small letters, which puts SUPERVISOR ahead of admin at the equal
    // amount.
    EXPECT_EQ(q.at(2).Login, "admin");
    EXPECT_EQ(q.at(4).Amount.to_string(), "-1.00");

    q.buffer().Login = "ADMIN";
    ASSERT_TRUE(q.get_by(&UserRow::Login));
    EXPECT_EQ(q.buffer().Amount.to_string(), "2.00");
    q.buffer().Login = "ADMIN     ";  // trailing blanks do not count, case does
    q.buffer().Amount = -1;
    // The first ADMIN, at position 3, has amount 2.00 and fails the second key, so the search goes
    // on to position 4.
    ASSERT_TRUE(q.get_by(&UserRow::Login, &UserRow::Amount));
    EXPECT_EQ(q.pointer(), 4u);
    q.buffer().Login = "Admin";
    EXPECT_FALSE(q.get_by(&UserRow::Login));
}

}  // namespace
