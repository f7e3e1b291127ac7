/*
 * Drives the Preferences form without a window: options are filled in, controls are changed by
 * index or id as a user would, and apply gives back new options or an error. Most loops run over
 * the PrefFields table, so a new row is tested without further code. Options are compared through
 * the text of the settings file, key by key, which shows exactly what would be stored. The helpers
 * make a fixed setting, split that text into keys, name the keys of a control and change a
 * control. Forms are copied to keep a state from before a change.
 */
#include "press/PreferencesForm.h"

#include "report/options/OptionRanges.h"
#include "report/options/ReportSettingsFile.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

namespace rw {
namespace {

using K = PrefKind;
using B = PrefBinding;

// A printer and three fonts are given by hand, so the results do not depend on the machine. Arial
// and Times New Roman must stay in the list, since ChangeControl switches between them.
PreferencesSetting Setting()
{
    PreferencesSetting s;
    s.printerAvailable = true;
    s.installedFonts = {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                        QStringLiteral("Times New Roman")};
    return s;
}

// The settings-file lines of the options, by key.
QHash<QString, QString> Lines(const ReportOptions& options)
{
    ReportSettingsContext context;
    QHash<QString, QString> lines;
    // A key is four characters with one separator behind it, so "GEAR=25" becomes GEAR with the
    // value 25. Lines of four characters or fewer, such as the blank one after the last line
    // break, hold no setting.
    for (const QString& line : ReportSettingsText(options, context).split(QStringLiteral("\r\n")))
        if (line.size() > 4)
            lines.insert(line.left(4), line.mid(5));
    return lines;
}

// Gives the keys whose lines differ between two sets of options, in either direction.
QSet<QString> ChangedKeys(const ReportOptions& a, const ReportOptions& b)
{
    // The first pass finds new and altered lines. A missing key reads as an empty value there, so
    // a line that is new but empty does not count as a change.
    const auto before = Lines(a), after = Lines(b);
    QSet<QString> keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys.insert(it.key());
    // The second pass is needed for keys that only the first set writes, which the pass above
    // never visits.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            keys.insert(it.key());
    return keys;
}

// The settings keys a control stores.
QSet<QString> KeysOf(const PrefField& f)
{
    // Most controls store the one key of their table row. The cases here are the controls that
    // store several keys or none, and a new binding of that sort needs its own case, or the tests
    // expect the wrong keys.
    switch (f.binding) {
    case B::PairFlags:
        return std::string_view(f.id) == "optSources"
                   ? QSet<QString>{QStringLiteral("SOPR"), QStringLiteral("SOAL")}
                   : QSet<QString>{QStringLiteral("SOQI"), QStringLiteral("SOQL")};
    // The side and the size of the duplex offset are two controls over the same four stored
    // values, so either one may touch all four.
    case B::DuplexSide:
    case B::DuplexOffset:
        return {QStringLiteral("TSLT"), QStringLiteral("TSRT"), QStringLiteral("TSLB"),
                QStringLiteral("TSRB")};
    // The folder override is returned beside the options and has no line in the settings file.
    case B::FolderOverride:
        return {};
    default:
        return {QString::fromLatin1(f.key)};
    }
}

// A change of a control to another value it can take.
void ChangeControl(PreferencesForm& form, int i)
{
    // The index is the row in PrefFields, the same number the form uses for its controls.
    const PrefField& f = PrefFields()[size_t(i)];
    switch (f.kind) {
    case K::Check:
        form.setValue(i, 1 - form.value(i));
        break;
    case K::Radio:
    // Steps to the next item and wraps from the last to the first, so the new value is in range
    // whatever the current one is.
    case K::List:
        form.setValue(i, (form.value(i) + 1) % int(form.items(i).size()));
        break;
    // Five, or six where five is already set, so that the value always changes.
    case K::Limit:
        form.setValue(i, form.value(i) == 5 ? 6 : 5);
        break;
    case K::Colour:
        form.setValue(i, 0x123456);
        break;
    // Both names come from the fonts of Setting, and the one not shown at present is taken.
    case K::Font:
        form.setText(i, form.text(i) == QLatin1String("Arial") ? QStringLiteral("Times New Roman")
                                                               : QStringLiteral("Arial"));
        break;
    // A fixed text in the unit shown, whatever stood there before. It is small enough to pass as a
    // margin in inches or centimetres.
    case K::Length:
        form.setText(i, QStringLiteral("0.75"));
        break;
    case K::Text:
    case K::File:
        form.setText(i, form.text(i) + QStringLiteral("X"));
        break;
    }
}

TEST(PreferencesTable, EveryRowNamesAKeyTheSettingsFileKnows)
{
    // Ids must be unique because the tests, like the form, look controls up by id.
    QSet<QString> ids;
    for (const PrefField& f : PrefFields()) {
        SCOPED_TRACE(f.id);
        EXPECT_FALSE(ids.contains(QLatin1String(f.id)));
        ids.insert(QLatin1String(f.id));
        EXPECT_GE(f.panel, 0);
        EXPECT_LT(f.panel, PrefPanelCount);
        // The key must be one that default options write. SCOP is let through by name, and the
        // folder override is left out because it has no line.
        if (f.binding != B::FolderOverride) {
            EXPECT_TRUE(Lines(ReportOptions{}).contains(QLatin1String(f.key)) ||
                        QLatin1String(f.key) == QLatin1String("SCOP"));
        }
        if (f.kind == K::Radio || f.kind == K::List) {
            EXPECT_FALSE(f.items.empty());
        }
        // Such a control looks up its stored value by the position of the item, so the two lists
        // must be equally long.
        if (f.binding == B::Values) {
            EXPECT_EQ(f.values.size(), f.items.size());
        }
    }
    // No panel may be left without a control. The name of an empty one is printed on failure.
    for (int panel = 0; panel < PrefPanelCount; ++panel)
        EXPECT_TRUE(std::any_of(PrefFields().begin(), PrefFields().end(),
                                [panel](const PrefField& f) { return f.panel == panel; }))
            << PrefPanelName(panel);
}

// Each control alone, changed and applied, changes the keys it stores and those of the
// controls its rule changed with it, and no other line of the settings file.
TEST(PreferencesForm, EachControlAloneSetsExactlyItsKeys)
{
    ReportOptions stored;
    SetDefaultOpts(stored, ReportSettingsContext{});
    const auto fields = PrefFields();
    // Lives as long as the loop, so the folder exists whenever the override is applied.
    const QTemporaryDir usersFolder;
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        SCOPED_TRACE(f.id);
        PreferencesForm form(Setting());
        form.fill(stored);
        if (f.binding == B::DuplexSide)
            form.setText("AdjDuplexY", QStringLiteral("0.2")); // a side of nothing moves nothing
        // The style is tried with Opts_Check(61) on. Like the other preparations here, this
        // happens before the copy is taken and so does not count as a change.
        if (f.binding == B::HighlightStyle)
            form.setValue("Opts_Check(61)", 1);
        if (f.binding == B::Plain && std::string_view(f.key) == "EXEV")
            form.setText("Opts_Text4", QStringLiteral("BIRTH")); // an empty list clears the box
        if (f.binding == B::FolderOverride)
            form.setOverrideFolder(usersFolder.path()); // the override needs a folder to take
        // Copied after the preparations, so the two forms differ only by the one change and what
        // its rules bring about.
        PreferencesForm before = form;
        ChangeControl(form, i);

        // The control's own keys are always expected. Those of another control are added where its
        // value or text moved along with it.
        QSet<QString> expected;
        for (int j = 0; j < int(fields.size()); ++j)
            if (j == i || form.value(j) != before.value(j) || form.text(j) != before.text(j))
                expected += KeysOf(fields[size_t(j)]);
        // A switch of units rewrites the text of every length, so the loop above has added their
        // keys. The stored lengths stay in inches, though: 0.5 is shown as 1.27 but saved as
        // before. The twelve keys of the margins and the duplex offset are therefore taken off
        // again.
        if (f.binding == B::Units)
            expected -= QSet<QString>{
                QStringLiteral("TSLT"), QStringLiteral("TSRT"), QStringLiteral("TSLB"),
                QStringLiteral("TSRB"), QStringLiteral("SPGT"), QStringLiteral("SPGL"),
                QStringLiteral("SPGR"), QStringLiteral("SPGB"), QStringLiteral("DPGT"),
                QStringLiteral("DPGI"), QStringLiteral("DPGO"), QStringLiteral("DPGB")};
        // Both forms are applied to the same stored options, so whatever filling and applying do
        // on their own cancels out in the comparison.
        const PreferencesApplied base = before.apply(stored);
        const PreferencesApplied applied = form.apply(stored);
        ASSERT_TRUE(applied.ok) << applied.error.toStdString();
        const QSet<QString> changed = ChangedKeys(base.options, applied.options);
        // Only some of the four keys change in these cases, so the changed ones need only be among
        // those expected.
        if (f.binding == B::DuplexOffset || f.binding == B::DuplexSide) {
            // the offset moves between the two pairs of its sides
            EXPECT_FALSE(changed.isEmpty());
            EXPECT_TRUE(expected.contains(changed));
        } else {
            EXPECT_EQ(changed, expected);
        }
        // No settings line shows this control, so its effect is looked for in the folder that
        // apply returns.
        if (f.binding == B::FolderOverride) {
            EXPECT_NE(applied.folderOverride, base.folderOverride);
        }
    }
}

// Whatever a box, group, list or limit of the Preferences can hold, applied, makes options the
// report run takes: the run refuses only what the dialog cannot store.
TEST(PreferencesForm, EveryChoiceTheDialogStoresPassesTheRunsCheck)
{
    ReportOptions stored;
    SetDefaultOpts(stored, ReportSettingsContext{});
    // The defaults themselves must pass first, or a refusal further down would say nothing about
    // the value being tried.
    ASSERT_EQ(OptionsRefusal(stored), QString());
    const auto fields = PrefFields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        // Only controls with a countable set of values are run through. Texts, files, fonts,
        // colours and lengths are left out.
        if (f.kind != K::Check && f.kind != K::Radio && f.kind != K::List && f.kind != K::Limit)
            continue;
        PreferencesForm form(Setting());
        form.fill(stored);
        // A limit runs from 0 up to and including its offset, hence the one added: an offset of 9
        // would give ten values.
        const int values = f.kind == K::Check   ? 2
                           : f.kind == K::Limit ? f.offset + 1
                                                : int(form.items(i).size());
        for (int v = 0; v < values; ++v) {
            SCOPED_TRACE(testing::Message() << f.id << " at " << v);
            form.setValue(i, v);
            const PreferencesApplied applied = form.apply(stored);
            // A choice that apply itself refuses is never stored, so the run's check has nothing
            // to say about it.
            if (applied.ok) {
                EXPECT_EQ(OptionsRefusal(applied.options), QString());
            }
        }
    }
}

TEST(PreferencesForm, FillThenApplyKeepsEveryStoredOption)
{
    ReportOptions stored;
    SetDefaultOpts(stored, ReportSettingsContext{});
    // The fractions 0.63 and 10.5 would show a loss from rounding on the way through the text
    // boxes. The two duplex sides get the same 0.2 because the form holds one offset for a pair of
    // sides.
    stored.PDFLinkHighlight = 2;
    stored.ScopeAll = 0;
    stored.ScopeLater = -1;
    stored.MarginLeft = 0.63f;
    stored.DuplexEvenTop = stored.DuplexOddBottom = 0.2f;
    stored.PDFEngine = 1;
    stored.PDFMixedFonts = 1;
    stored.ReportFontSize = 10.5f;
    stored.GreatGreatLimit = 10;
    stored.HTMLLinkColor = QStringLiteral("#3333CC");
    PreferencesForm form(Setting());
    // Fill returns the stored values that it could not show, and here there must be none.
    EXPECT_TRUE(form.fill(stored).isEmpty());
    const PreferencesApplied applied = form.apply(stored);
    ASSERT_TRUE(applied.ok) << applied.error.toStdString();
    EXPECT_EQ(ChangedKeys(stored, applied.options), QSet<QString>{});
    // Applying without a change must not cost the user a reload or a new analysis.
    EXPECT_FALSE(applied.reloadNeeded);
    EXPECT_FALSE(applied.reanalysisNeeded);
}

TEST(PreferencesForm, ChangedOptionsAskForReloadOrReanalysis)
{
    // Both flags are checked for each control, so a change that asks for one kind of work must not
    // ask for the other as well. The last two rows ask for neither.
    const struct {
        const char* id;
        bool reload;
        bool reanalysis;
    } cases[] = {
        {"Opts_Check(1)", true, false},   // NOEX
        {"Check2", false, true},          // GENL
        {"VScroll2", false, true},        // GEAR, through Apply like every control
        {"Opts_Check(87)", false, false}, // SHAO
        {"Opts_Check(119)", false, false},
    };
    ReportOptions stored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PreferencesForm form(Setting());
        form.fill(stored);
        // Takes the same route as a user's change, and apply then compares the result with the
        // options the form was filled from.
        ChangeControl(form, PrefFieldIndex(c.id));
        const PreferencesApplied applied = form.apply(stored);
        EXPECT_EQ(applied.reloadNeeded, c.reload);
        EXPECT_EQ(applied.reanalysisNeeded, c.reanalysis);
    }
}

TEST(PreferencesForm, OutOfRangeStoredValuesTakeTheirDefaultsAndTheRestFills)
{
    // Bad and good values are mixed, to show that one misfit does not stop the filling of the
    // controls after it.
    ReportOptions stored;
    stored.SourceShortLinesChoice = 9; // SOLL: seven lines only
    stored.HTMLImagesPerPage = 7;
    stored.EarlierGenLimit = 25;
    stored.PDFEngine = 3;
    stored.PDFLinkHighlight = 5;
    stored.NoteFontReduction = 2; // a valid value after the bad ones
    stored.SwedishCousinWords = 3;
    PreferencesForm form(Setting());
    // Each misfit is reported as key and value. The order is fixed by the form and not by the
    // assignments above, and the comparison depends on it.
    const QStringList misfits = form.fill(stored);
    EXPECT_EQ(misfits, (QStringList{QStringLiteral("GEAR=25"), QStringLiteral("SOLL=9"),
                                    QStringLiteral("PDFM=5"), QStringLiteral("PDEN=3"),
                                    QStringLiteral("HTIL=7")}));
    EXPECT_EQ(form.value("Opts_Combo5"), 0);
    EXPECT_EQ(form.value("cboHTMedLim"), 2);
    EXPECT_EQ(form.value("VScroll2"), 0);
    // These two hold the valid 2 and 3, which come through unchanged beside the misfits.
    EXPECT_EQ(form.value("Opts_Combo1"), 2);
    EXPECT_EQ(form.value("Combo7(0)"), 3);
    const PreferencesApplied applied = form.apply(stored);
    ASSERT_TRUE(applied.ok);
    // The default that was shown is what gets stored: the 9 is replaced by 0 and does not survive
    // in the options.
    EXPECT_EQ(applied.options.SourceShortLinesChoice, 0);
    EXPECT_EQ(applied.options.NoteFontReduction, 2);
}

TEST(PreferencesForm, OpeningWithoutPrinterKeepsThePrintersPaper)
{
    // Zero stands for the printer's own paper. Its item cannot be chosen without a printer, so the
    // form has to show another one.
    ReportOptions stored;
    stored.PaperSize = 0;
    PreferencesSetting setting = Setting();
    setting.printerAvailable = false;
    PreferencesForm form(setting);
    form.fill(stored);
    EXPECT_EQ(form.value("Opts_Option13"), 1); // shows Letter
    EXPECT_FALSE(form.itemEnabled(PrefFieldIndex("Opts_Option13"), 0));
    // What is shown differs from what is stored, and an untouched control must leave the stored 0
    // alone.
    EXPECT_EQ(form.apply(stored).options.PaperSize, 0);
    // The detour over 2 is needed because 1 is shown already. Only a real change makes the 1 a
    // choice of the user, which apply then stores.
    form.setValue("Opts_Option13", 2);
    form.setValue("Opts_Option13", 1); // chosen by the user now
    EXPECT_EQ(form.apply(stored).options.PaperSize, 1);
}

TEST(PreferencesForm, LengthsSwitchUnitsWithoutDrift)
{
    // Several lengths do not survive rounding: 0.75 inches are 1.905 cm, shown as 1.91, and 1.91
    // cm would turn back into about 0.752 inches. The form must therefore keep the exact length
    // beside the text.
    const struct {
        float inches;
        const char* cm;
    } cases[] = {{0.5f, "1.27"}, {1, "2.54"}, {0.75f, "1.91"}, {0.25f, "0.64"},
                 {0.4f, "1.02"}, {0, "0"},    {2, "5.08"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inches);
        ReportOptions stored;
        stored.MarginTop = c.inches;
        PreferencesForm form(Setting());
        form.fill(stored);
        // Repeated because a small error in each switch would add up over the rounds.
        for (int round = 0; round < 3; ++round) {
            form.setValue("cboUnits", 1);
            EXPECT_EQ(form.text("MarSing(0)"), QLatin1String(c.cm));
            form.setValue("cboUnits", 0);
        }
        EXPECT_EQ(form.text("MarSing(0)"), LengthText(c.inches, 0));
        // Applied while centimetres are shown, so the stored inches must come from the kept length
        // and not from the rounded text. The comparison is exact for that reason.
        form.setValue("cboUnits", 1);
        const PreferencesApplied applied = form.apply(stored);
        EXPECT_EQ(applied.options.MarginTop, c.inches);
        EXPECT_EQ(applied.options.MetricUnits, 1);
    }
    PreferencesForm form(Setting());
    ReportOptions metric;
    metric.MetricUnits = 1;
    form.fill(metric);
    // A decimal comma is read like a point: 2.54 cm give 1 inch.
    form.setText("MarSing(1)", QStringLiteral("2,54"));
    EXPECT_FLOAT_EQ(form.apply(metric).options.MarginLeft, 1);
    // The items of this list follow the unit too, here in millimetres: 0.75 times 25.4 is 19.05.
    EXPECT_EQ(form.items(PrefFieldIndex("Opts_Combo9")).at(2), QLatin1String("19.05 mm"));
    // The General panel's defaults switch back to inches once; again they change nothing.
    form.setText("MarSing(1)", QStringLiteral("1,27"));
    // The typed 1.27 cm must be converted on the way back to inches and become 0.5.
    form.setCategoryDefaults(0);
    EXPECT_EQ(form.shownUnit(), 0);
    EXPECT_EQ(form.text("MarSing(1)"), QLatin1String("0.5"));
    // Inches are shown by now. Converting a second time would turn 0.5 into about 0.2.
    form.setCategoryDefaults(0);
    EXPECT_EQ(form.text("MarSing(1)"), QLatin1String("0.5"));
    EXPECT_EQ(form.items(PrefFieldIndex("Opts_Combo9")).at(2), QLatin1String("0.75 inches"));
}

TEST(PreferencesForm, ApplyRefusesBadLengthsNamingTheControl)
{
    // Only the start of each message is given, enough to pin the panel, group and control it names
    // and the reason.
    const struct {
        const char* field;
        const char* text;
        bool landscapeA4;
        const char* where;
    } cases[] = {
        {"MarSing(0)", "abc", false, "Margins, Standard Margins, Top: \"abc\" is not a number."},
        {"MarDoub(2)", "-0.5", false, "Margins, Binding Margins, Outer: a margin goes from 0 to"},
        {"MarSing(2)", "3.5", false, "Margins, Standard Margins, Right: a margin goes from 0"},
        {"AdjDuplexY", "1..2", false, "Margins, Duplex Offset, Adjustment: \"1..2\""},
        {"MarSing(3)", "3", true, "Margins, Standard Margins, Top: the margins leave 2.27 of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ReportOptions stored;
        PreferencesForm form(Setting());
        form.fill(stored);
        form.setValue("Opts_Check(8)", 1); // an earlier change that must not be half-applied
        // Each margin is in range by itself, but together they fail: A4 on its side is 8.27 inches
        // high, and 3 and 3 leave 2.27. The error is reported at MarSing(0), although MarSing(3)
        // is set last.
        if (c.landscapeA4) {
            form.setValue("Opts_Option13", 2);
            form.setValue("Opts_Check(142)", 1);
            form.setText("MarSing(0)", QStringLiteral("3"));
        }
        form.setText(c.field, QString::fromLatin1(c.text));
        const PreferencesApplied applied = form.apply(stored);
        EXPECT_FALSE(applied.ok);
        EXPECT_TRUE(applied.error.startsWith(QLatin1String(c.where)))
            << applied.error.toStdString();
        // The index lets the dialog go to the control at fault, so it has to agree with the one
        // named in the message.
        EXPECT_EQ(applied.failedField, PrefFieldIndex(c.landscapeA4 ? "MarSing(0)" : c.field));
    }
}

TEST(PreferencesForm, DependencyRules)
{
    // The clicks are made in order, then the final values and enabled states are compared. A rule
    // can switch off a rival that stays enabled, as 33 does to 28. It can grey a control that
    // keeps its value, as 93 does to 94. It can also clear what it greys, as Check17 does to
    // Check19, or force a box on and lock it, as item 2 of Combo10 does to box 101.
    const struct {
        std::vector<std::pair<const char*, int>> clicks;
        std::vector<std::pair<const char*, int>> values;
        std::vector<std::pair<const char*, bool>> enabled;
    } cases[] = {
        {{{"Opts_Check(28)", 1}, {"Opts_Check(33)", 1}},
         {{"Opts_Check(33)", 1}, {"Opts_Check(28)", 0}},
         {{"Opts_Check(28)", true}}},
        {{{"Opts_Check(22)", 1}, {"Opts_Check(28)", 1}},
         {{"Opts_Check(28)", 1}, {"Opts_Check(22)", 0}, {"Opts_Check(33)", 0}},
         {}},
        {{{"Opts_Check(93)", 1}, {"Opts_Check(94)", 1}, {"Opts_Check(93)", 0}},
         {{"Opts_Check(94)", 1}},
         {{"Opts_Check(94)", false}}},
        {{{"Opts_Check(103)", 1}, {"Opts_Check(42)", 1}},
         {{"Opts_Check(103)", 0}, {"Opts_Check(43)", 0}},
         {{"Opts_Check(43)", true}}},
        {{{"Opts_Check(73)", 1}, {"Opts_Check(70)", 1}, {"Opts_Check(26)", 0}},
         {{"Opts_Check(70)", 1}},
         {{"Opts_Check(70)", false}, {"Opts_Check(71)", false}, {"optFTnames", false}}},
        {{{"Opts_Check(24)", 1}}, {}, {{"Opts_Option12", false}, {"Opts_Check(39)", false}}},
        {{{"Opts_Option12", 0}}, {{"Opts_Check(57)", 0}}, {{"Opts_Check(57)", false}}},
        {{{"optScope", 1}, {"Check13", 1}}, {{"Check12", 1}}, {{"Check12", false}}},
        {{{"optScope", 1}, {"Check13", 1}, {"optScope", 0}},
         {{"Check13", 0}, {"Check12", 0}},
         {{"Check13", false}, {"Check12", true}}},
        {{{"Check17", 1}, {"Check19", 1}, {"Check23", 1}, {"Check17", 0}},
         {{"Check19", 0}, {"Check23", 0}},
         {{"Check19", false}}},
        {{{"Combo10", 2}}, {{"Opts_Check(101)", 1}}, {{"Opts_Check(101)", false}}},
        {{{"cbopicperpage", 1}}, {{"Opts_Check(130)", 0}}, {{"Opts_Check(130)", false}}},
        {{{"Opts_Check(61)", 1}, {"Opts_Option24", 1}, {"Opts_Check(61)", 0}},
         {{"Opts_Option24", 0}},
         {{"Opts_Option24", false}}},
        {{{"optDepth", 2}, {"Check28", 1}, {"optDepth", 1}},
         {{"Check28", 0}},
         {{"Check28", false}, {"VScroll1", true}}},
    };
    // The cases have no names, so the trace gives the position in the list, counted from 0.
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        PreferencesForm form(Setting());
        form.fill(ReportOptions{});
        // Each click runs the rules at once, so the order within a case matters: the later of two
        // rivals wins.
        for (const auto& [id, v] : cases[n].clicks)
            form.setValue(id, v);
        for (const auto& [id, v] : cases[n].values)
            EXPECT_EQ(form.value(id), v) << id;
        for (const auto& [id, on] : cases[n].enabled)
            EXPECT_EQ(form.enabled(id), on) << id;
    }
}

TEST(PreferencesForm, FillKeepsExcludedStoredChoicesApart)
{
    // A settings file can hold pairs that the dialog does not allow together. Here three such
    // pairs are set at once.
    ReportOptions stored;
    stored.ChildBirthYearOnly = 1;
    stored.ChildBirthPlace = 1;
    stored.EventsAsBullets = 1;
    stored.EventParagraphs = 1;
    stored.ImagesPerPage = 2;
    stored.TwoLandscapePerPage = 1;
    PreferencesForm form(Setting());
    form.fill(stored);
    // Filling settles each conflict without a click, and applying stores the outcome: the place of
    // birth gives way to the year, and the bullets give way to the paragraphs.
    const ReportOptions applied = form.apply(stored).options;
    EXPECT_EQ(applied.ChildBirthPlace, 0);
    EXPECT_EQ(applied.EventsAsBullets, 0);
    EXPECT_EQ(applied.TwoLandscapePerPage, 0);
    EXPECT_EQ(applied.ChildBirthYearOnly, 1);
}

TEST(PreferencesForm, EventTypesAreNormalisedOnApply)
{
    // The list is split at commas only, so "a;b" stays one type, and a blank inside a name is
    // kept. Blanks around a name and empty parts are dropped, and the rest is put in capitals.
    const struct {
        const char* typed;
        const char* stored;
        int filter;
    } cases[] = {{" birth , Census,,military", "BIRTH,CENSUS,MILITARY", 1},
                 {"a;b", "A;B", 1},
                 {" first communion ", "FIRST COMMUNION", 1},
                 {" , ,, ", "", 0}};
    for (const auto& c : cases) {
        PreferencesForm form(Setting());
        form.fill(ReportOptions{});
        // The box is switched on first, so the 0 of the last case shows that a list with nothing
        // left in it clears the filter.
        form.setValue("Opts_Check(55)", 1);
        form.setText("Opts_Text4", QString::fromLatin1(c.typed));
        const ReportOptions o = form.apply(ReportOptions{}).options;
        EXPECT_EQ(o.CustomEventTypeList, QLatin1String(c.stored));
        EXPECT_EQ(o.CustomEventTypeFilter, c.filter);
    }
}

// The category defaults of a panel touch only that panel's options, give the installation
// defaults but for the documented differences, and Cancel (a fill again) discards them.
TEST(PreferencesForm, CategoryDefaultsStayOnTheirPanel)
{
    ReportSettingsContext context;
    ReportOptions installed;
    SetDefaultOpts(installed, context);
    ReportOptions changed = installed;
    // Every option the dialog shows moved away from its default where it can.
    PreferencesForm away(Setting());
    // The controls are changed in table order on one form, and the enabled state is asked at each
    // step, because an earlier change may have greyed a later control. The folder override is
    // passed over, as it is no option of the settings file.
    away.fill(changed);
    for (int i = 0; i < int(PrefFields().size()); ++i)
        if (PrefFields()[size_t(i)].binding != B::FolderOverride && away.enabled(i))
            ChangeControl(away, i);
    changed = away.apply(installed).options;

    // Where the button's defaults differ from the installation's, or it leaves a control.
    const QSet<QString> differ = {
        QStringLiteral("RLOS"), QStringLiteral("UCLN"), QStringLiteral("DATI"),
        QStringLiteral("RST1"), QStringLiteral("RST2"), QStringLiteral("RST3"),
        QStringLiteral("FPIF"), QStringLiteral("WMKF"), QStringLiteral("UNST"),
        QStringLiteral("TABP"), QStringLiteral("unMD"), QStringLiteral("unHC"),
        QStringLiteral("inPG"), QStringLiteral("IMAR"), QStringLiteral("HTIL"),
        QStringLiteral("PDEN"), QStringLiteral("PDFM"), QStringLiteral("TSLT"),
        QStringLiteral("TSRT"), QStringLiteral("TSLB"), QStringLiteral("TSRB"),
        QStringLiteral("TFNM"), QStringLiteral("ASDO"), QStringLiteral("ASNP"),
        QStringLiteral("ASPP"), QStringLiteral("ASPC"), QStringLiteral("CIN1"),
        QStringLiteral("IADS"), QStringLiteral("SMbT"), QStringLiteral("MARU"),
        QStringLiteral("GUIC"), QStringLiteral("nSS?"), QStringLiteral("SRSS"),
        QStringLiteral("SRLS"), QStringLiteral("NRSS"), QStringLiteral("NRLS"),
        QStringLiteral("PGAF"), QStringLiteral("NOCR"), QStringLiteral("PDFE"),
    };
    // Each panel starts from a new form with every changed option, so the reset of one panel
    // cannot hide a fault of the next.
    for (int panel = 0; panel < PrefPanelCount; ++panel) {
        SCOPED_TRACE(PrefPanelName(panel));
        PreferencesForm form(Setting());
        form.fill(changed);
        PreferencesForm before = form;
        form.setCategoryDefaults(panel);
        const ReportOptions reset = form.apply(changed).options;
        QSet<QString> own;
        for (const PrefField& f : PrefFields())
            if (f.panel == panel)
                own += KeysOf(f);
        // This holds for every key, those in the list of differences included: a panel's defaults
        // may not reach a key that none of its controls stores.
        for (const QString& key : ChangedKeys(changed, reset))
            EXPECT_TRUE(own.contains(key)) << key.toStdString();
        // Only the panel's own keys are compared with the installation's, and those in the list
        // above are left out.
        const auto want = Lines(installed), got = Lines(reset);
        for (const QString& key : own)
            if (!differ.contains(key)) {
                EXPECT_EQ(got.value(key), want.value(key)) << key.toStdString();
            }
        form.fill(changed); // Cancel
        // Filling again must bring back every control on every panel, including those that a rule
        // moved during the reset.
        for (int i = 0; i < int(PrefFields().size()); ++i)
            EXPECT_EQ(form.value(i), before.value(i)) << PrefFields()[size_t(i)].id;
    }
}

TEST(PreferencesForm, FontListsFollowTheEngineAndKeepTheChosenFonts)
{
    // Starts with engine 1, which offers the installed fonts, and with a report font that is among
    // them.
    ReportOptions stored;
    stored.ReportFontName = QStringLiteral("DejaVu Sans");
    stored.PDFEngine = 1;
    PreferencesForm form(Setting());
    form.fill(stored);
    const int report = PrefFieldIndex("Opts_Combo6");
    // Exactly the three fonts given in Setting.
    EXPECT_EQ(form.items(report).size(), 3);
    // The other engine has its own list of fonts. The chosen font must survive the switch, or
    // looking at another engine would lose the user's choice.
    form.setValue("cboPDFEngine", 0);
    EXPECT_TRUE(form.items(report).contains(QLatin1String("Times New Roman")));
    EXPECT_EQ(form.text(report), QLatin1String("DejaVu Sans")); // kept, shown first
    // The defaults of this panel do replace the kept font, in the report list and in Combo1 alike.
    form.setCategoryDefaults(26);
    EXPECT_EQ(form.text(report), QLatin1String("Times New Roman"));
    EXPECT_EQ(form.text("Combo1"), QLatin1String("Times New Roman"));
}

} // namespace
} // namespace rw
