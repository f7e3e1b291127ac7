// The two windows of a merge that look at one incoming record closely:
//
// "MergeCompare" sets two records side by side, line by line, coloured by agreement: on the left
// the merge side (an incoming record, or in alias mode an alias individual), on the right the
// project side. The user removes lines, takes lines over from the other side, moves level-1
// structures, confirms or unconfirms the pair and accepts the record the merge keeps, or steps
// to the previous or next pair. A pointer line opens a comparison of the two records it names.
//
// "MergeAlternates" lists every candidate project record of one incoming record with its score;
// a candidate can be compared with the incoming record or made its match, after the user has
// seen which other match that undoes.
#pragma once

#include "merge/Alternatives.h"
#include "merge/PairComparison.h"

#include <functional>

class QWidget;

namespace rw {

struct EditorWindows;
class StackedDialog;

struct ComparisonRequest {
    ComparedPair pair;
    int score = 0;                // shown in the frame's caption (not in alias mode)
    bool noNavigation = false;    // no "Previous" and "Next"
    bool confirmListOpen = false; // opened from the pending updates: no confirm buttons either
};

struct ComparisonAnswer {
    // "NOCHANGE" after Cancel; empty when every merge line was removed (the pair's row is then
    // marked done); else the record the merge keeps, to be stored as the incoming record.
    QString value;
    int navigation = 0;          // -1 the previous pair, 1 the next, 0 none
    bool flagsChanged = false;   // a match row changed: write the comparison file
    bool recordsChanged = false; // the lines were edited or a nested comparison stored a record
};

inline const QString NoChange = QStringLiteral("NOCHANGE");

// Shows the comparison modally over parent (a dialog of the stack, or null for a window
// opened from the main window). Closed by OK, Previous or Next it has written the pair's
// confirmation (or its done flag) into data's match tables.
ComparisonAnswer OpenComparison(const EditorWindows& windows, QWidget* mainWindow,
                                StackedDialog* parent, MergeData& data,
                                const ComparisonRequest& request);

// The aliases dialog's comparison: an alias individual against the current individual, both of
// the project, found by the level-0 lines of their texts. The combined record, or "NOCHANGE"
// when cancelled.
QString OpenAliasComparison(const EditorWindows& windows, StackedDialog& parent,
                            const QString& aliasText, const QString& currentText);

// Asks the user to agree to what choosing a candidate undoes (the effects window of an
// individual or a family): true to go on.
using AlternativeImpactCheck =
    std::function<bool(StackedDialog& parent, MergeKind kind, Row incoming, int score,
                       const std::vector<AlternativeEffect>& effects)>;

struct AlternativesAnswer {
    Row chosen = 0;    // the incoming row when it got a new match, 0 when nothing changed
    Row displaced = 0; // the incoming row that lost its match to the chosen candidate, 0 none
    bool flagsChanged = false;
    bool recordsChanged = false; // the incoming record's lines were lined up anew
};

// Shows the alternatives of incoming row `incoming` modally. impactCheck is asked when an
// individual's or a family's choice undoes other matches; without one a question lists them.
AlternativesAnswer OpenAlternatives(const EditorWindows& windows, QWidget* mainWindow,
                                    StackedDialog* parent, MergeData& data, MergeKind kind,
                                    Row incoming, AlternativeImpactCheck impactCheck = {});

} // namespace rw
