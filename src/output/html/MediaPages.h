// MediaPages: the picture tables of the media pages of an HTML site ("media1.htm",
// "photographs1.htm", "burials1.htm", "documents1.htm" ...): one or two pictures a row, each
// with its anchor "M" and its number in the section, its caption below it; and the page on
// which a picture of the section falls, by the option that limits the pictures of a page.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace rw {

class HtmlSite;

// One picture of a media section: src as the page's img names it (HTMLSrcFileEncode), the
// caption as HTML, and the size it is shown at.
struct HtmlPicture {
    QString src;
    QString caption;
    float width = 0;
    float height = 0;

    bool isLandscape() const { return width > height; }
};

struct MediaTableStyle {
    qint32 platesPerPage = 6;    // pictures of a printed page: two columns above 2
    bool landscapeAlone = false; // a picture wider than high takes a row of its own
    bool documents = false;      // documents share their rows whatever their shape
    qint16 frame = 0;            // the border width of each picture
};

// The page (from 1) of picture n of a section, by the limit option: 0 all on one page; 1 to 5
// for 500, 200, 100, 50 and 20 pictures a page. 0 for any other option value.
qint32 HTMLImagePage(qint32 n, qint16 limit);

// The table of pictures first to last (numbers from 1 in pictures, which holds the section's
// pictures in order) on the page open in the site.
void HTMLOutputMedia(HtmlSite& site, const std::vector<HtmlPicture>& pictures, qint32 first,
                     qint32 last, const MediaTableStyle& style);

// The pictures copied into a site's folder: each source file copied in once, under its own
// file name, or under prefix and that name when another file took the name first or the name
// is one the site gives its own pages and pictures (a number more when that is taken too), so
// that two pictures of one name never share a copy and no copy takes the place of a page.
class MediaCopies {
public:
    explicit MediaCopies(HtmlSite& site) : site_(site) {}

    // The name of the copy of source in the folder; empty when source is not a readable file.
    QString copy(const QString& source, const QString& prefix);

private:
    HtmlSite& site_;
    QHash<QString, QString> names_;
    QSet<QString> taken_;
};

// The file that a picture reference names for its copy into the site: the reference itself
// when it is an absolute path that names a file, else the reference beside the data file, else in
// the "media" folder beside it ("\\" read as "/"); empty when none of them is a file.
QString HTMLFindMedia(const QString& reference, const QString& dataFile);

} // namespace rw
