#pragma once
// TraDialogue: the one small window in which every function of the mouse
// shows what it is doing (the text heard, its translation, a command or search
// result, the text read from a screenshot, the selected words), at the top
// right of the primary screen, above other windows, never taking the focus.
// Its lower part holds the translation and a drop-down of target languages;
// choosing another asks for a new translation of the same source text.
#include "business/sencetype.h"
#include "widget/framelesswindow.h"

#include <QSharedPointer>
#include <QStringList>

class CWidgetAE;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;

namespace el {
class Button;
class Select;
}

class TraDialogue : public FramelessWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kAutoHideMs = 3000;
    static constexpr int kCopiedMs = 1000;
    static inline const QString kOcrPicture = QStringLiteral(":/capture_resources/capture/image/title.png");
    static inline const QString kWordPicture = QStringLiteral(":/capture_resources/capture/image/transfer.png");

    // The shared pop-up: the first call builds it (after the application
    // object) with `parent`; later calls ignore the argument. When the
    // application is about to quit it hides and the shared pointer kept here
    // is dropped, so it never outlives the application object.
    static QSharedPointer<TraDialogue> instance(QWidget* parent = nullptr);

    // The program uses instance(); tests make their own.
    explicit TraDialogue(QWidget* parent = nullptr);

    // What the tests look at.
    QLabel* titleLabelWidget() const { return titleLabel; }
    QLabel* pictureLabel() const { return iconLabel; }
    QString picturePath() const { return m_picturePath; }
    CWidgetAE* microphone() const { return micAnimation; }
    QTextEdit* sourceArea() const { return sourceText; }
    QTextEdit* targetArea() const { return targetText; }
    QFrame* targetWidget() const { return mTargetWidget; }
    el::Select* languageSelect() const { return mTargetLangSelect; }
    QStringList languageCodes() const { return langCodes; }
    int languageScene() const { return langScene; }
    el::Button* copyButtonWidget() const { return copyButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    const QTimer* autoHideTimer() const { return hideTimer; }

signals:
    // The user picked a target language in the drop-down.
    void onComboBoxLangChanged(QString sourceText, QString targetLang);

public slots:
    // A recognition begins: the microphone, "recognising", nothing below.
    void startTask(const QString& title);
    // A function has finished: voice input, search and AI hide 3000 ms later.
    void finishTask(SENCE_TYPE scene);
    void startAnimation();
    void stopAnimation();

    void setShowText(const QString& text);
    void setShowTargetText(const QString& text);
    void setShowOcrText(const QString& text, SENCE_TYPE scene);
    void setShowTargetOcrText(const QString& text);
    void setShowTargetSearchResult(const QString& text);
    // The selected words and their translation: the log gets their length only.
    void setShowWordText(const QString& text);
    void setShowTargetWordText(const QString& text);

    // Reloads the drop-down for the scene loaded last and sets the copy text again.
    void retranslateUi();

    void onComboBoxIndexChanged(int index);

protected:
    bool event(QEvent* event) override;

private:
    void showTraWidget();
    void fillTargetLanguages(int scene);
    void stopHideTimer();
    void showPicture(const QString& path);
    void copyShownText();

    QLabel* titleLabel;
    QLabel* iconLabel;
    CWidgetAE* micAnimation;
    QTextEdit* sourceText;
    QTextEdit* targetText;
    QVBoxLayout* targetLayout;
    QFrame* mTargetWidget;
    el::Select* mTargetLangSelect;
    QStringList langCodes;
    int langScene = SENCE_VOICE_TRANSLATE;
    el::Button* copyButton;
    QTimer* hideTimer;

    QTimer* m_copiedTimer;
    QPushButton* m_closeButton;
    QString m_picturePath;
};
