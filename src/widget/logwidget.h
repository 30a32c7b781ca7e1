#pragma once
#include <QWidget>

class QPlainTextEdit;
class QRadioButton;
class QPushButton;

// The small log window of the debug page. Its radio buttons switch the
// process-wide log handler; while "输出至窗口" is chosen the lines the file
// handler writes are shown here too.
class LogWidget : public QWidget {
    Q_OBJECT
public:
    explicit LogWidget(QWidget* parent = nullptr);
    ~LogWidget() override;

    // Installs the file handler (on) or the debug-output handler (off), but
    // only while a log window exists.
    static void logSwitch(bool on);

    static constexpr int kMaxViewCharacters = 2097152;

signals:
    void logOutputed(QString log);

public slots:
    void on_radioButton_ToFile_clicked();
    void on_radioButton_toControl_clicked();
    void showLog(QString log);
    void on_radioButton_ToDebug_clicked();
    void on_pushButton_clicked();

protected:
    bool event(QEvent* event) override;

private:
    void retranslateUi();
    void listenToFileHandler(bool on);

    QRadioButton* radioButton_toControl = nullptr;
    QRadioButton* radioButton_ToFile = nullptr;
    QRadioButton* radioButton_ToDebug = nullptr;
    QPushButton* pushButton = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;
};
