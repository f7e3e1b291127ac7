// The desktop's keyboard layouts as setxkbmap reports them, named from a small rules list.
#include "platform/DesktopKeyboards.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Sections start at a "!" line. A variant's line names its layout before the colon, which is what
// ties nodeadkeys to de.
constexpr char SampleRules[] = "! model\n"
                               "  pc105           Generic 105-key PC\n"
                               "\n"
                               "! layout\n"
                               "  us              English (US)\n"
                               "  de              German\n"
                               "  fi              Finnish\n"
                               "\n"
                               "! variant\n"
                               "  nodeadkeys      de: German (no dead keys)\n"
                               "  classic         fi: Finnish (classic)\n"
                               "\n"
                               "! option\n"
                               "  grp             Switching to another layout\n";

TEST(DesktopKeyboards, TheQueriedLayoutsAreNamedFromTheRulesList)
{
    // Keys are a bare layout or "layout(variant)", so the line "classic fi: Finnish (classic)" is
    // found under fi(classic).
    const QHash<QString, QString> names = ReadKeyboardRulesList(QString::fromLatin1(SampleRules));
    EXPECT_EQ(names.value(QStringLiteral("de")), u"German");
    EXPECT_EQ(names.value(QStringLiteral("de(nodeadkeys)")), u"German (no dead keys)");
    EXPECT_FALSE(names.contains(QStringLiteral("pc105"))); // models and options are not layouts
    EXPECT_FALSE(names.contains(QStringLiteral("grp")));

    struct Case {
        const char* query;
        // Variants pair with layouts by position, and an empty place means none: "us,de,fi" with
        // ",nodeadkeys," gives us, de(nodeadkeys) and fi. A query without a layout line gives an
        // empty list.
        QStringList shown; // name = description
    } const cases[] = {
        {"rules:      evdev\nmodel:      pc105\nlayout:     us\n", {"us=English (US)"}},
        {"layout:     us,de,fi\nvariant:    ,nodeadkeys,\n",
         {"us=English (US)", "de(nodeadkeys)=German (no dead keys)", "fi=Finnish"}},
        {"layout:     fi,xx\nvariant:    classic,yy\n", // a variant unknown: named by its layout
         {"fi(classic)=Finnish (classic)", "xx(yy)=xx(yy)"}},
        {"model:      pc105\n", {}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        for (const DesktopKeyboard& k : ParseKeyboardQuery(QString::fromLatin1(c.query), names))
            shown << k.name() + u'=' + k.description;
        // A layout missing from the rules still appears, described by its own name, as xx(yy)
        // does.
        EXPECT_EQ(shown, c.shown) << c.query;
    }
}

TEST(DesktopKeyboards, TheRulesListIsEvdevsElseBase)
{
    const QTemporaryDir rules;
    EXPECT_EQ(KeyboardRulesListPath(rules.path()), QString());
    // The order matters: base.lst is looked up while it stands alone, then evdev.lst joins it and
    // must win. Created the other way round, the second check would fail, because evdev.lst would
    // still be chosen.
    for (const char* name : {"base.lst", "evdev.lst"}) {
        QFile file(QDir(rules.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is still empty here, so its presence alone has to decide the path.
        EXPECT_EQ(KeyboardRulesListPath(rules.path()), file.fileName());
    }
}

} // namespace
} // namespace rw
