// WebLinks: the web address in a text field of the source, citation and repository dialogs,
// opened in the browser; the place library's type-ahead look-up; a media library key as a path.
#pragma once

#include "display/DisplayContext.h"

#include <QUrl>

#include <functional>

namespace rw {

// The first web address in the text: the first "http://" address, else the first "www." one,
// each up to the next space, without the punctuation that ends a sentence or closes a bracket.
// Case counts: "HTTP://" is not found.
QString WebLinkInString(DisplayContext& d, const QString& text);

// The address as the browser is given it: a "www." address gets "http://" in front. Only http
// and https addresses with a host and mailto addresses are opened; anything else (a file, a
// program, another scheme) gives the empty URL. The text comes from records that may have been
// imported, so it is never handed to a shell or a program's command line.
QUrl WebLinkUrl(const QString& address);

// Opens the address through the desktop's launcher (the window's desktop services). False when
// the address is not one to open or the launcher could not open it; a launcher that fails is
// reported as an error.
bool BrowseWebLink(DisplayContext& d, const QString& address,
                   const std::function<bool(const QUrl&)>& openUrl);

// Where the text (a place, or a place line with its coordinates) stands in the place library, in
// the library's own order: the row of an equal place; minus the row of the first place after it;
// 1 when it sorts before every place; 0 when the library is empty or it sorts after every place.
Row GetFirstPlaceMatch(DisplayContext& d, const QString& text);

} // namespace rw
