// Pictures on pages.
#include "pdf/QuirePDF.h"

namespace rw::pdf {

void QuirePDF::resetImages()
{
    images_.clear();
    imageIndex_.clear();
    imageResources_.clear();
}

bool QuirePDF::DrawImage(const QString&, double, double, double, double) { return false; }

} // namespace rw::pdf
