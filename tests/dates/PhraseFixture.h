// A report language for the date tests: the English (US) phrase fixture, with any phrase or the
// language name changed by the test, and a plain Catalan elision.
#pragma once

#include "dates/PhraseProvider.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace rw::test {

class FixturePhrases : public PhraseTable {
public:
    // The phrases of tests/fixtures/dates/<name>.phrases.
    explicit FixturePhrases(const QString& name = QStringLiteral("english-us"));

    // Another language, with the phrases a test gives it in place of the English ones.
    void speak(const char* language,
               std::initializer_list<std::pair<const char*, const char*>> changed = {});

    // The name and the date rules of a report language.
    void speakRulesOf(const QString& language);

    // "{¬de/d'} " becomes "d'" before a word that begins with one vowel, else "de ".
    QString CheckCatalanOf(const QString& text) const override;
};

} // namespace rw::test
