// A notice keeps its English sentences and values, and is put into a language only when shown:
// the same notice reads in each shipped language, its values as given.
#include "core/Notice.h"
#include "i18n/GuiStrings.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Notice, ReadsInTheLanguageItIsShownInWithItsValuesAsGiven)
{
    // The value of %1 holds "%2": filled once, it stays as it is.
    const Notice notice =
        Notice(QStringLiteral("Lines with unrecognised tags kept: %1. The editor "
                              "does not show them in its windows; they stay with "
                              "their records and are written back when the "
                              "project is exported as GEDCOM."))
            .arg(3)
            .then(Notice(QStringLiteral("By tag: %1.")).arg(QStringLiteral("_%2 3")));
    EXPECT_EQ(notice.english(),
              "Lines with unrecognised tags kept: 3. The editor does not show them in its "
              "windows; they stay with their records and are written back when the project is "
              "exported as GEDCOM. By tag: _%2 3.");
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    const QString shown = notice.in(german);
    EXPECT_TRUE(shown.startsWith(u"Zeilen mit unbekannten Tags beibehalten: 3. "))
        << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(u" Nach Tag: _%2 3.")) << qPrintable(shown);
    EXPECT_EQ(TextsOf({notice, Notice(QStringLiteral("By tag: %1."))}, german).last(),
              "Nach Tag: %1.");
}

} // namespace
} // namespace rw
