// The texts a test's windows and engine code look up in the interface language, written down
// when RW_GUISTR_COLLECT_DIR names a folder (`make gui-layout`): texts that reach GuiStr from
// tables and values, which scripts/collect-guistr.py cannot read in the sources, are added to
// the English string file from there (collect-guistr.py --update FILE --looked-up DIR).
#pragma once

#include "core/TextLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QUuid>

#include <mutex>

namespace rw::testing {

class LookedUpTexts : public TextLookup {
public:
    LookedUpTexts() : folder_(qEnvironmentVariable("RW_GUISTR_COLLECT_DIR")) {}
    LookedUpTexts(const LookedUpTexts&) = delete;
    LookedUpTexts& operator=(const LookedUpTexts&) = delete;
    ~LookedUpTexts() override
    {
        if (texts_.isEmpty() || folder_.isEmpty())
            return;
        QDir().mkpath(folder_);
        QFile file(QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                          QStringLiteral(".txt")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        for (const QString& text : std::as_const(texts_))
            file.write(text.toUtf8().toPercentEncoding(" !\"#$&'()*+,-./:;<=>?@[]^_`{|}~") + '\n');
    }

    // True when the environment asks for the texts.
    bool wanted() const { return !folder_.isEmpty(); }

    QString GuiStr(const QString& english) const override
    {
        if (folder_.isEmpty())
            return english;
        const std::lock_guard<std::mutex> hold(lock_); // engine code looks up on workers too
        texts_.insert(english);
        return english;
    }

private:
    QString folder_;
    mutable std::mutex lock_;
    mutable QSet<QString> texts_;
};

// One recorder for the whole test program, for windows that take their lookup as a function or
// are built in many places; it writes its texts down when the program ends.
inline LookedUpTexts& RunLookedUpTexts()
{
    static LookedUpTexts texts;
    return texts;
}
inline QString LookedUp(const QString& english)
{
    return RunLookedUpTexts().GuiStr(english);
}

} // namespace rw::testing
