#pragma once
// Setting: the device page of the main window's stack. While no mouse
// answers it shows a not-connected view (searching, then the hints); once the
// mouse has reported its model, the key view: the model's picture, one row
// per programmable key (each opens that key's dialog) and the DPI list. The
// model decides which rows exist, their icons and fixed texts, the first-run
// defaults of the key actions and the mouse's short-press flags.
#include "core/device/linkstate.h"
#include "widget/stackedwidgetbase.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class AKeySetting;
class AspectRatioPixmapLabel;
class IconButton;
class MouseDevice;
class QLabel;
class RippleWave;
class VoiceTraAssSetting;
class WheelSetting;

namespace el {
class Button;
class Select;
}

class Setting : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit Setting(QWidget* parent = nullptr);
    ~Setting() override;

    void retranslateUi();

    // The DPI choices, one list for the whole program: "800", "1000", "1300",
    // "1600" until a model's product data replaces them.
    static QStringList& dpiValues();

    QWidget* keyView() const { return keyPage; }
    QWidget* notConnectedView() const { return notConnectedPage; }
    QString appliedModel() const { return lastModel; }
    VoiceTraAssSetting* voiceDialog() const { return voiceKeyDialog.get(); }
    VoiceTraAssSetting* translateDialog() const { return translateKeyDialog.get(); }
    VoiceTraAssSetting* assistantDialog() const { return assistantKeyDialog.get(); }
    AKeySetting* customDialog() const { return customKeyDialog.get(); }
    WheelSetting* wheelDialog() const { return wheelKeyDialog.get(); }

public slots:
    void onLinkState(LinkState state);
    void onDeviceInfo();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildKeyPage();
    QWidget* buildNotConnectedPage();
    void applyModel(const QString& model, const QString& modelText);
    void setShortFlags(const QString& model, const QString& modelText);
    void applyProductData(const QString& model, const QString& modelText);
    void selectDeviceDpi();
    void sendDpi(const QString& text);
    void showKeyPage(bool keys);
    // The text a row shows when the model fixes its key (empty for the
    // rows without one).
    QString fixedText(const IconButton* row) const;

    QPointer<MouseDevice> mouse; // the shared one; gone once quitting has begun
    QWidget* notConnectedPage;
    QWidget* keyPage;
    QWidget* hintColumn;
    AspectRatioPixmapLabel* devicePicture;
    QLabel* unlinkPicture;
    IconButton* voiceKeyRow;
    IconButton* translateKeyRow;
    IconButton* assistantKeyRow;
    IconButton* wheelKeyRow;
    IconButton* customKeyRow;
    RippleWave* searchAnimation;
    QString lastModel;
    QString lastModelText; // the model text that came with it: it picks fixed texts
    QLabel* notConnectedTitle;
    QLabel* hintBluetooth;
    QLabel* hintReceiver;
    QLabel* hintPower;
    el::Button* tryConnectButton;
    el::Select* dpiList;
    QLabel* keyTitle;
    QLabel* dpiTitle;
    // Top-level windows of their own, kept as long as the page.
    std::unique_ptr<VoiceTraAssSetting> assistantKeyDialog;
    std::unique_ptr<AKeySetting> customKeyDialog;
    std::unique_ptr<WheelSetting> wheelKeyDialog;
    std::unique_ptr<VoiceTraAssSetting> voiceKeyDialog;
    std::unique_ptr<VoiceTraAssSetting> translateKeyDialog;
    // Whether vks, tks and aas were not "noOp" when the page was built.
    bool voiceShortOn = false;
    bool translateShortOn = false;
    bool assistantShortOn = false;
};
