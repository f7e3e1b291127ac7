// HtmlSite: the folder of an HTML report and the one page open in it. Every page file of the
// site is opened, written line by line and closed here, in the encoding the options choose
// (ANSI in the report's code page, UTF-8 or UTF-16LE, each with the charset that the page
// names being the one actually written); a character that the ANSI code page cannot hold is
// written as a numeric character reference, so nothing is lost.
//
// Every page line goes through HTMLWrite, which turns the conventions of report text (line
// ends, runs of leading blanks, list indents, the base font size, no-break spaces) into HTML.
// Text from the data is escaped before it gets here (HtmlMarkup.h): HTMLWrite writes mark-up.
//
// The site keeps a manifest of the files it wrote (".rootpress-site" in the folder): a later
// report into the same folder deletes those and nothing else. A report's site is written into a
// new folder beside the web folder and takes the web folder's place only when complete
// (HTMLInitFolder, ReplacementFolder), so that the web folder holds the earlier report or the
// new one, whole, whatever happens to the run. Finished pages go to PageFiles,
// which writes them on a thread of its own. A file that cannot be created, written or closed,
// and a copy that fails, throw OutputLost, which the output layer reports: a copy at once, a
// page at the next page handed over or at finish(); the run then stops, and the first failure
// is kept for the run's outcome. finish(true) returns only once every page is on disk.
#pragma once

#include "output/MadeOutput.h"
#include "output/OutputTarget.h"
#include "output/html/PageFiles.h"
#include "platform/ReplacementFile.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rw {

class PagesBeside;
struct SiteSettings;

// The name of the manifest of a web folder.
inline constexpr char SiteManifestName[] = ".rootpress-site";

struct HtmlSiteOptions {
    qint16 encoding = 2; // 0 ANSI, 1 UTF-8 with mark, 2 UTF-16LE with mark
    qint16 codePage = 1252;
    qint16 fontSize = 3; // the base HTML font size, 1 to 7
    QString fontName = QStringLiteral("Arial");
    QString backColour = QStringLiteral("#FFFFFF");
    QString linkColour = QStringLiteral("#3333CC");
    bool frames = false; // "HTML Folder with frames": the banner frame carries the buttons
    bool familyTrees = false;
    bool individualsIndex = false;
    bool numberLinks = false; // cross-reference numbers are the links, names stay plain
    qint32 maleColour = 16773345;
    qint32 femaleColour = 16771839;
    bool tintBoxes = false;
    QString subjectName; // plain, as the titles show it
    QString languageTag; // the report's language and region ("de-DE"); empty: not named
    // What the button pictures say, in the report's language: their alternative texts.
    struct ButtonWords {
        QString frontPage = QStringLiteral("Front page");
        QString contents = QStringLiteral("Contents");
        QString index = QStringLiteral("Index");
        QString familyTrees = QStringLiteral("Family trees");
        QString familyTree =
            QStringLiteral("Family Tree"); // a tree page's title, before its number
    } buttonWords;
};

// The site's options from the report's; the code page is the report language's.
HtmlSiteOptions HtmlSiteOptionsFrom(const SiteSettings& settings, qint16 codePage);

// The charset name of the bytes a page is written in.
QString HtmlCharsetName(qint16 encoding, qint16 codePage);

// The font state that HTMLSetFontAtts wraps a text in.
struct HtmlFontState {
    QString sizeText; // "1" to "7"; empty: the base size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class HtmlSite {
public:
    // Writes into folder itself, or, with replacing (from HTMLInitFolder), into the new folder
    // that replaces it once the site is finished complete.
    HtmlSite(const QString& folder, const HtmlSiteOptions& options,
             std::unique_ptr<ReplacementFolder> replacing = nullptr);
    ~HtmlSite();
    // A maker of pages for site on another thread: its pages are written as site writes them
    // (the same options and indent) but kept in memory, for takeMadePages(); it writes no file
    // and records nothing in the folder. Made on the site's thread, then used on one thread.
    static std::unique_ptr<HtmlSite> pageMaker(const HtmlSite& site);
    HtmlSite(const HtmlSite&) = delete;
    HtmlSite& operator=(const HtmlSite&) = delete;

    // The web folder; the pages are written into writingFolder() until the site is finished.
    const QString& folder() const { return folder_; }
    const QString& writingFolder() const { return writing_; }
    const HtmlSiteOptions& options() const { return options_; }

    // Pages. A page name is a file name in the folder: no folder part, no "..".
    void HTMLOpenFile(const QString& fileName);
    void HTMLCloseFile();
    // The head of a page titled title (text), without the body that follows it.
    void HTMLHead(const QString& title);
    // The page's head, titled with the subject and title, and its body line.
    void HTMLGeneralHeader(const QString& title);
    void HTMLBodyLine();
    void HTMLGeneralFooter();
    void HTMLWrite(const QString& text);
    QString HTMLAddFontSize(const QString& text) const;
    QString HTMLSetFontAtts(const QString& text, const HtmlFontState& font) const;
    void HTMLSetLeftAlign();
    void HTMLClosePara();
    // The anchor of a place that links reach; a name already on the page is not written again.
    void HTMLAddBookmark(const QString& name);
    bool hasAnchor(const QString& name) const { return anchors_.contains(name); }

    // The navigation of the section pages.
    void HTMLInsertButtonsFC();
    void HTMLFrontPageContentsButton();

    const QString& HTMLCurrentPage() const { return currentPage_; }
    bool pageOpen() const { return !currentPage_.isEmpty(); }
    qint32 HTMLPageCount() const { return pageCount_; }
    // Told the count of pages each time a page is added to it (a page maker's pages count when
    // the site takes them); none: nobody is told.
    std::function<void(qint32 pages)> pageCountChanged;

    // A file the site holds besides its pages (a button picture, a media copy), copied in
    // under name; recorded in the manifest.
    void copyInto(const QString& source, const QString& name);
    // Files of the site written so far, by name.
    const QStringList& filesWritten() const { return written_; }
    // A finished page of a page maker, as its file holds it.
    struct MadePage {
        QString name;
        QByteArray bytes;
    };
    // The pages a page maker closed since the last call.
    std::vector<MadePage> takeMadePages() { return std::exchange(made_, {}); }
    // Adds a page that a page maker made, as if it had been written here: the open page is
    // closed first.
    void addMadePage(MadePage page);
    // A piece of a page that a page maker sends out as it makes it (sendPiecesTo).
    using MadePiece = rw::MadePiece;
    using PieceSink = rw::PieceSink;
    // A page maker's pages go to sink in pieces of about a megabyte as they are made, on the
    // maker's thread, instead of being kept for takeMadePages().
    void sendPiecesTo(PieceSink sink);
    // Adds the next piece of a page that a page maker sent out, in the order it was sent: a
    // first piece closes the page open here and begins its page as a page of this site. A piece
    // of a page written whole into an unnamed file (unnamedPageFile) puts that file in place.
    void addMadePiece(MadePiece piece);
    // An unnamed file in the folder the site is written to, for a page that a helper writes
    // itself before the page's turn comes; nothing of it is left unless it is added as a made
    // piece. Null when none can be made. May be called from any thread.
    std::shared_ptr<UnnamedFile> unnamedPageFile() const;
    // Pages made and written on helpers while this thread goes on (PagesBeside), named now:
    // the names are listed at once, in the order given. finish() waits for them. Every call
    // adds to the same pages beside (helpers counts at the first).
    PagesBeside& makeBeside(const QStringList& names, unsigned helpers);
    // Hands the page open now, as it stands, to the pages made beside: there rest writes the
    // rest of it, and it is ended with its footer as the next page's beginning would end it;
    // here it is closed at once, its paragraph ended. rest changes nothing of the site that
    // the next page goes on from (the indent level, the page-top mark). False, with nothing
    // done, on a page maker or where the page has begun to go to its file.
    bool finishPageBeside(std::function<void(HtmlSite& maker, unsigned helper)> rest,
                          unsigned helpers);

    // Ends the site: the open page closed, the manifest written, the new folder put in place
    // of the earlier one. complete false: the files written are taken away again, and the
    // earlier site stays as it was.
    void finish(bool complete);

    // Paragraph and indent state, as the writers of the pages share it.
    bool HTMLParaOpen = false;
    qint16 HTMLParaAlign = 0; // 0 none, 1 left, 2 centred
    qint16 HTMLIndentLevel = 0;
    bool HTMLAtPageTop = false;

private:
    struct PageBegun;
    // On a page maker: goes on with a page begun on its site (finishPageBeside).
    void takeUp(const PageBegun& page);
    void writeOut(const QString& line);
    // A page maker that keeps each page whole, in memory, until it is taken.
    bool keepsPages() const { return maker_ && !sink_; }
    // Hands the bytes of the open page to the writer; last: the page is complete.
    void flush(bool last);
    void takeAway();
    [[noreturn]] void fail(const QString& what);
    void record(const QString& name);
    void countPages(qint32 pages);
    void replaceFolder();

    std::unique_ptr<ReplacementFolder> replacing_;
    QString folder_;
    QString writing_;
    HtmlSiteOptions options_;
    QString pagePath_;       // the open page
    bool pageBegun_ = false; // a piece of it went to the writer
    PageFiles files_;        // writes the pages and the manifest
    QByteArray unlisted_;    // names recorded and not yet handed to files_ for the manifest
    QString currentPage_;
    QByteArray buffer_;
    QSet<QString> anchors_;
    QStringList written_;
    QSet<QString> writtenSet_;
    qint16 indentWritten_ = 0;
    qint32 pageCount_ = 0;
    bool finished_ = false;
    bool maker_ = false; // a page maker: pages kept in made_, no file written
    std::vector<MadePage> made_;
    PieceSink sink_; // a page maker's: where its pages go in pieces
    // Characters of the BMP that the ANSI code page holds, one bit each.
    std::unique_ptr<std::array<quint64, 1024>> ansiHolds_;
    class AnsiEncoder;
    std::unique_ptr<AnsiEncoder> ansi_;
    std::unique_ptr<PagesBeside> beside_; // pages made on helpers; ended before the rest goes
};

// A page or picture name for the folder: no folder part, no ".." and no control character.
bool IsSiteFileName(const QString& name);
// Whether the site may give name to a file of its own: a page (".htm", ".html"), one of its
// button or letter pictures, or a hidden file such as its manifest. A copied file never takes
// such a name.
bool IsSiteOwnName(const QString& name);

// The folder of a web report under root for a subject: the subject's name as a file name
// without its full stops, never a path outside root ("Genealogy Report" when nothing is left).
// A name too long for the file system (with room for the name of the new folder made beside it)
// is cut by its bytes, at a whole character, and ends with the subject's identifier, so that two
// long names that begin alike keep folders of their own.
QString WebFolderFor(const QString& root, const QString& subjectName,
                     const QString& subjectId = QString());

// The most bytes of a folder name WebFolderFor gives: a file system's 255, less the room that
// the new folder's name beside it adds.
inline constexpr qsizetype WebFolderNameBytes = 255 - 32;

// Prepares the replacement of the web folder: creates the folder when missing and locks it, so
// that a second report into it at the same time is refused in words; clears what killed runs
// left beside it; makes the new folder the site is written into. A folder that holds files no
// report wrote is refused (an OutputLost naming one), so the user's own files are never
// overwritten or deleted; nothing is deleted before the new site is complete.
std::unique_ptr<ReplacementFolder> HTMLInitFolder(const QString& folder);

// Clears a web folder that has been replaced (or a new one never finished): the files its
// manifest lists go, with the manifest; what else it holds (the user's sub-folders) is moved
// into home where home has nothing of that name; the folder goes when empty.
void RetireSiteFolder(const QString& folder, const QString& home);

// The suffix of a language's button pictures ("_deu" ...); empty for English and for languages
// without their own set.
QString ButtonSuffix(const QString& reportLanguage);

// The image tag of a button picture 20 pixels high; words, what the picture says, are its
// alternative text.
QString ButtonPicture(const char* picture, int width, const QString& words);

// Copies the button and letter pictures from the templates folder into the site.
void CopyButtonPictures(HtmlSite& site, const QString& templatesFolder,
                        const QString& reportLanguage);

} // namespace rw
