// WriterTables: the writer's tables of interactive content, recorded objects, layers and
// imported files, one record type each. They are part of QuirePDF's state; only the writer's
// own source files use them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace rw::pdf {

class ImportedPdf;

// A form field of the open page, written as a widget annotation when the page ends.
struct FieldEntry {
    QString name;      // /T
    QByteArray head;   // the widget dictionary's beginning
    QByteArray action; // the click action, or empty
    // The scripts of its events, by the event's key in the additional-actions dictionary.
    std::vector<std::pair<QByteArray, QByteArray>> events;
    bool calculated = false;
    QString caption;    // a button's caption
    QString appearance; // /DA
    QByteArray look;    // the entries inside /MK
    QString tooltip;    // /TU
    QString value;      // a text box's value, or the options of a list ("|" between them)
    int selected = 0;   // 1-based index of the chosen option
    int kind = 0;       // 0 text, 1 check box, 2 list, 3 combo, 4 radio, 5 push button
};

// The scripts of the document and of the open page, by the event that runs them.
struct DocumentScripts {
    QString pageOpen, pageClose, docOpen, willClose, willPrint, willSave, didPrint, didSave, global;
};

// A drawing recorded once into a form object and painted by name.
struct RecordedObject {
    QString alias;
    QByteArray resourceName; // "/" + the alias as a name
    QByteArray annots;       // references of the annotations made while it was recorded
    int options = 0;         // which pages paint it by themselves
};

struct LayerEntry {
    QString name;
    bool startState = true;
    bool showInList = true;
};

// A page of an imported file: its page object and, once imported, its form object and box.
struct ImportedPage {
    int object = 0;
    int form = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Another PDF file read for page import, kept until the writer is reset.
struct ImportRecord {
    ImportRecord();
    ~ImportRecord();
    QString key;  // the file's canonical path
    QString path; // the name it was opened by
    QFile file;
    std::unique_ptr<ImportedPdf> reader;
    int minorVersion = 0;
    std::vector<ImportedPage> pages;
    QHash<int, int> newNumbers; // object numbers of the file -> those of the output
    QString title, author, subject;
};

} // namespace rw::pdf
