// ContextSwitches: the switches of a sentence context that the report's sentences and names are
// made under and that change as the report is written (the name and sentence switches). Text
// made on a helper over a copy of a context reads as the text made in turn only where the two
// began from the same switches; the helper's switches at its end are then those the context
// would have.
#pragma once

#include "report/text/SentenceContext.h"

#include <tuple>

namespace rw {

struct ContextSwitches {
    NameSwitches names;
    SentenceSwitches sentence;

    static ContextSwitches of(const SentenceContext& text) { return {text.names, text.sentence}; }
    // The switches the text made over the context reads: the name links only where its output
    // makes links of that kind.
    static ContextSwitches readBy(const SentenceContext& text)
    {
        ContextSwitches switches = of(text);
        if (!text.output().OutputToHTML)
            switches.names.HTMLNameLinks = 0;
        if (!text.output().OutputToPDF)
            switches.names.PDFNameLinks = 0;
        return switches;
    }
    void applyTo(SentenceContext& text) const
    {
        text.names = names;
        text.sentence = sentence;
    }
    bool holdIn(const SentenceContext& text) const { return *this == of(text); }

    friend bool operator==(const ContextSwitches& a, const ContextSwitches& b)
    {
        const auto tied = [](const ContextSwitches& c) {
            const NameSwitches& n = c.names;
            const SentenceSwitches& s = c.sentence;
            return std::tie(n.HTMLNameLinks, n.PDFNameLinks, n.NoNicknameInName,
                            n.NoNicknameInFirstName, n.GermanDative, n.LinkNextFirstName,
                            n.TreeTextNames, n.ReportWriting, s.EventSentenceActive,
                            s.ChristeningSentenceActive, s.AgencyWord, s.NoPlacePreposition);
        };
        return tied(a) == tied(b);
    }
};

} // namespace rw
