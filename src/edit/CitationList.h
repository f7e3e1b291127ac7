// CitationList: the citations of one owner (an individual, a family, a name, an association, a
// note, an event or a place) as its citations dialog edits them: the working list in display
// order, new citations of library or private sources, removals and moves. Until commit() the
// owner's stored list is untouched; removed citations stay as they are. commit() gives the new
// citations their owner, releases and blanks the removed ones, and tells whether the citations
// changed (their set, their order or any field or data text of one of them).
#pragma once

#include "store/RecordStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

class CitationList {
public:
    // ownerKey: the owner's back-reference entry, its letter and row ("I12").
    CitationList(RecordStore& store, const QString& list, const QString& ownerKey);

    const std::vector<Row>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    Row at(int position) const { return rows_[size_t(position)]; }
    // True when the citation at position cites a private source.
    bool citesPrivateSource(int position) const;

    // A citation the citation editor stored for this owner.
    void add(Row citation);
    // A new citation of the private source id; its row.
    Row addPrivateSourceCitation(const QString& sourceId);
    void remove(int position);
    // Moves the citation at position one place up (-1) or down (+1); false at either end.
    bool move(int position, int delta);

    struct Outcome {
        QString list; // the owner's new list
        bool changed = false;
    };
    Outcome commit();
    // The owner's list as it came in, for Cancel (the dialog's scope puts the records back).
    const QString& openingList() const { return openingList_; }

private:
    struct Held {
        Row row;
        CiteRecord record;
        QStringList texts;
    };
    QStringList textsOf(const CiteRecord& c) const;
    QString listText() const;

    RecordStore& store_;
    QString openingList_;
    QString ownerKey_;
    std::vector<Row> rows_;
    std::vector<Row> added_;
    std::vector<Row> removed_;
    std::vector<Held> held_;
};

} // namespace rw
