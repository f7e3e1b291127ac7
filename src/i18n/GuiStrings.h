// GuiStrings: the interface translation tables of one program run. Every text the code puts on
// the screen is written in English and passed through GuiStr, which answers its translation from
// the interface language's string file (".str"), or the English text itself when the file has
// none. Before the first load every text is its own translation.
//
// String file: UTF-16LE (a leading FF FE mark is skipped); lines end at LF, a CR before it is
// dropped. An entry line is "English" U+0007 "translation", inner double quotes written twice;
// lines without U+0007 are comments. Entries are numbered in file order from 1.
#pragma once

#include "core/TextLookup.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace rw {

class GuiStrings : public TextLookup {
public:
    GuiStrings();

    // The translation of english, with doubled quotes reduced; english unchanged when absent.
    // The lookup is exact: no trimming, no case folding.
    QString GuiStr(const QString& english) const override;
    // The entry number of a text, exactly as passed; 0 when absent.
    qint32 GetEnglishTableInd(const QString& text) const;

    // Replaces the tables with the file's entries. A missing or unreadable file gives empty
    // tables. A malformed line throws ProgramError(MalformedStringFileError) naming the file and
    // line; the entries read before it stay in use. A file with text but not one entry (saved in
    // another encoding) throws the same error.
    void LoadGUIStringFile(const QString& path);
    // Reduces doubled quotes and indexes the text under the current GuiTextCount; a text
    // already present keeps its first entry number (false).
    bool EnglishTableAdd(const QString& englishAsRead);

    qint32 GuiTextCount() const { return qint32(englishTexts_.size()); }
    // Entry n (from 1) as the file writes it, inner quotes still doubled.
    QString englishText(qint32 n) const { return englishTexts_.value(n - 1); }
    QString translation(qint32 n) const { return transTexts_.value(n - 1); }

    // The name of the interface language ("English (US)" ...).
    const QString& GuiLanguage() const { return guiLanguage_; }
    void setGuiLanguage(const QString& name) { guiLanguage_ = name; }

private:
    void addEntry(const QString& line, int lineNumber, const QString& path);

    QString guiLanguage_;
    QStringList englishTexts_;
    QStringList transTexts_;
    QHash<QString, qint32> englishTable_; // English text -> entry number
};

} // namespace rw
