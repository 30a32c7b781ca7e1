#pragma once
// Drives the voice-command page as a user would (its buttons, the dialog's
// fields) and reads back what the table and the pop-up show.
#include "business/funcontrolcenter.h"
#include "core/setting/deploysettings.h"
#include "dialogins.h"
#include "inssetting.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "widget/el/button.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/tradialogue/tradialogue.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

// The shared control centre, which the page listens to, built once for the
// process with its key-set fetch refused at once (a closed loopback port).
inline bool buildOfflineControlCentre()
{
    TestEnv env;
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                             QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    return !FunControlCenter::getInstance().isNull();
}

// The shared pop-up's result area, emptied for the case.
struct PopupResult {
    PopupResult() { TraDialogue::instance()->targetArea()->clear(); }
    QString text() const { return TraDialogue::instance()->targetArea()->toPlainText(); }
};

struct CommandPage {
    InsSetting& page;

    QTableWidget* table() const { return page.findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    DialogIns* dialog() const { return page.findChild<DialogIns*>(); }
    template <class T>
    T* dialogChild(const char* name) const
    {
        return dialog()->findChild<T*>(QLatin1String(name));
    }
    el::Select* typeList() const { return dialogChild<el::Select>("typeList"); }
    el::Input* phraseEdit() const { return dialogChild<el::Input>("phraseEdit"); }
    el::Input* targetEdit() const { return dialogChild<el::Input>("targetEdit"); }
    QAction* browseAction() const { return dialog()->findChild<QAction*>(QStringLiteral("browseAction")); }
    QLabel* helpLabel() const { return dialogChild<QLabel>("helpLabel"); }

    QWidget* categoryCell(int row) const { return table()->cellWidget(row, 0); }
    QPushButton* editButton(int row) const { return qobject_cast<QPushButton*>(table()->cellWidget(row, 3)); }
    QPushButton* deleteButton(int row) const { return qobject_cast<QPushButton*>(table()->cellWidget(row, 4)); }

    // Each row as "word|phrase|target" (the word empty for an unknown code).
    QStringList rows() const
    {
        QStringList out;
        for (int row = 0; row < table()->rowCount(); ++row)
            out << categoryCell(row)->property("type").toString() + QLatin1Char('|') + table()->item(row, 1)->text()
                    + QLatin1Char('|') + table()->item(row, 2)->text();
        return out;
    }

    void clickAdd() const { QTest::mouseClick(page.findChild<el::Button*>(QStringLiteral("addButton")), Qt::LeftButton); }
    void clickEdit(int row) const { QTest::mouseClick(editButton(row), Qt::LeftButton); }
    void clickDelete(int row) const { QTest::mouseClick(deleteButton(row), Qt::LeftButton); }
    void clickDialogButton(const char* name) const
    {
        QTest::mouseClick(dialogChild<QPushButton>(name), Qt::LeftButton);
    }
    void fill(const QString& phrase, const QString& target) const
    {
        phraseEdit()->setText(phrase);
        targetEdit()->setText(target);
    }
};
