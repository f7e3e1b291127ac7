/*
 * Finds Hunspell dictionaries on disk, loads one and scans plain text for words it rejects. load()
 * learns the dictionary's encoding, and words then pass through encode() on the way into Hunspell
 * and through decode() on the way back. Words the user adds go both to the live dictionary and to
 * a UTF-8 file, which the next load() feeds in again.
 */
#include "platform/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <set>

namespace rw {

namespace {

const QStringList& SystemDictionaryFolders()
{
    static const QStringList folders{QStringLiteral("/usr/share/hunspell"),
                                     QStringLiteral("/usr/share/myspell"),
                                     QStringLiteral("/usr/share/myspell/dicts")};
    return folders;
}

QString DisplayNameOf(const QString& name)
{
    // QLocale falls back to the C locale for a name it cannot read, and the bare file name is
    // shown then.
    const QLocale locale(name);
    if (locale.language() == QLocale::C)
        return name;
    const QString language = QLocale::languageToString(locale.language());
    return locale.territory() == QLocale::AnyTerritory
               ? language
               : QStringLiteral("%1 (%2)").arg(language,
                                               QLocale::territoryToString(locale.territory()));
}

bool WordCharacter(QChar c)
{
    // Non-spacing marks count, so that a letter written as a base and a separate accent does not
    // break its word in two.
    return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing;
}

// A joiner inside a word: "don't", "Jean-Luc".
bool Joiner(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

} // namespace

std::vector<SpellDictionary> InstalledSpellDictionaries(const QStringList& folders)
{
    std::vector<SpellDictionary> found;
    std::set<QString> names;
    for (const QString& folder : folders.isEmpty() ? SystemDictionaryFolders() : folders) {
        const QDir dir(folder);
        for (const QFileInfo& dic : dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files)) {
            const QString name = dic.completeBaseName();
            // The name is noted only once its .aff file is found, so a lone .dic in an early
            // folder does not hide a complete pair in a later one.
            if (!QFileInfo::exists(dir.filePath(name + QStringLiteral(".aff"))) ||
                !names.insert(name).second)
                continue;
            found.push_back({name, dic.absoluteFilePath(), DisplayNameOf(name)});
        }
    }
    std::sort(found.begin(), found.end(), [](const SpellDictionary& a, const SpellDictionary& b) {
        return a.displayName < b.displayName;
    });
    return found;
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::load(const SpellDictionary& dictionary, const QString& addedWordsFile)
{
    // Closing first means that a failure below leaves no dictionary loaded, not the previous one.
    close();
    const QString aff = QFileInfo(dictionary.dicFile).absolutePath() + u'/' + dictionary.name +
                        QStringLiteral(".aff");
    if (!QFileInfo(dictionary.dicFile).isReadable() || !QFileInfo(aff).isReadable())
        return false;
    hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                           QFile::encodeName(dictionary.dicFile).constData());
    // Must be settled before the added words are read below, since encode() goes by utf8_.
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding())
                .compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
    addedWordsFile_ = addedWordsFile;
    QFile added(addedWordsFile);
    if (added.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : added.readAll().split('\n')) {
            // Trimming also takes off the CR of a file with CR LF breaks; the empty piece behind
            // the last break is skipped.
            const QString word = QString::fromUtf8(line).trimmed();
            if (!word.isEmpty())
                hunspell_->add(encode(word).toStdString());
        }
    }
    return true;
}

void SpellChecker::close()
{
    hunspell_.reset();
}

QByteArray SpellChecker::encode(QStringView word) const
{
    if (utf8_)
        return word.toUtf8();
    return word.toString().toLatin1(); // the other dictionaries of this system are ISO 8859-1
}

QString SpellChecker::decode(const std::string& word) const
{
    return utf8_ ? QString::fromStdString(word)
                 : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool SpellChecker::known(QStringView word) const
{
    return !hunspell_ || hunspell_->spell(encode(word).toStdString());
}

QStringList SpellChecker::suggestions(QStringView word) const
{
    QStringList out;
    if (hunspell_)
        for (const std::string& s : hunspell_->suggest(encode(word).toStdString()))
            out << decode(s);
    return out;
}

bool SpellChecker::addWord(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The live dictionary gets the word before the file is tried, so the word is known for now
    // even when the answer is false.
    if (hunspell_)
        hunspell_->add(encode(trimmed).toStdString());
    if (addedWordsFile_.isEmpty())
        return false;
    QByteArray words;
    QFile old(addedWordsFile_);
    if (old.open(QIODevice::ReadOnly))
        words = old.readAll();
    // Without this a last line lacking its break would run into the new word: "foo" and "bar"
    // would be read back as "foobar".
    if (!words.isEmpty() && !words.endsWith('\n'))
        words.append('\n');
    words.append(trimmed.toUtf8()).append('\n');
    // QSaveFile does not create folders, so the path is made first. The whole list is then written
    // anew and replaces the old file only at commit().
    QDir().mkpath(QFileInfo(addedWordsFile_).absolutePath());
    QSaveFile file(addedWordsFile_);
    return file.open(QIODevice::WriteOnly) && file.write(words) == words.size() && file.commit();
}

WordSpan SpellChecker::firstMisspelt(QStringView text, qsizetype from, qsizetype to) const
{
    to = std::min(to, text.size());
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < to) {
        if (!WordCharacter(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        bool digit = false;
        // A joiner belongs to the word only with a word character right behind it and before to:
        // "don't" is one word, "end-" stops at "end", and "a--b" gives "a" and "b".
        while (end < to && (WordCharacter(text[end]) ||
                            (Joiner(text[end]) && end + 1 < to && WordCharacter(text[end + 1])))) {
            digit = digit || text[end].isDigit();
            ++end;
        }
        if (!digit && !known(text.sliced(i, end - i)))
            return {i, end};
        // end is at least i + 1, as text[i] is a word character, so the scan moves on each time.
        i = end;
    }
    return {};
}

} // namespace rw
