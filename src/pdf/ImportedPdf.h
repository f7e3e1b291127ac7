// ImportedPdf: reads another PDF file for page import: its classic cross-reference sections
// and trailers, its information dictionary, its page tree, the text and stream data of single
// objects, and the content of a page. Cross-reference streams and object streams are not
// read: a file that uses them has no pages here.
//
// The object syntax helpers below work on the text of one object (a dictionary, an array, a
// value) with a tokenizer that knows strings, names and comments, so that a key is found only
// at the top level of its dictionary and a string never passes for a reference.
//
// Every loop is bounded by the file: a /Prev chain, a /Parent chain or a page tree that leads
// back to itself ends with a message, and so does an object without its end marker.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace rw::pdf {

// The text of the value of /key at the top level of a dictionary text, empty without the key.
QByteArray DictValue(const QByteArray& dict, const char* key);
// The object number of a reference "n g R" (the whole text, blanks around it allowed), else 0.
int RefNumber(const QByteArray& value);
// The object numbers of a reference or of the references in an array.
std::vector<int> RefList(const QByteArray& value);
// The numbers of an array such as a page box; an element that is no number ends the list.
std::vector<double> NumberList(const QByteArray& value);
// A literal or hexadecimal string value decoded to its bytes; nullopt for another value.
std::optional<QByteArray> StringBytes(const QByteArray& value);
// A text string of a PDF file: UTF-16 with its byte-order mark, UTF-8 with its mark, or
// single bytes.
QString TextString(const QByteArray& bytes);

// Copies an object's text with its references and strings rewritten: `ref` gets the object
// and generation numbers and returns what stands in the reference's place; `string` (may be
// empty) gets a string's bytes and returns its new spelling, brackets included.
QByteArray RewriteObjectText(const QByteArray& text, const std::function<QByteArray(int, int)>& ref,
                             const std::function<QByteArray(const QByteArray&)>& string);

struct ImportedObject {
    QByteArray text; // between "obj" and its end marker
    bool isStream = false;
    QByteArray data; // the stream's bytes as stored
};

// The content of a page: one stream as it is stored, with its filter, or several streams
// decoded and joined.
struct PageContent {
    QByteArray data;
    QByteArray filter;      // the /Filter value kept with data, empty when data are decoded
    QByteArray decodeParms; // its /DecodeParms value
};

class ImportedPdf {
public:
    // The file's bytes, shared and not copied.
    explicit ImportedPdf(QByteArray bytes);

    // Reads the header, the cross-reference chain, the information dictionary and the page
    // tree. False with problem() when the structure cannot be read; what was read stays.
    bool read();
    QString problem() const { return problem_; }

    int minorVersion() const { return minorVersion_; }
    bool encrypted() const { return encrypted_; }
    QString title() const { return title_; }
    QString author() const { return author_; }
    QString subject() const { return subject_; }
    // Object numbers of the pages in the order of the page tree.
    const std::vector<int>& pages() const { return pages_; }
    bool has(int number) const { return offsets_.contains(number); }

    // Object `number`; withData reads a stream's bytes too. nullopt, with problem(), when the
    // file has no such object or it cannot be read.
    std::optional<ImportedObject> object(int number, bool withData = false);
    // The value of `key` on the page object or its nearest ancestor, a reference replaced by
    // the text of its object; empty when no node has it, nullopt with problem() when the
    // chain cannot be read or does not end.
    std::optional<QByteArray> inheritedKey(int page, const char* key);
    // The page's content; nullopt with problem() when a stream cannot be read or decoded.
    std::optional<PageContent> pageContent(int page);
    // A stream's bytes with every filter of its dictionary undone.
    std::optional<QByteArray> decodedStream(const ImportedObject& stream);

private:
    bool fail(const QString& why);
    bool readXrefChain(qint64 offset);
    bool readXrefSection(qint64 offset, QByteArray* trailer);
    void collectPages(int root);
    QByteArray resolved(const QByteArray& value);

    QByteArray bytes_;
    QString problem_;
    int minorVersion_ = 0;
    bool encrypted_ = false;
    int root_ = 0, info_ = 0;
    QHash<int, qint64> offsets_;
    std::vector<int> pages_;
    QString title_, author_, subject_;
};

} // namespace rw::pdf
