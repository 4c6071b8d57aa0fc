#include "runtime/net/QVSCollection.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

#include <QXmlStreamWriter>

namespace qv::net {

namespace {
[[noreturn]] void badIndex() { qv::RaiseError(9, QStringLiteral("Subscript out of range")); }
}

QVSCollection::QVSCollection(const QString& containedType, const QString& actualType)
    : ContainedType(containedType), ContainedFullType(containedType), ActualType(actualType) {}

void QVSCollection::Add(ItemPtr item, int position) {
    if (position <= 0 || position > Count())
        items_.push_back(std::move(item));
    else
        items_.insert(items_.begin() + (position - 1), std::move(item));
}

void QVSCollection::Remove(int position) {
    if (position < 1 || position > Count())
        badIndex();
    items_.erase(items_.begin() + (position - 1));
}

QVSCollection::ItemPtr QVSCollection::Item(int position) const {
    if (position < 1 || position > Count())
        badIndex();
    return items_[position - 1];
}

int QVSCollection::IndexOf(const ItemPtr& item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i] == item)
            return i + 1;
    return 0;
}

void QVSCollection::writexml(QXmlStreamWriter& w, const QString& name, const QString& ns) const {
    if (ns.trimmed().isEmpty()) {
        w.writeStartElement(name);
    } else {
        w.writeStartElement(QStringLiteral("colns:") + name);
        w.writeAttribute(QStringLiteral("xmlns:colns"), ns);
    }
    for (const auto& item : items_)
        if (item)
            item->writexml(w, ContainedType, ContainedXmlNameSpace);
    w.writeEndElement();
}

int QVSCollection::readxml(QVXmlReader& r) {
    for (int i = 0; i < r.AttributeCount(); ++i)
        if (r.AttributeName(i).section(u':', -1) == u"arrayType")
            return readEncodedArray(r.AttributeValue(i), r);
    return readCollection(r);
}

int QVSCollection::readItem(QVXmlReader& r, int itemsSoFar) {
    const QVObjectFactory& f = factory_ ? *factory_ : QVObjectFactory::Program();
    ItemPtr item = f.Create(ContainedFullType);
    if (!item) {
        // A type the program does not know cannot be read: report it like any
        // unreadable element instead of failing on an absent object.
        SOAPParm_mod::SoapErrText += QStringLiteral("Error reading ") + r.Name() + SOAPParm_mod::NewLine();
        return -(itemsSoFar + 1);
    }
    const int res = item->readxml(r);
    items_.push_back(std::move(item));
    return res;
}

int QVSCollection::readCollection(QVXmlReader& r) {
    Clear();
    if (r.IsSimple())
        return 1;
    int res = r.Read();
    const QString itemName = r.Name().trimmed();
    int read = 0;
    while (res > 0 && r.NodeType() == XmlNodeType::StartElement && r.Name().trimmed() == itemName) {
        res = readItem(r, read++);
        if (res <= 0)
            break;
        res = r.Read();
    }
    return read == 0 && res > 0 ? 1 : res;
}

int QVSCollection::readEncodedArray(const QString& arrayType, QVXmlReader& r) {
    const QString collectionName = r.Name();
    long long size = 0;
    const int open = arrayType.indexOf(u'[');
    if (open < 0 || open == arrayType.size() - 1) {
        qv::ShowMessage(QStringLiteral("Error Could Not Read Encoded Array Size "), qv::MsgButtons::Ok);
    } else {
        // The digits between the first "[" and the last character.
        const QString digits = arrayType.mid(open + 1, arrayType.size() - open - 2).trimmed();
        size = digits.toLongLong();
        if (size < 0)
            size = 0;
    }
    if (r.IsSimple())
        return 1;
    int res = r.Read();
    for (long long i = 0; i < size && res > 0; ++i) {
        if (r.NodeType() != XmlNodeType::StartElement)
            break;  // fewer items than announced
        res = readItem(r, static_cast<int>(i));
        if (res <= 0)
            return res;
        res = r.Read();
    }
    // Children beyond the announced size are not items: pass over them so the
    // reader ends on the collection's end.
    while (res > 0 && !(r.NodeType() == XmlNodeType::EndElement && r.Name() == collectionName)) {
        if (r.NodeType() == XmlNodeType::StartElement)
            r.SkipElement();
        res = r.Read();
    }
    return res > 0 ? 1 : res;
}

QVSCollection QVSCollection::Clone() const {
    QVSCollection c(*this);
    for (auto& item : c.items_)
        if (item)
            item = item->Clone();
    return c;
}

QString QVSCollection::toxml(const QString& name, const QString& ns) const {
    QString text;
    QXmlStreamWriter w(&text);
    writexml(w, name, ns);
    return text;
}

int QVSCollection::fromxml(const QString& text) {
    QVXmlReader r(text);
    const int res = r.Read();
    if (res <= 0)
        return res;
    return readxml(r);
}

} // namespace qv::net
