#pragma once
// Ordered collection of data-type objects for a repeated child of a data type
// (the concept lines of a CFD, the options of a user...). Positions count
// from 1. It writes itself as one element holding one element per item and
// reads itself back, creating each item through the program's object factory.

#include <QString>
#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace qv::net {

class QVDataType;
class QVXmlReader;
class QVObjectFactory;

class QVSCollection {
public:
    using ItemPtr = std::shared_ptr<QVDataType>;

    QString ContainedType;          // type name of the items, and their element name
    QString ContainedFullType;      // the name given to the factory
    QString ContainedXmlNameSpace;  // namespace handed to each item when written
    QString ActualType;             // the child's name in its owner (information)

    QVSCollection() = default;
    explicit QVSCollection(const QString& containedType, const QString& actualType = {});

    // Appends (position 0 or -1), or inserts so that the item takes that position.
    void Add(ItemPtr item, int position = 0);
    // Position out of range raises error 9 "Subscript out of range".
    void Remove(int position);
    ItemPtr Item(int position) const;
    template <class T>
    std::shared_ptr<T> ItemAs(int position) const { return std::dynamic_pointer_cast<T>(Item(position)); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    // Position of the first item that is the same object; 0 when absent.
    int IndexOf(const ItemPtr& item) const;
    const std::vector<ItemPtr>& Items() const { return items_; }

    void writexml(QXmlStreamWriter& writer, const QString& name, const QString& ns = {}) const;
    // Reader on the collection's element: a SOAP-encoded array when the element
    // has an "arrayType" attribute, else a plain list. Positive on success.
    int readxml(QVXmlReader& reader);
    int readEncodedArray(const QString& arrayType, QVXmlReader& reader);
    int readCollection(QVXmlReader& reader);

    // New collection with the same items, each replaced by its clone.
    QVSCollection Clone() const;
    QString toxml(const QString& name, const QString& ns = {}) const;
    int fromxml(const QString& text);

    // Factory used for the items; the program's factory when none is set.
    void SetFactory(const QVObjectFactory* factory) { factory_ = factory; }

private:
    // Creates an item, lets it read itself and appends it; the item's result,
    // or a negative one when the factory does not know the type.
    int readItem(QVXmlReader& reader, int itemsSoFar);

    std::vector<ItemPtr> items_;
    const QVObjectFactory* factory_ = nullptr;
};

} // namespace qv::net
