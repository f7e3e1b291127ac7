// Checks of an interface language's two files against the English (US) pair beside them, for
// translators: every problem is one line naming the file, the text or control and what is wrong.
//
// A language's string file (".str") must load whole, translate every English text of
// English_us.str once, keep each text's placeholders (%1, %2, ...) and "[CR]" marks, and leave no
// translation empty; its layout file (".gui") may only name windows and controls that
// English_us.gui names, each once, and must give every one of them. Both files are UTF-16LE
// with a byte-order mark. A text left equal to the English (in either file) must be listed,
// with its reason, in the language's list of texts kept in English: a UTF-8 file of lines
// "English text<TAB>reason" ("#" starts a comment line). Texts without a letter ("%1:", "...")
// need no listing.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

// What is wrong with a language's files, one line each; each kind of problem names at most a few
// dozen texts and then counts the rest.
struct LanguageFileReport {
    // The translator's own faults: a damaged file, a duplicate, a lost placeholder, an empty
    // translation, a text left in English without its reason...
    QStringList faults;
    // Where English moved on since the translation: texts and controls it lacks, or has that
    // English no longer has. The program shows English there; the translator catches up.
    QStringList gaps;
};

// The report of the language whose files are folder/base.str and folder/base.gui; sameList is
// the path of its list of texts kept in English (a missing list lists nothing).
LanguageFileReport LanguageFileProblems(const QString& folder, const QString& base,
                                        const QString& sameList);

} // namespace rw
