// AnyValue: the tagged value that is passed where any type may come (the keys and values of the
// ordered map, for instance). An object reference is held as a reference to the same object;
// every other kind is copied (arrays and records are immutable once built, so sharing their
// storage is the same as copying it).
#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class QLocale;

namespace rw {

class AnyValue {
public:
    enum class Kind {
        Empty,
        Null,
        Error,
        Byte,
        Integer, // 16-bit
        Long,    // 32-bit
        Single,
        Double,
        Currency, // fixed point, four decimals
        Decimal,
        Boolean,
        Date,
        Text,
        Object,
        Array,
        Record,
    };

    using ObjectRef = std::shared_ptr<void>;
    using List = std::vector<AnyValue>;

    AnyValue() = default; // the empty value
    AnyValue(bool value) : kind_(Kind::Boolean), data_(value) {}
    AnyValue(quint8 value) : kind_(Kind::Byte), data_(qint64(value)) {}
    AnyValue(qint16 value) : kind_(Kind::Integer), data_(qint64(value)) {}
    AnyValue(qint32 value) : kind_(Kind::Long), data_(qint64(value)) {}
    AnyValue(float value) : kind_(Kind::Single), data_(double(value)) {}
    AnyValue(double value) : kind_(Kind::Double), data_(value) {}
    AnyValue(const QDateTime& value) : kind_(Kind::Date), data_(value) {}
    AnyValue(const QString& value) : kind_(Kind::Text), data_(value) {}
    AnyValue(const char* utf8) : AnyValue(QString::fromUtf8(utf8)) {}
    AnyValue(ObjectRef object) : kind_(Kind::Object), data_(std::move(object)) {}

    static AnyValue null();
    static AnyValue error(int code);
    static AnyValue currency(qint64 tenThousandths);
    static AnyValue array(List elements);
    // A record of a user-defined type: its type name and its fields in order.
    static AnyValue record(const QString& typeName, List fields);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumeric() const;

    // Accessors answer a neutral value when the kind does not match.
    qint64 toInteger() const;
    double toDouble() const;
    bool toBool() const;
    QString toText() const; // the text of a Text value, else empty
    const ObjectRef& toObject() const;
    int errorCode() const;
    const QString& typeName() const; // of a record

    // The name of the kind as the error messages give it ("Double", "Variant()", ...).
    QString kindName() const;

    // The standard text form under a locale: texts unchanged, numbers in the locale's general
    // format without group separators, booleans as "True"/"False", dates in the locale's short
    // date form followed by the time of day unless it is midnight. Empty for objects, arrays and
    // records, which have no text form.
    QString textForm(const QLocale& locale) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct Aggregate {
        QString typeName;
        List elements;
    };
    using Data = std::variant<std::monostate, NullTag, qint64, double, bool, QDateTime, QString,
                              ObjectRef, std::shared_ptr<const Aggregate>>;

    AnyValue(Kind kind, Data data) : kind_(kind), data_(std::move(data)) {}

    Kind kind_ = Kind::Empty;
    Data data_;
};

} // namespace rw
