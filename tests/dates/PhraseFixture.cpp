/*
 * Fills a phrase table from a fixture file and lets a test switch its language or replace single
 * phrases. The language name and its date rules are set together, so the two cannot drift apart. A
 * missing fixture throws, which stops the test at once instead of letting it run with empty
 * phrases.
 */
#include "PhraseFixture.h"
#include "report/language/LanguageRules.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <stdexcept>

namespace rw::test {

FixturePhrases::FixturePhrases(const QString& name)
{
    QFile file(rw::test::FixturePath("/dates/") + name + QStringLiteral(".phrases"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("phrase fixture missing: " + file.fileName().toStdString());
    // A tag, one space and a quoted text. The match runs to the last quote of the line, so a
    // phrase may be empty or contain quotes itself.
    static const QRegularExpression line(QStringLiteral("^(\\S+) \"(.*)\"$"));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString text = in.readLine();
        const QRegularExpressionMatch match = line.match(text);
        if (text.startsWith(QLatin1Char('#')) || !match.hasMatch())
            continue;
        // LANGUAGE is not stored as a phrase; it selects the name and date rules.
        if (match.captured(1) == QLatin1String("LANGUAGE"))
            speakRulesOf(match.captured(2));
        else
            setPhrase(match.captured(1), match.captured(2));
    }
}

// Phrases that are not passed in keep their earlier text, so a test lists just those it depends
// on.
void FixturePhrases::speak(const char* language,
                           std::initializer_list<std::pair<const char*, const char*>> changed)
{
    speakRulesOf(QString::fromUtf8(language));
    for (const auto& [tag, text] : changed)
        setPhrase(QString::fromUtf8(tag), QString::fromUtf8(text));
}

void FixturePhrases::speakRulesOf(const QString& language)
{
    setLanguage(language);
    setDateRules(LanguageRulesFor(language).dateRules());
}

QString FixturePhrases::CheckCatalanOf(const QString& text) const
{
    static const QString form = QStringLiteral("{\u00ACde/d'} ");
    auto isVowel = [](QChar c) {
        const QChar base = c.decomposition().isEmpty() ? c : c.decomposition().at(0);
        return QStringLiteral("AEIOUaeiou").contains(base);
    };
    QString out = text;
    // The search resumes at the replacement, which no longer contains the form, so the loop ends.
    for (qsizetype at = out.indexOf(form); at >= 0; at = out.indexOf(form, at)) {
        qsizetype next = at + form.size();
        while (next < out.size() &&
               (out.at(next) == QLatin1Char(' ') || out.at(next) == QLatin1Char('\t')))
            ++next;
        // "abril" gives "d'abril"; a word starting with two vowels, or no word at all, gives "de
        // ".
        const bool elide = next < out.size() && isVowel(out.at(next)) &&
                           !(next + 1 < out.size() && isVowel(out.at(next + 1)));
        out.replace(at, form.size(), elide ? QStringLiteral("d'") : QStringLiteral("de "));
    }
    return out;
}

} // namespace rw::test
