#pragma once
// Structured data types that read and write themselves as XML (answers and
// requests of the web services, the logged user, the CFD records...).
//
// A data type is a class with its fields as public members and one static
// list that names each field's element:
//
//   class STDlogin : public qv::net::DataType<STDlogin> {
//   public:
//       static constexpr const char* kTypeName = "STDlogin";
//       static constexpr const char* kNamespace = "WS_LOGIN";
//       int16_t idLogin = 0;
//       QString NombreUsr;
//       static std::vector<qv::net::XmlField> DeclareFields() {
//           return {qv::net::Field("idLogin", &STDlogin::idLogin),
//                   qv::net::Field("NombreUsr", &STDlogin::NombreUsr)};
//       }
//   };
//
// Field() knows texts, integers, doubles, booleans, nested data types held by
// value and QVSCollection members; other value kinds plug in by specialising
// XmlValue<T>.

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

// The accessors a structured data type carries for one field: get, set and
// the clear operation (the set accessor's name followed by "_SetNull").
#define ZEP_SDT_ACCESSORS(Type, Name, member, T)                                   \
    T getqvTv_Sdt##Type##_##Name() const { return member; }                        \
    void setqvTv_Sdt##Type##_##Name(const T& v) { member = v; }                    \
    void setqvTv_Sdt##Type##_##Name##_SetNull() { member = T(); }

class QXmlStreamWriter;

namespace qv {
class Currency;
class Date;
}

namespace qv::net {

class QVXmlReader;
class QVSCollection;

class QVDataType;

// One field of a data type: its element name and how it is written, read,
// emptied and deep-copied. Built by Field().
struct XmlField {
    QString element;
    std::function<void(const QVDataType&, QXmlStreamWriter&)> write;   // empty: never written
    // Reads the element on which the reader stands; false when it cannot.
    std::function<bool(QVDataType&, QVXmlReader&)> read;
    std::function<void(QVDataType&)> clear;
    std::function<void(QVDataType&)> deepen;  // after a copy: clone shared children
};

class QVDataType {
public:
    virtual ~QVDataType() = default;

    // Full type name (the factory's name, and the default element name).
    virtual QString TypeName() const = 0;
    // The type's own namespace ("WS_LOGIN"); empty for most types.
    virtual QString XmlNamespace() const { return {}; }

    // Writes one element holding the fields. An empty name writes the type
    // name. A namespace other than empty or the type's own is written under
    // the prefix "ns"; unless it is the type's own, the own namespace is
    // declared as the default one.
    virtual void writexml(QXmlStreamWriter& writer, const QString& name = {}, const QString& ns = {}) const;
    // Reads the element on which the reader stands, leaving the reader on its
    // end. Positive when every child was read; otherwise minus the number of
    // children handled (the failing one included), after appending
    // "Error reading <element>" and a line break to the web-service error text.
    virtual int readxml(QVXmlReader& reader);

    // writexml into a text. Types whose text form keeps a fixed element name
    // override it.
    virtual QString toxml(const QString& name = {}, const QString& ns = {}) const;
    int fromxml(const QString& text);

    // Every field back to 0, empty text, empty collection, fresh record.
    virtual void initialize();
    virtual std::shared_ptr<QVDataType> Clone() const = 0;

    virtual const std::vector<XmlField>& Fields() const;

protected:
    // Whether the element declares the type's own namespace as the default
    // one ("xmlns" attribute) when written under namespace `ns`: by default
    // unless `ns` is the own namespace (an empty own namespace is then not
    // declared either). Types that always declare it override this.
    virtual bool DeclaresOwnNamespace(const QString& ns) const { return ns != XmlNamespace() && !XmlNamespace().isEmpty(); }
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

// Base of the declared data types (see the top of this file).
template <class Derived>
class DataType : public QVDataType {
public:
    QString TypeName() const override { return QString::fromUtf8(Derived::kTypeName); }
    QString XmlNamespace() const override {
        if constexpr (requires { Derived::kNamespace; })
            return QString::fromUtf8(Derived::kNamespace);
        else
            return {};
    }
    std::shared_ptr<QVDataType> Clone() const override { return CloneT(); }
    std::shared_ptr<Derived> CloneT() const {
        auto c = std::make_shared<Derived>(static_cast<const Derived&>(*this));
        for (const auto& f : Fields())
            if (f.deepen)
                f.deepen(*c);
        return c;
    }
    const std::vector<XmlField>& Fields() const override {
        static const std::vector<XmlField> fields = Derived::DeclareFields();
        return fields;
    }
};

// Conversion of a simple field value to and from its element text.
// Specialise for other value kinds (money, dates) where they are declared.
template <class T, class Enable = void>
struct XmlValue;

template <>
struct XmlValue<QString> {
    static QString write(const QString& v, int);  // right-trimmed
    static bool read(const QString& text, QString& v, int) { v = text; return true; }
    static void clear(QString& v) { v.clear(); }
};

// Integers: the leading number of the text rounded to a whole number, halves
// to the even neighbour ("12.5" is 12, "13.5" is 14; 0 when there is none);
// a value outside the field's range cannot be read.
bool XmlReadInteger(const QString& text, long long min, long long max, long long& out);
QString XmlWriteInteger(long long v);
// A number written with its declared digits (money with its decimals too):
// a value with more digits keeps only its first ones (123 in 2 digits is
// "12", 12345 in 4 is "1234").
QString XmlWriteDigits(long long v, int digits);
QString XmlWriteDigits(const qv::Currency& v, int digits, int decimals);

template <class T>
struct XmlValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static QString write(const T& v, int) { return XmlWriteInteger(static_cast<long long>(v)); }
    static bool read(const QString& text, T& v, int) {
        long long x = 0;
        if (!XmlReadInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), x))
            return false;
        v = static_cast<T>(x);
        return true;
    }
    static void clear(T& v) { v = 0; }
};

template <>
struct XmlValue<bool> {
    static QString write(const bool& v, int) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static bool read(const QString& text, bool& v, int);
    static void clear(bool& v) { v = false; }
};

template <>
struct XmlValue<double> {
    static QString write(const double& v, int decimals);
    static bool read(const QString& text, double& v, int);
    static void clear(double& v) { v = 0; }
};

// Money: written with `format` decimals (0: whole units), read as the
// numeric value of the text rounded to those decimals (halves away from zero).
// A value the amount cannot hold (922337203685477.5807 in whole units) raises
// error 6 "Overflow" to the caller of readxml or fromxml.
template <>
struct XmlValue<qv::Currency> {
    static QString write(const qv::Currency& v, int decimals);
    static bool read(const QString& text, qv::Currency& v, int);
    static void clear(qv::Currency& v);
};

// Dates: format XmlDateTime writes "yyyy-mm-ddThh:nn:ss" (the empty date as
// "0000-00-00T00:00:00"); XmlDateOnly writes "yyyy-mm-dd" ("0000-00-00").
// Reading takes the parts by position; an impossible date is the empty date,
// and a date alone is that day at 00:00:00.
enum : int { XmlDateTime = 0, XmlDateOnly = 1 };
template <>
struct XmlValue<qv::Date> {
    static QString write(const qv::Date& v, int format);
    static bool read(const QString& text, qv::Date& v, int format);
    static void clear(qv::Date& v);
};

// Shared pieces of the field makers (DataType.cpp).
void XmlWriteSimple(QXmlStreamWriter& w, const QString& element, const QString& text);
bool XmlReadRecord(QVDataType& child, QVXmlReader& r);
bool XmlReadCollection(QVSCollection& c, QVXmlReader& r);
void XmlWriteCollection(const QVSCollection& c, QXmlStreamWriter& w, const QString& element);
void XmlCloneCollection(QVSCollection& c);
void XmlClearCollection(QVSCollection& c);
// Text of the simple element on which the reader stands; false when the
// element holds child elements.
bool XmlSimpleText(const QVXmlReader& r, QString& text);

// Field(element, &Type::member [, decimals or date format [, digits]]).
// `digits`, for an integer or money field, is its declared length: the value
// is written cut to it (0: written whole).
// A record or collection held by value is copied by Clone; one held by
// std::shared_ptr is shared by the clone, written only when present, and
// created when read.
template <class T, class M>
XmlField Field(const char* element, M T::*member, int format = 0, int digits = 0) {
    XmlField f;
    f.element = QString::fromUtf8(element);
    const QString el = f.element;
    if constexpr (IsSharedPtr<M>::value) {
        using E = typename IsSharedPtr<M>::element;
        static_assert(std::is_base_of_v<QVDataType, E> || std::is_same_v<E, QVSCollection>,
                      "shared fields are records or collections");
        f.write = [member, el](const QVDataType& o, QXmlStreamWriter& w) {
            if (const auto& p = static_cast<const T&>(o).*member) {
                if constexpr (std::is_same_v<E, QVSCollection>)
                    XmlWriteCollection(*p, w, el);
                else
                    p->writexml(w, el, QString());
            }
        };
        f.read = [member](QVDataType& o, QVXmlReader& r) {
            auto& p = static_cast<T&>(o).*member;
            if (!p)
                p = std::make_shared<E>();
            if constexpr (std::is_same_v<E, QVSCollection>)
                return XmlReadCollection(*p, r);
            else
                return XmlReadRecord(*p, r);
        };
        f.clear = [member](QVDataType& o) {
            auto& p = static_cast<T&>(o).*member;
            if constexpr (std::is_same_v<E, QVSCollection>) {
                if (p)
                    p = std::make_shared<QVSCollection>(*p), p->Clear();  // same item type, no items
                else
                    p = std::make_shared<QVSCollection>();
            } else {
                p = std::make_shared<E>();
            }
        };
    } else if constexpr (std::is_base_of_v<QVDataType, M>) {
        f.write = [member, el](const QVDataType& o, QXmlStreamWriter& w) {
            (static_cast<const T&>(o).*member).writexml(w, el, QString());
        };
        f.read = [member](QVDataType& o, QVXmlReader& r) {
            return XmlReadRecord(static_cast<T&>(o).*member, r);
        };
        f.clear = [member](QVDataType& o) { (static_cast<T&>(o).*member).initialize(); };
        f.deepen = [member](QVDataType& o) {
            for (const auto& sub : (static_cast<T&>(o).*member).Fields())
                if (sub.deepen)
                    sub.deepen(static_cast<T&>(o).*member);
        };
    } else if constexpr (std::is_same_v<M, QVSCollection>) {
        f.write = [member, el](const QVDataType& o, QXmlStreamWriter& w) {
            XmlWriteCollection(static_cast<const T&>(o).*member, w, el);
        };
        f.read = [member](QVDataType& o, QVXmlReader& r) {
            return XmlReadCollection(static_cast<T&>(o).*member, r);
        };
        f.clear = [member](QVDataType& o) { XmlClearCollection(static_cast<T&>(o).*member); };
        f.deepen = [member](QVDataType& o) { XmlCloneCollection(static_cast<T&>(o).*member); };
    } else {
        f.write = [member, el, format, digits](const QVDataType& o, QXmlStreamWriter& w) {
            (void)digits;   // only whole numbers and amounts are written by their digits
            const M& v = static_cast<const T&>(o).*member;
            if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
                if (digits > 0)
                    return XmlWriteSimple(w, el, XmlWriteDigits(static_cast<long long>(v), digits));
            } else if constexpr (std::is_same_v<M, qv::Currency>) {
                if (digits > 0)
                    return XmlWriteSimple(w, el, XmlWriteDigits(v, digits, format));
            }
            XmlWriteSimple(w, el, XmlValue<M>::write(v, format));
        };
        f.read = [member, format](QVDataType& o, QVXmlReader& r) {
            QString text;
            return XmlSimpleText(r, text) && XmlValue<M>::read(text, static_cast<T&>(o).*member, format);
        };
        f.clear = [member](QVDataType& o) { XmlValue<M>::clear(static_cast<T&>(o).*member); };
    }
    return f;
}

// A field kept in memory only (a password): read when an XML text holds it,
// never written.
inline XmlField NotWritten(XmlField f) {
    f.write = nullptr;
    return f;
}

} // namespace qv::net
