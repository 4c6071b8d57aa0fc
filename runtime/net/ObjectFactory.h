#pragma once
// The running program's object factory: makes a new, empty data type or
// web-service client from its full type name. Each program registers its own
// list at start; collections reading XML ask it for their items.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace qv::net {

class QVDataType;

class QVObjectFactory {
public:
    using Creator = std::function<std::shared_ptr<QVDataType>()>;

    // Registers a type under a name (exact, case-sensitive); a second
    // registration of the same name replaces the first.
    void Register(const QString& name, Creator creator);
    template <class T>
    void Register(const QString& name) {
        Register(name, [] { return std::static_pointer_cast<QVDataType>(std::make_shared<T>()); });
    }
    void Unregister(const QString& name);
    bool Knows(const QString& name) const { return creators_.contains(name); }

    // A new object of that type; nullptr for a name that is not registered.
    std::shared_ptr<QVDataType> Create(const QString& name) const;

    // The factory of the running program.
    static QVObjectFactory& Program();

private:
    QHash<QString, Creator> creators_;
};

} // namespace qv::net
