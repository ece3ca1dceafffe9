#include "platform/testing/window_input.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace kelva_test {

namespace {

QString TextOf(Qt::Key key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return: return QStringLiteral("\r");
    default: break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(mods & Qt::ShiftModifier ? 'A' + (key - Qt::Key_A) : 'a' + (key - Qt::Key_A)));
    return {};
}

// The access key of a button's caption ("Abbre&chen": C).
Qt::Key AccessKeyOf(QWidget* button)
{
    const QString caption = button->property("Caption").toString();
    const int amp = caption.indexOf('&');
    if (amp < 0 || amp + 1 >= caption.size())
        return Qt::Key_unknown;
    return Qt::Key(Qt::Key_A + (caption.at(amp + 1).toUpper().unicode() - 'A'));
}

} // namespace

void WindowKey(QWidget* in, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods)
{
    qt_handleKeyEvent(in->window()->windowHandle(), type, key, mods, TextOf(key, mods));
}

void WindowClick(QWidget* on)
{
    // Far apart in time, so that no two clicks make a double click.
    static int time = 1000000;
    time += 10000;
    QWindow* window = on->window()->windowHandle();
    const QPointF local = on->mapTo(on->window(), QPointF(on->rect().center()));
    const QPointF global = on->mapToGlobal(QPointF(on->rect().center()));
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, time);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, time + 60);
}

const char* Name(AfterTap then)
{
    static const char* const names[] = {"Esc", "mouse on Abbrechen", "Alt and its access key", "Tab",
                                        "Return", "a key's release"};
    return names[int(then)];
}

void TapSpaceThen(QWidget* dialog, QWidget* cancel, AfterTap then, bool queued)
{
    std::vector<std::function<void()>> steps;
    const auto tap = [&steps, dialog](Qt::Key key) {
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyPress, key); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyRelease, key); });
    };
    steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Space); });
    switch (then) {
    case AfterTap::Escape: tap(Qt::Key_Escape); break;
    case AfterTap::MouseOnCancel: steps.push_back([cancel] { WindowClick(cancel); }); break;
    case AfterTap::AccessKey: {
        const Qt::Key key = AccessKeyOf(cancel);
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyPress, Qt::Key_Alt); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyPress, key, Qt::AltModifier); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyRelease, key, Qt::AltModifier); });
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier); });
        break;
    }
    case AfterTap::Tab: tap(Qt::Key_Tab); break;
    case AfterTap::Return: tap(Qt::Key_Return); break;
    case AfterTap::KeyRelease:
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Shift); });
        break;
    }
    WindowKey(dialog, QEvent::KeyPress, Qt::Key_Space);
    for (auto& step : steps) {
        if (queued)
            QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
        else
            step();
    }
    DeliverQueued();
}

void DeliverQueued()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace kelva_test
