// FieldParts: the items of a list kept in one text field (core/FieldSeparators.h), read in a
// range-for as views into the field. The parts are those QStringView::tokenize(separator) gives:
// every stretch between separators, empty ones included (an empty field is one empty part),
// unless SkipEmptyParts is asked. The report reads its reference lists part by part for every
// entry it writes; a plain scan for one character costs a fraction of the tokenizer's general
// search.
#pragma once

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace rw {

class FieldParts {
public:
    FieldParts(QStringView field, QChar separator, Qt::SplitBehavior behavior = Qt::KeepEmptyParts)
        : begin_(field.isNull() ? u"" : field.utf16()), end_(begin_ + field.size()),
          separator_(separator.unicode()), skipEmpty_(behavior.testFlag(Qt::SkipEmptyParts))
    {
    }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringView;
        using difference_type = std::ptrdiff_t;
        using pointer = const QStringView*;
        using reference = const QStringView&;

        iterator() = default;
        reference operator*() const { return part_; }
        pointer operator->() const { return &part_; }
        iterator& operator++()
        {
            from_ = partEnd_ == parts_->end_ ? nullptr : partEnd_ + 1;
            settle();
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++*this;
            return was;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.from_ == b.from_; }
        friend bool operator!=(const iterator& a, const iterator& b) { return !(a == b); }

    private:
        friend class FieldParts;
        iterator(const FieldParts* parts, const char16_t* from) : parts_(parts), from_(from)
        {
            settle();
        }
        // The part that begins at from_ (none once from_ is null), past empty ones when they are
        // skipped.
        void settle()
        {
            while (from_) {
                partEnd_ = std::find(from_, parts_->end_, parts_->separator_);
                part_ = QStringView(from_, partEnd_);
                if (!parts_->skipEmpty_ || !part_.isEmpty())
                    return;
                from_ = partEnd_ == parts_->end_ ? nullptr : partEnd_ + 1;
            }
        }

        const FieldParts* parts_ = nullptr;
        const char16_t* from_ = nullptr; // null: past the last part
        const char16_t* partEnd_ = nullptr;
        QStringView part_;
    };

    iterator begin() const { return iterator(this, begin_); }
    iterator end() const { return iterator(); }

private:
    const char16_t* begin_;
    const char16_t* end_;
    char16_t separator_;
    bool skipEmpty_;
};

} // namespace rw
