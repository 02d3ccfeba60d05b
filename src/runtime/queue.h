// The runtime's QUEUE: an in-memory list of records of one struct type with
// a record buffer and a current position. Used by procedures for their
// working lists (logins to offer, sort choices, users of the rights
// library) and by the list classes for their rows.
//
//   rt::Queue<LoginRow> q;
//   q.buffer().Login = "ADMIN";  q.add();            // ADD(Q)
//   q.sort(&LoginRow::Login);                        // SORT(Q, Q.Login)
//   q.sort(&Row::TrNo, rt::desc(&Row::Amount));      // SORT(Q, Q.TrNo, -Q.Amount)
//   for (size_t i = 1; i <= q.records(); ++i) { q.get(i); ... q.put(); }
//
// Positions are 1-based as in the runtime; 0 means "no current entry".
// Keys are member pointers or projections (anything std::invoke can apply to
// a record); rt::desc() turns one around. Fields compare with their own
// operator< (texts ignoring trailing blanks, decimals by value). A Queue is
// an ordinary object: it belongs to whoever holds it and is not locked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

template <class Key>
struct Descending {
    Key key;
};

template <class Key>
constexpr Descending<Key> desc(Key key) {
    return {key};
}

// Ascending is the default; asc() only makes a mixed key list read better.
template <class Key>
constexpr Key asc(Key key) {
    return key;
}

enum class QueueError {
    None,
    NotFound,  // no entry at that position, none matching, or no current entry
};

namespace detail {

template <class Rec, class Key>
int compare_key(const Key& key, const Rec& a, const Rec& b) {
    const auto& va = std::invoke(key, a);
    const auto& vb = std::invoke(key, b);
    if (va < vb) return -1;
    if (vb < va) return 1;
    return 0;
}

template <class Rec, class Key>
int compare_key(const Descending<Key>& key, const Rec& a, const Rec& b) {
    return -compare_key(key.key, a, b);
}

template <class Rec, class... Keys>
int compare_keys(const Rec& a, const Rec& b, const Keys&... keys) {
    int result = 0;
    ((result = result != 0 ? result : compare_key(keys, a, b)), ...);
    return result;
}

}  // namespace detail

template <class Rec>
class Queue {
  public:
    using value_type = Rec;
    using iterator = typename std::vector<Rec>::iterator;
    using const_iterator = typename std::vector<Rec>::const_iterator;

    // The record buffer: filled before add()/put(), filled by get().
    Rec& buffer() { return buffer_; }
    const Rec& buffer() const { return buffer_; }

    size_t records() const { return rows_.size(); }
    size_t pointer() const { return pointer_; }
    QueueError error() const { return error_; }

    // ADD(Q): appends a copy of the buffer; it becomes the current entry.
    void add() {
        rows_.push_back(buffer_);
        set_current(rows_.size());
    }

    // ADD(Q, pos): inserts the buffer at pos; past the end it is appended.
    void add(size_t pos) {
        pos = std::clamp<size_t>(pos, 1, rows_.size() + 1);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos - 1), buffer_);
        set_current(pos);
    }

    // ADD(Q, key ...): inserts the buffer in key order, after entries with
    // equal keys. The queue is expected to be in that order already.
    template <class... Keys>
    void add_sorted(const Keys&... keys) {
        static_assert(sizeof...(Keys) > 0, "add_sorted needs at least one key");
        add_sorted_by([&](const Rec& a, const Rec& b) { return detail::compare_keys(a, b, keys...) < 0; });
    }

    // As add_sorted, with a strict "less" over two records.
    template <class Less>
    void add_sorted_by(Less less) {
        auto at = std::upper_bound(rows_.begin(), rows_.end(), buffer_, less);
        size_t pos = static_cast<size_t>(at - rows_.begin()) + 1;
        rows_.insert(at, buffer_);
        set_current(pos);
    }

    // GET(Q, pos): copies the entry into the buffer. Out of range: false,
    // error() NotFound, buffer and pointer unchanged.
    bool get(size_t pos) {
        if (pos == 0 || pos > rows_.size()) return fail();
        buffer_ = rows_[pos - 1];
        set_current(pos);
        return true;
    }

    // GET(Q, Q.field ...): the first entry whose keys equal the buffer's.
    template <class... Keys>
    bool get_by(const Keys&... keys) {
        static_assert(sizeof...(Keys) > 0, "get_by needs at least one key");
        const Rec probe = buffer_;
        return get_if([&](const Rec& row) { return detail::compare_keys(row, probe, keys...) == 0; });
    }

    // The first entry for which pred(record) holds.
    template <class Pred>
    bool get_if(Pred pred) {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (pred(std::as_const(rows_[i]))) return get(i + 1);
        return fail();
    }

    // PUT(Q): writes the buffer back over the current entry.
    bool put() {
        if (pointer_ == 0 || pointer_ > rows_.size()) return fail();
        rows_[pointer_ - 1] = buffer_;
        error_ = QueueError::None;
        return true;
    }

    // DELETE(Q): removes the current entry; afterwards there is none, and
    // the entries behind it move up one position.
    bool remove() {
        if (pointer_ == 0 || pointer_ > rows_.size()) return fail();
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
        set_current(0);
        return true;
    }

    // Removes every entry for which pred(record) holds; returns how many.
    template <class Pred>
    size_t remove_if(Pred pred) {
        size_t before = rows_.size();
        std::erase_if(rows_, [&](const Rec& row) { return pred(row); });
        set_current(0);
        return before - rows_.size();
    }

    // FREE(Q): removes all entries; the buffer keeps its contents.
    void free() {
        rows_.clear();
        set_current(0);
    }

    // SORT(Q, key ...): stable, so equal keys keep their order. Leaves no
    // current entry, since the old position now holds another record.
    template <class... Keys>
    void sort(const Keys&... keys) {
        static_assert(sizeof...(Keys) > 0, "sort needs at least one key");
        sort_by([&](const Rec& a, const Rec& b) { return detail::compare_keys(a, b, keys...) < 0; });
    }

    template <class Less>
    void sort_by(Less less) {
        std::stable_sort(rows_.begin(), rows_.end(), less);
        set_current(0);
    }

    // Direct access by 1-based position, without touching the buffer.
    Rec& at(size_t pos) { return rows_.at(check(pos) - 1); }
    const Rec& at(size_t pos) const { return rows_.at(check(pos) - 1); }

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }

  private:
    static size_t check(size_t pos) {
        if (pos == 0) throw std::out_of_range("queue position 0");
        return pos;
    }
    void set_current(size_t pos) {
        pointer_ = pos;
        error_ = QueueError::None;
    }
    bool fail() {
        error_ = QueueError::NotFound;
        return false;
    }

    std::vector<Rec> rows_;
    Rec buffer_{};
    size_t pointer_ = 0;
    QueueError error_ = QueueError::None;
};

}  // namespace rt
