// PackedKeys: sort keys of several integer fields packed into as few 64-bit words as the
// fields' ranges need, so that a million keys sort as a few plain numbers each instead of
// through a comparison of many fields. Each field is stored less its smallest value, in as many
// bits as its range takes, the first field in the highest bits of the first word; the packed
// keys compare word by word exactly as the fields compare one after the other.
//
//   KeyLayout layout;
//   layout.addField(minA, maxA);          // the fields in the order they compare
//   layout.addField(minB, maxB);
//   SortByPackedKeys(layout, n,
//                    [&](size_t i, PackedKey key) { key.set(0, a[i]); key.set(1, b[i]); },
//                    [&](size_t position, ConstPackedKey key) { ... key.get(0) ... });
//
// A field that tells the items apart (their index, say) as the last one makes the order total.
#pragma once

#include "report/population/LargeArrayAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rw {

class KeyLayout {
public:
    // The widest key: eleven fields of 32-bit ranges fit.
    static constexpr size_t MaxWords = 6;

    // The next field, whose values lie from min to max (inclusive, min <= max).
    void addField(qint64 min, qint64 max)
    {
        const quint64 range = quint64(max) - quint64(min);
        const int width = range == 0 ? 0 : 64 - std::countl_zero(range);
        fields_.push_back({min, bits_, width});
        bits_ += width;
    }
    size_t fieldCount() const { return fields_.size(); }
    size_t words() const { return std::max<size_t>(1, (size_t(bits_) + 63) / 64); }

    // value (within the field's range) into words, which hold the earlier fields' bits and
    // zeros for the rest.
    void put(quint64* words, size_t field, qint64 value) const
    {
        const Field& f = fields_[field];
        if (f.width == 0)
            return;
        const quint64 v = quint64(value) - quint64(f.min);
        const size_t word = size_t(f.offset) / 64;
        const int used = f.offset % 64, room = 64 - used;
        if (f.width <= room) {
            words[word] |= v << (room - f.width);
        } else {
            const int rest = f.width - room;
            words[word] |= v >> rest;
            words[word + 1] |= v << (64 - rest);
        }
    }
    qint64 get(const quint64* words, size_t field) const
    {
        const Field& f = fields_[field];
        if (f.width == 0)
            return f.min;
        const size_t word = size_t(f.offset) / 64;
        const int used = f.offset % 64, room = 64 - used;
        quint64 v;
        if (f.width <= room) {
            v = words[word] >> (room - f.width);
        } else {
            const int rest = f.width - room;
            v = (words[word] << rest) | (words[word + 1] >> (64 - rest));
        }
        if (f.width < 64)
            v &= (quint64(1) << f.width) - 1;
        return qint64(v + quint64(f.min));
    }

private:
    struct Field {
        qint64 min;
        int offset; // bits before the field, counted from the top of the first word
        int width;
    };
    std::vector<Field> fields_;
    int bits_ = 0;
};

// One key being filled, and one being read.
class PackedKey {
public:
    PackedKey(const KeyLayout& layout, quint64* words) : layout_(layout), words_(words) {}
    void set(size_t field, qint64 value) { layout_.put(words_, field, value); }

private:
    const KeyLayout& layout_;
    quint64* words_;
};

class ConstPackedKey {
public:
    ConstPackedKey(const KeyLayout& layout, const quint64* words) : layout_(layout), words_(words)
    {
    }
    qint64 get(size_t field) const { return layout_.get(words_, field); }

private:
    const KeyLayout& layout_;
    const quint64* words_;
};

namespace detail {

template <size_t W, class Fill, class Visit>
void SortPacked(const KeyLayout& layout, size_t n, Fill& fill, Visit& visit)
{
    LargeVector<std::array<quint64, W>> keys(n); // zeroed
    for (size_t i = 0; i < n; ++i)
        fill(i, PackedKey(layout, keys[i].data()));
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < n; ++i)
        visit(i, ConstPackedKey(layout, keys[i].data()));
}

template <size_t... W, class Fill, class Visit>
void SortPackedBy(std::index_sequence<W...>, size_t words, const KeyLayout& layout, size_t n,
                  Fill& fill, Visit& visit)
{
    ((words == W + 1 ? SortPacked<W + 1>(layout, n, fill, visit) : void()), ...);
}

} // namespace detail

// Makes n keys with fill(i, PackedKey), called for i from 0 to n - 1 in turn, and hands them to
// visit(position, ConstPackedKey) in ascending order. Keys that compare equal come in no defined
// order. Throws std::length_error for a layout wider than KeyLayout::MaxWords.
template <class Fill, class Visit>
void SortByPackedKeys(const KeyLayout& layout, size_t n, Fill fill, Visit visit)
{
    const size_t words = layout.words();
    if (words > KeyLayout::MaxWords)
        throw std::length_error("sort key wider than its room");
    detail::SortPackedBy(std::make_index_sequence<KeyLayout::MaxWords>(), words, layout, n, fill,
                         visit);
}

} // namespace rw
