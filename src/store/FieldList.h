// FieldList: each record type lists its fields once, in the order the project file stores them,
// with a few flags. The project writer and reader, the change tests and the record clearing all
// walk that one list, so a field added to a record is never forgotten by any of them.
#pragma once

#include <QtGlobal>

#include <tuple>

namespace rw {

enum FieldFlag : unsigned {
    NotStored = 1u,   // exists while the program runs; the project file does not hold it
    Bookkeeping = 2u, // kept by the record store or the loaders (identity, owner and back
                      // references, change stamp, preserved lines, held-copy rows); no edit
                      // dialog changes it, so the change tests leave it out
};

template <class R, class T> struct Field {
    const char* name;
    T R::*member;
    unsigned flags;
};

template <class R, class T>
constexpr Field<R, T> field(const char* name, T R::*member, unsigned flags = 0)
{
    return {name, member, flags};
}

// Calls f(name, value, flags) for every field of the record, in stored order.
template <class R, class F> void forEachField(R& record, F&& f)
{
    std::apply([&](const auto&... d) { (f(d.name, record.*(d.member), d.flags), ...); },
               std::remove_const_t<R>::Fields());
}

// Calls f(name, a's value, b's value, flags) for every field of two records of one type.
template <class R, class F> void forEachFieldPair(const R& a, const R& b, F&& f)
{
    std::apply([&](const auto&... d) { (f(d.name, a.*(d.member), b.*(d.member), d.flags), ...); },
               R::Fields());
}

// True when every field that carries none of the flags in `skip` is equal in a and b.
template <class R> bool FieldsEqual(const R& a, const R& b, unsigned skip)
{
    bool equal = true;
    forEachFieldPair(a, b, [&](const char*, const auto& x, const auto& y, unsigned flags) {
        if (equal && !(flags & skip) && !(x == y))
            equal = false;
    });
    return equal;
}

template <class R> constexpr int FieldCount()
{
    return int(std::tuple_size_v<decltype(R::Fields())>);
}

} // namespace rw
