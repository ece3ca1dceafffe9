#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace kelva_btn {

// The stored properties of one control instance: keys are matched without
// regard to case (hosts store lower-case keys), but are written exactly as
// the control spells them, in the order it writes them.
class PropertyBag {
public:
    // The stored value, or defaultValue when the key is missing.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;

    // Stores the value; a value equal to defaultValue is not kept (as a
    // container does), and an older entry of that key is dropped.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    bool Contains(const QString& name) const;
    void Remove(const QString& name);
    // The keys as written, in writing order.
    QStringList Keys() const;

private:
    std::vector<std::pair<QString, QVariant>>::const_iterator find(const QString& name) const;

    std::vector<std::pair<QString, QVariant>> m_items;
};

} // namespace kelva_btn
