// A normaliser set up as a report load would set it up, with every input a test may vary.
#pragma once

#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/NormDate.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"

#include <QLocale>

namespace rw::test {

class HeadServices : public NormDateServices {
public:
    QString noticeHead(const QString& kind, int index) const override
    {
        return kind.isEmpty() ? QString() : QStringLiteral("Individual I%1").arg(index);
    }
    QString datePhrase(const DateCode& code) const override
    {
        // The angle brackets mark text that came through here rather than straight from the code.
        return QStringLiteral("<") + code.text() + QStringLiteral(">");
    }
    bool isStandardDate(const QString& text, bool strict) const override
    {
        // Calling an empty std::function throws, so a test that sets none gets true for every
        // text.
        return standard ? standard(text, strict) : true;
    }
    std::function<bool(const QString&, bool)> standard;
};

struct Normaliser {
    DateReadOptions options;
    PhraseTable phrases = PhraseTable::englishUS();
    TextLookup gui;
    LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    HeadServices services;
    DateOrderEvidence evidence;
    // Keep this after the members it is built from, because members are initialised in declaration
    // order.
    NormDateContext context{options, phrases, gui, letters, services, evidence, 2026};

    NormDateResult read(const QString& text, int calendar = 0,
                        const QString& kind = QStringLiteral("I"), int index = 1)
    {
        return NormDate(calendar, kind, index, text, context);
    }
    QString code(const QString& text, int calendar = 0) { return read(text, calendar).code.text(); }
};

} // namespace rw::test
