// NarrativePicture: the picture of a person beside his narrative entry ("Thumbnails in
// Narrative"). The entry writer calls it at four points of an entry; what happens there depends
// on the target:
//   - before the entry's number the picture is prepared, after a page break when it would not
//     fit on the rest of the page;
//   - on PDF and the printer a picture at the left stands under the entry's first printed line
//     (the output layer places the pending person's picture as that line ends); a picture at the
//     right, and every picture on HTML, is placed just before the entry's text, where the text
//     begins beside it; on Word the Word writer places it in the entry's paragraph itself;
//   - after the entry's text the text file names the picture's file on a line of its own;
//   - at the end of the entry the column gets back the width the picture took, and the next
//     entry begins below the picture.
// A person shows a picture when the option is on, he has a primary picture, his details are not
// withheld, and he is not the subject whose picture the options keep for the front page alone.
#pragma once

#include <QtGlobal>

namespace rw {

class InlinePictures;
class NarrativePage;
class RunContext;
class SentenceContext;
struct InlinePictureSource;

class NarrativePicture {
public:
    // Without pictures (null) no entry shows one.
    NarrativePicture(NarrativePage& page, SentenceContext& context, RunContext& run,
                     InlinePictures* pictures);

    // Before the entry's number. gapDue: an empty line parts this entry from the one before.
    void beginEntry(qint32 person, bool gapDue);
    // Just before the entry's paragraph.
    void beforeText();
    // After the entry's paragraph, its associations and further marriages.
    void afterText();
    // Before the entry's lists of notes and citations and before each family's text: with
    // "Report marriage/source/note information below thumbnail" they begin below the picture,
    // at the column's full width.
    void beforeList();
    // After the entry's families.
    void endEntry();

    // The person's entry shows his picture beside its text.
    bool shows(qint32 person) const;

private:
    void prepare();
    bool endWrap();
    void nameFile();
    bool word() const;
    bool textFile() const;
    bool html() const;
    bool onPage() const;

    NarrativePage& page_;
    SentenceContext& ctx_;
    RunContext& run_;
    InlinePictures* pictures_;
    qint32 person_ = 0; // whose picture the entry being written shows; 0 none
};

// The primary picture of a person as his narrative entry shows it.
InlinePictureSource InlinePictureSourceOf(const SentenceContext& context, qint32 person,
                                          bool standAlone);

} // namespace rw
