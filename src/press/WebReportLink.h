// The link to a web report that the reports folder gets with the option "Add shortcut to
// Rootpress Reports" (HTMS): a symbolic link to the site's folder, named after it with
// " (Web Report)", which the desktop's file manager opens as the folder (a link to the site's
// "index.html" itself would break the site's links, which a browser resolves beside the link).
#pragma once

#include <QString>

namespace rw {

// The name of the link to the site in siteFolder: "Smith Family (Web Report)".
QString WebReportLinkName(const QString& siteFolder);

// Puts the link to siteFolder into reportsFolder, made when missing; a link of that name made
// before is replaced, any other file of the name is left alone. Empty when the link is there,
// else why not, in one line. A site that is the reports folder itself gets no link.
QString LinkWebReport(const QString& siteFolder, const QString& reportsFolder);

} // namespace rw
