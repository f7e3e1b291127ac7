// SpellChecker: the spelling of words against one installed Hunspell dictionary, with the words
// the user added kept in a file of their own. The checker is handed plain text and answers with
// positions; it never touches a text box.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class Hunspell;

namespace rw {

// An installed dictionary: its name ("en_US"), the .dic file (an .aff file lies beside it) and
// the name shown to the user ("English (United States)").
struct SpellDictionary {
    QString name;
    QString dicFile;
    QString displayName;
};

// The dictionaries in the given folders (the system's Hunspell folders when none are given),
// each name once (the first folder wins), sorted by display name.
std::vector<SpellDictionary> InstalledSpellDictionaries(const QStringList& folders = {});

// A word of a text: from start (0-based) to end (exclusive).
struct WordSpan {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // Loads the dictionary and the words added to it (addedWordsFile, one word a line, UTF-8;
    // missing means none). False, with nothing loaded, when the dictionary cannot be read.
    bool load(const SpellDictionary& dictionary, const QString& addedWordsFile);
    bool loaded() const { return bool(hunspell_); }
    void close();

    // Whether the word is spelt right; true for anything while no dictionary is loaded.
    bool known(QStringView word) const;
    QStringList suggestions(QStringView word) const;
    // Adds the word to the dictionary and to the added-words file. False when the file could
    // not be written (the word is then known until the dictionary is loaded again).
    bool addWord(const QString& word);

    // The first misspelt word of text between from and to (0-based, to exclusive); none when
    // every word is known. Words are runs of letters, digits and inner apostrophes or hyphens;
    // a word holding a digit is never checked.
    WordSpan firstMisspelt(QStringView text, qsizetype from, qsizetype to) const;

private:
    QByteArray encode(QStringView word) const;
    QString decode(const std::string& word) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString addedWordsFile_;
    bool utf8_ = true;
};

} // namespace rw
