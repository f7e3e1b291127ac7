/*
 * Decides whether a cut-out stands for its whole picture, formats a place key for display and
 * checks a thumbnail's file. The crop test does its 32-bit sums through one checked helper, which
 * throws instead of wrapping.
 */
#include "core/MediaDisplay.h"

#include "core/FieldSeparators.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"

#include <QStringList>

#include <limits>

namespace rw {

namespace {

qint32 checkedSum(qint64 a, qint64 b)
{
    // Added in 64 bits, so two 32-bit operands cannot overflow before the range test.
    const qint64 sum = a + b;
    if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
    return static_cast<qint32>(sum);
}

} // namespace

bool IsCroppedImage(qint32 width, qint32 height, const CropRect& crop)
{
    // Summed before the test for an empty picture, so an overflowing cut-out throws even when
    // width or height is 0.
    const qint32 right = checkedSum(crop.CropLeft, crop.CropWidth);
    const qint32 bottom = checkedSum(crop.CropTop, crop.CropHeight);
    if (width == 0 || height == 0)
        return false;
    // The corners are inclusive: a stored width of 49 covers 50 pixels, and a stored 0 gives 1,
    // which counts as no cut-out.
    const qint32 w = checkedSum(crop.CropWidth, 1);
    const qint32 h = checkedSum(crop.CropHeight, 1);
    if (w <= 1 || h <= 1)
        return false;
    const qint32 rightMargin = checkedSum(width, -qint64(right));
    const qint32 bottomMargin = checkedSum(height, -qint64(bottom));
    if (crop.CropLeft < 0 || rightMargin < 0 || crop.CropTop < 0 || bottomMargin < 0)
        return false;
    const float pw = static_cast<float>(w) / static_cast<float>(width) * 100.0f;
    const float ph = static_cast<float>(h) / static_cast<float>(height) * 100.0f;
    if (pw > 66 && ph > 66)
        return true;
    // Across a width of 100, left 25 and stored width 49 give w 50 and margins 25 and 26, both
    // under 35, so this direction passes.
    return pw > 33 && 0.7 * w > crop.CropLeft && 0.7 * w > rightMargin && ph > 33 &&
           0.7 * h > crop.CropTop && 0.7 * h > bottomMargin;
}

QString UplacWithCoords(const QString& placeKey, bool decimalComma, bool* fault)
{
    if (placeKey.isEmpty())
        return {};
    const QStringList parts = placeKey.split(ListSep);
    if (parts.size() < 3) {
        // Only ever set to true, so the caller must clear it beforehand. An empty key is no fault.
        if (fault)
            *fault = true;
        return {};
    }
    QString latitude = parts[1];
    QString longitude = parts[2];
    if (latitude.isEmpty() && longitude.isEmpty())
        return parts[0];
    if (decimalComma) {
        latitude.replace(u'.', u',');
        longitude.replace(u'.', u',');
    }
    return parts[0] + QStringLiteral(" (") + latitude + QStringLiteral(", ") + longitude + u')';
}

bool ValidBNQThumb(const QString& path)
{
    return FileExists(path) && FileExt(path).toLower() == QLatin1String("jpg");
}

} // namespace rw
