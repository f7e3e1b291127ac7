/*
 * Holds the state of the preferences window apart from its widgets and turns it back into report
 * options. The table from PrefFields() drives it: values_, texts_ and inches_ run parallel to that
 * table and share its index. fill loads the options and reports stored values that no control can
 * show. Later changes come through setValue and setText, and setValue lets runRule adjust the
 * controls that depend on the changed one. apply checks the result and builds new options from it,
 * leaving the form unchanged, so a refused attempt can be corrected and repeated.
 */
#include "press/PreferencesForm.h"

#include "output/Paper.h"
#include "platform/Colours.h"
#include "report/options/Margins.h"
#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportSettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>

namespace rw {

namespace {

using K = PrefKind;
using B = PrefBinding;

// Lengths are held in inches throughout; centimetres exist only in the texts shown and typed.
constexpr double CentimetresPerInch = 2.54;
// The least room for text that margins must leave on the paper, in inches each way.
constexpr double LeastTextSpan = 2.5;
// The most any one margin may take, as the report run allows.
constexpr double LargestMargin = 3;

// The table is searched with the equals sign attached, so callers pass the bare key. The key must
// exist there, because the result is handed on as a reference.
const ReportOptionKey& KeyOf(const char* key)
{
    const ReportOptionKey* found = FindReportOptionKey(QString::fromLatin1(key) + u'=');
    Q_ASSERT(found);
    return *found;
}

// The number a key's option holds, whatever its width.
double NumberOf(const ReportOptions& options, const char* key)
{
    // The key's field is a variant of pointers to members of ReportOptions; the visitor is
    // compiled once for each alternative and reads through the pointer with the right type.
    return std::visit(
        [&](const auto& field) -> double {
            using F = std::decay_t<decltype(field)>;
            // A text that is no number reads as 0.
            if constexpr (std::is_same_v<F, QString ReportOptions::*>)
                return (options.*field).toDouble();
            else if constexpr (std::is_member_object_pointer_v<F>)
                return double(options.*field);
            else
                return 0.0; // the tables have no control
        },
        KeyOf(key).field);
}

// The counterpart of NumberOf. The value is narrowed to the field's own type, and the integer
// casts drop any fraction. A key whose field is a text or a table is passed over without a word;
// texts go through SetText.
void SetNumber(ReportOptions& options, const char* key, double value)
{
    std::visit(
        [&](const auto& field) {
            using F = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<F, qint16 ReportOptions::*>)
                options.*field = qint16(value);
            else if constexpr (std::is_same_v<F, qint32 ReportOptions::*>)
                options.*field = qint32(value);
            else if constexpr (std::is_same_v<F, float ReportOptions::*>)
                options.*field = float(value);
        },
        KeyOf(key).field);
}

// Gives an empty text for a key whose field is not a QString, where SetText likewise does nothing.
QString TextOf(const ReportOptions& options, const char* key)
{
    const auto* member = std::get_if<QString ReportOptions::*>(&KeyOf(key).field);
    return member ? options.**member : QString();
}

void SetText(ReportOptions& options, const char* key, const QString& text)
{
    if (const auto* member = std::get_if<QString ReportOptions::*>(&KeyOf(key).field))
        options.** member = text;
}

// Gives 2 for 2.5 and 4 for 3.5. The pages per section rely on this: a stored 1 is halved to 0.5,
// which must land on position 0.
int RoundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode takes halves to the even one
}

bool Is(const PrefField& f, std::string_view id)
{
    return f.id == id;
}

// The value a row takes from the options; false when the stored value has no place in it.
struct Filled {
    int value = 0;
    bool fits = true;
};

// The position is returned even when it lies outside the items; fill looks at fits and replaces
// the value before storing it.
Filled PositionIn(int position, const PrefField& f)
{
    return {position, position >= 0 && position < int(f.items.size())};
}

} // namespace

// Gives the paper's width and height in inches, already turned for landscape, so that apply can
// subtract the margins from them directly.
PaperSize PaperForOptions(qint16 paperChoice, bool landscape)
{
    constexpr double MmPerInch = 25.4;
    const auto inches = [&](Paper paper) {
        const QSizeF mm = PaperMillimetres(paper, landscape);
        return PaperSize{mm.width() / MmPerInch, mm.height() / MmPerInch};
    };
    const Paper paper = PaperOfCode(paperChoice);
    if (paper != Paper::Printers)
        return inches(paper);
    // The printer's paper is not known here: the smaller of Letter and A4 each way.
    const PaperSize letter = inches(Paper::Letter), a4 = inches(Paper::A4);
    // In portrait this gives A4's width of about 8.27 inches and Letter's height of 11, so margins
    // that pass leave enough room on either paper.
    return {std::min(letter.width, a4.width), std::min(letter.height, a4.height)};
}

// Turns " birt, ,deat " into "BIRT,DEAT": empty items go, while order and duplicates stay. A text
// of commas and blanks becomes empty, and apply then switches the custom event filter off.
QString NormalisedEventTypes(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(u','))
        if (const QString t = item.trimmed().toUpper(); !t.isEmpty())
            items << t;
    return items.join(u',');
}

// Any unit other than 0 means centimetres. apply compares this function's result with the text in
// the control to see whether a length was edited, so the format must stay the same for the same
// input.
QString LengthText(double inches, int unit)
{
    if (inches == 0)
        return QStringLiteral("0");
    const double shown = std::round(inches * (unit ? CentimetresPerInch : 1) * 100) / 100;
    QString text = QString::number(shown, 'f', 2);
    // Only one zero is taken off, so one decimal remains: 0.5 gives "0.5" and 1 gives "1.0", while
    // 1.25 is left whole.
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// Accepts a comma or a point as the decimal sign, so "1,25" and "1.25" both give 1.25. An empty
// text, an exponent or a unit after the number gives nullopt. A minus sign passes here; the range
// of the margins is checked in apply.
std::optional<double> ParseLength(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    return plain.toDouble();
}

// The three lists get one slot for each table row, whatever its kind, so one field index fits them
// all. Until fill runs, the slots hold zeros and empty texts.
PreferencesForm::PreferencesForm(PreferencesSetting setting)
    : setting_(std::move(setting)), values_(PrefFields().size()), texts_(PrefFields().size()),
      inches_(PrefFields().size())
{
}

// Without a translation function the English text is shown as it is.
QString PreferencesForm::gui(const QString& english) const
{
    return setting_.guiStr ? setting_.guiStr(english) : english;
}

QString PreferencesForm::gui(const char* english) const
{
    return gui(QString::fromUtf8(english));
}

// Writes the slots directly instead of calling setValue. Rules running in the middle of loading
// would clear controls according to the order of the table; the exclusions are settled once at the
// end, when every value is known. Returns a "key=value" line for each stored value that had to be
// replaced.
QStringList PreferencesForm::fill(const ReportOptions& o)
{
    QStringList misfits;
    overrideFolder_ = setting_.folderLocation;
    // Must be set before the loop, since putLength writes its texts in this unit.
    shownUnit_ = o.MetricUnits != 0 ? 1 : 0;
    const auto fields = PrefFields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        Filled filled;
        switch (f.kind) {
        case K::Text:
        case K::File:
        case K::Font:
            texts_[size_t(i)] = TextOf(o, f.key);
            continue;
        case K::Length:
            // One control stands for four stored duplex offsets. The odd top is taken when it is
            // not 0, otherwise the even top; the DuplexSide row records which of the two it was.
            putLength(i, f.binding == B::DuplexOffset
                             ? (o.DuplexOddTop != 0 ? o.DuplexOddTop : o.DuplexEvenTop)
                             : NumberOf(o, f.key));
            continue;
        case K::Colour:
            filled.value = f.binding == B::ColourText ? int(RGBColor(TextOf(o, f.key)))
                                                      : int(NumberOf(o, f.key));
            break;
        case K::Check:
            if (f.binding == B::FolderOverride)
                filled.value = setting_.folderOverride ? 1 : 0;
            else if (f.binding == B::HighlightBox)
                filled = {o.PDFLinkHighlight != 0,
                          o.PDFLinkHighlight >= 0 && o.PDFLinkHighlight <= 2};
            else
                filled.value = NumberOf(o, f.key) != 0 ? 1 : 0;
            break;
        case K::Limit: {
            const int v = int(NumberOf(o, f.key));
            // For a limit, offset holds the largest value allowed, not a shift as in the Offset
            // binding.
            filled = {v, v >= 0 && v <= f.offset};
            break;
        }
        case K::Radio:
        case K::List:
            switch (f.binding) {
            case B::Values: {
                const int v = int(NumberOf(o, f.key));
                // An exact match in the value list wins. Failing that, a -1 in the list stands for
                // any nonzero value: with the values 0 and -1, a stored 1 selects position 1.
                const auto at = std::find(f.values.begin(), f.values.end(), v);
                const auto flag = std::find(f.values.begin(), f.values.end(), -1);
                if (at != f.values.end())
                    filled.value = int(at - f.values.begin());
                else if (v != 0 && flag != f.values.end())
                    filled.value = int(flag - f.values.begin()); // any set flag
                else if (Is(f, "optOutputFile"))
                    filled.value = 0; // any other value prompts for the file
                else
                    filled.fits = false;
                break;
            }
            case B::Offset:
                // The position is the stored number less the offset: with an offset of 8, a stored
                // 10 is position 2.
                filled = PositionIn(int(NumberOf(o, f.key)) - f.offset, f);
                break;
            case B::HalfPoints:
                // Items are half a point apart, starting at the offset: with an offset of 8, a
                // stored 9.5 gives position 3.
                filled = PositionIn(RoundHalfEven((NumberOf(o, f.key) - f.offset) * 2), f);
                break;
            case B::PagesPerSection:
                // Position 0 stands for one page and the later ones for 2, 4, 6 and so on. A
                // stored 4 gives position 2, and a stored 1 gives 0.5, rounded to 0.
                filled = PositionIn(RoundHalfEven(NumberOf(o, f.key) / 2), f);
                break;
            case B::Units:
                filled.value = shownUnit_;
                break;
            case B::PairFlags:
                // One flag of each pair decides, and -1 is its set state. The two groups count in
                // opposite directions: the principal sources are position 1, the narrative quality
                // is position 0.
                filled.value = Is(f, "optSources") ? (o.PrincipalSourcesOnly == -1 ? 1 : 0)
                                                   : (o.QualityAsNarrative == -1 ? 0 : 1);
                break;
            case B::Scope:
                // When both flags are set, the earlier scope wins; with neither, the scope is all.
                filled.value = o.ScopeEarlier ? 1 : o.ScopeLater ? 2 : 0;
                break;
            case B::Order:
                filled.value = o.ReportAscending == -1 ? 0 : 1;
                break;
            case B::HighlightStyle:
                filled.value = o.PDFLinkHighlight == 2 ? 1 : 0;
                break;
            case B::PdfEngine:
                // Position 2 is no engine of its own but engine 1 with mixed fonts; apply splits
                // it again into the two options.
                filled = PositionIn(o.PDFEngine == 1 && o.PDFMixedFonts == 1 ? 2 : o.PDFEngine, f);
                break;
            case B::HtmlFont:
                filled.value = o.HTMLFontName == QLatin1String("Arial") ? 0 : 1;
                break;
            case B::DuplexSide:
                filled.value = o.DuplexOddTop != 0 ? 0 : 1;
                break;
            case B::Paper:
                filled = PositionIn(o.PaperSize, f);
                // Without a printer its paper cannot be chosen: the control shows Letter, the
                // option stays as stored until the user applies.
                paperHeldForPrinter_ =
                    filled.fits && filled.value == 0 && !setting_.printerAvailable;
                if (paperHeldForPrinter_)
                    filled.value = 1;
                break;
            default:
                filled = PositionIn(int(NumberOf(o, f.key)), f);
                break;
            }
            break;
        }
        if (!filled.fits) {
            // The stored number is reported before the default takes its place, so the caller can
            // tell what was lost.
            misfits << QStringLiteral("%1=%2").arg(QLatin1String(f.key),
                                                   QString::number(NumberOf(o, f.key)));
            filled.value = f.categoryDefault != PrefUnchanged ? f.categoryDefault : 0;
            // These two fall back to position 0 whatever default the table gives.
            if (f.binding == B::PdfEngine || f.binding == B::HighlightBox)
                filled.value = 0;
        }
        values_[size_t(i)] = filled.value;
    }

    // Stored choices that exclude one another: the years of children win over their details,
    // paragraphs over bullet items, and two landscape images need four or six to a page.
    if (isTicked("Opts_Check(28)") || isTicked("Opts_Check(33)")) {
        // The same four details are cleared in runRule when one of the two year boxes is ticked.
        for (const char* id :
             {"Opts_Check(29)", "Opts_Check(22)", "Opts_Check(20)", "Opts_Check(21)"})
            put(id, 0);
    }
    if (isTicked("Opts_Check(93)"))
        put("Opts_Check(91)", 0);
    if (value("cbopicperpage") < 2)
        put("Opts_Check(130)", 0);
    // The override needs a folder, so its box cannot stay ticked without one; setOverrideFolder
    // keeps the same rule.
    if (overrideFolder_.isEmpty())
        put("Opts_Check(76)", 0);
    return misfits;
}

// Stores without running a rule. runRule uses it for the controls it changes, so that one change
// does not set off a chain of others.
void PreferencesForm::put(int field, int v)
{
    values_[size_t(field)] = v;
}

// Keeps the exact inches beside the rounded text. Both must be written together, or apply would
// take the text for one typed by the user.
void PreferencesForm::putLength(int field, double inches)
{
    inches_[size_t(field)] = inches;
    texts_[size_t(field)] = LengthText(inches, shownUnit_);
}

// The way in for changes of a choice or a box. A value equal to the present one runs no rule, so a
// control that echoes its own value back does no harm.
void PreferencesForm::setValue(int field, int v)
{
    if (values_[size_t(field)] == v)
        return;
    values_[size_t(field)] = v;
    // Once another paper has been picked, the stored printer's paper is given up. Picking the
    // Letter already shown changes nothing and returns above, so the hold remains.
    if (PrefFields()[size_t(field)].binding == B::Paper)
        paperHeldForPrinter_ = false;
    runRule(field);
}

// The text is kept exactly as typed, even when it is no number, so that the user can go on editing
// it.
void PreferencesForm::setText(int field, const QString& t)
{
    if (texts_[size_t(field)] == t)
        return;
    texts_[size_t(field)] = t;
    if (PrefFields()[size_t(field)].kind == K::Length) {
        // The inches of a typed length; a text that is no number keeps the last one, and
        // applying refuses it.
        if (const auto shown = ParseLength(t))
            inches_[size_t(field)] = *shown / (shownUnit_ ? CentimetresPerInch : 1);
    }
}

// Emptying the folder unticks the override; setting one does not tick it.
void PreferencesForm::setOverrideFolder(const QString& folder)
{
    overrideFolder_ = folder;
    if (overrideFolder_.isEmpty())
        put("Opts_Check(76)", 0);
}

// Returns an empty text when the folder can be used, otherwise the message to show. The existing
// folder is proved by creating a file, writing one byte and flushing it, since a buffered write
// alone may hide a full disk. QTemporaryFile deletes the probe when it goes out of scope.
QString PreferencesForm::overrideFolderRefusal(const QString& folder) const
{
    // Tried with a file of its own: the permission bits do not tell for root, a read-only mount
    // or a network folder.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && probe.open() &&
        probe.write("1", 1) == 1 && probe.flush())
        return {};
    return gui("Files cannot be written in the folder \"%1\". Choose another folder for user "
               "and application files.")
        .arg(QDir::toNativeSeparators(folder));
}

// Writes each length anew from its inches, not from the old text, so changing the unit back and
// forth adds no rounding error. A text that was no number is replaced by the last valid length.
void PreferencesForm::showUnit(int unit)
{
    if (unit == shownUnit_)
        return;
    shownUnit_ = unit;
    const auto fields = PrefFields();
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[size_t(i)].kind == K::Length)
            texts_[size_t(i)] = LengthText(inches_[size_t(i)], unit);
}

// What a change of one control does to the controls it excludes. The enabled states follow
// from the values (enabled()), so a rule only clears and selects.
void PreferencesForm::runRule(int field)
{
    // The value has already been stored, so the rules see the new state of this control and the
    // previous state of the others.
    const PrefField& f = PrefFields()[size_t(field)];
    const std::string_view id = f.id;
    const bool on = values_[size_t(field)] != 0;
    // Clears through put, so the cleared boxes run no rules of their own. A rule must therefore
    // name each control it affects, however indirectly: unticking Check17 clears Check19 and also
    // Check23, which depends on Check19.
    auto clear = [this](std::initializer_list<const char*> ids) {
        for (const char* c : ids)
            put(c, 0);
    };
    const char* const details[] = {"Opts_Check(29)", "Opts_Check(22)", "Opts_Check(20)",
                                   "Opts_Check(21)"};

    // At most one branch of this chain runs for a change. Rules that act on ticking keep two
    // choices apart; rules that act on unticking clear boxes that need this one. Where a box has
    // both sides, as Opts_Check(42) does, the list depends on the new state. Opts_Check(78)
    // differs: ticking it makes a folder on disk at once, before anything is applied.
    if (id == "Opts_Check(0)" && on)
        clear({"Opts_Check(125)"});
    else if (id == "Opts_Check(125)" && on)
        clear({"Opts_Check(0)"});
    else if (id == "Opts_Check(16)" && !on)
        clear({"Opts_Check(23)"});
    else if (id == "Opts_Check(17)" && !on)
        clear({"Check15"});
    else if (id == "Opts_Check(20)" || id == "Opts_Check(21)" || id == "Opts_Check(22)" ||
             id == "Opts_Check(29)") {
        // Unticking the last detail leaves the year boxes alone; they are cleared only while some
        // detail is ticked.
        if (std::any_of(std::begin(details), std::end(details),
                        [this](const char* d) { return isTicked(d); }))
            clear({"Opts_Check(28)", "Opts_Check(33)"});
    } else if ((id == "Opts_Check(28)" || id == "Opts_Check(33)") && on) {
        for (const char* d : details)
            put(d, 0);
        // The two year boxes exclude each other as well, so ticking one clears the other.
        put(id == "Opts_Check(28)" ? "Opts_Check(33)" : "Opts_Check(28)", 0);
    } else if (id == "Opts_Check(42)")
        clear({on ? "Opts_Check(103)" : "Opts_Check(43)"});
    else if (id == "Opts_Check(103)" && on)
        clear({"Opts_Check(42)", "Opts_Check(43)"});
    else if (id == "Opts_Check(51)" && !on)
        clear({"Opts_Check(58)"});
    else if (id == "Opts_Check(60)")
        clear({on ? "Opts_Check(129)" : "Opts_Check(64)"});
    else if (id == "Opts_Check(129)" && on)
        clear({"Opts_Check(60)", "Opts_Check(64)"});
    else if (id == "Opts_Check(61)")
        put("Opts_Option24", 0); // "Frame" either way
    else if (id == "Opts_Check(73)" && !on)
        clear({"Opts_Check(70)"});
    else if (id == "Opts_Check(78)" && on && !setting_.reportDataFolder.isEmpty())
        QDir().mkpath(QDir(setting_.reportDataFolder)
                          .filePath(QString::fromLatin1(SubjectConfigsFolderName)));
    else if (id == "Opts_Check(83)" && on)
        clear({"Opts_Check(84)"});
    else if (id == "Opts_Check(89)" && !on)
        clear({"Opts_Check(127)"});
    else if (id == "Opts_Check(91)" && on)
        clear({"Opts_Check(93)", "Opts_Check(94)"});
    else if (id == "Opts_Check(93)" && on)
        clear({"Opts_Check(91)"});
    else if (id == "Opts_Check(95)" && on)
        clear({"Opts_Check(111)"});
    else if (id == "Opts_Check(102)" && on)
        clear({"Opts_Check(104)", "Opts_Check(68)"});
    else if (id == "Opts_Check(139)" && !on)
        clear({"Opts_Check(140)"});
    else if (id == "Check20" && !on)
        clear({"Check30"});
    else if (id == "Check22" && !on)
        clear({"Check24"});
    else if (id == "Check17" && !on)
        clear({"Check19", "Check23"});
    else if (id == "Check19" && !on)
        clear({"Check23"});
    else if (id == "Opts_Option12" && f.values[size_t(value(field))] == 2)
        clear({"Opts_Check(57)"});
    else if (id == "optDepth" && value(field) != 2)
        clear({"Check28"});
    else if (id == "Combo10" && value(field) == 2)
        put("Opts_Check(101)", 1);
    else if (id == "cbopicperpage" && value(field) < 2)
        clear({"Opts_Check(130)"});
    else if (id == "cboUnits")
        showUnit(value(field));

    // The peer generation: "All Generations" takes it away; where the order puts the peers
    // at the front anyway, the front box follows the peer box.
    if (id == "optScope" || id == "optOrder" || id == "Check13") {
        // This runs after the chain and not as part of it, because scope, order and the peer box
        // all bear on the same result.
        const int scope = value("optScope");
        if (id == "optScope" && scope == 0)
            clear({"Check13", "Check12"});
        const int order = value("optOrder");
        // In these two combinations Check12 is a mere copy of Check13, and enabled locks it. In
        // the others it keeps the user's own choice.
        if ((order == 0 && scope == 1) || (order == 1 && scope == 2))
            put("Check12", value("Check13"));
    }
}

// Worked out from the current values at each call, so there is no enabled state to keep up to
// date. An id not named here is enabled. A disabled control may still hold a value, and apply
// stores that value all the same.
bool PreferencesForm::enabled(int field) const
{
    const std::string_view id = PrefFields()[size_t(field)].id;
    auto on = [this](const char* c) { return isTicked(c); };
    if (id == "labblanksub")
        return on("Opts_Check(125)");
    if (id == "Opts_Check(23)")
        return on("Opts_Check(16)");
    if (id == "Check15")
        return on("Opts_Check(17)");
    if (id == "Opts_Check(43)")
        return on("Opts_Check(42)");
    if (id == "Opts_Check(58)")
        return on("Opts_Check(51)");
    if (id == "Opts_Check(64)")
        return on("Opts_Check(60)");
    if (id == "Opts_Option24")
        return on("Opts_Check(61)");
    if (id == "Opts_Check(71)" || id == "Opts_Check(73)" || id == "optFTnames")
        return on("Opts_Check(26)");
    // Both boxes are asked, because unticking Opts_Check(26) disables Opts_Check(73) without
    // clearing it.
    if (id == "Opts_Check(70)")
        return on("Opts_Check(26)") && on("Opts_Check(73)");
    if (id == "Opts_Check(84)")
        return !on("Opts_Check(83)");
    if (id == "Opts_Check(127)")
        return on("Opts_Check(89)");
    if (id == "Opts_Check(94)")
        return on("Opts_Check(93)");
    if (id == "Opts_Check(111)")
        return !on("Opts_Check(95)");
    if (id == "Opts_Check(104)" || id == "Opts_Check(68)")
        return !on("Opts_Check(102)");
    if (id == "Opts_Check(140)")
        return on("Opts_Check(139)");
    if (id == "Opts_Text4")
        return on("Opts_Check(55)");
    if (id == "Opts_Option12" || id == "Opts_Option26" || id == "Opts_Option27" ||
        id == "Opts_Check(39)" || id == "Opts_Check(86)")
        return !on("Opts_Check(24)");
    if (id == "Opts_Check(57)")
        return value("Opts_Option12") != 0; // not "1888 (year only)"
    if (id == "Check30")
        return on("Check20");
    if (id == "Check24")
        return on("Check22");
    if (id == "Check19")
        return on("Check17");
    if (id == "Check23")
        return on("Check17") && on("Check19");
    if (id == "Check13")
        return value("optScope") != 0;
    // The order of the tests matters: scope 0 leaves the box free, then the combinations in which
    // runRule sets it lock it, and otherwise it needs the peer box.
    if (id == "Check12") {
        const int scope = value("optScope");
        const int order = value("optOrder");
        if (scope == 0)
            return true;
        if ((order == 0 && scope == 1) || (order == 1 && scope == 2))
            return false;
        return on("Check13");
    }
    if (id == "Check28")
        return value("optDepth") == 2;
    if (id == "VScroll1")
        return value("optDepth") == 1;
    if (id == "VScroll2" || id == "VScroll3")
        return on("Check2");
    // Position 2 of Combo10 ticks this box in runRule, and here it is locked so that it stays
    // ticked.
    if (id == "Opts_Check(101)")
        return value("Combo10") != 2;
    if (id == "Opts_Check(130)")
        return value("cbopicperpage") >= 2;
    return true;
}

// Without a printer, position 0 of the paper list is the one item barred; other items follow their
// whole control.
bool PreferencesForm::itemEnabled(int field, int position) const
{
    if (PrefFields()[size_t(field)].binding == B::Paper && position == 0)
        return setting_.printerAvailable;
    return enabled(field);
}

QStringList PreferencesForm::items(int field) const
{
    const PrefField& f = PrefFields()[size_t(field)];
    QStringList shown;
    if (f.kind == K::Font) {
        // Engine 0 is offered two fonts only; the other engines get the installed ones. The list
        // thus changes with the engine and has to be asked for again after that changes.
        if (value("cboPDFEngine") == 0)
            shown = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
        else
            shown = setting_.installedFonts;
        // Sorted before a missing stored font is put in front, so that this font stands first and
        // not somewhere in the alphabet.
        shown.sort(Qt::CaseInsensitive);
        // A stored font that the list lacks stays chosen, so that nothing is lost.
        if (!text(field).isEmpty() && !shown.contains(text(field)))
            shown.prepend(text(field));
        return shown;
    }
    if (f.binding == B::ThumbnailWidth && shownUnit_ != 0) {
        // The metric names of quarter inch steps, at 6.35 mm each: the first item reads 6.35 mm,
        // the last 50.80 mm.
        for (int quarters = 1; quarters <= 8; ++quarters)
            shown << gui(QString::number(quarters * 6.35, 'f', 2) + QStringLiteral(" mm"));
        return shown;
    }
    for (const char* item : f.items)
        shown << gui(item);
    return shown;
}

bool PreferencesForm::clearLimitsVisible() const
{
    return value("VScroll2") != 0 || value("VScroll3") != 0;
}

// Asks for both, since a box can be disabled and still ticked.
bool PreferencesForm::buttonShown(std::string_view box) const
{
    return isTicked(box) && enabled(box);
}

// Neither limit has a rule in runRule, so storing them directly leaves nothing undone.
void PreferencesForm::clearGenerationLimits()
{
    put("VScroll2", 0);
    put("VScroll3", 0);
}

// Goes through setValue, so the rules run as they do for the user. Check30 comes before Check20,
// which works both ways: ticking Check20 clears nothing, and unticking it clears a Check30 that is
// already 0.
void PreferencesForm::selectPagination(bool all)
{
    for (const char* id : {"Check6", "Check15", "Check30", "Check18", "Check20", "Check14"})
        setValue(id, all ? 1 : 0);
}

// Resets one panel in table order. Most rows go through setValue, so a default can also change
// controls on other panels by way of the rules. Rows marked PrefUnchanged without a default text
// keep their value, unless their kind or binding is dealt with separately.
void PreferencesForm::setCategoryDefaults(int panel)
{
    const auto fields = PrefFields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        if (f.panel != panel)
            continue;
        if (f.kind == K::Length) {
            // Length defaults stand in the table as hundredths of an inch: 50 means 0.5 inch.
            if (f.categoryDefault != PrefUnchanged)
                putLength(i, f.categoryDefault / 100.0);
            else
                putLength(i, inches_[size_t(i)]); // the offset keeps its value, written anew
            continue;
        }
        if (f.kind == K::Font) {
            // The list follows the engine selected at this moment, and it holds the present font
            // even when that is not installed.
            const QStringList list = items(i);
            QString wanted = QString::fromLatin1(f.defaultText);
            if (Is(f, "Combo1") && value("cboPDFEngine") == 0)
                wanted = QStringLiteral("Times New Roman");
            // A default that the list lacks gives way to the first item; an empty list gives an
            // empty text, as value() does for a missing index.
            texts_[size_t(i)] = list.contains(wanted) ? wanted : list.value(0);
            continue;
        }
        if (f.defaultText) {
            setText(i, QString::fromUtf8(f.defaultText));
            continue;
        }
        if (f.binding == B::Paper) {
            // Position 0 is the printer's own paper, which needs a printer; position 1 is Letter.
            setValue(i, setting_.printerAvailable ? 0 : 1);
            continue;
        }
        if (f.binding == B::DuplexSide) {
            setValue(i, 0);
            continue;
        }
        if (f.categoryDefault != PrefUnchanged)
            setValue(i, f.categoryDefault);
    }
}

// The panels are reset in ascending order, so where rules reach across panels the later defaults
// have the last word.
void PreferencesForm::setAllDefaults()
{
    for (int panel = 0; panel < PrefPanelCount; ++panel)
        setCategoryDefaults(panel);
}

// Works on a copy of the current options, so whatever has no control here keeps its value. The
// first problem found ends it with a message and the field to go to. The options in a refused
// result are only partly filled in, so the caller must look at ok before using them.
PreferencesApplied PreferencesForm::apply(const ReportOptions& current) const
{
    PreferencesApplied out;
    ReportOptions& o = out.options;
    o = current;
    const auto fields = PrefFields();
    auto refuse = [&](int field, const QString& why) {
        const PrefField& f = fields[size_t(field)];
        out.failedField = field;
        QString where = gui(PrefPanelName(f.panel));
        // Frame and caption may be empty and are then left out, but they must not be null. The
        // message reads "panel, frame, caption: reason".
        if (*f.frame)
            where += QStringLiteral(", ") + gui(f.frame);
        if (*f.caption)
            where += QStringLiteral(", ") + gui(f.caption);
        out.error = where + QStringLiteral(": ") + why;
        return out;
    };

    const double factor = shownUnit_ ? CentimetresPerInch : 1;
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        const int v = values_[size_t(i)];
        switch (f.kind) {
        case K::Text:
        case K::File:
        case K::Font:
            SetText(o, f.key, f.binding == B::EventTypes ? NormalisedEventTypes(text(i)) : text(i));
            continue;
        case K::Length: {
            const auto shown = ParseLength(text(i));
            if (!shown)
                return refuse(i, gui("\"%1\" is not a number.").arg(text(i)));
            // The exact inches while the text is the one the form wrote: no drift.
            const double inches = LengthText(inches_[size_t(i)], shownUnit_) == text(i)
                                      ? inches_[size_t(i)]
                                      : *shown / factor;
            if (f.binding == B::DuplexOffset) {
                // The offset goes to the even top and the odd bottom, or to the odd top and the
                // even bottom, and the other pair is zeroed. fill relies on that zero to find the
                // side again. The margin limits below do not apply to it.
                const bool right = value("optDuplex") == 1;
                o.DuplexEvenTop = o.DuplexOddBottom = right ? float(inches) : 0;
                o.DuplexOddTop = o.DuplexEvenBottom = right ? 0 : float(inches);
                continue;
            }
            // The limit is tested in inches whatever the unit, and only the message is converted:
            // 3 inches are shown as 7.62 in centimetres.
            if (inches < 0 || inches > LargestMargin)
                return refuse(
                    i,
                    gui("a margin goes from 0 to %1.").arg(LengthText(LargestMargin, shownUnit_)));
            SetNumber(o, f.key, inches);
            continue;
        }
        case K::Colour:
            if (f.binding == B::ColourText)
                SetText(o, f.key, HexColor(v));
            else
                SetNumber(o, f.key, v);
            continue;
        case K::Check:
            if (f.binding == B::FolderOverride) {
                out.folderOverride = v != 0;
                // A new folder, or the override turned on: the folder must take files.
                const bool changed =
                    !setting_.folderOverride || overrideFolder_ != setting_.folderLocation;
                // A folder that was already in use and has not changed is not tried again, so
                // other preferences can be applied without writing to it.
                if (out.folderOverride && changed)
                    if (const QString why = overrideFolderRefusal(overrideFolder_); !why.isEmpty())
                        return refuse(i, why);
            } else if (f.binding == B::HighlightBox)
                o.PDFLinkHighlight = qint16(v ? (value("Opts_Option24") == 1 ? 2 : 1) : 0);
            else
                SetNumber(o, f.key, v);
            continue;
        case K::Limit:
            SetNumber(o, f.key, v);
            continue;
        case K::Radio:
        case K::List:
            break;
        }
        switch (f.binding) {
        case B::Values:
            // Writes the listed value itself: a stored 1 that fill matched to a -1 entry becomes
            // -1 here.
            SetNumber(o, f.key, f.values[size_t(v)]);
            break;
        case B::Offset:
            SetNumber(o, f.key, v + f.offset);
            break;
        case B::HalfPoints:
            // Reverses the reading in fill: position 3 with an offset of 8 gives 9.5.
            SetNumber(o, f.key, f.offset + v * 0.5);
            break;
        case B::PagesPerSection:
            // Doubling alone would turn position 0 into no pages at all, so it is set to 1;
            // position 2 gives 4.
            SetNumber(o, f.key, v == 0 ? 1 : v * 2);
            break;
        case B::Units:
            o.MetricUnits = v ? 1 : 0;
            break;
        case B::PairFlags:
            if (Is(f, "optSources")) {
                // Both flags of a pair are written, so that exactly one of them is -1.
                o.PrincipalSourcesOnly = qint16(v == 1 ? -1 : 0);
                o.AllSources = qint16(v == 1 ? 0 : -1);
            } else {
                o.QualityAsRecorded = qint16(v == 1 ? -1 : 0);
                o.QualityAsNarrative = qint16(v == 1 ? 0 : -1);
            }
            break;
        case B::Scope:
            // Exactly one of the three scope flags ends up as -1, whatever mixture was stored
            // before.
            o.ScopeAll = qint16(v == 0 ? -1 : 0);
            o.ScopeEarlier = qint16(v == 1 ? -1 : 0);
            o.ScopeLater = qint16(v == 2 ? -1 : 0);
            break;
        case B::Order:
            o.ReportAscending = qint16(v == 0 ? -1 : 0);
            break;
        case B::PdfEngine:
            // Position 2 becomes engine 1 with mixed fonts; the other positions switch mixed fonts
            // off.
            o.PDFEngine = qint16(v == 2 ? 1 : v);
            o.PDFMixedFonts = qint16(v == 2 ? 1 : 0);
            break;
        case B::HtmlFont:
            o.HTMLFontName = v == 0 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
            break;
        case B::HighlightStyle:
        case B::DuplexSide:
            break; // stored with their box and their offset
        case B::Paper:
            // Left alone, the printer's paper stays chosen for when a printer is back.
            SetNumber(o, f.key, paperHeldForPrinter_ && v == 1 ? 0 : v);
            break;
        default:
            SetNumber(o, f.key, v);
            break;
        }
    }

    // What the controls imply together.
    if (o.CustomEventTypeList.isEmpty())
        o.CustomEventTypeFilter = 0;
    // Alternating headings are switched off when there are no page headings to alternate.
    if (o.PageHeadings == 0)
        o.AlternateHeadings = 0;

    // The margins must leave room for text on the paper.
    const PaperSize paper = PaperForOptions(o.PaperSize, o.LandscapePages != 0);
    // One direction of one margin set: the two opposite margins added up, the paper's extent that
    // way, and the control to point to when the space is too small.
    struct Span {
        const char* field;
        double used;
        double paper;
    };
    // Single-sided and binding margins are both checked, whether or not duplex is chosen. The sums
    // are made in double, since the options hold the margins in a narrower type.
    const Span spans[] = {
        {"MarSing(1)", double(o.MarginLeft) + o.MarginRight, paper.width},
        {"MarSing(0)", double(o.MarginTop) + o.MarginBottom, paper.height},
        {"MarDoub(1)", double(o.BindingInner) + o.BindingOuter, paper.width},
        {"MarDoub(0)", double(o.BindingTop) + o.BindingBottom, paper.height},
    };
    // The small tolerance keeps rounding from refusing an exact fit: on Letter, 8.5 inches wide,
    // two margins of 3 leave just 2.5 and pass. On A4 they leave about 2.27 and are refused,
    // though each is within its own limit.
    for (const Span& s : spans)
        if (s.paper - s.used < LeastTextSpan - 1e-6)
            return refuse(PrefFieldIndex(s.field),
                          gui("the margins leave %1 of the paper's %2 for text; at least %3 "
                              "are needed.")
                              .arg(LengthText(s.paper - s.used, shownUnit_),
                                   LengthText(s.paper, shownUnit_),
                                   LengthText(LeastTextSpan, shownUnit_)));

    out.folderLocation = overrideFolder_;
    // The folder is compared with the setting the form was made with, since it is not part of the
    // report options.
    out.folderChanged = out.folderOverride != setting_.folderOverride ||
                        out.folderLocation != setting_.folderLocation;
    // Compares the finished options with the current ones, so it has to come after the last
    // adjustment above. A changed folder asks for a reload even when no option differs.
    const OptionChanges changes = ChangedOptionEffects(current, o);
    out.reloadNeeded = changes.reload || out.folderChanged;
    out.reanalysisNeeded = changes.reanalysis;
    // Set only here, once every check has passed.
    out.ok = true;
    return out;
}

} // namespace rw
