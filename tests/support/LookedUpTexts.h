// The texts a test's windows and engine code look up in the interface language, written down
// when RW_GUISTR_COLLECT_DIR names a folder (`make gui-layout`): texts that reach GuiStr from
// tables and values, which scripts/collect-guistr.py cannot read in the sources, are added to
// the English string file from there (collect-guistr.py --update FILE --looked-up DIR).
// The texts are English (or the tables handed over with answerFrom), except while the window
// check looks at a window in another language: then every recorder answers from that language's
// tables, as the program's lookup would.
#pragma once

#include "core/TextLookup.h"
#include "ui/base/LayoutLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace rw::testing {

class LookedUpTexts : public TextLookup {
public:
    LookedUpTexts() : folder_(qEnvironmentVariable("RW_GUISTR_COLLECT_DIR"))
    {
        Live().push_back(this);
        SetLanguageLookSwitch([](const TextLookup* language) {
            for (LookedUpTexts* texts : Live()) {
                texts->language_ = language;
                if (texts->followed_)
                    texts->followed_();
            }
        });
    }
    LookedUpTexts(const LookedUpTexts&) = delete;
    LookedUpTexts& operator=(const LookedUpTexts&) = delete;
    ~LookedUpTexts() override
    {
        std::erase(Live(), this);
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

    // What else takes the new language when the look changes it, as the program's switch does
    // (the words and caches of date display).
    void followLanguage(std::function<void()> then) { followed_ = std::move(then); }

    // The tables that answer while no look is in force (none: the texts are English), for a
    // test whose program switched its language and hands its lookup over here.
    void answerFrom(const TextLookup* tables) { base_ = tables; }

    // True when the environment asks for the texts.
    bool wanted() const { return !folder_.isEmpty(); }

    QString GuiStr(const QString& english) const override
    {
        if (!folder_.isEmpty()) {
            const std::lock_guard<std::mutex> hold(lock_); // engine code looks up on workers too
            texts_.insert(english);
        }
        const TextLookup* language = language_;
        if (!language)
            language = base_;
        return language ? language->GuiStr(english) : english;
    }

private:
    // The recorders alive, which a look in another language points at its tables.
    static std::vector<LookedUpTexts*>& Live()
    {
        static std::vector<LookedUpTexts*> live;
        return live;
    }

    QString folder_;
    mutable std::mutex lock_;
    mutable QSet<QString> texts_;
    std::atomic<const TextLookup*> language_ = nullptr;
    std::function<void()> followed_;
    const TextLookup* base_ = nullptr;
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
