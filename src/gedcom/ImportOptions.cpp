/*
 * Reads, writes and resets the import options through one table that ties each settings key to a
 * member of ImportOptions, its accepted form and the program whose file holds it. Lookups by key,
 * the file text, the key lists and the file reader all walk this table, so its order is the order
 * of the lines in the file. A written value passes through one setter, whether it comes from a
 * caller or from a line of a file. Loading starts from the defaults, lays the file over them and
 * saves the result when the read was not complete.
 */
#include "gedcom/ImportOptions.h"

#include <QFileInfo>

#include <array>
#include <variant>

namespace rw {

namespace {

// NoteTags texts are trimmed and given one blank at each end when set; AsTyped texts are stored
// unchanged, blanks included.
enum class TextForm { NoteTags, AsTyped };

struct NumberField {
    qint16 ImportOptions::*field;
    qint16 highest; // values run from 0
};
struct TextField {
    QString ImportOptions::*field;
    TextForm form;
};

// Whose file holds an option.
enum class Holders { Both, EditorOnly, ReportOnly };

// Keys must have four characters, since ReadImportINI takes only lines whose first "=" stands at
// index 4.
struct OptionEntry {
    QStringView key;
    std::variant<NumberField, TextField> field;
    Holders holders = Holders::Both;
};

// The options in the order of the files.
const std::array<OptionEntry, 17> Options = {{
    {u"AJPD", NumberField{&ImportOptions::AJPD, 1}},
    {u"ATTR", NumberField{&ImportOptions::ATTR, 1}},
    {u"RPIN", NumberField{&ImportOptions::RPIN, 1}},
    {u"PUNT", NumberField{&ImportOptions::PUNT, 1}, Holders::EditorOnly},
    {u"NOCO", NumberField{&ImportOptions::NOCO, 1}, Holders::EditorOnly},
    {u"IGNT", TextField{&ImportOptions::IGNT, TextForm::AsTyped}, Holders::ReportOnly},
    {u"IETC", NumberField{&ImportOptions::IETC, 5}},
    {u"UNWC", NumberField{&ImportOptions::UNWC, 1}},
    {u"CVPS", NumberField{&ImportOptions::CVPS, 1}},
    {u"CVSL", NumberField{&ImportOptions::CVSL, 1}},
    {u"SUNC", NumberField{&ImportOptions::SUNC, 1}},
    {u"SPCO", NumberField{&ImportOptions::SPCO, 1}},
    {u"HTMS", NumberField{&ImportOptions::HTMS, 1}},
    {u"HTKF", NumberField{&ImportOptions::HTKF, 1}},
    {u"PSNT", TextField{&ImportOptions::PSNT, TextForm::NoteTags}},
    {u"IEVS", NumberField{&ImportOptions::IEVS, 1}},
    {u"PMEF", TextField{&ImportOptions::PMEF, TextForm::AsTyped}},
}};

bool Holds(ImportOptionsOwner owner, const OptionEntry& entry)
{
    switch (entry.holders) {
    case Holders::Both:
        return true;
    case Holders::EditorOnly:
        return owner == ImportOptionsOwner::Editor;
    case Holders::ReportOnly:
        return owner == ImportOptionsOwner::ReportProgram;
    }
    return false;
}

// The option under key, of any file.
const OptionEntry* findOption(QStringView key)
{
    for (const OptionEntry& entry : Options)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

QString writtenValue(const ImportOptions& options, const OptionEntry& entry)
{
    if (const auto* number = std::get_if<NumberField>(&entry.field))
        return QString::number(options.*(number->field));
    return options.*(std::get<TextField>(entry.field).field);
}

// The option is assigned only after its value has passed the checks, so a false result leaves it
// as it was.
bool setFromWritten(ImportOptions& options, const OptionEntry& entry, QStringView value)
{
    if (const auto* text = std::get_if<TextField>(&entry.field)) {
        // "RESI CENS" is stored as " RESI CENS "; an empty value becomes two blanks. Trimming
        // first keeps the blanks from piling up when a saved value is read back.
        options.*(text->field) = text->form == TextForm::NoteTags
                                     ? u' ' + value.trimmed().toString() + u' '
                                     : value.toString();
        return true;
    }
    const NumberField& number = std::get<NumberField>(entry.field);
    bool ok = false;
    const int parsed = value.trimmed().toInt(&ok);
    // An empty value or one that is no number clears ok. The range test also makes the narrowing
    // to qint16 lossless: for IETC "5" passes and "6" is refused.
    if (!ok || parsed < 0 || parsed > number.highest)
        return false;
    options.*(number.field) = qint16(parsed);
    return true;
}

} // namespace

const QStringList& ImportOptionKeys(ImportOptionsOwner owner)
{
    const auto keysOf = [](ImportOptionsOwner of) {
        QStringList list;
        for (const OptionEntry& entry : Options)
            if (Holds(of, entry))
                list << entry.key.toString();
        return list;
    };
    // Each list is built once, on the first call, so the returned reference stays valid for later
    // callers.
    static const QStringList editor = keysOf(ImportOptionsOwner::Editor);
    static const QStringList report = keysOf(ImportOptionsOwner::ReportProgram);
    return owner == ImportOptionsOwner::Editor ? editor : report;
}

void SetDefaultImportOpts(ImportOptions& options, ImportOptionsOwner owner)
{
    ImportOptions defaults;
    // The member initialisers carry the editor's defaults; PUNT is the one that differs for the
    // report program.
    if (owner == ImportOptionsOwner::ReportProgram)
        defaults.PUNT = 0;
    defaults.CVPS = options.CVPS;
    defaults.CVSL = options.CVSL;
    defaults.PMEF = options.PMEF;
    defaults.IGNT = options.IGNT;
    options = std::move(defaults);
}

QString ImportOptionValue(const ImportOptions& options, QStringView key)
{
    const OptionEntry* entry = findOption(key);
    return entry ? writtenValue(options, *entry) : QString();
}

// No owner is checked here: the keys that only one program's file holds can be set for either.
bool SetImportOptionValue(ImportOptions& options, QStringView key, QStringView value)
{
    const OptionEntry* entry = findOption(key);
    return entry && setFromWritten(options, *entry, value);
}

QString ImportOptionsText(const ImportOptions& options, ImportOptionsOwner owner)
{
    QString text;
    for (const OptionEntry& entry : Options)
        if (Holds(owner, entry))
            text +=
                entry.key.toString() + u'=' + writtenValue(options, entry) + QStringLiteral("\r\n");
    return text;
}

WriteResult SaveImportINI(const QString& path, const ImportOptions& options,
                          ImportOptionsOwner owner)
{
    return WriteTextFile(path, ImportOptionsText(options, owner), TextEncoding::Utf16LE);
}

ImportIniRead ReadImportINI(const QString& path, ImportOptions& options, ImportOptionsOwner owner)
{
    ImportIniRead read;
    read.keysOwned = int(ImportOptionKeys(owner).size());
    if (!QFileInfo(path).isFile())
        return read;
    QString error;
    const auto contents = ReadTextFile(path, CodePage(), &error);
    if (!contents) {
        read.problems << QStringLiteral("cannot be read: %1").arg(error);
        return read;
    }
    read.found = true;
    for (const QString& line : SplitLines(contents->text)) {
        const qsizetype equals = line.indexOf(u'=');
        // Only the first "=" counts, so "PMEF=C:\a=b" yields the value "C:\a=b", while " PUNT=1"
        // with its leading blank has it at index 5 and is skipped.
        if (equals != 4)
            continue;
        const OptionEntry* entry = findOption(QStringView(line).left(4));
        if (!entry || !Holds(owner, *entry))
            continue;
        if (setFromWritten(options, *entry, QStringView(line).sliced(5)))
            ++read.keysRead;
        else
            read.problems << line;
    }
    return read;
}

ImportOptions LoadImportOptions(const QString& path, ImportIniRead* read)
{
    ImportOptions options;
    const ImportIniRead result = ReadImportINI(path, options);
    // Saving after the read keeps the values that were accepted and writes the default for an
    // option that was missing or refused. The caller's copy of the result still describes the file
    // as it was found.
    if (result.needsRewrite())
        SaveImportINI(path, options);
    if (read)
        *read = result;
    return options;
}

} // namespace rw
