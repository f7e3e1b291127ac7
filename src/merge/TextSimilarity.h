// The text similarity of two record texts (note texts, source fields, repository and submitter
// names), 0 to 100: words of one text found in the other count less the farther they moved, and
// every score below 95 is pressed down hard (s x s / 120), so that only near-identical texts
// score high. Symmetric.
#pragma once

#include <QString>

namespace rw {

// The report language's semicolon and colon separators, removed before words are compared.
struct TextSeparators {
    QString semicolon = QStringLiteral(";");
    QString colon = QStringLiteral(":");
};

int StringSimilarity(const QString& first, const QString& second,
                     const TextSeparators& separators = {});

} // namespace rw
