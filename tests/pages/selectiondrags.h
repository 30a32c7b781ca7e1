#pragma once
// What a user does with another program's text and the translation page's
// selected-text switch, through XTest: selects the text with a left-button
// drag, drops the selection with a click, flips the switch with a click.
#include "core/setting/inifileinf.h"
#include "inputprobe.h"
#include "widget/el/switch.h"
#include "xtestdriver.h"

#include <QPoint>
#include <QtTest>

class SelectionDrags {
public:
    explicit SelectionDrags(XTestDriver& driver) : m_driver(driver) {}

    // A drag over the probe's whole text, left to right, once the probe
    // reports `text` selected; returns where it ended ((-1, -1) when the
    // probe saw no selection).
    QPoint selectByDrag(InputProbe& probe, const QString& text = QStringLiteral("hello world"))
    {
        const QRect area = probe.geometry();
        const QPoint to(area.right() - 2, area.center().y());
        m_driver.drag(QPoint(area.left() + 2, area.center().y()), to);
        return probe.waitForSelection(text) ? to : QPoint(-1, -1);
    }
    // A click into the probe's text, which drops its selection.
    bool deselect(InputProbe& probe)
    {
        m_driver.click(probe.geometry().center());
        return probe.waitForSelection(QString());
    }
    // A click on the switch; true once the page stored `stored` under "screenword".
    bool toggle(el::Switch* wordSwitch, const char* stored)
    {
        m_driver.click(wordSwitch->mapToGlobal(wordSwitch->rect().center()));
        return QTest::qWaitFor(
            [&] { return IniFileInf::get_keydefine(QStringLiteral("screenword")) == QLatin1String(stored); }, 5000);
    }

private:
    XTestDriver& m_driver;
};
