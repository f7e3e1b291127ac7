// FieldList: each record type lists its fields once, in the order the project file stores them,
// with a few flags and what the field refers to. The project writer and reader, the change tests,
// the record clearing and the back references all walk that one list, so a field added to a
// record is never forgotten by any of them.
#pragma once

#include "store/RarePart.h"

#include <QtGlobal>

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

namespace rw {

enum FieldFlag : unsigned {
    NotStored = 1u,    // exists while the program runs; the project file does not hold it
    Bookkeeping = 2u,  // kept by the record store or the loaders (identity, owner and back
                       // references, change stamp, preserved lines, held-copy rows); no edit
                       // dialog changes it, so the change tests leave it out
    FreeText = 4u,     // holds the user's own text (a name, a place, a note), never a list or a key
                       // joined by marks: the project loader takes stray control characters out
    DisplayCache = 8u, // filled from the record's other fields as a window shows it (a date as
                       // the interface language phrases it, its year): no edit of its own; the
                       // save leaves it empty where the file's code page cannot hold it
};

// How a field names other records. A reference field names rows or identifiers of one target
// record type; a back field holds entries (ListSep, the referring table's letter, a row) of the
// records that refer to its own record.
enum class RefForm : quint8 {
    None,
    Row,           // one row of the target table, 0 for none
    Rows,          // a list of rows of the target table
    Id,            // the identifier of one target record (its index finds the row)
    Ids,           // a list of identifiers of target records
    Owner,         // back field of a part: the record that owns it
    SoleOwner,     // back field of a part that has one owner at most: a new owner replaces it
    Referrers,     // back field of a shared record: every record that refers to it
    ReferrerCount, // the number of entries the back-reference walk put into the Referrers field
};

// What a field refers to. `Linked`: the target's back field lists the referring record (the
// back-reference walk enters it there, and the reference checks follow it).
template <class Target, RefForm Form, bool Linked = false> struct RefTo {
    using target = Target;
    static constexpr RefForm form = Form;
    static constexpr bool linked = Linked;
};
using NoRef = RefTo<void, RefForm::None>;

template <class T> inline constexpr RefTo<T, RefForm::Row> rowOf{};
template <class T> inline constexpr RefTo<T, RefForm::Rows> rowsOf{};
template <class T> inline constexpr RefTo<T, RefForm::Id> idOf{};
template <class T> inline constexpr RefTo<T, RefForm::Ids> idsOf{};
template <class T> inline constexpr RefTo<T, RefForm::Row, true> linkedRow{};
template <class T> inline constexpr RefTo<T, RefForm::Rows, true> linkedRows{};
template <class T> inline constexpr RefTo<T, RefForm::Id, true> linkedId{};
inline constexpr RefTo<void, RefForm::Owner> ownerEntry{};
inline constexpr RefTo<void, RefForm::SoleOwner> soleOwnerEntry{};
inline constexpr RefTo<void, RefForm::Referrers> referrerEntries{};
inline constexpr RefTo<void, RefForm::ReferrerCount> referrerCount{};

template <class T> struct IsRefTo : std::false_type {
};
template <class T, RefForm F, bool L> struct IsRefTo<RefTo<T, F, L>> : std::true_type {
};
template <class T>
concept Reference = IsRefTo<T>::value;

template <class R, class T, class Ref = NoRef> struct Field {
    using Refers = Ref;
    using Value = T;
    const char* name;
    T R::*member;
    unsigned flags;
};

// A field held in the record's RarePart (store/RarePart.h), in its place in the stored order.
template <class R, class P, class T, class Ref = NoRef> struct RareField {
    using Refers = Ref;
    using Value = T;
    const char* name;
    RarePart<P> R::*part;
    T P::*member;
    unsigned flags;
};

template <class D> inline constexpr bool IsRareField = false;
template <class R, class P, class T, class Ref>
inline constexpr bool IsRareField<RareField<R, P, T, Ref>> = true;

template <class R, class T>
constexpr Field<R, T> field(const char* name, T R::*member, unsigned flags = 0)
{
    return {name, member, flags};
}

template <class R, class T, Reference Ref>
constexpr Field<R, T, Ref> field(const char* name, T R::*member, Ref)
{
    return {name, member, 0};
}

template <class R, class T, Reference Ref>
constexpr Field<R, T, Ref> field(const char* name, T R::*member, unsigned flags, Ref)
{
    return {name, member, flags};
}

template <class R, class T, class P>
constexpr RareField<R, P, T> field(const char* name, RarePart<P> R::*part, T P::*member,
                                   unsigned flags = 0)
{
    return {name, part, member, flags};
}

template <class R, class T, class P, Reference Ref>
constexpr RareField<R, P, T, Ref> field(const char* name, RarePart<P> R::*part, T P::*member,
                                        unsigned flags, Ref)
{
    return {name, part, member, flags};
}

template <class R, class T, class P, Reference Ref>
constexpr RareField<R, P, T, Ref> field(const char* name, RarePart<P> R::*part, T P::*member, Ref)
{
    return {name, part, member, 0};
}

// The value of field d of a record that is only read.
template <class R, class D> const auto& FieldValue(const R& record, const D& d)
{
    if constexpr (IsRareField<D>)
        return (*(record.*(d.part))).*(d.member);
    else
        return record.*(d.member);
}

// Calls f(value) with field d of the record, which f may write when the record may be written. A
// field of a rare part the record does not hold comes as an empty value of its own, entered into
// the part only when f leaves something in it: a walk that writes nothing makes no part.
template <class R, class D, class F> void WithField(R& record, const D& d, F&& f)
{
    if constexpr (std::is_const_v<R>) {
        f(FieldValue(record, d));
    } else if constexpr (!IsRareField<D>) {
        f(record.*(d.member));
    } else {
        auto& part = record.*(d.part);
        if (part.held()) {
            f(part.edit().*(d.member));
            return;
        }
        using T = typename D::Value;
        T value{};
        f(value);
        if (!(value == T{}))
            part.edit().*(d.member) = std::move(value);
    }
}

// Calls f(name, value, flags) for every field of the record, in stored order.
template <class R, class F> void forEachField(R& record, F&& f)
{
    std::apply(
        [&](const auto&... d) {
            (WithField(record, d, [&](auto& value) { f(d.name, value, d.flags); }), ...);
        },
        std::remove_const_t<R>::Fields());
}

// Calls f(name, a's value, b's value, flags) for every field of two records of one type.
template <class R, class F> void forEachFieldPair(const R& a, const R& b, F&& f)
{
    std::apply(
        [&](const auto&... d) { (f(d.name, FieldValue(a, d), FieldValue(b, d), d.flags), ...); },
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
    return int(std::tuple_size_v<decltype(std::remove_const_t<R>::Fields())>);
}

// The descriptor of field I of R.
template <class R, size_t I> constexpr auto FieldAt()
{
    return std::get<I>(std::remove_const_t<R>::Fields());
}
template <class R, size_t I> using RefAt = typename decltype(FieldAt<R, I>())::Refers;

// Calls f(RefTo<...>{}, value) for every field of the record that refers to records or holds
// back references, in stored order, leaving out the fields that carry any flag in `skip`.
template <unsigned Skip = 0, class R, class F> void forEachReference(R& record, F&& f)
{
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        (
            [&] {
                constexpr auto d = FieldAt<R, I>();
                using Ref = RefAt<R, I>;
                if constexpr (Ref::form != RefForm::None && !(d.flags & Skip))
                    WithField(record, d, [&](auto& value) { f(Ref{}, value); });
            }(),
            ...);
    }
    (std::make_index_sequence<FieldCount<R>()>());
}

// The reference forms of R's fields, in stored order.
template <class R> constexpr auto FormsOf()
{
    return []<size_t... I>(std::index_sequence<I...>)
    {
        return std::array<RefForm, sizeof...(I)>{RefAt<R, I>::form...};
    }
    (std::make_index_sequence<FieldCount<R>()>());
}

// The index of R's field of one of the given forms, -1 when it has none.
template <class R, RefForm... Forms> constexpr int FieldOfForm()
{
    constexpr auto forms = FormsOf<R>();
    for (size_t i = 0; i < forms.size(); ++i) {
        if (((forms[i] == Forms) || ...))
            return int(i);
    }
    return -1;
}

} // namespace rw
