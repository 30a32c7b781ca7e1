/*
 * A window that shows log lines and whose radio buttons choose where the whole process logs. It
 * registers a listener with ZymLog; each line is queued as the logOutputed signal and so reaches
 * showLog through the event loop. The radio button slots switch the listener and the handler
 * together, while the static logSwitch changes the handler alone.
 */
#include "widget/logwidget.h"

#include "utils/loghandler.h"

#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The window built last. The pointer becomes null when that window is destroyed, and logSwitch
// then leaves the handler as it is.
QPointer<LogWidget> g_current;
}

LogWidget::LogWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LogWidget"));
    resize(685, 468);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    radioButton_toControl = new QRadioButton(this);
    radioButton_toControl->setObjectName(QStringLiteral("radioButton_toControl"));
    radioButton_toControl->setChecked(true);
    radioButton_ToFile = new QRadioButton(this);
    radioButton_ToFile->setObjectName(QStringLiteral("radioButton_ToFile"));
    radioButton_ToDebug = new QRadioButton(this);
    radioButton_ToDebug->setObjectName(QStringLiteral("radioButton_ToDebug"));
    pushButton = new QPushButton(this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    row->addStretch();
    row->addWidget(radioButton_toControl);
    row->addStretch();
    row->addWidget(radioButton_ToFile);
    row->addStretch();
    row->addWidget(radioButton_ToDebug);
    row->addStretch();
    row->addWidget(pushButton);
    grid->addLayout(row, 0, 0);
    plainTextEdit = new QPlainTextEdit(this);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    plainTextEdit->setReadOnly(true);
    grid->addWidget(plainTextEdit, 1, 0);
    retranslateUi();
    // Connects the on_<object name>_clicked slots by name, so the widgets must already exist and
    // carry the object names set above. Renaming one without its slot still compiles but leaves
    // the button without effect.
    QMetaObject::connectSlotsByName(this);

    g_current = this;
    connect(this, &LogWidget::logOutputed, this, &LogWidget::showLog);
    // Done last, when the text field and the connection to showLog are ready for the first line.
    listenToFileHandler(true);
}

LogWidget::~LogWidget()
{
    listenToFileHandler(false);
}

void LogWidget::retranslateUi()
{
    setWindowTitle(tr("日志窗口"));
    radioButton_toControl->setText(tr("输出至窗口"));
    radioButton_ToFile->setText(tr("输出至文件"));
    radioButton_ToDebug->setText(tr("输出至Debug"));
    pushButton->setText(tr("清除日志"));
}

bool LogWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return QWidget::event(event);
}

void LogWidget::listenToFileHandler(bool on)
{
    if (!on) {
        ZymLog::setLineListener({});
        return;
    }
    // The handler runs on any thread with its lock held: only queue the line.
    QPointer<LogWidget> self(this);
    // The signal is invoked by its name as text, so the name and the QString argument must match
    // its declaration; the compiler does not check them.
    ZymLog::setLineListener([self](const QString& line) {
        if (self)
            QMetaObject::invokeMethod(self.data(), "logOutputed", Qt::QueuedConnection, Q_ARG(QString, line));
    });
}

void LogWidget::logSwitch(bool on)
{
    if (!g_current) {
        qDebug() << "LogWidget::logSwitch" << "; 2";
        return;
    }
    qDebug() << "LogWidget::logSwitch" << "; 1";
    // The line listener and the checked radio button stay as they were.
    if (on)
        ZymLog::installFileHandler();
    else
        ZymLog::installDebugOutputHandler();
}

void LogWidget::on_radioButton_ToFile_clicked()
{
    // Lines queued before this call can still appear in the window afterwards.
    listenToFileHandler(false);
    ZymLog::installFileHandler();
}

void LogWidget::on_radioButton_toControl_clicked()
{
    // The window has no handler of its own: its lines come from the file handler, so that one is
    // installed here as well.
    listenToFileHandler(true);
    ZymLog::installFileHandler();
}

void LogWidget::on_radioButton_ToDebug_clicked()
{
    listenToFileHandler(false);
    ZymLog::installDebugOutputHandler();
}

void LogWidget::on_pushButton_clicked()
{
    plainTextEdit->clear();
}

// The length is checked before the line is added, so the view can pass kMaxViewCharacters by the
// last line; the next one then clears it first. At exactly 2097152 characters nothing is cleared
// yet.
void LogWidget::showLog(QString log)
{
    // characterCount() counts one end-of-document mark beyond the text.
    if (plainTextEdit->document()->characterCount() - 1 > kMaxViewCharacters)
        plainTextEdit->clear();
    plainTextEdit->appendPlainText(log);
}
