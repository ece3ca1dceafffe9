/*
 * Keeps entries in a vector of name/value pairs searched linearly by case-insensitive name. Every
 * write drops the old entry before appending, so a name appears once and a rewritten key moves to
 * the end of Keys().
 */
#include "button_control/PropertyBag.h"

#include <algorithm>

namespace kelva_btn {

std::vector<std::pair<QString, QVariant>>::const_iterator PropertyBag::find(const QString& name) const
{
    return std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) {
        return item.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = find(name);
    return it == m_items.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    Remove(name);
    // Without a default every value is kept; a value equal to it leaves the key absent, so a later
    // read returns the reader's default.
    if (defaultValue.isValid() && value == defaultValue)
        return;
    m_items.emplace_back(name, value);
}

bool PropertyBag::Contains(const QString& name) const
{
    return find(name) != m_items.end();
}

void PropertyBag::Remove(const QString& name)
{
    const auto it = find(name);
    if (it != m_items.end())
        m_items.erase(it);
}

QStringList PropertyBag::Keys() const
{
    QStringList keys;
    for (const auto& item : m_items)
        keys << item.first;
    return keys;
}

} // namespace kelva_btn
