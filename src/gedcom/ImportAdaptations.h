// The import adaptations: how the reader meets the conventions of the programs that wrote a
// GEDCOM file. While lines are parsed they clean HTML out of values, give place values the
// standard comma form, turn in-record citation sources into shared library sources, take the
// call-name marks out of Disgen and MinSläkt names and move TMG's coordinate codes out of place
// texts. After the file they turn the sensitive and private markers of TMG, Legacy and PAF into
// the <sens> and <priv> mark-up, Legacy's font codes into <i>, <b>, <u>, <sup> and tabs, and
// GenoPro's link records into child and spouse links.
//
// GedcomReader installs ImportAdaptations unless its caller hands it other hooks. The import
// options of the load decide which adaptations apply; the reader and the parser make the calls.
#pragma once

#include "gedcom/GedcomLoad.h"
#include "gedcom/ParserHooks.h"
#include "store/Records.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace rw {

class RecordStore;
struct SlotTables;

// The place text in the standard comma form: no leading, trailing or empty levels, and exactly
// ", " between levels.
QString ReformatCommas(QStringView place);

// The text with the sensitive or private markers of a program convention ("TMG": {...},
// "Legacy": [[...]], "PAF": lines that begin with "~") turned into <sens>...</sens> or
// <priv>...</priv>. An opening marker left without a closing one is closed at the end of the
// text. Any other convention returns the text as it is.
QString ConvertSensMarkers(const QString& text, QStringView program);

// The text with Legacy's font codes («i», «/i», «b», «/b», «u», «/u», «sup», «/sup», «tab»)
// turned into mark-up and tabs. In a file read as ANSEL each « arrives as "±" and is read so.
QString ConvertLegacyFontCodes(QString text, bool anselInput);

// A Disgen or MinSläkt name without its marks: "*" after each call name, "_" joining the parts
// of one name. nickname holds the call names when they are worth storing (more than one word,
// or not the beginning of the name); it is empty otherwise.
struct DisgenName {
    QString value;
    QString nickname;
};
DisgenName SplitDisgenName(QStringView value);

class ImportAdaptations : public GedcomParserHooks {
public:
    ImportAdaptations(RecordStore& store, const GedcomLoad& load);

    QString HTMLClean(const QString& value, bool keepMarkup) override;
    QString ReformatCommas(const QString& place) override;
    void ConvertPrivateSource(Row citeRow, Row sourceRow) override;
    QString ProcessDisgenName(const QString& value, Row nameRow) override;
    void CheckTMGLatLong(Row placeRow) override;

    void ProcessSpecialTags(const QString& convention) override;
    void ConvertLegacyFonts() override;
    void AddGenoProLinks(const std::vector<GenoProLink>& links) override;

    // True once a value of the file being read kept emphasis tags through the HTML clean-up;
    // cleared when a file starts.
    bool FontCodesFound() const { return fontCodesFound_; }

private:
    SlotTables& active();
    QStringView mergePrefix() const; // of the private source identifiers of the active slot
    void convertPrivateSource(Row citeRow, Row sourceRow);
    QString sourceKey(const SourceRecord& source) const;
    void moveTextsToCitation(CiteRecord& citation, SourceRecord& source, bool keptSource);
    void makeShared(CiteRecord& citation, Row sourceRow);
    bool dropDuplicate(CiteRecord& citation, Row sourceRow, const QString& sharedId);
    template <class Convert>
    void convertImportedTexts(const char* procedure, QStringView needle, Convert&& convert);

    RecordStore& store_;
    const GedcomLoad& load_;
    bool fontCodesFound_ = false;
    // Private sources already turned into shared ones in this file: key to shared identifier.
    QHash<QString, QString> convertedSources_;
};

} // namespace rw
