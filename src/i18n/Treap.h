// CTreap: the ordered map. Keys and values are AnyValues; entries are kept in the binary order of
// each key's key text (CNodeKey), so the number 1 and the text "1" are one key, and the map
// never folds case or consults the locale when it compares.
//
// The tree is a treap: a binary search tree whose nodes also carry a random priority in heap
// order (smallest at the root), which keeps the expected depth logarithmic without any other
// balancing. An empty child is a null pointer, whose priority reads as NullNodePriority, above
// every real node's, so it never rises in a rotation.
//
// Operations throw ProgramError for a key that has no key text (an array or a record) and leave
// the map unchanged; they catch nothing themselves. Iterators walk the tree as it is: changing
// the map while one of its iterators is in use is not allowed.
#pragma once

#include "i18n/AnyValue.h"

#include <QLocale>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace rw {

// The error number of a key that has no key text (0x80040000, the base of application-defined
// errors, plus 514).
inline constexpr int UnsupportedKeyError = int(0x80040202u);
inline constexpr qint32 NullNodePriority = 2147483647;

// A key together with its key text. Two keys are the same key exactly when their texts are equal.
class CNodeKey {
public:
    CNodeKey() = default; // a blank key: its key text is empty
    // Throws ProgramError(UnsupportedKeyError) for an array or a record.
    CNodeKey(const AnyValue& key, const QLocale& locale);

    const QString& StringRepresentation() const { return text_; }
    const AnyValue& getKey() const { return key_; }
    // -1, 0 or 1 as this key text is before, equal to or after the other's, by 16-bit code unit.
    int compareTo(const CNodeKey& other) const;

    // The key text of a value under a locale, by the first rule that fits:
    // object "p"+address, date (or text read as one) "d"+text form, number, boolean, empty (or
    // text read as a number in full) "l"+text form, other text "s"+text, null and error values a
    // fixed text each.
    static QString asString(const AnyValue& key, const QLocale& locale);

private:
    AnyValue key_;
    QString text_;
};

// Uniform pseudo-random numbers for the node priorities.
class CRandom {
public:
    CRandom(); // seeded from the clock
    explicit CRandom(std::uint32_t seed);

    float NextSingle(); // 0 <= r < 1
    qint32 NextLong();  // NextSingle() * 2147483647, rounded
    // from + (upTo - from) * r, or 0 when that overflows.
    float NextSingleInInterval(float from, float upTo);

private:
    std::mt19937 generator_;
};

// One entry of the map. Its children are owned; a null child is an empty subtree.
class CTreeNode {
public:
    CTreeNode(CNodeKey key, AnyValue value, qint32 priority)
        : key_(std::move(key)), value_(std::move(value)), priority_(priority)
    {
    }

    const CNodeKey& Key() const { return key_; }
    const AnyValue& Value() const { return value_; }
    qint32 Priority() const { return priority_; }
    const CTreeNode* Left() const { return left_.get(); }
    const CTreeNode* Right() const { return right_.get(); }

private:
    friend class CTreap;
    std::unique_ptr<CTreeNode> left_;
    std::unique_ptr<CTreeNode> right_;
    CNodeKey key_;
    AnyValue value_;
    qint32 priority_;
};

// A last-in, first-out list; pop and peek on an empty stack do nothing.
template <typename T> class CStack {
public:
    bool IsEmpty() const { return items_.empty(); }
    qsizetype Count() const { return qsizetype(items_.size()); }
    void push(T item) { items_.push_back(std::move(item)); }
    void pop(T* top = nullptr)
    {
        if (items_.empty())
            return;
        if (top)
            *top = std::move(items_.back());
        items_.pop_back();
    }
    void peek(T* top) const
    {
        if (!items_.empty() && top)
            *top = items_.back();
    }

private:
    std::vector<T> items_;
};

// Walks the nodes of a subtree in key order without recursion.
class CNodeIterator {
public:
    CNodeIterator(const CTreeNode* start, bool ascending);

    bool hasMore() const { return !stack_.IsEmpty(); }
    // The next node, or null when the walk is complete.
    const CTreeNode* getItem();

private:
    const CTreeNode* near(const CTreeNode* node) const;
    const CTreeNode* far(const CTreeNode* node) const;
    void descend(const CTreeNode* node);

    CStack<const CTreeNode*> stack_;
    bool ascending_;
};

// An iterator in key order over keys or values; getItem leaves out as it was when !hasMore().
class IIterator {
public:
    virtual ~IIterator() = default;
    virtual bool hasMore() const = 0;
    virtual void getItem(AnyValue& out) = 0;
};

// Hands out one part of each node in key order: its key (CKeyIterator) or its value
// (CValueIterator); objects by reference, other values copied.
class CNodePartIterator : public IIterator {
public:
    using Part = const AnyValue& (*)(const CTreeNode&);
    CNodePartIterator(const CTreeNode* start, bool ascending, Part part)
        : nodes_(start, ascending), part_(part)
    {
    }
    bool hasMore() const override { return nodes_.hasMore(); }
    void getItem(AnyValue& out) override;

private:
    CNodeIterator nodes_;
    Part part_;
};

class CKeyIterator : public CNodePartIterator {
public:
    CKeyIterator(const CTreeNode* start, bool ascending);
};

class CValueIterator : public CNodePartIterator {
public:
    CValueIterator(const CTreeNode* start, bool ascending);
};

class CTreap;

// Receives the map's events, synchronously, inside the operation that raises them. The key is
// the key as the caller passed it.
class TreapListener {
public:
    virtual ~TreapListener() = default;
    virtual void itemAdded(CTreap&, const AnyValue& /*key*/, const AnyValue& /*value*/) {}
    virtual void keyChanged(CTreap&, const AnyValue& /*oldKey*/, const AnyValue& /*newKey*/) {}
    virtual void valueChanged(CTreap&, const AnyValue& /*key*/, const AnyValue& /*value*/) {}
    virtual void itemRemoved(CTreap&, const AnyValue& /*key*/) {}
    virtual void becameEmpty(CTreap&) {}
};

class CTreap {
public:
    // Keys are reduced to key texts under locale. Without a seed the priorities are seeded from
    // the clock.
    explicit CTreap(const QLocale& locale = QLocale(), std::optional<std::uint32_t> seed = {});
    ~CTreap();
    CTreap(const CTreap&) = delete;
    CTreap& operator=(const CTreap&) = delete;

    // Inserts the entry; a key already present keeps its value (false).
    bool add(const AnyValue& key, const AnyValue& value);
    void clear();
    // Copies the value into out; when the key is absent out is left as it was.
    bool getValue(const AnyValue& key, AnyValue& out) const;
    // Replaces the value of a key present; an absent key is not added.
    bool setValue(const AnyValue& key, const AnyValue& value);
    // Moves the value of oldKey to newKey; a newKey already present keeps its own value (false).
    bool changeKey(const AnyValue& oldKey, const AnyValue& newKey);
    bool exists(const AnyValue& key) const;
    bool IsEmpty() const { return !root_; }
    qint32 Count() const { return count_; }
    void remove(const AnyValue& key);

    std::unique_ptr<IIterator> Keys(bool ascending = true) const;
    std::unique_ptr<IIterator> Values(bool ascending = true) const;

    // The listener is not owned; null for none.
    void setListener(TreapListener* listener) { listener_ = listener; }
    // The root of the tree, for walks that inspect its shape.
    const CTreeNode* root() const { return root_.get(); }

private:
    using NodePtr = std::unique_ptr<CTreeNode>;
    class QuietEdit;

    CNodeKey makeNodeKey(const AnyValue& key) const { return CNodeKey(key, locale_); }
    const CTreeNode* find(const CNodeKey& key) const;
    NodePtr insertNode(NodePtr fresh, NodePtr t);
    NodePtr removeNode(const CNodeKey& key, NodePtr t);
    static NodePtr deleteRoot(NodePtr n);
    static NodePtr rotateLeft(NodePtr n);
    static NodePtr rotateRight(NodePtr n);
    static qint32 priorityOf(const NodePtr& node);
    void dropAll();

    QLocale locale_;
    CRandom random_;
    TreapListener* listener_ = nullptr;
    bool raiseAddEvents_ = true;
    bool raiseRemoveEvents_ = true;
    qint32 count_ = 0;
    NodePtr root_;
    bool keyFound_ = false;
};

} // namespace rw
