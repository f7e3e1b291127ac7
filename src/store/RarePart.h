// RarePart: the fields of a record that most rows leave empty, held apart from the row. A table
// of a million events without a cause, an age or an agency then carries one null pointer a row
// in place of ten empty texts; the part is made the first time one of its fields is written.
//
//     const Text& cause = event.Rare->Cause; // a record without the part reads it as all empty
//     event.Rare.edit().Cause = value;       // a write makes the part
//     event.Rare.set(&EventRare::Cause, value); // ... unless the value is empty
//
// Reading never makes the part, so a walk over every row leaves the memory as it was. A copy of
// a record copies its part; the field lists compare records field by field, so a record without
// the part equals one whose part holds only empty fields.
#pragma once

#include <utility>

namespace rw {

template <class P> class RarePart {
public:
    RarePart() noexcept = default;
    RarePart(const RarePart& other) : part_(other.part_ ? new P(*other.part_) : nullptr) {}
    RarePart(RarePart&& other) noexcept : part_(std::exchange(other.part_, nullptr)) {}
    RarePart& operator=(const RarePart& other)
    {
        if (this != &other)
            replace(other.part_ ? new P(*other.part_) : nullptr);
        return *this;
    }
    RarePart& operator=(RarePart&& other) noexcept
    {
        if (this != &other)
            replace(std::exchange(other.part_, nullptr));
        return *this;
    }
    ~RarePart() { delete part_; }

    const P& operator*() const noexcept { return part_ ? *part_ : blank(); }
    const P* operator->() const noexcept { return &**this; }
    // The part to write into, made empty when the record had none.
    P& edit()
    {
        if (!part_)
            part_ = new P{};
        return *part_;
    }
    // Sets one field of the part. An empty value on a record without the part makes none: the
    // field reads as empty already (a reader fills fields that most rows leave empty this way).
    template <class T, class V> void set(T P::*field, V&& value)
    {
        T given(std::forward<V>(value));
        if (part_ || !(given == T{}))
            edit().*field = std::move(given);
    }
    // Whether the record holds the part (one of its fields may be set).
    bool held() const noexcept { return part_ != nullptr; }

private:
    void replace(P* part) noexcept
    {
        delete part_;
        part_ = part;
    }
    static const P& blank()
    {
        static const P empty{};
        return empty;
    }

    P* part_ = nullptr;
};

} // namespace rw
