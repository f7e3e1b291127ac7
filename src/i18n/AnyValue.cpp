/*
 * Builds, reads and formats a value that carries its kind beside a variant. Several kinds share
 * one storage type: whole numbers, currency and error codes are all qint64, so kind_ must be
 * consulted wherever the meaning differs. The accessors mostly go by storage type and convert
 * between numbers and booleans, while kindName and textForm switch on the kind.
 */
#include "i18n/AnyValue.h"

#include <QLocale>

namespace rw {

// NullTag keeps Null apart from the empty value in the variant as well as in kind_.
AnyValue AnyValue::null()
{
    return AnyValue(Kind::Null, NullTag{});
}

AnyValue AnyValue::error(int code)
{
    return AnyValue(Kind::Error, qint64(code));
}

// The amount arrives already scaled: 15000 stands for 1.5.
AnyValue AnyValue::currency(qint64 tenThousandths)
{
    return AnyValue(Kind::Currency, tenThousandths);
}

// Later copies of the value share this one constant aggregate. The type name stays empty, so
// typeName() answers an empty text for an array.
AnyValue AnyValue::array(List elements)
{
    return AnyValue(Kind::Array,
                    std::make_shared<const Aggregate>(Aggregate{QString(), std::move(elements)}));
}

AnyValue AnyValue::record(const QString& typeName, List fields)
{
    return AnyValue(Kind::Record,
                    std::make_shared<const Aggregate>(Aggregate{typeName, std::move(fields)}));
}

bool AnyValue::isNumeric() const
{
    switch (kind_) {
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency:
    case Kind::Decimal:
        return true;
    default:
        return false;
    }
}

// Currency must be handled first, or the scaled number would be returned. Its division cuts
// towards zero, so 19999 (1.9999) gives 1, whereas the double 1.9999 is rounded to 2. True
// converts to -1.
qint64 AnyValue::toInteger() const
{
    if (kind_ == Kind::Currency)
        return std::get<qint64>(data_) / 10000;
    if (const auto* i = std::get_if<qint64>(&data_))
        return *i;
    if (const auto* d = std::get_if<double>(&data_))
        return qRound64(*d);
    if (const auto* b = std::get_if<bool>(&data_))
        return *b ? -1 : 0;
    return 0;
}

double AnyValue::toDouble() const
{
    if (kind_ == Kind::Currency)
        return double(std::get<qint64>(data_)) / 10000.0;
    if (const auto* i = std::get_if<qint64>(&data_))
        return double(*i);
    if (const auto* d = std::get_if<double>(&data_))
        return *d;
    if (const auto* b = std::get_if<bool>(&data_))
        return *b ? -1.0 : 0.0;
    return 0.0;
}

// Asking isNumeric first keeps an error code, which is also stored as qint64, from counting as
// true.
bool AnyValue::toBool() const
{
    if (const auto* b = std::get_if<bool>(&data_))
        return *b;
    return isNumeric() && toDouble() != 0.0;
}

QString AnyValue::toText() const
{
    if (const auto* s = std::get_if<QString>(&data_))
        return *s;
    return {};
}

// The shared empty reference gives the other kinds something that outlives the call. For an object
// the result refers into this value and lasts no longer than it does.
const AnyValue::ObjectRef& AnyValue::toObject() const
{
    static const ObjectRef none;
    if (const auto* o = std::get_if<ObjectRef>(&data_))
        return *o;
    return none;
}

int AnyValue::errorCode() const
{
    return kind_ == Kind::Error ? int(std::get<qint64>(data_)) : 0;
}

const QString& AnyValue::typeName() const
{
    static const QString none;
    if (const auto* a = std::get_if<std::shared_ptr<const Aggregate>>(&data_))
        return (*a)->typeName;
    return none;
}

QString AnyValue::kindName() const
{
    switch (kind_) {
    case Kind::Empty:
        return QStringLiteral("Empty");
    case Kind::Null:
        return QStringLiteral("Null");
    case Kind::Error:
        return QStringLiteral("Error");
    case Kind::Byte:
        return QStringLiteral("Byte");
    case Kind::Integer:
        return QStringLiteral("Integer");
    case Kind::Long:
        return QStringLiteral("Long");
    case Kind::Single:
        return QStringLiteral("Single");
    case Kind::Double:
        return QStringLiteral("Double");
    case Kind::Currency:
        return QStringLiteral("Currency");
    case Kind::Decimal:
        return QStringLiteral("Decimal");
    case Kind::Boolean:
        return QStringLiteral("Boolean");
    case Kind::Date:
        return QStringLiteral("Date");
    case Kind::Text:
        return QStringLiteral("String");
    case Kind::Object:
        return QStringLiteral("Object");
    case Kind::Array:
        return QStringLiteral("Variant()");
    case Kind::Record:
        // A record is named by its own type, with a general word when that name is empty.
        return typeName().isEmpty() ? QStringLiteral("Record") : typeName();
    }
    return {};
}

namespace {

QString dateTextForm(const QDateTime& when, const QLocale& locale)
{
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    // A time of exactly midnight is left out, so such a value reads the same as a plain date.
    if (when.time().isValid() && when.time() != QTime(0, 0))
        text += u' ' + locale.toString(when.time(), QLocale::ShortFormat);
    return text;
}

} // namespace

QString AnyValue::textForm(const QLocale& locale) const
{
    // The number options are set on a copy because the caller's locale is const; 1234567 then
    // comes out without separators.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (kind_) {
    case Kind::Text:
        return std::get<QString>(data_);
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
        return plain.toString(std::get<qint64>(data_));
    case Kind::Single:
        // Seven digits hide the widening to double: the float 0.1 is stored as about 0.10000000149
        // and still prints as 0.1 in a locale with a decimal point.
        return plain.toString(std::get<double>(data_), 'g', 7);
    case Kind::Double:
    case Kind::Decimal:
    case Kind::Currency:
        // Fifteen digits likewise turn the sum of 0.1 and 0.2 into 0.3. A currency amount with
        // more significant digits than that is rounded.
        return plain.toString(toDouble(), 'g', 15);
    case Kind::Boolean:
        return toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date:
        return dateTextForm(std::get<QDateTime>(data_), locale);
    case Kind::Null:
        return QStringLiteral("Null");
    case Kind::Error:
        return QStringLiteral("Error ") + QString::number(errorCode());
    case Kind::Empty:
    case Kind::Object:
    case Kind::Array:
    case Kind::Record:
        break;
    }
    return {};
}

} // namespace rw
