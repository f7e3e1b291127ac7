// Any text at all through the date normaliser and the GEDCOM date parser: each must answer with
// a code (or PARSEFAIL, or the empty code of an escaped text) and never crash or overflow, and the
// normaliser's direct reading of the common forms must give what its token passes give.
#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/NormDate.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"
#include "gedcom/dates/DateParser.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

namespace {

struct Readers {
    rw::DateReadOptions options;
    rw::PhraseTable phrases = rw::PhraseTable::englishUS();
    rw::TextLookup gui;
    rw::LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    rw::NormDateServices services;
    rw::DateOrderEvidence evidence;
    rw::NormDateContext context{options, phrases, gui, letters, services, evidence, 2026};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Readers readers; // one set of tables for the whole run, as a report load has
    if (size < 1)
        return 0;
    // The first byte picks the calendar and the options; the rest is the date text.
    const uint8_t pick = data[0];
    readers.options.dateInterpretation = 0;
    readers.options.ignoreDateParenthetics = pick & 4;
    readers.options.keepWhollyParentheticDates = pick & 8;
    readers.options.convertQuarterDates = pick & 16;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    readers.evidence.reset();
    const rw::NormDateResult result =
        rw::NormDate(pick & 3, QStringLiteral("I"), 1, text, readers.context);
    const rw::DateCode& code = result.code;
    if (!code.isEmpty() && !code.isParseFail() && !code.isWellFormed())
        std::abort();
    // The direct reading of the common forms must agree with the token passes in everything.
    const qsizetype monthFirst = readers.evidence.MDstack.size();
    const qsizetype dayFirst = readers.evidence.DMstack.size();
    readers.evidence.reset();
    const rw::NormDateResult byPasses =
        rw::NormDateByPasses(pick & 3, QStringLiteral("I"), 1, text, readers.context);
    if (!(byPasses.code == code) || byPasses.notices != result.notices ||
        readers.evidence.MDstack.size() != monthFirst ||
        readers.evidence.DMstack.size() != dayFirst)
        std::abort();

    rw::DateParts parts;
    const rw::DateParserContext parser{readers.letters, readers.phrases, readers.gui,
                                       bool(pick & 32)};
    rw::ProcessDate(text, pick & 64, 0, parts, parser);
    return 0;
}
