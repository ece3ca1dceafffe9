/*
 * Replaces a window's texts with those stored in the current language file, under keys built from
 * object names. TranslateForm calls CurrentLanguageFile before any lookup, uses the window's
 * objectName as the section, and sets the window's own caption and Tag. It then takes every
 * descendant object, skips unnamed ones and Qt's "qt_" helpers, and passes each to
 * translateControl. translateControl derives the key stem and base, then sets caption, tooltip,
 * Tag and tab captions. Events are processed after each control, which is why the controls are
 * held as QPointers that turn null if a control is deleted.
 */
#include "common/qt/TranslateForm.h"

#include "common/modLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace common {

namespace {
struct ControlName {
    QString stem; // "<Ctl>" or "<Ctl>(<i>)"
    QString base; // "<Ctl>"
};

ControlName controlName(const QObject* control)
{
    // Compiled once and matches names ending in "(digits)": "cmdGo(3)" gives stem "cmdGo(3)" and
    // base "cmdGo".
    static const QRegularExpression arrayName(R"(^(.*)\((\d+)\)$)");
    const QString name = control->objectName();
    if (const QRegularExpressionMatch m = arrayName.match(name); m.hasMatch())
        return {name, m.captured(1)};
    bool isMember = false;
    // Without such a suffix, an integer "Index" property marks an array member: "opt" with Index 2
    // gives stem "opt(2)" and base "opt". A negative or non-integer Index leaves it a plain
    // control.
    const int index = control->property("Index").toInt(&isMember);
    if (isMember && index >= 0)
        return {name + "(" + QString::number(index) + ")", name};
    return {name, name};
}

std::optional<QString> lookup(const QString& section, const QString& key)
{
    // Returns the stored text as it is, empty included; nullopt only when the key is missing.
    const std::optional<std::string> value = LookupLanguageText(section.toStdString(), key.toStdString());
    if (!value)
        return std::nullopt;
    return QString::fromStdString(*value);
}

// A text that is missing or empty leaves the design text alone.
std::optional<QString> text(const QString& section, const QString& key)
{
    std::optional<QString> value = lookup(section, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

void setCaption(QObject* control, const QString& caption)
{
    // Only these five kinds take a caption; any other object ignores it silently.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(caption);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(caption);
}

void setToolTip(QObject* control, const QString& tip)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(tip);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(tip);
}

void translateTabs(QObject* control, const QString& section, const QString& base)
{
    auto* tabWidget = qobject_cast<QTabWidget*>(control);
    auto* tabBar = qobject_cast<QTabBar*>(control);
    // A control that is neither a tab widget nor a tab bar yields zero tabs, so the loop does
    // nothing.
    const int tabs = tabWidget ? tabWidget->count() : tabBar ? tabBar->count() : 0;
    for (int i = 0; i < tabs; ++i) {
        // Tab keys use the base name, so every member of a control array reads the same
        // "<Ctl>.TabCaption(i)" keys.
        if (const auto caption = text(section, base + ".TabCaption(" + QString::number(i) + ")")) {
            if (tabWidget)
                tabWidget->setTabText(i, *caption);
            else
                tabBar->setTabText(i, *caption);
        }
    }
}

void translateControl(QObject* control, const QString& section)
{
    const ControlName name = controlName(control);
    if (const auto caption = text(section, name.stem + ".Caption"))
        setCaption(control, *caption);
    if (const auto tip = text(section, name.stem + ".ToolTipText"))
        setToolTip(control, *tip);
    if (const auto tag = text(section, name.stem + ".Tag"))
        control->setProperty("Tag", *tag);
    translateTabs(control, section, name.base);
}
} // namespace

void TranslateForm(QWidget* window)
{
    if (!window)
        return;
    CurrentLanguageFile();
    const QString section = window->objectName();
    // A window with an empty title stays untitled, even when a caption is stored.
    if (!window->windowTitle().isEmpty()) {
        if (const auto caption = text(section, section + ".Caption"))
            window->setWindowTitle(*caption);
    }
    // Uses lookup rather than text, so a stored empty Tag still sets the property to an empty
    // string.
    if (const auto tag = lookup(section, section + ".Tag"))
        window->setProperty("Tag", *tag);

    // Events run between controls and may delete one of them.
    QList<QPointer<QObject>> controls;
    // findChildren searches recursively, so controls nested in containers are included.
    for (QObject* control : window->findChildren<QObject*>())
        controls.append(control);
    for (const QPointer<QObject>& control : controls) {
        // Qt's own helper objects (such as a tab widget's bar) are no controls of the form.
        if (!control || control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue;
        translateControl(control, section);
        QCoreApplication::processEvents();
    }
}

} // namespace common
