/*
 * Drives one reusable pop-up in two steps: a call with source text fills the upper box and, where
 * a translation may follow, the language list, then a call with target text fills and reveals the
 * lower half. The pop-up translates nothing itself: a pick in the drop-down leaves as a signal
 * with the source text and language code. finishTask starts a countdown that hides the window, and
 * new source text or a new task cancels it. The drop-down's visibility also decides which text the
 * copy button takes.
 */
#include "widget/tradialogue/tradialogue.h"

#include "core/setting/inifileinf.h"
#include "widget/common/cwidgetae.h"
#include "widget/el/button.h"
#include "widget/el/panelframe.h"
#include "widget/el/select.h"
#include "widget/language/languagelistwidget.h"
#include "widget/language/languagetable.h"
#include "widget/tradialogue/gradientseparator.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Returns a reference so that instance() and the quit handler work on the same pointer.
QSharedPointer<TraDialogue>& sharedPopup()
{
    static QSharedPointer<TraDialogue> popup;
    return popup;
}

QString textViewStyle()
{
    return QStringLiteral("QTextEdit { font-size: 14px; color: #606266; }") + el::Select::scrollBarStyleText();
}
}

QSharedPointer<TraDialogue> TraDialogue::instance(QWidget* parent)
{
    QSharedPointer<TraDialogue>& popup = sharedPopup();
    if (!popup) {
        // Widgets need a QApplication, so the cast rejects both a missing application object and
        // one without widget support; the caller then gets a null pointer.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            qWarning() << "TraDialogue asked for before the application object";
            return {};
        }
        popup.reset(new TraDialogue(parent));
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
            // Hiding comes first because reset() drops only this reference: a copy held elsewhere
            // would keep the window alive and on screen.
            QSharedPointer<TraDialogue>& shared = sharedPopup();
            if (shared)
                shared->hide();
            shared.reset();
        });
    }
    return popup;
}

TraDialogue::TraDialogue(QWidget* parent)
    : FramelessWindow<QWidget>(parent)
    , titleLabel(new QLabel(tr("语音翻译"), this))
    , iconLabel(new QLabel(this))
    , micAnimation(new CWidgetAE(QStringLiteral(":/resources/icons/mic_icon/"), this))
    , sourceText(new QTextEdit(this))
    , targetText(new QTextEdit(this))
    , targetLayout(nullptr)
    , mTargetWidget(new QFrame(this))
    , mTargetLangSelect(new el::Select(this))
    , copyButton(new el::Button(tr("复制"), el::Button::BT_Default, el::Button::BS_Default, this))
    , hideTimer(new QTimer(this))
    , m_copiedTimer(new QTimer(this))
    , m_closeButton(new QPushButton(this))
{
    // The ToolTip type keeps this a top-level window even when a parent is given.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));
    // The outer layout has no margins of its own, so these 14 pixels are the gap around the
    // container that carries the shadow.
    setContentsMargins(14, 14, 14, 14);
    setFixedSize(400, 300);
    // An available width of 1920 gives x = 1520, which is the fixed window width of 400 less.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().width() - 400, 0);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    outer->addWidget(container);
    el::addPanelShadow(container);
    setTitleBar({container});
    auto* containerLayout = new QVBoxLayout(container);

    micAnimation->setFrameSize(QSize(30, 30));
    iconLabel->setFixedSize(30, 30);
    showPicture(kOcrPicture);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px"));
    auto* header = new QHBoxLayout;
    el::fillTitleRow(header, {micAnimation, iconLabel, titleLabel}, m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    containerLayout->addLayout(header);

    sourceText->setStyleSheet(textViewStyle());
    sourceText->setPlainText(tr("正在识别语音"));
    containerLayout->addWidget(sourceText);

    mTargetWidget->setContentsMargins(0, 0, 0, 0);
    // The separator and the target text both live in mTargetWidget, so hiding that one frame hides
    // them together.
    targetLayout = new QVBoxLayout(mTargetWidget);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    auto* separator = new GradientSeparator(false, mTargetWidget);
    separator->setFixedHeight(1);
    targetText->setStyleSheet(textViewStyle());
    targetLayout->addWidget(separator);
    targetLayout->addWidget(targetText);
    containerLayout->addWidget(mTargetWidget);

    auto* bottom = new QHBoxLayout;
    bottom->setAlignment(Qt::AlignLeft);
    copyButton->setMinimumWidth(50);
    mTargetLangSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bottom->addWidget(copyButton);
    bottom->addWidget(mTargetLangSelect);
    containerLayout->addLayout(bottom);

    mTargetWidget->hide();
    mTargetLangSelect->hide();

    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, [this] {
        qDebug() << "TraDialogue: auto-hide";
        hide();
    });
    m_copiedTimer->setSingleShot(true);
    m_copiedTimer->setInterval(kCopiedMs);
    // tr() runs when the timer fires, so the label comes back in the language in use by then.
    connect(m_copiedTimer, &QTimer::timeout, this, [this] { copyButton->setText(tr("复制")); });
    connect(copyButton, &QPushButton::clicked, this, &TraDialogue::copyShownText);
    connect(mTargetLangSelect, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TraDialogue::onComboBoxIndexChanged);
}

bool TraDialogue::event(QEvent* event)
{
    // The event still goes on to the base class, as QWidget's handling passes a language change to
    // the child widgets.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return FramelessWindow<QWidget>::event(event);
}

void TraDialogue::showPicture(const QString& path)
{
    // A pixmap does not remember its file, so the path is kept apart for picturePath().
    m_picturePath = path;
    iconLabel->setPixmap(QIcon(path).pixmap(QSize(30, 30)));
}

// A countdown left over from an earlier finishTask would otherwise hide the content just shown.
void TraDialogue::stopHideTimer()
{
    if (hideTimer->isActive())
        hideTimer->stop();
}

void TraDialogue::startTask(const QString& title)
{
    qDebug() << "TraDialogue::startTask" << title;
    titleLabel->setText(title);
    micAnimation->show();
    iconLabel->hide();
    sourceText->setPlainText(tr("正在识别语音"));
    mTargetWidget->hide();
    // Hiding the drop-down also switches the copy button back to the source text.
    mTargetLangSelect->hide();
    stopHideTimer();
    show();
}

void TraDialogue::finishTask(SENCE_TYPE scene)
{
    // Other scenes leave the timer untouched, so their finish does not hide the window.
    if (scene != SENCE_VOICE_INPUT && scene != SENCE_VOICE_SEARCH && scene != SENCE_VOICE_AI)
        return;
    hideTimer->start(kAutoHideMs);
    qDebug() << "TraDialogue::finishTask" << int(scene) << "hides in" << kAutoHideMs << "ms";
}

void TraDialogue::startAnimation()
{
    micAnimation->start();
}

void TraDialogue::stopAnimation()
{
    micAnimation->stop();
}

// Leaves the title and the pictures as they were, for instance as startTask set them.
void TraDialogue::setShowText(const QString& text)
{
    qDebug() << "TraDialogue::setShowText" << text;
    sourceText->setPlainText(text);
    fillTargetLanguages(SENCE_VOICE_TRANSLATE);
    stopHideTimer();
    show();
}

// Neither shows the window nor stops the timer: a hidden pop-up stays hidden and a running
// countdown goes on.
void TraDialogue::setShowTargetText(const QString& text)
{
    qDebug() << "TraDialogue::setShowTargetText" << text;
    targetText->setPlainText(text);
    showTraWidget();
}

void TraDialogue::setShowOcrText(const QString& text, SENCE_TYPE scene)
{
    qDebug() << "TraDialogue::setShowOcrText" << text << int(scene);
    titleLabel->setText(scene == SENCE_OCR_TRANSLATE ? tr("图片识别-文字翻译") : tr("图片识别-文字识别"));
    micAnimation->hide();
    showPicture(kOcrPicture);
    iconLabel->show();
    sourceText->setPlainText(text);
    mTargetWidget->hide();
    mTargetLangSelect->hide();
    // Only the translating scene needs languages; the list is filled while hidden and appears with
    // setShowTargetOcrText.
    if (scene == SENCE_OCR_TRANSLATE)
        fillTargetLanguages(SENCE_OCR_TRANSLATE);
    stopHideTimer();
    show();
}

void TraDialogue::setShowTargetOcrText(const QString& text)
{
    qDebug() << "TraDialogue::setShowTargetOcrText" << text;
    targetText->setPlainText(text);
    showTraWidget();
}

// Reveals the lower text but not the drop-down, since a search result has no target language to
// choose.
void TraDialogue::setShowTargetSearchResult(const QString& text)
{
    qDebug() << "TraDialogue::setShowTargetSearchResult" << text;
    targetText->setPlainText(text);
    mTargetWidget->show();
}

void TraDialogue::setShowWordText(const QString& text)
{
    // The words the user selected may be anything: their length only.
    qDebug() << "TraDialogue::setShowWordText length" << text.size();
    titleLabel->setText(tr("划词识别-文字翻译"));
    micAnimation->hide();
    showPicture(kWordPicture);
    iconLabel->show();
    sourceText->setPlainText(text);
    fillTargetLanguages(SENCE_WORD_TRANSLATE);
    stopHideTimer();
    show();
}

void TraDialogue::setShowTargetWordText(const QString& text)
{
    qDebug() << "TraDialogue::setShowTargetWordText length" << text.size();
    targetText->setPlainText(text);
    showTraWidget();
}

void TraDialogue::showTraWidget()
{
    if (mTargetWidget)
        mTargetWidget->show();
    else
        qWarning() << "mTargetWidget is null!";
    if (mTargetLangSelect)
        mTargetLangSelect->show();
    else
        qWarning() << "mTargetLangSelect is null!";
}

void TraDialogue::fillTargetLanguages(int scene)
{
    // Kept so that retranslateUi() can rebuild the same list. A scene that is neither OCR nor word
    // translation uses the VT list and its key.
    langScene = scene;
    LanguageListWidget::LanguageListWidgetType type = LanguageListWidget::VT;
    QString key = QStringLiteral("translatelangstr");
    if (scene == SENCE_OCR_TRANSLATE) {
        type = LanguageListWidget::OT;
        key = QStringLiteral("ocrtargetlangstr");
    } else if (scene == SENCE_WORD_TRANSLATE) {
        type = LanguageListWidget::WT;
        key = QStringLiteral("screentranlangstr");
    }
    const QVector<QStringList> rows = LanguageListWidget::loadCsvData(type);
    // Codes and names come from the same rows and must stay parallel, because a position in one is
    // used to look up the other.
    langCodes = columnValues(rows, 1);
    const QStringList names =
        columnValues(rows, languageDisplayColumn(IniFileInf::get_keydefine(QStringLiteral("sysLang"))));

    // clear(), addItem() and setCurrentIndex() can each emit currentIndexChanged, which would
    // request a translation the user never asked for. Restoring the earlier state, not plain
    // false, respects a caller that had already blocked signals.
    const bool wasBlocked = mTargetLangSelect->blockSignals(true);
    mTargetLangSelect->clear();
    // Entry 0 is left out, so item i of the drop-down belongs to langCodes[i + 1].
    for (int i = 1; i < names.size(); ++i)
        mTargetLangSelect->addItem(names.at(i));
    // A stored code found at position 3 selects item 2. Position 0, or -1 for a code not in the
    // list, selects nothing.
    const int stored = langCodes.indexOf(IniFileInf::get_keydefine(key));
    mTargetLangSelect->setCurrentIndex(stored > 0 ? stored - 1 : -1);
    mTargetLangSelect->blockSignals(wasBlocked);
}

void TraDialogue::onComboBoxIndexChanged(int index)
{
    // sender() is null when this is called directly instead of through a signal, and the call then
    // does nothing.
    if (!qobject_cast<QComboBox*>(sender()))
        return;
    // With five entries in langCodes the valid items are 0 to 3; item 4 would read position 5, and
    // -1 means no selection.
    if (index < 0 || index + 1 >= langCodes.size()) {
        qWarning() << "TraDialogue: no language at index" << index;
        return;
    }
    const QString code = langCodes.at(index + 1);
    qDebug() << "Selected Key:" << code;
    emit onComboBoxLangChanged(sourceText->toPlainText(), code);
}

void TraDialogue::copyShownText()
{
    // isHidden() reports the drop-down's own state even while the whole window is hidden, which
    // isVisible() would not.
    const QString text = mTargetLangSelect->isHidden() ? sourceText->toPlainText() : targetText->toPlainText();
    QGuiApplication::clipboard()->setText(text);
    copyButton->setText(tr("已复制"));
    // Starting a running timer begins it afresh, so after several clicks the label returns one
    // second after the last.
    m_copiedTimer->start();
}

// The refill takes names from the column for the current interface language and selects the stored
// code again.
void TraDialogue::retranslateUi()
{
    fillTargetLanguages(langScene);
    copyButton->setText(tr("复制"));
}
